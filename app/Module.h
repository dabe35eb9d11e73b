// The export's five settings, held for the program's whole life, with their persistence in
// section [Balanca] of vekta.ini; and the message box of the shared utilities. Reading never
// fails (missing values take their defaults) and never cuts a value. The window's write ignores
// failures, so a settings file that cannot be written only means the next start uses the
// defaults; the command line's write reports them.
#pragma once

#include <cstdint>
#include <string>

namespace vekta {

// Named by their keys in the settings file.
struct ConfiguracaoBalanca {
    std::string Caminho;       // the product file CADTXT.TXT
    std::string Setor;         // the sector file SETORTXT.TXT
    std::string LegendaSetor;  // the export refuses more than 12 characters
    std::string Programa;      // the scale program: "WINDOWS" or "DOS"
    std::string Descricao;     // "0" complete, "1" reduced, as the combo box's list index
};

ConfiguracaoBalanca& Configuracao();

// indiceDescricaoAtual is the description combo box's list index at the time, the default of
// Descricao: -1 before the window has selected anything.
void LerConfiguracao(int indiceDescricaoAtual = -1);
// Silent, as the window's close wants it: a value that cannot be stored keeps the old one.
void GravarConfiguracao();
// For the command line's --gravar: stores all five settings or none, and says why not. Empty
// on success; otherwise the message, when a value has no Windows-1252 form (nothing is
// written then) or the settings file cannot be written.
std::string GravarConfiguracaoVerificada();

// The folder browser owned by the window with this handle: the chosen folder's full path,
// without a trailing separator unless it is the root; empty when the operator cancels.
std::string SelecionarPasta(std::uintptr_t janela, const std::string& titulo,
                            const std::string& inicial = {});

// A message box with the application's title; returns the button pressed.
int MostrarMensagem(const std::string& prompt, int botoes);

}  // namespace vekta
