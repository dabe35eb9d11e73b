// The Qt view of a window's command-bar model: the active menu bar as a QMenuBar and each tool
// bar as a QToolBar, their controls as actions (pop-ups as menus built when they open, labels,
// combo and edit boxes as widgets). It redraws from the model whenever the model says it
// changed, and reports a command that ran through the model's aoExecutar.
#pragma once

#include <QWidget>
#include <vector>

#include "ui/BarrasComando.h"

class QMenu;
class QMenuBar;
class QToolBar;

namespace vekta {

class VisaoBarrasComando : public QWidget {
  public:
    explicit VisaoBarrasComando(BarrasComando& modelo, QWidget* pai = nullptr);
    ~VisaoBarrasComando() override;

    QMenuBar* barraMenu() const { return menu_; }
    const std::vector<QToolBar*>& barrasFerramentas() const { return barras_; }
    // Builds the whole view again from the model.
    void reconstruir();
    // Fills a menu with the controls of a drop-down bar.
    void preencherMenu(QMenu& menu, BarraComando& barra);

  private:
    void preencher(QWidget& destino, BarraComando& barra, bool emMenu);
    void ligarBarras();

    BarrasComando& modelo_;
    QMenuBar* menu_ = nullptr;
    std::vector<QToolBar*> barras_;
};

}  // namespace vekta
