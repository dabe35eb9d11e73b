/*
 * Keeps the engine's catalog, the MSys tables inside the SQLite file, including the stored
 * password hash. Each catalog table is made with CREATE TABLE IF NOT EXISTS by the function that
 * first writes to it. Every reader and most upkeep calls ask existeTabela first, so a file that
 * never had a given catalog table reads as empty instead of failing. All SQL parameters are passed
 * as text, which is why numbers and flags travel as strings and are cast or compared inside the
 * SQL. calcularHash builds the password record and lerRegistro parses it back; conferirSenha and
 * hashConfere both end in confere.
 */
#include "detail/Catalogo.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <optional>

#include "detail/Falhas.h"
#include "detail/Linhas.h"
#include "detail/Sqlite.h"
#include "engine/Erros.h"

namespace vekta::engine::catalogo {
namespace {

constexpr const char* kOrigem = "DAO.Database";
// Key of the password row in MSysConfiguracao.
constexpr const char* kChaveSenha = "SenhaHash";
constexpr const char* kPrefixoHash = "pbkdf2-sha256";
// A 16-byte salt and a 32-byte derived key, written out as 32 and 64 hex digits.
constexpr std::size_t kTamanhoSal = 16;
constexpr std::size_t kTamanhoHash = 32;

// Every caller here gives its parameters as text, bound in order to ?1, ?2 and so on; failures are
// reported under kOrigem.
void executar(sqlite3* db, std::string_view sql, std::initializer_list<std::string_view> textos,
              std::string_view caminho) {
    linhas::executar(db, sql, textos, caminho, kOrigem);
}

// Called before each write to MSysIndices; once the table exists, IF NOT EXISTS makes it a no-op.
void criarIndices(sqlite3* db, std::string_view caminho) {
    executar(db,
             "CREATE TABLE IF NOT EXISTS MSysIndices ("
             "IndiceSqlite TEXT(255) PRIMARY KEY COLLATE NOCASE, Tabela TEXT(255), "
             "Indice TEXT(255), Primario YESNO NOT NULL DEFAULT 0, "
             "IgnorarNulos YESNO NOT NULL DEFAULT 0)",
             {}, caminho);
}

// Catalog upkeep that has nothing to do while the catalog table was never made.
void executarSeExiste(sqlite3* db, const char* tabela, std::string_view sql,
                      std::initializer_list<std::string_view> textos, std::string_view caminho) {
    if (existeTabela(db, tabela, caminho)) executar(db, sql, textos, caminho);
}

// Reports the file as not a database (SQLITE_NOTADB) and never returns. It is used when a catalog
// name belongs to something that is not a table, or when a stored password record cannot be read.
[[noreturn]] void danificado(std::string_view caminho) {
    sqlite::falhar(nullptr, SQLITE_NOTADB, caminho, kOrigem);
}

// Writes two lowercase digits per byte, high half first: the byte 0xA7 becomes "a7".
std::string hex(const unsigned char* p, std::size_t n) {
    static constexpr char kDigitos[] = "0123456789abcdef";
    std::string saida;
    saida.reserve(n * 2);
    for (std::size_t i = 0; i < n; ++i) {
        saida += kDigitos[p[i] >> 4];
        saida += kDigitos[p[i] & 0x0F];
    }
    return saida;
}

// Reverses hex. An odd length, or any pair that is not two hex digits, returns false. Each pair is
// parsed on its own, so "0g" stops at 'g' and fails the end-pointer test. An empty text gives an
// empty vector and true.
bool deHex(std::string_view texto, std::vector<unsigned char>& saida) {
    if (texto.size() % 2 != 0) return false;
    saida.clear();
    for (std::size_t i = 0; i < texto.size(); i += 2) {
        unsigned valor = 0;
        const auto r = std::from_chars(texto.data() + i, texto.data() + i + 2, valor, 16);
        if (r.ec != std::errc() || r.ptr != texto.data() + i + 2) return false;
        saida.push_back(static_cast<unsigned char>(valor));
    }
    return true;
}

// PBKDF2-HMAC-SHA256 through OpenSSL, writing tamanho bytes to saida; returns false when OpenSSL
// reports a failure.
bool derivar(std::string_view senha, const std::vector<unsigned char>& sal, int iteracoes,
             unsigned char* saida, std::size_t tamanho) {
    return PKCS5_PBKDF2_HMAC(senha.data(), static_cast<int>(senha.size()), sal.data(),
                             static_cast<int>(sal.size()), iteracoes, EVP_sha256(),
                             static_cast<int>(tamanho), saida) == 1;
}

struct RegistroHash {
    int iteracoes = 0;
    std::vector<unsigned char> sal;
    std::vector<unsigned char> hash;
};

// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>", with a count this engine writes.
std::optional<RegistroHash> lerRegistro(std::string_view registro) {
    // Splits at every '$'. The last piece runs to the end because find returns npos and substr
    // takes the rest. "a$b$c$d" gives four pieces, "a$b" gives two, and a trailing '$' adds an
    // empty last piece.
    std::vector<std::string_view> partes;
    std::size_t inicio = 0;
    while (true) {
        const auto fim = registro.find('$', inicio);
        partes.push_back(registro.substr(inicio, fim - inicio));
        if (fim == std::string_view::npos) break;
        inicio = fim + 1;
    }
    if (partes.size() != 4 || partes[0] != kPrefixoHash) return std::nullopt;
    RegistroHash r;
    // The count must be all digits and lie within kIteracoesMinimas..kIteracoesMaximas, so
    // "20000x" and a count above the maximum are both refused.
    const auto [fim, ec] =
        std::from_chars(partes[1].data(), partes[1].data() + partes[1].size(), r.iteracoes);
    if (ec != std::errc() || fim != partes[1].data() + partes[1].size() ||
        r.iteracoes < kIteracoesMinimas || r.iteracoes > kIteracoesMaximas) {
        return std::nullopt;
    }
    // The salt may decode to nothing, but an empty hash is refused: confere compares hash.size()
    // bytes, and comparing zero bytes would match any password.
    if (!deHex(partes[2], r.sal) || !deHex(partes[3], r.hash) || r.hash.empty()) {
        return std::nullopt;
    }
    return r;
}

// Derives as many bytes as the stored hash holds, using the record's salt and count. It compares
// them with CRYPTO_memcmp, whose running time does not depend on where the bytes differ.
bool confere(const RegistroHash& r, std::string_view senha) {
    std::vector<unsigned char> obtido(r.hash.size());
    if (!derivar(senha, r.sal, r.iteracoes, obtido.data(), obtido.size())) return false;
    return CRYPTO_memcmp(obtido.data(), r.hash.data(), r.hash.size()) == 0;
}

// The six catalog tables that verificar checks.
constexpr const char* kNomesDoCatalogo[] = {kConfiguracao, kLinks,      kIndices,
                                            kPadroes,      kContadores, kConsultas};

}  // namespace

// The callback runs once for each object of that name in sqlite_master, matched without regard to
// ASCII case. A match that is not a table, such as a view named MSysLinks, fails as a damaged file
// rather than returning false. No match returns false.
bool existeTabela(sqlite3* db, std::string_view nome, std::string_view caminho) {
    bool tabela = false;
    linhas::paraCada(db, "SELECT type FROM sqlite_master WHERE name = ?1 COLLATE NOCASE", {nome},
                     caminho, kOrigem, [&](sqlite3_stmt* s) {
                         if (linhas::texto(s, 0) != "table") danificado(caminho);
                         tabela = true;
                     });
    return tabela;
}

void verificar(sqlite3* db, std::string_view caminho) {
    // The result is discarded: the call is made only so that existeTabela fails when a catalog
    // name is held by something other than a table.
    for (const char* nome : kNomesDoCatalogo) existeTabela(db, nome, caminho);
}

// Creates only MSysConfiguracao, MSysLinks and MSysIndices; the other catalog tables are made by
// their own writers.
void criar(sqlite3* db, std::string_view caminho) {
    sqlite::executar(db,
                     "CREATE TABLE IF NOT EXISTS MSysConfiguracao ("
                     "Chave TEXT(255) PRIMARY KEY COLLATE NOCASE, Valor LONGTEXT)",
                     caminho, kOrigem);
    criarLinks(db, caminho);
    criarIndices(db, caminho);
}

void criarLinks(sqlite3* db, std::string_view caminho) {
    sqlite::executar(db,
                     "CREATE TABLE IF NOT EXISTS MSysLinks ("
                     "Nome TEXT(255) PRIMARY KEY COLLATE NOCASE, Conectar LONGTEXT, "
                     "TabelaOrigem TEXT(255), Atributos LONG NOT NULL DEFAULT 0)",
                     caminho, kOrigem);
}

// Draws a fresh salt on each call, so the same password gives a different record every time. With
// 20000 rounds the result is "pbkdf2-sha256$20000$", then 32 hex digits, "$" and 64 hex digits. A
// failing RAND_bytes or derivation raises kErroGeral.
std::string calcularHash(std::string_view senha, int iteracoes) {
    std::vector<unsigned char> sal(kTamanhoSal);
    std::array<unsigned char, kTamanhoHash> hash{};
    if (RAND_bytes(sal.data(), static_cast<int>(sal.size())) != 1 ||
        !derivar(senha, sal, iteracoes, hash.data(), hash.size())) {
        lancarFalha(codigo::kErroGeral, "Não foi possível gerar o hash da senha.", kOrigem);
    }
    return std::string(kPrefixoHash) + "$" + std::to_string(iteracoes) + "$" +
           hex(sal.data(), sal.size()) + "$" + hex(hash.data(), hash.size());
}

// True when the record parses; no password is checked.
bool hashLegivel(std::string_view registro) { return lerRegistro(registro).has_value(); }

bool hashConfere(std::string_view registro, std::string_view senha) {
    const auto r = lerRegistro(registro);
    return r && confere(*r, senha);
}

// criar runs first because the write needs MSysConfiguracao. An empty senha deletes the row, which
// temSenha and conferirSenha then read as no password.
void gravarSenha(sqlite3* db, std::string_view senha, std::string_view caminho) {
    criar(db, caminho);
    if (senha.empty()) {
        executar(db, "DELETE FROM MSysConfiguracao WHERE Chave = ?1", {kChaveSenha}, caminho);
        return;
    }
    executar(db, "INSERT OR REPLACE INTO MSysConfiguracao (Chave, Valor) VALUES (?1, ?2)",
             {kChaveSenha, calcularHash(senha, kIteracoesSenha)}, caminho);
}

// Four cases mean no password and return true: no MSysConfiguracao, no SenhaHash row, a NULL
// value, or an empty value. A value that is present but cannot be parsed fails as a damaged file
// instead of returning false.
bool conferirSenha(sqlite3* db, std::string_view senha, std::string_view caminho) {
    if (!existeTabela(db, kConfiguracao, caminho)) return true;
    auto s = linhas::preparar(db, "SELECT Valor FROM MSysConfiguracao WHERE Chave = ?1",
                              {kChaveSenha}, caminho, kOrigem);
    const int rc = sqlite3_step(s.get());
    if (rc == SQLITE_DONE) return true;
    if (rc != SQLITE_ROW) sqlite::falhar(db, sqlite3_extended_errcode(db), caminho, kOrigem);
    if (sqlite3_column_type(s.get(), 0) == SQLITE_NULL) return true;
    const std::string registro = linhas::texto(s.get(), 0);
    if (registro.empty()) return true;
    const auto r = lerRegistro(registro);
    if (!r) danificado(caminho);
    return confere(*r, senha);
}

// Uses the same idea of "no password" as conferirSenha: a missing table or row, or a NULL or empty
// value, gives false.
bool temSenha(sqlite3* db, std::string_view caminho) {
    return existeTabela(db, kConfiguracao, caminho) &&
           linhas::existe(db,
                          "SELECT 1 FROM MSysConfiguracao WHERE Chave = ?1 AND Valor IS NOT NULL "
                          "AND Valor <> ''",
                          {kChaveSenha}, caminho, kOrigem);
}

// Returns links in insertion order (rowid), or an empty list when MSysLinks was never created.
std::vector<Link> lerLinks(sqlite3* db, std::string_view caminho) {
    std::vector<Link> links;
    if (!existeTabela(db, kLinks, caminho)) return links;
    linhas::paraCada(
        db, "SELECT Nome, Conectar, TabelaOrigem, Atributos FROM MSysLinks ORDER BY rowid", {},
        caminho, kOrigem, [&](sqlite3_stmt* s) {
            links.push_back({linhas::texto(s, 0), linhas::texto(s, 1), linhas::texto(s, 2),
                             static_cast<long>(sqlite3_column_int64(s, 3))});
        });
    return links;
}

// A plain INSERT: a name already present, compared without case, fails on the primary key instead
// of replacing the link. Atributos goes in as text and is cast back to an integer in SQL.
void gravarLink(sqlite3* db, const Link& link, std::string_view caminho) {
    criarLinks(db, caminho);
    const std::string atributos = std::to_string(link.atributos);
    executar(db,
             "INSERT INTO MSysLinks (Nome, Conectar, TabelaOrigem, Atributos) "
             "VALUES (?1, ?2, ?3, CAST(?4 AS INTEGER))",
             {link.nome, link.conectar, link.tabelaOrigem, atributos}, caminho);
}

std::vector<IndiceCatalogo> lerIndices(sqlite3* db, std::string_view caminho) {
    std::vector<IndiceCatalogo> indices;
    if (!existeTabela(db, kIndices, caminho)) return indices;
    linhas::paraCada(
        db, "SELECT IndiceSqlite, Tabela, Indice, Primario, IgnorarNulos FROM MSysIndices", {},
        caminho, kOrigem, [&](sqlite3_stmt* s) {
            indices.push_back({linhas::texto(s, 0), linhas::texto(s, 1), linhas::texto(s, 2),
                               sqlite3_column_int64(s, 3) != 0, sqlite3_column_int64(s, 4) != 0});
        });
    return indices;
}

// Keyed by IndiceSqlite, so writing an index that is already listed replaces its row; RenameIndex
// relies on this to give the index a new engine name. The flags travel as "1" or "0", and ?4 = '1'
// turns them into 1 or 0.
void gravarIndice(sqlite3* db, const IndiceCatalogo& indice, std::string_view caminho) {
    criarIndices(db, caminho);
    executar(db,
             "INSERT OR REPLACE INTO MSysIndices (IndiceSqlite, Tabela, Indice, Primario, "
             "IgnorarNulos) VALUES (?1, ?2, ?3, ?4 = '1', ?5 = '1')",
             {indice.indiceSqlite, indice.tabela, indice.indice, indice.primario ? "1" : "0",
              indice.ignorarNulos ? "1" : "0"},
             caminho);
}

void apagarIndice(sqlite3* db, std::string_view indiceSqlite, std::string_view caminho) {
    executarSeExiste(db, kIndices, "DELETE FROM MSysIndices WHERE IndiceSqlite = ?1",
                     {indiceSqlite}, caminho);
}

std::vector<Padrao> lerPadroes(sqlite3* db, std::string_view tabela, std::string_view caminho) {
    std::vector<Padrao> padroes;
    if (!existeTabela(db, kPadroes, caminho)) return padroes;
    linhas::paraCada(db, "SELECT Campo, Valor FROM MSysPadroes WHERE Tabela = ?1", {tabela},
                     caminho, kOrigem, [&](sqlite3_stmt* s) {
                         padroes.push_back({linhas::texto(s, 0), linhas::texto(s, 1)});
                     });
    return padroes;
}

// Stores the value as the caller wrote it, one row per table and field, replaced on each write.
void gravarPadrao(sqlite3* db, std::string_view tabela, std::string_view campo,
                  std::string_view valor, std::string_view caminho) {
    executar(db,
             "CREATE TABLE IF NOT EXISTS MSysPadroes (Tabela TEXT(255) COLLATE NOCASE, "
             "Campo TEXT(255) COLLATE NOCASE, Valor LONGTEXT, PRIMARY KEY (Tabela, Campo))",
             {}, caminho);
    executar(db, "INSERT OR REPLACE INTO MSysPadroes (Tabela, Campo, Valor) VALUES (?1, ?2, ?3)",
             {tabela, campo, valor}, caminho);
}

// Returns the new row's Id. Id is INTEGER PRIMARY KEY, so it is the rowid that
// sqlite3_last_insert_rowid reports right after this insert.
long long criarContador(sqlite3* db, std::string_view tabela, std::string_view campo,
                        long long ultimo, long long passo, std::string_view caminho) {
    executar(db,
             "CREATE TABLE IF NOT EXISTS MSysContadores (Id INTEGER PRIMARY KEY, "
             "Tabela TEXT(255) COLLATE NOCASE, Campo TEXT(255) COLLATE NOCASE, "
             "Ultimo LONG NOT NULL DEFAULT 0, Passo LONG NOT NULL DEFAULT 1)",
             {}, caminho);
    executar(db,
             "INSERT INTO MSysContadores (Tabela, Campo, Ultimo, Passo) "
             "VALUES (?1, ?2, CAST(?3 AS INTEGER), CAST(?4 AS INTEGER))",
             {tabela, campo, std::to_string(ultimo), std::to_string(passo)}, caminho);
    return sqlite3_last_insert_rowid(db);
}

// Ordered by Id, which is the order in which criarContador made the counters.
std::vector<Contador> lerContadores(sqlite3* db, std::string_view tabela,
                                    std::string_view caminho) {
    std::vector<Contador> contadores;
    if (!existeTabela(db, kContadores, caminho)) return contadores;
    linhas::paraCada(db, "SELECT Id, Campo FROM MSysContadores WHERE Tabela = ?1 ORDER BY Id",
                     {tabela}, caminho, kOrigem, [&](sqlite3_stmt* s) {
                         contadores.push_back({sqlite3_column_int64(s, 0), linhas::texto(s, 1)});
                     });
    return contadores;
}

void apagarContador(sqlite3* db, long long id, std::string_view caminho) {
    executarSeExiste(db, kContadores, "DELETE FROM MSysContadores WHERE Id = CAST(?1 AS INTEGER)",
                     {std::to_string(id)}, caminho);
}

// rowid order is creation order, and gravarConsulta keeps it when a query is updated.
std::vector<QueryDef> lerConsultas(sqlite3* db, std::string_view caminho) {
    std::vector<QueryDef> consultas;
    if (!existeTabela(db, kConsultas, caminho)) return consultas;
    linhas::paraCada(
        db,
        "SELECT Nome, SQL, Conectar, TempoLimite, RetornaRegistros FROM MSysConsultas "
        "ORDER BY rowid",
        {}, caminho, kOrigem, [&](sqlite3_stmt* s) {
            consultas.push_back({linhas::texto(s, 0), linhas::texto(s, 1), linhas::texto(s, 2),
                                 sqlite3_column_int(s, 3), sqlite3_column_int64(s, 4) != 0});
        });
    return consultas;
}

void gravarConsulta(sqlite3* db, const QueryDef& q, std::string_view caminho) {
    executar(db,
             "CREATE TABLE IF NOT EXISTS MSysConsultas (Nome TEXT(255) PRIMARY KEY COLLATE NOCASE, "
             "SQL LONGTEXT, Conectar LONGTEXT, TempoLimite LONG NOT NULL DEFAULT 60, "
             "RetornaRegistros YESNO NOT NULL DEFAULT 1)",
             {}, caminho);
    // REPLACE would give the row a new rowid and move the query to the end of the list.
    executar(
        db,
        "INSERT INTO MSysConsultas (Nome, SQL, Conectar, TempoLimite, RetornaRegistros) "
        "VALUES (?1, ?2, ?3, CAST(?4 AS INTEGER), ?5 = '1') ON CONFLICT (Nome) DO UPDATE SET "
        "SQL = excluded.SQL, Conectar = excluded.Conectar, "
        "TempoLimite = excluded.TempoLimite, RetornaRegistros = excluded.RetornaRegistros",
        {q.Name, q.SQL, q.Connect, std::to_string(q.ODBCTimeout), q.ReturnsRecords ? "1" : "0"},
        caminho);
}

void apagarConsulta(sqlite3* db, std::string_view nome, std::string_view caminho) {
    executarSeExiste(db, kConsultas, "DELETE FROM MSysConsultas WHERE Nome = ?1", {nome}, caminho);
}

void renomearTabela(sqlite3* db, std::string_view antiga, std::string_view nova,
                    std::string_view caminho) {
    // Every index row of the table moves with it. The row keyed by the old table name itself takes
    // the new name. An autoindex keeps its suffix: with old name Clientes (8 letters),
    // sqlite_autoindex_Clientes_1 is cut from position 8 + 18 = 26, which leaves _1, and becomes
    // sqlite_autoindex_<new>_1. The 18 is the 17 characters of sqlite_autoindex_ plus one.
    executarSeExiste(db, kIndices,
                     // SQLite renames the indexes of the table's constraints with it.
                     "UPDATE MSysIndices SET Tabela = ?2, IndiceSqlite = CASE "
                     "WHEN IndiceSqlite = ?1 COLLATE NOCASE THEN ?2 "
                     "WHEN IndiceSqlite LIKE 'sqlite\\_autoindex\\_%' ESCAPE '\\' THEN "
                     "'sqlite_autoindex_' || ?2 || substr(IndiceSqlite, length(?1) + 18) "
                     "ELSE IndiceSqlite END WHERE Tabela = ?1 COLLATE NOCASE",
                     {antiga, nova}, caminho);
    // The name and table columns of links, defaults and counters are declared COLLATE NOCASE, so
    // these matches also ignore case.
    executarSeExiste(db, kLinks, "UPDATE MSysLinks SET Nome = ?2 WHERE Nome = ?1", {antiga, nova},
                     caminho);
    executarSeExiste(db, kPadroes, "UPDATE MSysPadroes SET Tabela = ?2 WHERE Tabela = ?1",
                     {antiga, nova}, caminho);
    executarSeExiste(db, kContadores, "UPDATE MSysContadores SET Tabela = ?2 WHERE Tabela = ?1",
                     {antiga, nova}, caminho);
}

// Only defaults and counters refer to fields by name; index rows are left as they are.
void renomearCampo(sqlite3* db, std::string_view tabela, std::string_view antigo,
                   std::string_view novo, std::string_view caminho) {
    executarSeExiste(db, kPadroes,
                     "UPDATE MSysPadroes SET Campo = ?3 WHERE Tabela = ?1 AND Campo = ?2",
                     {tabela, antigo, novo}, caminho);
    executarSeExiste(db, kContadores,
                     "UPDATE MSysContadores SET Campo = ?3 WHERE Tabela = ?1 AND Campo = ?2",
                     {tabela, antigo, novo}, caminho);
}

// Removes every catalog row that refers to the table: its indexes, link, defaults and counters.
// Stored queries are not touched.
void esquecerTabela(sqlite3* db, std::string_view tabela, std::string_view caminho) {
    executarSeExiste(db, kIndices, "DELETE FROM MSysIndices WHERE Tabela = ?1 COLLATE NOCASE",
                     {tabela}, caminho);
    executarSeExiste(db, kLinks, "DELETE FROM MSysLinks WHERE Nome = ?1", {tabela}, caminho);
    executarSeExiste(db, kPadroes, "DELETE FROM MSysPadroes WHERE Tabela = ?1", {tabela}, caminho);
    executarSeExiste(db, kContadores, "DELETE FROM MSysContadores WHERE Tabela = ?1", {tabela},
                     caminho);
}

void esquecerCampo(sqlite3* db, std::string_view tabela, std::string_view campo,
                   std::string_view caminho) {
    executarSeExiste(db, kPadroes, "DELETE FROM MSysPadroes WHERE Tabela = ?1 AND Campo = ?2",
                     {tabela, campo}, caminho);
    executarSeExiste(db, kContadores, "DELETE FROM MSysContadores WHERE Tabela = ?1 AND Campo = ?2",
                     {tabela, campo}, caminho);
}

}  // namespace vekta::engine::catalogo
