// Private to the engine: what an open database holds (the SQLite connection, its lock file)
// and what a recordset holds (its prepared statement, streamed row by row). The database keeps
// a list of its open recordsets and finalizes their statements when it closes first, so a
// recordset that outlives its database fails with 3420 instead of touching a closed handle.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "detail/Bloqueio.h"
#include "detail/Sqlite.h"
#include "engine/Database.h"
#include "engine/Recordset.h"

namespace vekta::engine {

class Database::Impl {
  public:
    Impl(sqlite3* db, std::string caminho, TravaLdb trava, bool exclusivo = false);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    sqlite3* db() const { return db_; }
    const std::string& caminho() const { return caminho_; }
    bool aberto() const { return db_ != nullptr; }
    bool exclusivo() const { return exclusivo_; }
    // 3420 when the database was closed.
    void exigirAberto(const char* origem) const;
    void fechar() noexcept;

    // A recordset over a read-only statement; 3219 for an action statement.
    std::unique_ptr<Recordset> abrir(const std::string& sql, int tipo, std::string nome);

    // Before a change of the schema. SQLite drops no table or index while a statement of the
    // connection is reading, so every recordset stops where it is and steps back there when it
    // is read again. A table-type recordset open on the table itself keeps the table in use,
    // as in the original engine: false, and nothing stops.
    bool suspenderLeituras(std::string_view tabela);

    void registrar(Recordset::Impl* rs) { recordsets_.push_back(rs); }
    void desregistrar(Recordset::Impl* rs) noexcept;

    long registrosAfetados = 0;

  private:
    sqlite3* db_;
    std::string caminho_;
    TravaLdb trava_;
    bool exclusivo_;
    std::vector<Recordset::Impl*> recordsets_;
};

class Recordset::Impl {
  public:
    // Steps to the first row; the statement is the recordset's from now on. nome: the table's
    // name for a table-type recordset, otherwise the source it was opened with.
    Impl(Database::Impl& dono, sqlite::Instrucao instrucao, int tipo, std::string nome);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    int tipo() const { return tipo_; }
    bool eof() const { return !aberto() || eof_; }
    bool bof() const { return !aberto() || bof_; }
    void moveFirst();
    void moveLast();
    void moveNext();
    long recordCount() const { return alcancadas_; }

    int fieldCount() const { return static_cast<int>(nomes_.size()); }
    const std::string& fieldName(int indice) const;
    int fieldIndex(std::string_view nome) const;
    Variant value(int indice) const;
    void value(int indice, Variant& destino) const;

    const std::string& nome() const { return nome_; }
    int fieldType(int indice) const;
    int fieldSize(int indice) const;

    // Indexed seek (Seek.cpp). SetIndex puts the rows in the index's order; Seek positions
    // on the first row with those key values, or sets noMatch with no current row.
    void setIndex(std::string_view indice);
    void seek(std::string_view comparacao, const std::vector<Variant>& chaves);
    bool noMatch() const { return noMatch_; }

    bool aberto() const { return instrucao_ != nullptr; }
    // A table-type recordset over that table.
    bool abreTabela(std::string_view tabela) const;
    // Lets go of the statement's place; the next read steps back to the current row.
    void suspender() noexcept;
    void fechar() noexcept;
    // The database is closing: drop the statement without calling back.
    void desligar() noexcept;

  private:
    enum class Conversao : std::uint8_t { Livre, Booleano, Inteiro, Moeda, Real, Data, Texto };

    void exigirAberto() const;
    // A field of the current row can be read: 3420, 3265 or 3021 otherwise.
    void exigirCampo(int indice) const;
    // Takes a new statement over the same columns and stands on its first row, if any.
    void substituir(sqlite::Instrucao instrucao);
    // Steps once; false at the end. Failures become engine errors.
    bool passo() const;
    // Puts the statement on row alvo (after MoveLast or MoveFirst moved only posicao_).
    void posicionar(long alvo) const;
    // armazenado: the column's SQLite type in the current row.
    Variant converter(int indice, int armazenado) const;

    Database::Impl* dono_;
    sqlite::Instrucao instrucao_;
    int tipo_;
    std::string nome_;
    std::vector<std::string> nomes_;
    std::vector<Conversao> conversoes_;
    std::vector<int> tipos_;  // TipoCampo of each column's declared type; 0: an expression
    std::vector<int> tamanhos_;

    // The current index of a table-type recordset: its fields and their types.
    std::vector<std::string> camposIndice_;
    std::vector<int> tiposIndice_;
    bool comRowid_ = true;
    bool noMatch_ = false;

    // Rows are numbered from 1. posicao_ is the current row; the statement itself may stand
    // elsewhere (linhaInstrucao_: 0 before the first row, -1 past the end) until it is read.
    long posicao_ = 0;
    mutable long linhaInstrucao_ = 0;
    mutable long alcancadas_ = 0;
    mutable bool fimConhecido_ = false;
    bool eof_ = true;
    bool bof_ = true;
};

}  // namespace vekta::engine
