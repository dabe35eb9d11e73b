// Private to the engine: the Access functions SQLite lacks, as registered functions. Values
// follow the original engine in the Brazilian regional settings: texts read as numbers with
// the comma as decimal separator and the point as thousands separator, dates are OLE day
// numbers (REAL) or texts in day/month/year or ISO order, true is 1 as the engine stores it.
// A failure inside a function throws ErroExecucao with the run time's number; the adapter
// hands it to SQLite as a marked message that falhaDeFuncao reads back.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "detail/Sqlite.h"
#include "platform/DataHora.h"

namespace vekta::engine::funcoes {

// The arguments of one call and its result.
class Chamada {
  public:
    Chamada(sqlite3_context* ctx, int n, sqlite3_value** v) : ctx_(ctx), n_(n), v_(v) {}

    int quantidade() const { return n_; }
    bool nulo(int i) const { return sqlite3_value_type(v_[i]) == SQLITE_NULL; }
    bool texto(int i) const;
    bool inteiro(int i) const { return sqlite3_value_type(v_[i]) == SQLITE_INTEGER; }
    std::int64_t valorInteiro(int i) const { return sqlite3_value_int64(v_[i]); }

    // The value as the original engine converts it; null fails with 94 (invalid use of
    // Null), a text that is no number or date with 13 (type mismatch).
    double numero(int i) const;
    // Rounded half to even, as CLng rounds; 6 (overflow) beyond 64 bits.
    std::int64_t inteiroArredondado(int i) const;
    DataHora data(int i) const;
    // The text form: texts as they are, numbers in the Brazilian form ("1,5").
    std::string textoDe(int i) const;
    // The stored text of a text value (no copy), empty for any other kind.
    std::string_view bruto(int i) const;

    void resultado(double v) const { sqlite3_result_double(ctx_, v); }
    void resultado(std::int64_t v) const { sqlite3_result_int64(ctx_, v); }
    void resultado(bool v) const { sqlite3_result_int(ctx_, v ? 1 : 0); }
    void resultado(const DataHora& d) const { sqlite3_result_double(ctx_, d.serial()); }
    void resultado(std::string_view t) const;
    void resultado(const char*) const = delete;  // would pick the bool overload
    void resultadoNulo() const { sqlite3_result_null(ctx_); }
    // The argument unchanged, whatever its kind.
    void resultadoArgumento(int i) const { sqlite3_result_value(ctx_, v_[i]); }
    // A failure in SQLite's own words, for a limit that SQLite's own function would enforce.
    void resultadoFalhaSqlite(const char* mensagem) const {
        sqlite3_result_error(ctx_, mensagem, -1);
    }
    // One of the connection's limits (SQLITE_LIMIT_...).
    int limite(int qual) const { return sqlite3_limit(sqlite3_context_db_handle(ctx_), qual, -1); }

  private:
    sqlite3_context* ctx_;
    int n_;
    sqlite3_value** v_;
};

using Corpo = void (*)(const Chamada&);

struct Funcao {
    const char* nome;
    int argumentos;       // -1: any number
    bool deterministica;  // false for the clock
    bool nuloDaNulo;      // a null argument gives null without calling the body
    void (*adaptador)(sqlite3_context*, int, sqlite3_value**);
};

// Calls the body, turning its exceptions into SQLite errors: nothing may unwind through
// SQLite's frames.
void chamarProtegido(Corpo corpo, bool nuloDaNulo, sqlite3_context* ctx, int n,
                     sqlite3_value** v) noexcept;

template <Corpo C, bool NuloDaNulo>
void adaptar(sqlite3_context* ctx, int n, sqlite3_value** v) noexcept {
    chamarProtegido(C, NuloDaNulo, ctx, n, v);
}

// One entry of the function tables: the body, its name and arity.
template <Corpo C>
constexpr Funcao funcao(const char* nome, int argumentos) {
    return {nome, argumentos, true, true, &adaptar<C, true>};
}
// For bodies that look at nulls themselves.
template <Corpo C>
constexpr Funcao funcaoComNulos(const char* nome, int argumentos, bool deterministica = true) {
    return {nome, argumentos, deterministica, false, &adaptar<C, false>};
}

std::span<const Funcao> funcoesNumeros();
std::span<const Funcao> funcoesTexto();
std::span<const Funcao> funcoesDatas();
std::span<const Funcao> funcoesFormato();

// A failure that a registered function raised, read back from SQLite's message.
std::optional<sqlite::Falha> falhaDeFuncao(std::string_view mensagem);

// Shared conversions.
// A text read as a number with the comma as decimal separator, the point ignored as a
// thousands separator before it, an optional sign and exponent; surrounding spaces allowed.
std::optional<double> numeroDeTexto(std::string_view t);
// A text read as a date: day/month/year (with an optional time), ISO, year/month/day, or a
// time alone.
std::optional<DataHora> dataDeTexto(std::string_view t);
// The date literal between # signs of the SQL text, in the original engine's order:
// month/day/year (day first when the first number cannot be a month) or ISO, with an optional
// time (AM/PM allowed), or a time alone.
std::optional<DataHora> dataDeLiteral(std::string_view t);
// The run time's text of a number: up to 15 significant digits, decimal separator as given,
// exponent written "1E+20".
std::string textoDeNumero(double v, char separadorDecimal = ',');

// Date pieces shared by DATEPART, FORMAT, WEEKDAY and the others. The day number counts whole
// days from 30/12/1899 (the date part of the value); segundos is the time of day.
struct Momento {
    ComponentesData c;
    long dia = 0;
    long segundos = 0;
};
Momento momento(const DataHora& d);
DataHora deMomento(long dia, long segundos);
// 1 = Sunday; primeiroDia moves the start of the week as the run time's firstdayofweek.
int diaDaSemana(long dia, int primeiroDia = 1);
int diaDoAno(const ComponentesData& c);
// The week of the year whose first week holds 1 January.
int semanaDoAno(const Momento& m, int primeiroDia = 1);

}  // namespace vekta::engine::funcoes
