// A label that reports a left click: the family's clickable pictures and notification links.
#pragma once

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <functional>

namespace vekta {

class RotuloClicavel : public QLabel {
  public:
    using QLabel::QLabel;
    std::function<void()> aoClicar;

  protected:
    // With the keyboard focus (a focus policy set by the window), Space and Enter click it too.
    void keyPressEvent(QKeyEvent* evento) override {
        const int tecla = evento->key();
        if ((tecla == Qt::Key_Space || tecla == Qt::Key_Return || tecla == Qt::Key_Enter) &&
            aoClicar) {
            aoClicar();
            return;
        }
        QLabel::keyPressEvent(evento);
    }
    void mouseReleaseEvent(QMouseEvent* evento) override {
        if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()) &&
            aoClicar) {
            aoClicar();
        }
    }
};

}  // namespace vekta
