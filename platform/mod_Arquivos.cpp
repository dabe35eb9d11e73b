#include "platform/mod_Arquivos.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <random>
#include <thread>

#include "platform/ErroExecucao.h"
#include "platform/Servicos.h"

namespace vekta {
namespace fs = std::filesystem;

namespace {

constexpr auto kJanelaExclusao = std::chrono::seconds(5);
// Between two checks of a file another process holds: long enough not to burn a core, short
// enough that nobody notices the wait.
constexpr auto kIntervaloVerificacao = std::chrono::milliseconds(10);

bool passou(std::chrono::steady_clock::time_point inicio) {
    return std::chrono::steady_clock::now() - inicio >= kJanelaExclusao;
}

// The run-time failure a file-system error reads as. ENOENT is ambiguous (the file or one of
// its folders): the caller says which one it means.
ErroExecucao erroDeArquivo(const std::error_code& ec, long seAusente) {
    if (ec == std::errc::no_such_file_or_directory) {
        return seAusente == erro::kArquivoNaoEncontrado
                   ? ErroExecucao(erro::kArquivoNaoEncontrado, "Arquivo não encontrado")
                   : ErroExecucao(erro::kCaminhoNaoEncontrado, "Caminho não encontrado");
    }
    if (ec == std::errc::no_space_on_device) {
        return ErroExecucao(erro::kDiscoCheio, "Disco cheio");
    }
    return ErroExecucao(erro::kAcessoCaminho, "Erro de acesso ao caminho/arquivo");
}

// A name beside destino that no other writer picks: the random part keeps two programs (or
// two threads) that save the same file at once from sharing a temporary file.
fs::path temporarioAoLado(const fs::path& destino) {
    thread_local std::mt19937_64 gerador{
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string sufixo = ".";
    auto n = gerador();
    for (int i = 0; i < 12; ++i, n >>= 4) sufixo += kHex[n & 0xF];
    sufixo += ".tmp";
    fs::path t = destino;
    t += sufixo;
    return t;
}

// Removes the temporary file unless it became the target.
class TemporarioPendente {
  public:
    explicit TemporarioPendente(fs::path caminho) : caminho_(std::move(caminho)) {}
    ~TemporarioPendente() {
        if (!confirmado_) {
            std::error_code ec;
            fs::remove(caminho_, ec);
        }
    }
    TemporarioPendente(const TemporarioPendente&) = delete;
    TemporarioPendente& operator=(const TemporarioPendente&) = delete;

    const fs::path& caminho() const { return caminho_; }
    void confirmar() { confirmado_ = true; }

  private:
    fs::path caminho_;
    bool confirmado_ = false;
};

// Where a write to destino must land: a settings file kept as a link to another folder (as
// dotfile managers do) must stay a link, so the rename goes to the link's target.
fs::path alvoDaEscrita(const fs::path& destino) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(destino, ec))) {
        auto alvo = fs::weakly_canonical(destino, ec);
        if (!ec) return alvo;
    }
    return destino;
}

// Renames the finished temporary file over destino, with destino's permissions when it
// already exists (a fresh file gets the user's default ones).
std::error_code substituir(TemporarioPendente& temporario, const fs::path& destino) {
    std::error_code ec;
    const auto anterior = fs::status(destino, ec);
    if (!ec && fs::exists(anterior)) {
        fs::permissions(temporario.caminho(), anterior.permissions(), ec);  // best effort
    }
    ec.clear();
    fs::rename(temporario.caminho(), destino, ec);
    if (!ec) temporario.confirmar();
    return ec;
}

}  // namespace

fs::path caminhoNativo(std::string_view utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string textoDoCaminho(const fs::path& caminho) {
    const auto u8 = caminho.u8string();
    return std::string(u8.begin(), u8.end());
}

bool ArquivoExiste(const std::string& caminho) {
    plataforma::servicos().processarEventos();
    if (caminho.empty()) return false;
    const auto p = caminhoNativo(caminho);
    std::error_code ec;
    const auto estado = fs::status(p, ec);
    if (ec || !fs::exists(estado) || fs::is_directory(estado)) return false;
    // Opening a pipe for reading waits for a writer: it cannot be read as a file anyway.
    if (fs::is_fifo(estado) || fs::is_socket(estado)) return false;
    std::ifstream arquivo(p, std::ios::binary);
    return arquivo.is_open();
}

bool PastaExiste(const std::string& caminho) {
    if (caminho.empty()) return false;
    std::error_code ec;
    return fs::is_directory(caminhoNativo(caminho), ec);
}

void CriarPasta(const std::string& caminho) {
    if (PastaExiste(caminho)) return;
    std::error_code ec;
    fs::create_directory(caminhoNativo(caminho), ec);
    if (ec) throw erroDeArquivo(ec, erro::kCaminhoNaoEncontrado);
}

void ExcluirArquivo(const std::string& caminho, bool aguardar) {
    auto& servicos = plataforma::servicos();
    if (aguardar) {
        const auto inicio = std::chrono::steady_clock::now();
        while (!passou(inicio) && ArquivoExiste(caminho)) {
            servicos.processarEventos();
            std::this_thread::sleep_for(kIntervaloVerificacao);
        }
    }
    const auto p = caminhoNativo(caminho);
    const auto inicio = std::chrono::steady_clock::now();
    while (!passou(inicio) && ArquivoExiste(caminho)) {
        // No attributes to clear first: here deleting depends on the folder, not the file.
        servicos.processarEventos();
        std::error_code ec;
        if (!fs::remove(p, ec) || ec) std::this_thread::sleep_for(kIntervaloVerificacao);
    }
}

void CopiarArquivo(const std::string& origem, const std::string& destino, bool mover) {
    if (!ArquivoExiste(origem)) return;
    const auto o = caminhoNativo(origem);
    const auto d = caminhoNativo(destino);
    std::error_code ec;
    // Deleting the destination first would delete the only copy.
    if (fs::equivalent(o, d, ec)) return;
    // The copy replaces the destination in one rename, so the destination is not deleted first:
    // a copy that fails (a full disk) must not cost the file it was meant to replace.

    TemporarioPendente temporario(temporarioAoLado(d));
    ec.clear();
    fs::copy_file(o, temporario.caminho(), fs::copy_options::overwrite_existing, ec);
    if (ec) {
        std::error_code ec2;
        throw erroDeArquivo(
            ec, fs::exists(o, ec2) ? erro::kCaminhoNaoEncontrado : erro::kArquivoNaoEncontrado);
    }
    if (ec = substituir(temporario, d); ec) throw erroDeArquivo(ec, erro::kCaminhoNaoEncontrado);

    if (mover) ExcluirArquivo(origem, false);
}

std::string DiretorioWindows() {
    // There is no Windows folder here, and the root is the only "drive root" there is.
    return "/";
}

std::error_code gravarSubstituindo(const fs::path& destino, std::string_view conteudo) {
    const auto alvo = alvoDaEscrita(destino);
    TemporarioPendente temporario(temporarioAoLado(alvo));
    {
        errno = 0;
        std::ofstream saida(temporario.caminho(), std::ios::binary | std::ios::trunc);
        if (!saida.is_open()) {
            const int e = errno;
            return std::error_code(e != 0 ? e : EIO, std::generic_category());
        }
        saida.write(conteudo.data(), static_cast<std::streamsize>(conteudo.size()));
        saida.close();
        if (saida.fail()) return std::make_error_code(std::errc::io_error);
    }
    return substituir(temporario, alvo);
}

}  // namespace vekta
