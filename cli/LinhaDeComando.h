// The program's command line: what the operator asked for, read with CLI11.
#pragma once

#include <optional>
#include <string>

#include "cli/ComandoExportar.h"

namespace vekta::cli {

struct Pedido {
    std::optional<int> sair;                 // help, version or a usage fault: this exit status
    std::optional<OpcoesExportar> exportar;  // the command "exportar"
    std::string capturarTela;                // no command: the window, its image saved here
};

// Help and version are written here and leave with 0; a usage fault is explained in
// Portuguese and leaves with 2.
Pedido lerLinhaDeComando(int argc, char** argv);

}  // namespace vekta::cli
