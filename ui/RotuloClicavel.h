// A label that reports a left click: the family's clickable pictures and notification links.
#pragma once

#include <QLabel>
#include <QMouseEvent>

#include <functional>

namespace vekta {

class RotuloClicavel : public QLabel {
public:
    using QLabel::QLabel;
    std::function<void()> aoClicar;

protected:
    void mouseReleaseEvent(QMouseEvent* evento) override {
        if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()) && aoClicar) {
            aoClicar();
        }
    }
};

}  // namespace vekta
