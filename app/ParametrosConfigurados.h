// The one place where the stored settings and a front end's own choices become the parameters
// of an export run, so that a stored value means the same in the window and on the command
// line. Nothing here fails: an unknown stored value takes the meaning the window gives it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "app/ExportarBalanca.h"
#include "app/Module.h"

namespace vekta {

// What a front end chose for one run; a value it leaves out comes from the settings.
struct EscolhasExportacao {
    std::optional<std::string> caminhoProdutos;
    std::optional<std::string> caminhoSetores;
    std::optional<std::string> legendaSetor;
    std::optional<ProgramaBalanca> programa;
    std::optional<TipoDescricao> descricao;
};

// The stored Programa: "WINDOWS", exactly and case-sensitive, is the Windows program; any
// other text the DOS program.
ProgramaBalanca ProgramaConfigurado(std::string_view programa);

// The stored Descricao read with the run time's Val and rounded half to even, as the list
// index of the window's combo box: 1 is the reduced description, any other number (0, -1, 7,
// an empty or non-numeric text) the complete one. So "01", "1.0" and "1abc" are reduced too.
TipoDescricao DescricaoConfigurada(std::string_view descricao);

// Puts the choices into the settings in their stored form ("WINDOWS" or "DOS", "0" or "1", a
// blank legend as "GERAL", the legend otherwise whole and untrimmed), so that saving them
// afterwards keeps what ran, and returns the run's parameters, the database password included.
ParametrosExportacao ParametrosConfigurados(ConfiguracaoBalanca& configuracao,
                                            const EscolhasExportacao& escolhas);

}  // namespace vekta
