// Platform services for tests: records every message box, answers from a script, keeps a
// fixed clock and identity, and turns "end the program" into ProgramaEncerrado.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/ErroExecucao.h"
#include "platform/Servicos.h"

namespace vekta {

// One recorded call of mostrarMensagem, with its arguments as they were passed.
struct MensagemMostrada {
    std::string texto;
    int flags = 0;
    std::string titulo;
};

class ServicosGravados : public Servicos {
  public:
    int mostrarMensagem(const std::string& texto, int flags, const std::string& titulo) override {
        mensagens.push_back({texto, flags, titulo});
        // Scripted answers are used in order, one per message. Once they run out, a Retry/Cancel
        // box gets Cancel and every other box gets Ok.
        if (!respostas.empty()) {
            const int r = respostas.front();
            respostas.pop_front();
            return r;
        }
        return (flags & caixa::kMascaraBotoes) == caixa::kRepetirCancelar ? caixa::kRespostaCancelar
                                                                          : caixa::kRespostaOk;
    }
    [[noreturn]] void encerrarPrograma() override {
        // The count goes up before the throw, so a test that catches ProgramaEncerrado can still
        // check how many times the end was asked for; the code carried is always 1.
        ++encerramentos;
        throw ProgramaEncerrado{1};
    }
    void processarEventos() override { ++eventosProcessados; }
    void ponteiroOcupado(bool ocupado) override { ponteiros.push_back(ocupado); }
    DataHora agora() const override { return relogio; }
    std::string selecionarPasta(std::uintptr_t janela, const std::string& titulo,
                                const std::string& inicial) override {
        // The owner window with the title, and the start folder, go into two separate logs at the
        // same index for each call.
        pedidosPasta.push_back({janela, titulo});
        pastasIniciais.push_back(inicial);
        // With no scripted folder left, the result is an empty string, the same as a cancelled
        // browser.
        if (pastasEscolhidas.empty()) return {};
        std::string pasta = pastasEscolhidas.front();
        pastasEscolhidas.pop_front();
        return pasta;
    }
    std::string tituloAplicacao() const override { return titulo; }
    std::string nomeExecutavel() const override { return executavel; }
    std::string pastaPrograma() const override { return pasta; }
    // Records the call, then really starts the program.
    void iniciarPrograma(const std::string& programa,
                         const std::vector<std::string>& argumentos) override {
        std::vector<std::string> chamada{programa};
        chamada.insert(chamada.end(), argumentos.begin(), argumentos.end());
        programasIniciados.push_back(std::move(chamada));
        Servicos::iniciarPrograma(programa, argumentos);
    }

    std::vector<MensagemMostrada> mensagens;
    std::deque<int> respostas;
    std::deque<std::string> pastasEscolhidas;  // answers of the folder browser; empty = cancel
    std::vector<std::pair<std::uintptr_t, std::string>> pedidosPasta;
    std::vector<std::string> pastasIniciais;  // where each browser opened
    // One entry per ponteiroOcupado call, in call order, so true/false pairs can be checked.
    std::vector<bool> ponteiros;
    std::vector<std::vector<std::string>> programasIniciados;
    int encerramentos = 0;
    int eventosProcessados = 0;
    // agora returns this value unchanged on every call, so time never moves during a test unless a
    // test sets it.
    DataHora relogio = DataHora::deComponentes({2026, 12, 14, 10, 30, 0});  // a Monday
    std::string titulo = "exporta-balanca";
    std::string executavel = "exporta-balanca";
    std::string pasta = "/opt/vekta";
};

}  // namespace vekta
