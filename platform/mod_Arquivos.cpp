#include "platform/mod_Arquivos.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "platform/ArquivoAtomico.h"
#include "platform/ErroExecucao.h"
#include "platform/ErroSistema.h"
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

}  // namespace

fs::path caminhoNativo(std::string_view utf8) {
    std::u8string texto(utf8.begin(), utf8.end());
    // Paths typed for the Windows program reach us with backslashes; here both separate
    // folders, so the folder a caller checks is the folder a file is written to.
    for (auto& c : texto) {
        if (c == u8'\\') c = u8'/';
    }
    return fs::path(std::move(texto));
}

std::string textoDoCaminho(const fs::path& caminho) {
    const auto u8 = caminho.u8string();
    return std::string(u8.begin(), u8.end());
}

std::string caminhoAbsoluto(const std::string& caminho) {
    const auto p = caminhoNativo(caminho);
    if (caminho.empty() || p.is_absolute()) return caminho;
    std::error_code ec;
    const auto pasta = fs::current_path(ec);
    if (ec) return caminho;
    return textoDoCaminho(pasta / p);
}

bool ArquivoExiste(const std::string& caminho) {
    servicos().processarEventos();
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
    if (ec) throw erroDoSistema(ec);
}

void ExcluirArquivo(const std::string& caminho, bool aguardar) {
    auto& sistema = servicos();
    if (aguardar) {
        const auto inicio = std::chrono::steady_clock::now();
        while (!passou(inicio) && ArquivoExiste(caminho)) {
            sistema.processarEventos();
            std::this_thread::sleep_for(kIntervaloVerificacao);
        }
    }
    const auto p = caminhoNativo(caminho);
    const auto inicio = std::chrono::steady_clock::now();
    while (!passou(inicio) && ArquivoExiste(caminho)) {
        // No attributes to clear first: here deleting depends on the folder, not the file.
        sistema.processarEventos();
        std::error_code ec;
        if (!fs::remove(p, ec) || ec) std::this_thread::sleep_for(kIntervaloVerificacao);
    }
}

void CopiarArquivo(const std::string& origem, const std::string& destino, bool mover) {
    const auto o = caminhoNativo(origem);
    std::error_code ec;
    const auto estado = fs::status(o, ec);
    if (ec || !fs::exists(estado)) throw erroDoSistema(ENOENT, erro::kArquivoNaoEncontrado);
    // A folder or a pipe is no file to copy (and opening a pipe would wait for a writer).
    if (!fs::is_regular_file(estado)) throw erroDoSistema(EISDIR);
    // Deleting or replacing the destination would cost the only copy.
    if (fs::equivalent(o, caminhoNativo(destino), ec)) return;

    const int entrada = ::open(o.c_str(), O_RDONLY | O_CLOEXEC);
    if (entrada < 0) throw erroDoSistema(errno, erro::kArquivoNaoEncontrado);
    struct Fechar {
        int fd;
        ~Fechar() { ::close(fd); }
    } fechar{entrada};
    // The copy replaces the destination in one rename: a copy that fails (a full disk) must
    // not cost the file it was meant to replace.
    ArquivoAtomico copia(destino);
    std::vector<char> bloco(1 << 20);
    for (;;) {
        const ssize_t n = ::read(entrada, bloco.data(), bloco.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            throw erroDoSistema(errno, erro::kArquivoNaoEncontrado);
        }
        if (n == 0) break;
        copia.escrever(std::string_view(bloco.data(), static_cast<std::size_t>(n)));
    }
    copia.substituir();

    if (mover) ExcluirArquivo(origem, false);
}

std::error_code gravarSubstituindo(const fs::path& destino, std::string_view conteudo) {
    try {
        ArquivoAtomico arquivo(textoDoCaminho(destino));
        arquivo.escrever(conteudo);
        arquivo.substituir();
    } catch (const ErroExecucao& falha) {
        // The settings writer only asks whether it worked.
        return std::make_error_code(falha.numero() == erro::kDiscoCheio
                                        ? std::errc::no_space_on_device
                                        : std::errc::io_error);
    }
    return {};
}

}  // namespace vekta
