// The command "exportar": one export run without a window, on the terminal.
#pragma once

#include "app/ExportacaoSemJanela.h"

namespace vekta::cli {

using OpcoesExportar = OpcoesSemJanela;

// Returns the process exit status (see ExportarSemJanela).
int executarExportar(const OpcoesExportar& opcoes);

}  // namespace vekta::cli
