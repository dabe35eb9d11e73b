// Private to the engine: its own catalog inside the database file, the system tables whose
// names begin with MSys. They are made on demand, so a file made by any SQLite tool opens
// as it is. Failures go through lancarFalha with the engine's numbers.
//
//   MSysConfiguracao(Chave TEXT(255) PRIMARY KEY, Valor LONGTEXT)
//       key "SenhaHash": "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>"
//   MSysLinks(Nome TEXT(255) PRIMARY KEY, Conectar LONGTEXT, TabelaOrigem TEXT(255),
//             Atributos LONG)
//   MSysIndices(IndiceSqlite TEXT(255) PRIMARY KEY, Tabela TEXT(255), Indice TEXT(255),
//               Primario YESNO, IgnorarNulos YESNO)
//       the engine's name of a SQLite index within its table and the flags SQLite lacks; a
//       row only where SQLite's own name or flags would not do. A primary key that SQLite
//       keeps in the table itself has no index name of its own: its row is keyed by the
//       table's name (tables and indexes share one namespace in SQLite, so that cannot clash).
//   MSysPadroes(Tabela TEXT(255), Campo TEXT(255), Valor LONGTEXT)
//       a field's DefaultValue exactly as it was set (SQLite keeps only the expression)
//   MSysContadores(Id INTEGER PRIMARY KEY, Tabela TEXT(255), Campo TEXT(255), Ultimo LONG,
//                  Passo LONG)
//       the last number given by an autonumber (COUNTER) field; its triggers use the Id only,
//       so renaming the table or the field leaves them right
//   MSysConsultas(Nome TEXT(255) PRIMARY KEY, SQL LONGTEXT, Conectar LONGTEXT,
//                 TempoLimite LONG, RetornaRegistros YESNO)
//       stored query definitions; Conectar not empty: a pass-through query
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/QueryDef.h"

namespace vekta::engine::catalogo {

inline constexpr const char* kConfiguracao = "MSysConfiguracao";
inline constexpr const char* kLinks = "MSysLinks";
inline constexpr const char* kIndices = "MSysIndices";
inline constexpr const char* kPadroes = "MSysPadroes";
inline constexpr const char* kContadores = "MSysContadores";
inline constexpr const char* kConsultas = "MSysConsultas";

// The password hash costs this many rounds: slow for guessing, fast enough for opening.
inline constexpr int kIteracoesSenha = 20000;
// The counts a hash record may carry. The count is read from the file before any password is
// known, so a count beyond this is no hash of ours but a damaged catalog (and, taken at its
// word, an open that never ends).
inline constexpr int kIteracoesMinimas = 10000;
inline constexpr int kIteracoesMaximas = 100000;

struct Link {
    std::string nome;
    std::string conectar;
    std::string tabelaOrigem;
    long atributos = 0;
};

struct IndiceCatalogo {
    std::string indiceSqlite;
    std::string tabela;
    std::string indice;
    bool primario = false;
    bool ignorarNulos = false;
};

struct Padrao {
    std::string campo;
    std::string valor;
};

struct Contador {
    long long id = 0;
    std::string campo;
};

// A table of that name (SQLite compares without regard to ASCII case). Any other object under
// the name (a view, an index, a trigger) makes the file damaged (3343): the engine reads its
// catalog only from real tables, never through a view that could run anything.
bool existeTabela(sqlite3* db, std::string_view nome, std::string_view caminho);

// 3343 when any catalog name belongs to something that is not a table; run at every open.
void verificar(sqlite3* db, std::string_view caminho);

// Creates the catalog tables that are missing.
void criar(sqlite3* db, std::string_view caminho);
void criarLinks(sqlite3* db, std::string_view caminho);

// Stores the hash of senha (an empty senha removes the protection).
void gravarSenha(sqlite3* db, std::string_view senha, std::string_view caminho);
// True when the file has no password or senha is its password. A hash record that does not
// read as one this engine writes (see kIteracoesMinimas) is a damaged catalog: 3343.
bool conferirSenha(sqlite3* db, std::string_view senha, std::string_view caminho);
// True when the file has a password.
bool temSenha(sqlite3* db, std::string_view caminho);

// The hash record for senha with a fresh random salt; exposed for the tests.
std::string calcularHash(std::string_view senha, int iteracoes);
// Whether the record reads as one this engine writes: its form and an accepted count.
bool hashLegivel(std::string_view registro);
// False for a record that is not legible, as for a wrong password.
bool hashConfere(std::string_view registro, std::string_view senha);

std::vector<Link> lerLinks(sqlite3* db, std::string_view caminho);
void gravarLink(sqlite3* db, const Link& link, std::string_view caminho);

std::vector<IndiceCatalogo> lerIndices(sqlite3* db, std::string_view caminho);
// Writes the row of indice.indiceSqlite, replacing the one there was.
void gravarIndice(sqlite3* db, const IndiceCatalogo& indice, std::string_view caminho);
void apagarIndice(sqlite3* db, std::string_view indiceSqlite, std::string_view caminho);

std::vector<Padrao> lerPadroes(sqlite3* db, std::string_view tabela, std::string_view caminho);
void gravarPadrao(sqlite3* db, std::string_view tabela, std::string_view campo,
                  std::string_view valor, std::string_view caminho);

// A new counter row that has given no number yet; answers its Id.
long long criarContador(sqlite3* db, std::string_view tabela, std::string_view campo,
                        long long ultimo, long long passo, std::string_view caminho);
std::vector<Contador> lerContadores(sqlite3* db, std::string_view tabela, std::string_view caminho);
void apagarContador(sqlite3* db, long long id, std::string_view caminho);

std::vector<QueryDef> lerConsultas(sqlite3* db, std::string_view caminho);
// Writes every property of q under q.Name, replacing the row there was.
void gravarConsulta(sqlite3* db, const QueryDef& q, std::string_view caminho);
void apagarConsulta(sqlite3* db, std::string_view nome, std::string_view caminho);

// The rows that name a table or a field follow it when it is renamed or dropped.
void renomearTabela(sqlite3* db, std::string_view antiga, std::string_view nova,
                    std::string_view caminho);
void renomearCampo(sqlite3* db, std::string_view tabela, std::string_view antigo,
                   std::string_view novo, std::string_view caminho);
void esquecerTabela(sqlite3* db, std::string_view tabela, std::string_view caminho);
void esquecerCampo(sqlite3* db, std::string_view tabela, std::string_view campo,
                   std::string_view caminho);

}  // namespace vekta::engine::catalogo
