#include "ui/AparenciaQt.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QStyle>
#include <QWidget>

#include "ui/EstiloBiblioteca.h"
#include "ui/FerramentasBarras.h"

namespace vekta {
namespace {

// The looks the components draw themselves, without a style library: Office 2000 (0), Office XP
// (1), Office 2003 (2) and the system's (3) for command bars; flat (1), Office 2003 (4) and
// Office XP (5) for buttons and progress bars.
constexpr char kFolhaEmbutida[] = R"(
QMenuBar[pintura="0"], QToolBar[pintura="0"] { background: #d4d0c8; border: none; }
QMenu[pintura="0"] { background: #d4d0c8; border: 1px outset #808080; }
QMenu[pintura="0"]::item:selected { background: #0a246a; color: white; }
QToolBar[pintura="0"] QToolButton:hover { border: 1px outset #ffffff; }

QMenuBar[pintura="1"], QToolBar[pintura="1"] { background: #efedde; border: none; }
QMenu[pintura="1"] { background: #fcfcf9; border: 1px solid #8a867a; }
QMenu[pintura="1"]::item:selected { background: #c1d2ee; border: 1px solid #316ac5; color: black; }
QToolBar[pintura="1"] QToolButton:hover { background: #c1d2ee; border: 1px solid #316ac5; }

QMenuBar[pintura="2"], QToolBar[pintura="2"] {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ddecfe, stop:1 #81a9e2);
  border: none; }
QMenu[pintura="2"] { background: #f6f6f6; border: 1px solid #002d96; }
QMenu[pintura="2"]::item:selected { background: #ffeec2; border: 1px solid #000080; color: black; }
QToolBar[pintura="2"] QToolButton:hover {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff4cc, stop:1 #ffd58f);
  border: 1px solid #000080; }

QPushButton[aparencia="1"] { background: #f0f0f0; border: 1px solid #808080; padding: 2px 8px; }
QPushButton[aparencia="1"]:hover { background: #ffffff; }
QPushButton[aparencia="1"]:pressed { background: #d8d8d8; }
QProgressBar[aparencia="1"] { background: #ffffff; border: 1px solid #808080; text-align: center; }

QPushButton[aparencia="4"] {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ffffff, stop:1 #c3daf9);
  border: 1px solid #7f9db9; border-radius: 2px; padding: 2px 8px; }
QPushButton[aparencia="4"]:hover {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fff4cc, stop:1 #ffd58f);
  border-color: #e5a533; }
QPushButton[aparencia="4"]:pressed {
  background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #fe9e5e, stop:1 #ffd58f);
  border-color: #bb5503; }
QProgressBar[aparencia="4"] { background: #ffffff; border: 1px solid #7f9db9; text-align: center; }

QPushButton[aparencia="5"] { background: #efedde; border: 1px solid #8a867a; padding: 2px 8px; }
QPushButton[aparencia="5"]:hover { background: #c1d2ee; border-color: #316ac5; }
QPushButton[aparencia="5"]:pressed { background: #98b5e2; border-color: #316ac5; }
QProgressBar[aparencia="5"] { background: #ffffff; border: 1px solid #8a867a; text-align: center; }

QFrame[notificacao="true"] { background: #ffffff; border: 1px solid #9a9a9a; }
)";

void aplicarFolha() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        app->setStyleSheet(FolhaEstiloEmbutida() + QString::fromStdString(RecursosGlobais().folha));
    }
}

}  // namespace

QColor CorQt(Cor cor) {
    if ((cor & 0x80000000u) != 0) {
        const QPalette paleta = QApplication::palette();
        switch (cor & 0xFFu) {
            case 5:
                return paleta.color(QPalette::Base);
            case 8:
                return paleta.color(QPalette::Text);
            case 16:
                return paleta.color(QPalette::Dark);
            case 20:
                return paleta.color(QPalette::Light);
            default:
                return paleta.color(QPalette::Button);  // 15, the button face
        }
    }
    return QColor(static_cast<int>(cor & 0xFF), static_cast<int>((cor >> 8) & 0xFF),
                  static_cast<int>((cor >> 16) & 0xFF));
}

QString FolhaEstiloEmbutida() { return QString::fromLatin1(kFolhaEmbutida); }

void InstalarAparenciaQt() {
    AoCarregarRecursos() = aplicarFolha;
    FontesDaTela() = [] {
        std::vector<std::string> nomes;
        for (const QString& f : QFontDatabase::families()) nomes.push_back(f.toStdString());
        return nomes;
    };
    aplicarFolha();
}

void DefinirPropriedadeAparencia(QWidget& widget, const char* nome, int valor) {
    widget.setProperty(nome, valor);
    widget.style()->unpolish(&widget);
    widget.style()->polish(&widget);
    widget.update();
}

}  // namespace vekta
