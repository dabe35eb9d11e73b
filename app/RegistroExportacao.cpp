/*
 * Builds the one-line record of an export run and appends it to the run log.
 * CaminhoRegistroExportacao finds the file under the state folder. LinhaRegistro flattens the
 * record into tab-separated text. RegistrarExportacao creates the folder, moves a log past
 * kLimiteRegistro aside to ".1", then writes the line with one append. Every failure, returned or
 * thrown, ends as false, so the run never depends on the log.
 */
#include "app/RegistroExportacao.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "platform/Ambiente.h"
#include "platform/mod_Arquivos.h"

namespace vekta {
namespace fs = std::filesystem;

namespace {

// Taken by value and changed in place, so the caller's string stays as it was and a field can
// never add a column or a line to the log.
std::string semSeparadores(std::string campo) {
    for (char& c : campo) {
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    }
    return campo;
}

std::string horaLocal(std::chrono::system_clock::time_point momento) {
    const std::time_t t = std::chrono::system_clock::to_time_t(momento);
    std::tm partes{};
    ::localtime_r(&t, &partes);
    char texto[40];
    // 40 bytes hold "YYYY-MM-DD HH:MM:SS +HHMM" (25 characters) with room to spare.
    std::strftime(texto, sizeof texto, "%Y-%m-%d %H:%M:%S %z", &partes);
    return texto;
}

// Seconds with two decimals, written with the Brazilian comma.
std::string duracaoEmSegundos(std::chrono::steady_clock::duration duracao) {
    // Milliseconds are truncated to hundredths: 1234 ms gives 123, printed as "1,23 s".
    const auto centesimos =
        std::chrono::duration_cast<std::chrono::milliseconds>(duracao).count() / 10;
    char texto[32];
    std::snprintf(texto, sizeof texto, "%lld,%02lld s", static_cast<long long>(centesimos / 100),
                  static_cast<long long>(centesimos % 100));
    return texto;
}

}  // namespace

std::string CaminhoRegistroExportacao() {
    const auto pasta = ambiente::pastaEstado();
    // Empty is the "no log" answer that RegistrarExportacao checks before anything else.
    if (!pasta) return {};
    return textoDoCaminho(*pasta / "exporta-balanca.log");
}

std::string LinhaRegistro(const RegistroExportacao& r) {
    return horaLocal(r.inicio) + '\t' + semSeparadores(r.desfecho) + '\t' +
           std::to_string(r.produtos) + " produto(s)\t" + semSeparadores(r.caminhoProdutos) + '\t' +
           semSeparadores(r.caminhoSetores) + '\t' + duracaoEmSegundos(r.duracao);
}

bool RegistrarExportacao(const RegistroExportacao& registro) noexcept {
    try {
        const std::string texto = CaminhoRegistroExportacao();
        if (texto.empty()) return false;
        const fs::path caminho = caminhoNativo(texto);
        std::error_code ec;
        fs::create_directories(caminho.parent_path(), ec);
        if (ec) return false;
        // On error file_size returns the largest uintmax_t, which is above any limit, so the
        // trailing !ec keeps a failed size query from causing a rename.
        if (fs::is_regular_file(caminho, ec) && fs::file_size(caminho, ec) > kLimiteRegistro &&
            !ec) {
            fs::path anterior = caminho;
            anterior += ".1";
            // The rename's error is not acted on: the line is still appended to the path below.
            fs::rename(caminho, anterior, ec);  // another run may have rotated it already
        }
        const std::string linha = LinhaRegistro(registro) + '\n';
        // One write of the whole line in append mode: runs of two processes never interleave
        // inside a line.
        const int fd =
            ::open(caminho.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) return false;
        const ssize_t escrito = ::write(fd, linha.data(), linha.size());
        const bool fechado = ::close(fd) == 0;
        // A partial write counts as failure even when close succeeds.
        return escrito == static_cast<ssize_t>(linha.size()) && fechado;
    } catch (...) {
        // Catches what string building or the filesystem calls may throw, which keeps the noexcept
        // promise.
        return false;
    }
}

}  // namespace vekta
