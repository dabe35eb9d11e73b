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
    bool gravar = false;
};

// Returns the process exit status: 0 success (also when no product qualifies), 1 failure.
int executarExportar(const OpcoesExportar& opcoes);

}  // namespace vekta::cli
