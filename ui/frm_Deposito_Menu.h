// Popup notifications: small frameless windows (330 x 96) with a picture, a bold title, a
// message, an optional blue link and a close button, stacked upwards while several are shown.
// The hidden holder frm_Deposito_Menu keeps the array of popups and the two icon sets; it is
// made on first use and must be released (LiberarDepositoMenu) before the QApplication goes.
#pragma once

#include <QFrame>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/BarrasComando.h"

class QLabel;

namespace vekta {

class Notificacao : public QFrame {
  public:
    static constexpr int kEstadoMostrada = 2;
    static constexpr int kItemFechar = 1;
    static constexpr int kItemLink = 2;

    Notificacao();
    // 2 while shown.
    int estado() const { return isVisible() ? kEstadoMostrada : 0; }
    void removerItens();
    // Clicking the close button or the link closes the popup; the title and message do nothing.
    void itemClicado(int id);

    QString Tag;  // the link's target, for the caller
    const ConjuntoIcones* icones = nullptr;
    int animacao = 0;
    int tempoAnimacao = 0;  // milliseconds of the fade-in
    int tempoExibicao = 0;  // 0: stays until closed
    int transparencia = 255;
};

class frm_Deposito_Menu {
  public:
    int contar() const { return static_cast<int>(popups_.size()); }
    Notificacao& PopupControl(int indice) { return *popups_.at(static_cast<std::size_t>(indice)); }
    const ConjuntoIcones& ImageManager() const;
    const ConjuntoIcones& ImageManagerPopup() const;

    void carregar();               // a new element on top of the array
    void descarregarAcima(int n);  // unloads every element above n

  private:
    frm_Deposito_Menu();
    friend frm_Deposito_Menu& DepositoMenu();
    std::vector<std::unique_ptr<Notificacao>> popups_;
};

frm_Deposito_Menu& DepositoMenu();
void LiberarDepositoMenu();

void MostrarNotificacao(const std::string& titulo, const std::string& mensagem, std::int16_t icone,
                        const std::string& link, const std::string& destino);
void MontarNotificacao(Notificacao& popup, const std::string& titulo, const std::string& mensagem,
                       std::int16_t icone, const std::string& link, const std::string& destino);
void AtribuirIconesNotificacao(Notificacao& popup);

}  // namespace vekta
