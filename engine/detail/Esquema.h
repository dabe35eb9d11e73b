// Private to the engine: the schema of an open database as the engine sees it (local tables
// and their columns, indexes under their per-table names with the flags SQLite lacks), and the
// means of changing it safely: a savepoint that undoes everything unless confirmed, the rebuild
// of a table from an edited definition, and autonumber counters. Failures go through
// lancarFalha with the engine's numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "detail/DatabaseImpl.h"
#include "detail/DefinicaoTabela.h"
#include "detail/Falhas.h"
#include "engine/Erros.h"
#include "platform/ErroExecucao.h"

namespace vekta::engine::esquema {

// The name the engine gives a primary key that has none of its own.
inline constexpr const char* kNomePrimario = "PrimaryKey";

// Everything done while it lives is undone unless confirmar() is called.
class Alteracao {
  public:
    explicit Alteracao(Database::Impl& base);
    ~Alteracao();
    Alteracao(const Alteracao&) = delete;
    Alteracao& operator=(const Alteracao&) = delete;
    void confirmar();

  private:
    Database::Impl& base_;
    bool confirmada_ = false;
};

// Runs f inside an Alteracao, the recordsets being suspended first. A table that a table-type
// recordset has open, or that another connection is writing, is the original engine's "table
// in use" (3211).
template <typename F>
void alterar(Database::Impl& base, std::string_view tabela, F&& f);

// Runs one statement of data definition on the base's connection.
void executar(Database::Impl& base, const std::string& sql);
// Any SQLite object of that name: a table, index, view or trigger (one namespace in SQLite).
bool existeObjeto(sqlite3* db, std::string_view nome, const std::string& caminho);

struct ObjetoLocal {
    std::string nome;  // as the file spells it
    bool tabela = false;
};

// The local table or view of that name, without regard to case (SQLite's internal tables
// excepted).
std::optional<ObjetoLocal> procurarLocal(sqlite3* db, std::string_view nome,
                                         const std::string& caminho);
// The local table's name as the file spells it.
std::optional<std::string> tabelaLocal(sqlite3* db, std::string_view nome,
                                       const std::string& caminho);
std::vector<std::string> tabelasLocais(sqlite3* db, const std::string& caminho);
// A name that a new table or query cannot take: a table, view, link or stored query has it.
bool nomeOcupado(sqlite3* db, std::string_view nome, const std::string& caminho);
bool ehVinculo(sqlite3* db, std::string_view nome, const std::string& caminho);

struct Coluna {
    std::string nome;
    std::string tipo;  // as declared
    bool exigido = false;
    std::optional<std::string> padrao;  // SQLite's default expression
    int chave = 0;                      // position in the primary key, 0 when not in it
};

std::vector<Coluna> colunas(sqlite3* db, const std::string& tabela, const std::string& caminho);
// The column that is the rowid itself: the one INTEGER PRIMARY KEY (of a rowid table).
std::optional<std::string> aliasDoRowid(const std::vector<Coluna>& colunas);
const Coluna* procurarColuna(const std::vector<Coluna>& colunas, std::string_view nome);
const Coluna* procurarColuna(std::vector<Coluna>&& colunas, std::string_view nome) = delete;

struct IndiceLocal {
    std::string nome;        // the engine's name within the table
    std::string nomeSqlite;  // empty for a primary key that is the rowid itself
    char origem = 'c';       // 'c' CREATE INDEX, 'u' a UNIQUE constraint, 'p' the table's key
    bool unico = false;
    bool primario = false;
    bool ignorarNulos = false;
    std::vector<std::string> campos;
};

// In the order they were made, the table's primary key first when it is the rowid.
std::vector<IndiceLocal> indices(sqlite3* db, const std::string& tabela,
                                 const std::string& caminho);
const IndiceLocal* procurarIndice(const std::vector<IndiceLocal>& indices, std::string_view nome);
const IndiceLocal* procurarIndice(std::vector<IndiceLocal>&& indices,
                                  std::string_view nome) = delete;

// False for a WITHOUT ROWID table.
bool temRowid(sqlite3* db, const std::string& tabela);

// The CREATE TABLE statement SQLite keeps for the table, read as a definition.
definicao::Tabela definicaoAtual(sqlite3* db, const std::string& tabela,
                                 const std::string& caminho);

// Makes the table anew from nova, keeping its rows (and their rowids), its indexes, triggers,
// AUTOINCREMENT mark and catalog rows. Call it inside an Alteracao.
void reconstruir(Database::Impl& base, const std::string& tabela, const definicao::Tabela& nova);

// Autonumber: a new row without a value in campo gets the next number. Rows already there
// without one are numbered first, in their order.
void criarContador(Database::Impl& base, const std::string& tabela, const std::string& campo,
                   long long semente, long long passo);
void removerContador(Database::Impl& base, const std::string& tabela, const std::string& campo);
bool temContador(Database::Impl& base, const std::string& tabela, const std::string& campo);

template <typename F>
void alterar(Database::Impl& base, std::string_view tabela, F&& f) {
    if (!base.suspenderLeituras(tabela)) falha::tabelaEmUso(tabela);
    try {
        Alteracao alteracao(base);
        f();
        alteracao.confirmar();
    } catch (const ErroExecucao& e) {
        if (e.numero() == codigo::kBloqueado) falha::tabelaEmUso(tabela);
        throw;
    }
}

}  // namespace vekta::engine::esquema
