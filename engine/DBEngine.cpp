#include "engine/DBEngine.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "detail/Catalogo.h"
#include "detail/DatabaseImpl.h"
#include "detail/DialetoAccess.h"
#include "detail/Falhas.h"
#include "platform/ErroExecucao.h"
#include "platform/Texto.h"

namespace vekta::engine {
namespace {

constexpr const char* kOrigem = "DAO.DBEngine";

// The errors of the engine's last failure, for the whole process as the original engine keeps
// them.
std::vector<ErroItem>& listaErros() {
    static std::vector<ErroItem> erros;
    return erros;
}

struct FecharConexao {
    void operator()(sqlite3* db) const noexcept { sqlite3_close_v2(db); }
};
using Conexao = std::unique_ptr<sqlite3, FecharConexao>;

[[noreturn]] void arquivoNaoEncontrado(const std::string& caminho) {
    lancarFalha(codigo::kArquivoNaoEncontrado,
                "Não foi possível encontrar o arquivo '" + caminho + "'.", kOrigem);
}

[[noreturn]] void formatoNaoReconhecido(const std::string& caminho) {
    sqlite::falhar(nullptr, SQLITE_NOTADB, caminho, kOrigem);
}

// Opens with SQLite and makes it read the schema: SQLite opens any file and only finds out
// at the first read that it is not a database, or a damaged one.
// A connection belongs to the one thread that opened it, so SQLite's own per-call mutexes
// would only cost time (they showed up as a fifth of a large export).
Conexao conectar(const std::string& caminho, int flags) {
    sqlite3* bruta = nullptr;
    const int rc = sqlite3_open_v2(caminho.c_str(), &bruta, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    Conexao db(bruta);
    if (rc != SQLITE_OK) {
        struct stat st {};
        if (stat(caminho.c_str(), &st) != 0) arquivoNaoEncontrado(caminho);
        sqlite::falhar(nullptr, rc, caminho, kOrigem);
    }
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), 1000);
    dialeto::registrarFuncoes(db.get());
    const int lido =
        sqlite3_exec(db.get(), "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (lido != SQLITE_OK)
        sqlite::falhar(db.get(), sqlite3_extended_errcode(db.get()), caminho, kOrigem);
    return db;
}

void removerComDiario(const std::string& caminho) {
    ::unlink(caminho.c_str());
    ::unlink((caminho + "-journal").c_str());
}

}  // namespace

DBEngine& DBEngine::instancia() {
    static DBEngine engine;
    return engine;
}

void DBEngine::SetOption(int opcao, long valor) { opcoes_[opcao] = valor; }

long DBEngine::Option(int opcao) const {
    const auto it = opcoes_.find(opcao);
    return it != opcoes_.end() ? it->second : 0;
}

const std::vector<ErroItem>& DBEngine::Errors() const { return listaErros(); }

void lancarFalha(long numero, std::string descricao, std::string origem) {
    listaErros() = {ErroItem{numero, descricao}};
    throw ErroExecucao(numero, std::move(descricao), std::move(origem));
}

std::string DBEngine::ArquivoBloqueio(const std::string& caminhoBase) {
    const auto barra = caminhoBase.find_last_of("/\\");
    const std::size_t inicioNome = barra == std::string::npos ? 0 : barra + 1;
    const auto ponto = caminhoBase.rfind('.');
    // A leading dot names a hidden file, it does not start an extension.
    if (ponto == std::string::npos || ponto <= inicioNome) return caminhoBase + ".ldb";
    return caminhoBase.substr(0, ponto) + ".ldb";
}

std::string DBEngine::SenhaDaConexao(const std::string& conectar) {
    std::size_t inicio = 0;
    while (inicio <= conectar.size()) {
        auto fim = conectar.find(';', inicio);
        if (fim == std::string::npos) fim = conectar.size();
        std::string_view parte(conectar.data() + inicio, fim - inicio);
        while (!parte.empty() && parte.front() == ' ') parte.remove_prefix(1);
        if (parte.size() >= 4 && texto::iguaisSemCaixa(parte.substr(0, 4), "PWD=")) {
            return std::string(parte.substr(4));
        }
        inicio = fim + 1;
    }
    return {};
}

std::unique_ptr<Database> DBEngine::OpenDatabase(const std::string& caminho, bool exclusivo,
                                                 bool somenteLeitura,
                                                 const std::string& conectarTexto) {
    struct stat st {};
    const bool achou = stat(caminho.c_str(), &st) == 0;
    if (!achou || S_ISDIR(st.st_mode)) {
        if (!achou && errno == EACCES) sqlite::falhar(nullptr, SQLITE_CANTOPEN, caminho, kOrigem);
        arquivoNaoEncontrado(caminho);
    }
    // SQLite takes an empty file for a new database; for the engine it is no database at all.
    if (st.st_size == 0) formatoNaoReconhecido(caminho);

    TravaLdb trava;
    switch (TravaLdb::adquirir(ArquivoBloqueio(caminho), exclusivo, trava)) {
        case TravaLdb::Resultado::Obtida:
            break;
        case TravaLdb::Resultado::AbertoExclusivo:
            lancarFalha(codigo::kAbertoExclusivo,
                        "Você tentou abrir um banco de dados que já está aberto exclusivamente por "
                        "outro usuário.",
                        kOrigem);
        case TravaLdb::Resultado::EmUso:
        case TravaLdb::Resultado::Ocupado:
            lancarFalha(codigo::kArquivoEmUso,
                        "Não foi possível usar '" + caminho + "'; arquivo já está em uso.",
                        kOrigem);
    }

    Conexao db = conectar(caminho, somenteLeitura ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE);
    catalogo::verificar(db.get(), caminho);
    if (!catalogo::conferirSenha(db.get(), SenhaDaConexao(conectarTexto), caminho)) {
        falha::senhaInvalida(kOrigem);
    }
    return std::make_unique<Database>(
        std::make_unique<Database::Impl>(db.release(), caminho, std::move(trava), exclusivo));
}

std::unique_ptr<Database> DBEngine::CreateDatabase(const std::string& caminho,
                                                   const std::string& conectarTexto) {
    struct stat st {};
    if (lstat(caminho.c_str(), &st) == 0) {
        falha::baseExiste(caminho, kOrigem);
    }
    // Made whole beside the target and put in place at the end: never a half-made file.
    static std::atomic<int> sequencia{0};
    const std::string temporario =
        caminho + ".criando-" + std::to_string(::getpid()) + "-" + std::to_string(sequencia++);
    {
        sqlite3* bruta = nullptr;
        const int rc = sqlite3_open_v2(temporario.c_str(), &bruta,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        Conexao db(bruta);
        if (rc != SQLITE_OK) {
            db.reset();
            removerComDiario(temporario);
            lancarFalha(
                codigo::kCaminhoInvalido,
                "'" + caminho +
                    "' não é um caminho válido. Certifique-se de que o nome do caminho esteja "
                    "digitado corretamente e que você tenha permissão de gravação na pasta.",
                kOrigem);
        }
        sqlite3_extended_result_codes(db.get(), 1);
        try {
            catalogo::criar(db.get(), caminho);
            const std::string senha = SenhaDaConexao(conectarTexto);
            if (!senha.empty()) catalogo::gravarSenha(db.get(), senha, caminho);
        } catch (...) {
            db.reset();
            removerComDiario(temporario);
            throw;
        }
    }
    // link() refuses to replace a file that appeared meanwhile; rename() where links are not
    // supported.
    if (::link(temporario.c_str(), caminho.c_str()) == 0) {
        removerComDiario(temporario);
    } else if (errno == EEXIST) {
        removerComDiario(temporario);
        falha::baseExiste(caminho, kOrigem);
    } else if (::rename(temporario.c_str(), caminho.c_str()) != 0) {
        removerComDiario(temporario);
        lancarFalha(codigo::kErroDisco, falha::kTextoErroDisco, kOrigem);
    }
    return OpenDatabase(caminho, false, false, conectarTexto);
}

}  // namespace vekta::engine
