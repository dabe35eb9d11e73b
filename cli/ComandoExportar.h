// The command "exportar": one export run without a window, in the working directory.
#pragma once

#include <optional>
#include <string>

namespace vekta::cli {

struct OpcoesExportar {
    std::optional<std::string> produtos;
    std::optional<std::string> setores;
    std::optional<std::string> legenda;
    std::optional<std::string> programa;   // "dos" or "windows"
    std::optional<std::string> descricao;  // "completa" or "reduzida"
    std::optional<std::string> base;       // the database file; vekta.mdb by default
    std::optional<double> esperar;         // seconds to wait for a database held elsewhere
    bool verificar = false;                // a dry run: list what does not fit, write nothing
    bool quieto = false;                   // nothing on standard output or error on success
    bool gravar = false;
};

// Returns the process exit status: 0 success (also when no product qualifies, and a dry run
// where every product fits), 1 failure or refusal.
int executarExportar(const OpcoesExportar& opcoes);

}  // namespace vekta::cli
