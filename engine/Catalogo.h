// Private to the engine: its own catalog inside the database file, the system tables whose
// names begin with MSys. They are made on demand, so a file made by any SQLite tool opens
// as it is. Failures go through DBEngine::falhar with the engine's numbers.
//
//   MSysConfiguracao(Chave TEXT(255) PRIMARY KEY, Valor LONGTEXT)
//       key "SenhaHash": "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>"
//   MSysLinks(Nome TEXT(255) PRIMARY KEY, Conectar LONGTEXT, TabelaOrigem TEXT(255),
//             Atributos LONG)
//   MSysIndices(IndiceSqlite TEXT(255) PRIMARY KEY, Tabela TEXT(255), Indice TEXT(255),
//               Primario YESNO, IgnorarNulos YESNO)
//       the engine's name of a SQLite index within its table and the flags SQLite lacks
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>
#include <vector>

namespace vekta::engine::catalogo {

inline constexpr const char* kConfiguracao = "MSysConfiguracao";
inline constexpr const char* kLinks = "MSysLinks";
inline constexpr const char* kIndices = "MSysIndices";

// The password hash costs this many rounds: slow for guessing, fast enough for opening.
inline constexpr int kIteracoesSenha = 20000;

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

// A table or view of that name (SQLite compares without regard to ASCII case).
bool existeTabela(sqlite3* db, std::string_view nome);

// Creates the catalog tables that are missing.
void criar(sqlite3* db, std::string_view caminho);
void criarLinks(sqlite3* db, std::string_view caminho);

// Stores the hash of senha (an empty senha removes the protection).
void gravarSenha(sqlite3* db, std::string_view senha, std::string_view caminho);
// True when the file has no password or senha is its password.
bool conferirSenha(sqlite3* db, std::string_view senha, std::string_view caminho);

// The hash record for senha with a fresh random salt; exposed for the tests.
std::string calcularHash(std::string_view senha, int iteracoes);
bool hashConfere(std::string_view registro, std::string_view senha);

std::vector<Link> lerLinks(sqlite3* db, std::string_view caminho);
void gravarLink(sqlite3* db, const Link& link, std::string_view caminho);
std::vector<IndiceCatalogo> lerIndices(sqlite3* db, std::string_view caminho);

}  // namespace vekta::engine::catalogo
