/*
 * Joins SQLite's scalar-function interface to the Access-dialect functions. chamarProtegido wraps
 * the context and arguments in a Chamada, can return null at once when any argument is null, and
 * turns exceptions thrown by the body into SQLite error messages that carry the number after
 * kMarca; falhaDeFuncao reads such a message back into a number and text. The Chamada accessors
 * convert SQLite values with the dialect's rules, using numeroDeTexto for comma-decimal numbers
 * and dataDeTexto for dates. momento and deMomento split a date into a day serial and seconds
 * since midnight, which the weekday, day-of-year and week helpers work on.
 */
#include "detail/FuncoesAccess.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <new>
#include <utility>

#include "detail/Falhas.h"
#include "engine/Erros.h"
#include "engine/Lexico.h"
#include "platform/ErroExecucao.h"

namespace vekta::engine::funcoes {
namespace {

// SQLite carries a function's failure as its message only: the number travels in front of
// the text. Nothing but these functions writes messages of this form.
constexpr std::string_view kMarca = "vekta-access:";

// The erro numbering's type mismatch is renamed to the codigo number and its fixed text. The
// message takes the form marca, number, colon, text: numero 5 with "x" gives "vekta-access:5:x".
void falharNaChamada(sqlite3_context* ctx, long numero, std::string_view descricao) {
    if (numero == erro::kTiposIncompativeis) {
        numero = codigo::kTiposIncompativeis;
        descricao = falha::kTextoTiposIncompativeis;
    }
    std::string mensagem(kMarca);
    mensagem += std::to_string(numero);
    mensagem += ':';
    mensagem += descricao;
    sqlite3_result_error(ctx, mensagem.c_str(), static_cast<int>(mensagem.size()));
}

// Trims only spaces and tabs, at both ends.
std::string_view aparar(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    return t;
}

using lexico::digito;

}  // namespace

// noexcept because the exception must not cross into SQLite's C code. ErroExecucao is caught first
// so it keeps its own number, bad_alloc becomes SQLite's out-of-memory result, and any other
// std::exception is reported as kErroGeral with its what() text.
void chamarProtegido(Corpo corpo, bool nuloDaNulo, sqlite3_context* ctx, int n,
                     sqlite3_value** v) noexcept {
    try {
        const Chamada chamada(ctx, n, v);
        // With nuloDaNulo, the first null argument makes the result null before the body runs, so
        // such bodies never see a null.
        if (nuloDaNulo) {
            for (int i = 0; i < n; ++i) {
                if (chamada.nulo(i)) {
                    chamada.resultadoNulo();
                    return;
                }
            }
        }
        corpo(chamada);
    } catch (const ErroExecucao& e) {
        falharNaChamada(ctx, e.numero(), e.descricao());
    } catch (const std::bad_alloc&) {
        sqlite3_result_error_nomem(ctx);
    } catch (const std::exception& e) {
        falharNaChamada(ctx, codigo::kErroGeral, e.what());
    }
}

// Needs the marker, a number and then a colon, or gives nullopt. "vekta-access:42:a:b" gives {42,
// "a:b"}, because everything after the first colon is kept. "vekta-access:abc" gives nullopt.
std::optional<sqlite::Falha> falhaDeFuncao(std::string_view mensagem) {
    if (mensagem.substr(0, kMarca.size()) != kMarca) return std::nullopt;
    mensagem.remove_prefix(kMarca.size());
    long numero = 0;
    const auto r = std::from_chars(mensagem.data(), mensagem.data() + mensagem.size(), numero);
    if (r.ec != std::errc() || r.ptr == mensagem.data() + mensagem.size() || *r.ptr != ':') {
        return std::nullopt;
    }
    const auto inicio = static_cast<std::size_t>(r.ptr - mensagem.data()) + 1;
    return sqlite::Falha{numero, std::string(mensagem.substr(inicio))};
}

// Blobs count as text too, so bruto and numeroDeTexto read them as bytes.
bool Chamada::texto(int i) const {
    const int tipo = sqlite3_value_type(v_[i]);
    return tipo == SQLITE_TEXT || tipo == SQLITE_BLOB;
}

// Non-text values give an empty view. The view borrows SQLite's buffer, so it must not outlive the
// argument.
std::string_view Chamada::bruto(int i) const {
    if (!texto(i)) return {};
    const auto* p = sqlite3_value_text(v_[i]);
    if (p == nullptr) return {};
    return {reinterpret_cast<const char*>(p), static_cast<std::size_t>(sqlite3_value_bytes(v_[i]))};
}

// Null throws usoInvalidoNulo and stored numbers are used as they are. Text and blobs go through
// numeroDeTexto, and text it cannot read throws tiposIncompativeis.
double Chamada::numero(int i) const {
    switch (sqlite3_value_type(v_[i])) {
        case SQLITE_NULL:
            throw erro::usoInvalidoNulo();
        case SQLITE_INTEGER:
            return static_cast<double>(sqlite3_value_int64(v_[i]));
        case SQLITE_FLOAT:
            return sqlite3_value_double(v_[i]);
        default:
            break;
    }
    const auto n = numeroDeTexto(bruto(i));
    if (!n) throw erro::tiposIncompativeis();
    return *n;
}

std::int64_t Chamada::inteiroArredondado(int i) const {
    if (inteiro(i)) return sqlite3_value_int64(v_[i]);
    const double r = std::nearbyint(numero(i));  // the default rounding: half to even
    // 9.2e18 is just under the int64 limit, so the cast below stays defined. With half to even,
    // 2.5 gives 2 and 3.5 gives 4.
    if (!std::isfinite(r) || std::fabs(r) >= 9.2e18) throw erro::estouro();
    return static_cast<std::int64_t>(r);
}

// Text is parsed as a date; any other value is read as a number and taken as a day serial.
DataHora Chamada::data(int i) const {
    if (nulo(i)) throw erro::usoInvalidoNulo();
    if (texto(i)) {
        const auto d = dataDeTexto(bruto(i));
        if (!d) throw erro::tiposIncompativeis();
        return *d;
    }
    return DataHora::deSerial(numero(i));
}

std::string Chamada::textoDe(int i) const {
    switch (sqlite3_value_type(v_[i])) {
        case SQLITE_NULL:
            throw erro::usoInvalidoNulo();
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_value_int64(v_[i]));
        case SQLITE_FLOAT:
            return textoDeNumero(sqlite3_value_double(v_[i]));
        default:
            return std::string(bruto(i));
    }
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so t may point into a temporary.
void Chamada::resultado(std::string_view t) const {
    // A null pointer would be SQLite's null, not the empty text.
    sqlite3_result_text64(ctx_, t.data() != nullptr ? t.data() : "", t.size(), SQLITE_TRANSIENT,
                          SQLITE_UTF8);
}

// Reads the day-first style, where '.' groups thousands and is dropped and ',' marks the decimals.
// " -1.234,5 " becomes "-1234.5", which reads as -1234.5. A leading '+' is dropped because
// from_chars rejects it. Any text left after the number gives nullopt.
std::optional<double> numeroDeTexto(std::string_view t) {
    t = aparar(t);
    std::string normal;
    normal.reserve(t.size());
    std::size_t i = 0;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') normal += '-';
        ++i;
    }
    bool algumDigito = false;
    for (; i < t.size() && (digito(t[i]) || t[i] == '.'); ++i) {
        if (t[i] == '.') continue;  // thousands separator
        normal += t[i];
        algumDigito = true;
    }
    if (i < t.size() && t[i] == ',') {
        normal += '.';
        for (++i; i < t.size() && digito(t[i]); ++i) {
            normal += t[i];
            algumDigito = true;
        }
    }
    // A sign or comma with no digits fails here, before the exponent is read, so "E5" is no
    // number.
    if (!algumDigito) return std::nullopt;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
        normal += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) normal += t[i++];
        const std::size_t inicioExpoente = i;
        for (; i < t.size() && digito(t[i]); ++i) normal += t[i];
        if (i == inicioExpoente) return std::nullopt;
    }
    if (i != t.size()) return std::nullopt;
    double valor = 0;
    const auto r = std::from_chars(normal.data(), normal.data() + normal.size(), valor);
    if (r.ec != std::errc()) return std::nullopt;
    return valor;
}

// Tries day-first text, then ISO. The last form, yyyy/mm/dd hh:mm, has its slashes turned into
// dashes only up to the first space, so the time part is left alone.
std::optional<DataHora> dataDeTexto(std::string_view t) {
    if (auto d = DataHora::deTextoBrasileiro(t)) return d;
    if (auto d = DataHora::deTextoIso(t)) return d;
    // Year first with slashes, as SQL Server writes it.
    const auto a = aparar(t);
    if (a.size() > 4 && digito(a[0]) && digito(a[1]) && digito(a[2]) && digito(a[3]) &&
        a[4] == '/') {
        std::string iso(a);
        for (std::size_t k = 0; k < iso.size() && iso[k] != ' '; ++k) {
            if (iso[k] == '/') iso[k] = '-';
        }
        return DataHora::deTextoIso(iso);
    }
    return std::nullopt;
}

// Reads ISO first. Otherwise it takes up to six numbers, each followed by one separator and any
// spaces, plus an optional AM/PM suffix. Dates are month first: when the first number is above 12,
// it is swapped in as the day, so 13/5 reads as day 13 of month 5. Two-digit years below 30 land
// in the 2000s and 30 to 99 in the 1900s.
std::optional<DataHora> dataDeLiteral(std::string_view t) {
    t = aparar(t);
    if (auto iso = DataHora::deTextoIso(t)) return iso;
    int tarde = -1;  // AM/PM
    if (t.size() > 2 && (t.back() == 'M' || t.back() == 'm')) {
        // Clearing bit 0x20 upper-cases an ASCII letter, so "am" and "AM" both match.
        const char ap = static_cast<char>(t[t.size() - 2] & ~0x20);
        if (ap == 'A' || ap == 'P') {
            tarde = ap == 'P';
            t = aparar(t.substr(0, t.size() - 2));
        }
    }
    int numeros[6] = {};
    char separadores[6] = {};
    int n = 0;
    std::size_t i = 0;
    while (i < t.size() && n < 6) {
        if (!digito(t[i])) return std::nullopt;
        int v = 0;
        for (int k = 0; i < t.size() && digito(t[i]) && k < 5; ++k) v = v * 10 + (t[i++] - '0');
        numeros[n] = v;
        separadores[n++] = i < t.size() ? t[i] : '\0';
        if (i < t.size()) ++i;
        while (i < t.size() && t[i] == ' ') ++i;
    }
    // Text left after six numbers means the literal is not a date.
    if (i < t.size()) return std::nullopt;
    ComponentesData c;
    int h = 0;  // where the time starts
    // A date needs three numbers and a '/' or '-' after the first; otherwise the text must be a
    // time with ':' after its first number.
    if (n >= 3 && (separadores[0] == '/' || separadores[0] == '-')) {
        int mes = numeros[0], dia = numeros[1], ano = numeros[2];
        if (mes > 12) std::swap(mes, dia);
        if (ano < 30)
            ano += 2000;
        else if (ano < 100)
            ano += 1900;
        c.ano = ano;
        c.mes = mes;
        c.dia = dia;
        h = 3;
    } else if (!(n >= 2 && separadores[0] == ':')) {
        return std::nullopt;
    }
    if (n > h) {
        // A time needs at least an hour and a minute; a single number after the date fails.
        if (n - h < 2) return std::nullopt;
        c.hora = numeros[h];
        c.minuto = numeros[h + 1];
        c.segundo = n - h > 2 ? numeros[h + 2] : 0;
        if (tarde >= 0) {
            if (c.hora < 1 || c.hora > 12) return std::nullopt;
            // 12 AM gives hour 0, 12 PM gives 12 and 1 PM gives 13.
            c.hora = c.hora % 12 + (tarde ? 12 : 0);
        }
    }
    // A rejection by deComponentes becomes no date, so callers only test the optional.
    try {
        return DataHora::deComponentes(c);
    } catch (const ErroExecucao&) {
        return std::nullopt;
    }
}

// Whole numbers under 1e15 print with no decimals, and v == 0 turns -0 into "0". Other numbers
// print with 15 significant digits, and every '.' becomes separadorDecimal: with ',' as the
// separator, 2.5 gives "2,5" and 1.5e20 gives "1,5E+20".
std::string textoDeNumero(double v, char separadorDecimal) {
    char buf[40];
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        std::snprintf(buf, sizeof buf, "%.0f", v == 0 ? 0.0 : v);
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.15G", v);
    std::string s = buf;
    for (char& c : s) {
        if (c == '.') c = separadorDecimal;
    }
    return s;
}

// dia is the serial of the date's midnight, and segundos counts the seconds since that midnight.
Momento momento(const DataHora& d) {
    Momento m;
    m.c = d.componentes();
    m.dia = static_cast<long>(DataHora::deComponentes({m.c.ano, m.c.mes, m.c.dia}).serial());
    m.segundos = m.c.hora * 3600L + m.c.minuto * 60L + m.c.segundo;
    return m;
}

// Moves whole days out of segundos and wraps negative seconds into the day before. dia 10 with -60
// seconds gives 23:59:00 on day 9.
DataHora deMomento(long dia, long segundos) {
    dia += segundos / 86400;
    segundos %= 86400;
    if (segundos < 0) {
        segundos += 86400;
        --dia;
    }
    auto c = DataHora::deSerial(static_cast<double>(dia)).componentes();
    c.hora = static_cast<int>(segundos / 3600);
    c.minuto = static_cast<int>(segundos / 60 % 60);
    c.segundo = static_cast<int>(segundos % 60);
    return DataHora::deComponentes(c);
}

// Gives 1 to 7, counting primeiroDia as 1. Day 1, a Sunday, with primeiroDia 2 gives (1 - 2 + 7) %
// 7 + 1 = 7. The double modulo keeps negative serials in range.
int diaDaSemana(long dia, int primeiroDia) {
    // Day 1, 31/12/1899, was a Sunday.
    const int domingoPrimeiro = static_cast<int>(((dia - 1) % 7 + 7) % 7) + 1;
    return (domingoPrimeiro - primeiroDia + 7) % 7 + 1;
}

int diaDoAno(const ComponentesData& c) {
    const double dia = DataHora::deComponentes({c.ano, c.mes, c.dia}).serial();
    const double primeiro = DataHora::deComponentes({c.ano, 1, 1}).serial();
    return static_cast<int>(dia - primeiro) + 1;
}

// Week 1 is the week holding 1 January. If that day is weekday 7 counted from Sunday, the next day
// is week (2 + 7 - 2) / 7 + 1 = 2.
int semanaDoAno(const Momento& m, int primeiroDia) {
    const long janeiro = static_cast<long>(DataHora::deComponentes({m.c.ano, 1, 1}).serial());
    return (diaDoAno(m.c) + diaDaSemana(janeiro, primeiroDia) - 2) / 7 + 1;
}

}  // namespace vekta::engine::funcoes
