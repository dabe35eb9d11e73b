// Platform services for runs without a window: every message goes to standard error as a line,
// and every question gets the answer that changes nothing (Cancel, No, Abort).
#pragma once

#include <cstdio>

#include "platform/Servicos.h"

namespace vekta {

class ServicosConsole : public Servicos {
  public:
    explicit ServicosConsole(std::FILE* saida = stderr) : saida_(saida) {}
    int mostrarMensagem(const std::string& texto, int flags, const std::string& titulo) override;

  private:
    std::FILE* saida_;
};

// Line breaks of a message (CR LF, CR, LF) as the terminal's "\n".
std::string quebrasDeLinhaDoTerminal(const std::string& texto);
// The answer a run without an operator gives to a message box with these flags.
int respostaSemOperador(int flags);

}  // namespace vekta
