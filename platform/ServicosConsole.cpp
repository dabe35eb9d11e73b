/*
 * Writes each message box as one line on the console stream and answers it without an operator.
 * quebrasDeLinhaDoTerminal turns CR LF and a lone CR into LF. mostrarMensagem puts the title in
 * front when there is one, flushes, and returns what respostaSemOperador picks from the button
 * bits of the flags.
 */
#include "platform/ServicosConsole.h"

namespace vekta {

std::string quebrasDeLinhaDoTerminal(const std::string& texto) {
    std::string r;
    r.reserve(texto.size());
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\r') {
            r += '\n';
            // A CR directly followed by LF is one break, so the LF is skipped: "a\r\nb" gives
            // "a\nb", not an empty line between them.
            if (i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
        } else {
            r += texto[i];
        }
    }
    return r;
}

int respostaSemOperador(int flags) {
    switch (flags & caixa::kMascaraBotoes) {
        case caixa::kOkCancelar:
        case caixa::kRepetirCancelar:
        case caixa::kSimNaoCancelar:
            return caixa::kRespostaCancelar;
        case caixa::kAbortarRepetirIgnorar:
            return caixa::kRespostaAbortar;
        case caixa::kSimNao:
            return caixa::kRespostaNao;
        default:
            // Only the button bits are looked at; a box with Ok alone, or any unlisted value, gets
            // Ok.
            return caixa::kRespostaOk;
    }
}

int ServicosConsole::mostrarMensagem(const std::string& texto, int flags,
                                     const std::string& titulo) {
    std::string linha = quebrasDeLinhaDoTerminal(texto);
    if (!titulo.empty()) linha = titulo + ": " + linha;
    std::fprintf(saida_, "%s\n", linha.c_str());
    std::fflush(saida_);
    return respostaSemOperador(flags);
}

}  // namespace vekta
