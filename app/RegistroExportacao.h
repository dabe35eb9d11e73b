// The command line's record of its runs: one line per run of `exportar`, appended to
// $XDG_STATE_HOME/vekta/exporta-balanca.log (default ~/.local/state/vekta/), so that whoever
// schedules the export can see what each morning's run did. The record never holds a password
// or a connect string, only the run's own outcome. Writing it never fails the run: a log that
// cannot be written is skipped.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace vekta {

struct RegistroExportacao {
    std::chrono::system_clock::time_point inicio;
    std::chrono::steady_clock::duration duracao{};
    std::string desfecho;  // "sucesso", "recusa", "falha", ... and, after a colon, the message
    long produtos = 0;     // lines written to the product file
    std::string caminhoProdutos;
    std::string caminhoSetores;
};

// The log's path from the environment; empty when neither XDG_STATE_HOME (absolute) nor HOME
// gives a folder.
std::string CaminhoRegistroExportacao();

// The line as written, without its line break: local time, outcome, products, destinations
// and duration, separated by tabs; line breaks and tabs inside a field become spaces.
std::string LinhaRegistro(const RegistroExportacao& registro);

// Appends the line, creating the folder as needed; a log past kLimiteRegistro bytes is first
// renamed to "<name>.1", replacing the previous one. False when nothing could be written.
bool RegistrarExportacao(const RegistroExportacao& registro) noexcept;

inline constexpr std::uintmax_t kLimiteRegistro = 1024 * 1024;

}  // namespace vekta
