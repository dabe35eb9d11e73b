#include "engine/Catalogo.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>

#include "engine/DBEngine.h"
#include "engine/Sqlite.h"

namespace vekta::engine::catalogo {
namespace {

constexpr const char* kOrigem = "DAO.Database";
constexpr const char* kChaveSenha = "SenhaHash";
constexpr const char* kPrefixoHash = "pbkdf2-sha256";
constexpr std::size_t kTamanhoSal = 16;
constexpr std::size_t kTamanhoHash = 32;

std::string textoColuna(sqlite3_stmt* s, int i) {
    const auto* p = sqlite3_column_text(s, i);
    return p != nullptr ? std::string(reinterpret_cast<const char*>(p),
                                      static_cast<std::size_t>(sqlite3_column_bytes(s, i)))
                        : std::string();
}

void ligarTexto(sqlite3_stmt* s, int i, std::string_view v) {
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

void passoFinal(sqlite3* db, sqlite3_stmt* s, std::string_view caminho) {
    if (const int rc = sqlite3_step(s); rc != SQLITE_DONE) {
        sqlite::falhar(db, sqlite3_extended_errcode(db), caminho, kOrigem);
    }
}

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

bool derivar(std::string_view senha, const std::vector<unsigned char>& sal, int iteracoes,
             unsigned char* saida, std::size_t tamanho) {
    return PKCS5_PBKDF2_HMAC(senha.data(), static_cast<int>(senha.size()), sal.data(),
                             static_cast<int>(sal.size()), iteracoes, EVP_sha256(),
                             static_cast<int>(tamanho), saida) == 1;
}

}  // namespace

bool existeTabela(sqlite3* db, std::string_view nome) {
    sqlite::Instrucao s = sqlite::preparar(
        db,
        "SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name = ?1 COLLATE NOCASE",
        "", kOrigem);
    ligarTexto(s.get(), 1, nome);
    return sqlite3_step(s.get()) == SQLITE_ROW;
}

void criar(sqlite3* db, std::string_view caminho) {
    sqlite::executar(db,
                     "CREATE TABLE IF NOT EXISTS MSysConfiguracao ("
                     "Chave TEXT(255) PRIMARY KEY COLLATE NOCASE, Valor LONGTEXT)",
                     caminho, kOrigem);
    criarLinks(db, caminho);
    sqlite::executar(db,
                     "CREATE TABLE IF NOT EXISTS MSysIndices ("
                     "IndiceSqlite TEXT(255) PRIMARY KEY COLLATE NOCASE, Tabela TEXT(255), "
                     "Indice TEXT(255), Primario YESNO NOT NULL DEFAULT 0, "
                     "IgnorarNulos YESNO NOT NULL DEFAULT 0)",
                     caminho, kOrigem);
}

void criarLinks(sqlite3* db, std::string_view caminho) {
    sqlite::executar(db,
                     "CREATE TABLE IF NOT EXISTS MSysLinks ("
                     "Nome TEXT(255) PRIMARY KEY COLLATE NOCASE, Conectar LONGTEXT, "
                     "TabelaOrigem TEXT(255), Atributos LONG NOT NULL DEFAULT 0)",
                     caminho, kOrigem);
}

std::string calcularHash(std::string_view senha, int iteracoes) {
    std::vector<unsigned char> sal(kTamanhoSal);
    std::array<unsigned char, kTamanhoHash> hash{};
    if (RAND_bytes(sal.data(), static_cast<int>(sal.size())) != 1 ||
        !derivar(senha, sal, iteracoes, hash.data(), hash.size())) {
        DBEngine::instancia().falhar(codigo::kErroGeral, "Não foi possível gerar o hash da senha.",
                                     kOrigem);
    }
    return std::string(kPrefixoHash) + "$" + std::to_string(iteracoes) + "$" +
           hex(sal.data(), sal.size()) + "$" + hex(hash.data(), hash.size());
}

bool hashConfere(std::string_view registro, std::string_view senha) {
    // Any record that does not read as ours counts as a mismatch: refusing is the safe side.
    std::vector<std::string_view> partes;
    std::size_t inicio = 0;
    while (true) {
        const auto fim = registro.find('$', inicio);
        partes.push_back(registro.substr(inicio, fim - inicio));
        if (fim == std::string_view::npos) break;
        inicio = fim + 1;
    }
    if (partes.size() != 4 || partes[0] != kPrefixoHash) return false;
    int iteracoes = 0;
    const auto r =
        std::from_chars(partes[1].data(), partes[1].data() + partes[1].size(), iteracoes);
    if (r.ec != std::errc() || iteracoes < 1) return false;
    std::vector<unsigned char> sal;
    std::vector<unsigned char> esperado;
    if (!deHex(partes[2], sal) || !deHex(partes[3], esperado) || esperado.empty()) return false;
    std::vector<unsigned char> obtido(esperado.size());
    if (!derivar(senha, sal, iteracoes, obtido.data(), obtido.size())) return false;
    return CRYPTO_memcmp(obtido.data(), esperado.data(), esperado.size()) == 0;
}

void gravarSenha(sqlite3* db, std::string_view senha, std::string_view caminho) {
    criar(db, caminho);
    if (senha.empty()) {
        sqlite::Instrucao s =
            sqlite::preparar(db, "DELETE FROM MSysConfiguracao WHERE Chave = ?1", caminho, kOrigem);
        ligarTexto(s.get(), 1, kChaveSenha);
        passoFinal(db, s.get(), caminho);
        return;
    }
    sqlite::Instrucao s = sqlite::preparar(
        db, "INSERT OR REPLACE INTO MSysConfiguracao (Chave, Valor) VALUES (?1, ?2)", caminho,
        kOrigem);
    ligarTexto(s.get(), 1, kChaveSenha);
    ligarTexto(s.get(), 2, calcularHash(senha, kIteracoesSenha));
    passoFinal(db, s.get(), caminho);
}

bool conferirSenha(sqlite3* db, std::string_view senha, std::string_view caminho) {
    if (!existeTabela(db, kConfiguracao)) return true;
    sqlite::Instrucao s = sqlite::preparar(
        db, "SELECT Valor FROM MSysConfiguracao WHERE Chave = ?1", caminho, kOrigem);
    ligarTexto(s.get(), 1, kChaveSenha);
    const int rc = sqlite3_step(s.get());
    if (rc == SQLITE_DONE) return true;
    if (rc != SQLITE_ROW) sqlite::falhar(db, sqlite3_extended_errcode(db), caminho, kOrigem);
    if (sqlite3_column_type(s.get(), 0) == SQLITE_NULL) return true;
    const std::string registro = textoColuna(s.get(), 0);
    return registro.empty() || hashConfere(registro, senha);
}

std::vector<Link> lerLinks(sqlite3* db, std::string_view caminho) {
    std::vector<Link> links;
    if (!existeTabela(db, kLinks)) return links;
    sqlite::Instrucao s = sqlite::preparar(
        db, "SELECT Nome, Conectar, TabelaOrigem, Atributos FROM MSysLinks ORDER BY rowid", caminho,
        kOrigem);
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        links.push_back({textoColuna(s.get(), 0), textoColuna(s.get(), 1), textoColuna(s.get(), 2),
                         static_cast<long>(sqlite3_column_int64(s.get(), 3))});
    }
    if (rc != SQLITE_DONE) sqlite::falhar(db, sqlite3_extended_errcode(db), caminho, kOrigem);
    return links;
}

void gravarLink(sqlite3* db, const Link& link, std::string_view caminho) {
    criarLinks(db, caminho);
    sqlite::Instrucao s = sqlite::preparar(
        db,
        "INSERT INTO MSysLinks (Nome, Conectar, TabelaOrigem, Atributos) VALUES (?1, ?2, ?3, ?4)",
        caminho, kOrigem);
    ligarTexto(s.get(), 1, link.nome);
    ligarTexto(s.get(), 2, link.conectar);
    ligarTexto(s.get(), 3, link.tabelaOrigem);
    sqlite3_bind_int64(s.get(), 4, link.atributos);
    passoFinal(db, s.get(), caminho);
}

std::vector<IndiceCatalogo> lerIndices(sqlite3* db, std::string_view caminho) {
    std::vector<IndiceCatalogo> indices;
    if (!existeTabela(db, kIndices)) return indices;
    sqlite::Instrucao s = sqlite::preparar(
        db, "SELECT IndiceSqlite, Tabela, Indice, Primario, IgnorarNulos FROM MSysIndices", caminho,
        kOrigem);
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) {
        indices.push_back({textoColuna(s.get(), 0), textoColuna(s.get(), 1),
                           textoColuna(s.get(), 2), sqlite3_column_int64(s.get(), 3) != 0,
                           sqlite3_column_int64(s.get(), 4) != 0});
    }
    if (rc != SQLITE_DONE) sqlite::falhar(db, sqlite3_extended_errcode(db), caminho, kOrigem);
    return indices;
}

}  // namespace vekta::engine::catalogo
