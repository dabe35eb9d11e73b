// Platform services of the window front end, on Qt Widgets: message boxes with the icon and
// buttons asked for and the application's title as caption unless one is given, the wait
// cursor, pending events and the folder browser. Needs a QApplication.
#pragma once

#include "platform/Servicos.h"

namespace vekta {

class ServicosQt : public Servicos {
  public:
    int mostrarMensagem(const std::string& texto, int flags, const std::string& titulo) override;
    void processarEventos() override;
    void ponteiroOcupado(bool ocupado) override;
    std::string selecionarPasta(std::uintptr_t janela, const std::string& titulo,
                                const std::string& inicial = {}) override;
    std::string tituloAplicacao() const override;
};

// Qt's own texts (standard buttons, the folder dialog, the fields' context menus) in Brazilian
// Portuguese, from the translations the distribution ships. False when they are not installed:
// the window then shows Qt's English texts.
bool InstalarTraducoesQt();

}  // namespace vekta
