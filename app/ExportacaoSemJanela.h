// One export run without a window, as the command line and scheduled runs start it: the
// stored settings with the caller's choices over them, the wait for a database held by
// another program, the run, its line in the run log and, when asked, the choices kept.
#pragma once

#include <optional>
#include <string>

#include "app/ExportarBalanca.h"

namespace vekta {

struct OpcoesSemJanela {
    std::optional<std::string> produtos;  // relative paths are taken from the working folder
    std::optional<std::string> setores;
    std::optional<std::string> legenda;
    std::optional<std::string> programa;   // "dos" or "windows"
    std::optional<std::string> descricao;  // "completa" or "reduzida"
    std::optional<std::string> base;       // the database file; vekta.mdb by default
    std::optional<double> esperar;         // seconds to wait for a database held elsewhere
    bool verificar = false;                // a dry run: list what does not fit, write nothing
    bool quieto = false;                   // nothing on standard output or error on success
    bool gravar = false;                   // keep the choices in the settings file
};

// Where the run's words go. informar is the run's report (standard output); avisar carries
// failures, refusals and warnings (standard error).
class SaidaSemJanela {
  public:
    virtual ~SaidaSemJanela() = default;
    virtual void informar(const std::string& texto) = 0;
    virtual void avisar(const std::string& texto) = 0;
    virtual AcompanhamentoExportacao& acompanhamento() = 0;
};

// Returns the process exit status: 0 success (also when no product qualifies, and a dry run
// where every product fits), 1 failure or refusal.
int ExportarSemJanela(const OpcoesSemJanela& opcoes, SaidaSemJanela& saida);

}  // namespace vekta
