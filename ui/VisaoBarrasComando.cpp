/*
 * Builds Qt widgets from a BarrasComando model: a QMenuBar for the model's menu bar and one
 * QToolBar for each bar numbered 1 to contarBarras(). Each control becomes a QAction, or a widget
 * wrapped in a QWidgetAction for labels, combo boxes, edit boxes and colour swatches. User input
 * writes the control's texto where it has one and then calls modelo_.aoExecutar. The view installs
 * aoRecalcular and every bar's aoAlterar so that any change rebuilds the whole view, and it clears
 * them again on destruction. Pop-up menus start empty and are filled from c.barraSuspensa() each
 * time they are about to open.
 */
#include "ui/VisaoBarrasComando.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include "ui/Marcacao.h"

namespace vekta {
namespace {

QString qt(const std::string& s) { return QString::fromStdString(s); }

// Wraps a plain widget so a QToolBar or QMenu can host it through addAction; the action is owned
// by pai as its QObject parent.
QWidgetAction* acaoDeWidget(QWidget* widget, QObject* pai) {
    auto* acao = new QWidgetAction(pai);
    acao->setDefaultWidget(widget);
    return acao;
}

// A control is checkable when it is a check box or option, or when it is already marked, so a
// marked plain button still shows its state.
bool marcavel(const ControleBarra& c) {
    return c.tipo == TipoControle::CaixaMarcacao || c.tipo == TipoControle::Opcao || c.marcado;
}

// These are the only control types whose action gets a drop-down QMenu; the same test later picks
// the tool button's popup mode.
bool temMenu(const ControleBarra& c) {
    return c.tipo == TipoControle::Popup || c.tipo == TipoControle::BotaoDividido ||
           c.tipo == TipoControle::PopupCor;
}

}  // namespace

VisaoBarrasComando::VisaoBarrasComando(BarrasComando& modelo, QWidget* pai)
    : QWidget(pai), modelo_(modelo) {
    // Zero margins and zero spacing make the menu bar and the tool bars stack flush, top to
    // bottom, in build order.
    auto* disposicao = new QVBoxLayout(this);
    disposicao->setContentsMargins(0, 0, 0, 0);
    disposicao->setSpacing(0);
    modelo_.aoRecalcular = [this] { reconstruir(); };
    reconstruir();
}

// Every callback installed on the model captures this, so each one is reset here; otherwise a
// later model change would call into a destroyed view.
VisaoBarrasComando::~VisaoBarrasComando() {
    modelo_.aoRecalcular = nullptr;
    modelo_.barraMenu().aoAlterar = nullptr;
    for (int i = 1; i <= modelo_.contarBarras(); ++i) modelo_.barra(i).aoAlterar = nullptr;
}

void VisaoBarrasComando::reconstruir() {
    // A command may ask for a redraw from inside a bar's own signal: the old bars go later.
    if (menu_ != nullptr) menu_->deleteLater();
    for (QToolBar* b : barras_) b->deleteLater();
    // Only the pointers are dropped here; the old tool bars stay children until the event loop
    // deletes them.
    barras_.clear();

    // The theme value is stored as the "pintura" property on the view, the menu bar, every tool
    // bar and every drop-down menu.
    setProperty("pintura", modelo_.temaVisual);
    // A font is applied only when the model names one; a size of zero or less keeps that font's
    // default size, and with no name the view keeps its inherited font.
    if (!modelo_.fonte.empty()) {
        QFont fonte(qt(modelo_.fonte));
        if (modelo_.tamanhoFonte > 0) fonte.setPointSizeF(modelo_.tamanhoFonte);
        fonte.setItalic(modelo_.italico);
        setFont(fonte);
    }

    menu_ = new QMenuBar(this);
    menu_->setProperty("pintura", modelo_.temaVisual);
    preencher(*menu_, modelo_.barraMenu(), true);
    menu_->setVisible(modelo_.barraMenu().visivel);
    layout()->addWidget(menu_);
    for (int i = 1; i <= modelo_.contarBarras(); ++i) {
        BarraComando& barra = modelo_.barra(i);
        auto* tb = new QToolBar(qt(barra.titulo), this);
        tb->setProperty("pintura", modelo_.temaVisual);
        // The icon size is set only when the width is positive, and the height is then taken as
        // given.
        if (barra.larguraIcone > 0) tb->setIconSize(QSize(barra.larguraIcone, barra.alturaIcone));
        preencher(*tb, barra, false);
        tb->setVisible(barra.visivel);
        layout()->addWidget(tb);
        barras_.push_back(tb);
    }
    // This runs after the build, so each rebuild reinstalls a fresh rebuild callback on the menu
    // bar and on every tool bar.
    ligarBarras();
}

void VisaoBarrasComando::ligarBarras() {
    modelo_.barraMenu().aoAlterar = [this] { reconstruir(); };
    for (int i = 1; i <= modelo_.contarBarras(); ++i)
        modelo_.barra(i).aoAlterar = [this] { reconstruir(); };
}

void VisaoBarrasComando::preencherMenu(QMenu& menu, BarraComando& barra) {
    // The menu is cleared first because this runs on every aboutToShow; reopening therefore shows
    // the sub-bar's current state without duplicate entries.
    menu.clear();
    menu.setProperty("pintura", modelo_.temaVisual);
    preencher(menu, barra, true);
}

void VisaoBarrasComando::preencher(QWidget& destino, BarraComando& barra, bool emMenu) {
    bool direitaInserida = false;
    // Controls are numbered from 1. emMenu suppresses the right-alignment spacer, which only makes
    // sense in a tool bar.
    for (int i = 1; i <= barra.contar(); ++i) {
        ControleBarra& c = barra.controle(i);
        // A separator goes before a control that starts a group, but never before the first one,
        // and it is hidden together with that control.
        if (c.iniciaGrupo && i > 1) {
            auto* separador = new QAction(&destino);
            separador->setSeparator(true);
            separador->setVisible(c.visivel);
            destino.addAction(separador);
        }
        // The first right-aligned control gets an expanding spacer in front of it. That spacer
        // pushes it and every later control to the right, so only one is inserted per bar.
        if (!emMenu && (c.sinalizadores & kAlinharDireita) != 0 && !direitaInserida) {
            auto* mola = new QWidget;
            mola->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            destino.addAction(acaoDeWidget(mola, &destino));
            direitaInserida = true;
        }
        // A gallery adds one action per item instead of one for the control. Label items are
        // disabled, and a click copies the item's caption into c.texto before running the command.
        // The continue skips the tooltip and visibility steps below.
        if (c.tipo == TipoControle::Galeria) {
            for (const ItemGaleria& item : c.itens ? c.itens->itens : std::vector<ItemGaleria>{}) {
                auto* acao = new QAction(qt(item.legenda), &destino);
                acao->setEnabled(!item.rotulo);
                acao->setData(item.id);
                QObject::connect(acao, &QAction::triggered, this, [this, &c, item] {
                    c.texto = item.legenda;
                    if (modelo_.aoExecutar) modelo_.aoExecutar(c);
                });
                destino.addAction(acao);
            }
            continue;
        }

        QAction* acao = nullptr;
        switch (c.tipo) {
            case TipoControle::Rotulo:
                acao = acaoDeWidget(new QLabel(qt(c.legenda)), &destino);
                break;
            case TipoControle::RotuloMarcacao: {
                auto* rotulo = new QLabel(qt(MarcacaoParaHtml(c.legenda)));
                rotulo->setTextFormat(Qt::RichText);
                acao = acaoDeWidget(rotulo, &destino);
                break;
            }
            // The combo box is editable and lists only non-label items. It starts on c.texto, and
            // a fixed width is applied only when largura is positive; the chosen text is written
            // back on activation.
            case TipoControle::CaixaCombinacao: {
                auto* caixa = new QComboBox;
                caixa->setEditable(true);
                if (c.itens) {
                    for (const ItemGaleria& item : c.itens->itens) {
                        if (!item.rotulo) caixa->addItem(qt(item.legenda), item.id);
                    }
                }
                caixa->setCurrentText(qt(c.texto));
                if (c.largura > 0) caixa->setFixedWidth(c.largura);
                caixa->setToolTip(qt(c.legenda));
                QObject::connect(caixa, &QComboBox::textActivated, this,
                                 [this, &c](const QString& texto) {
                                     c.texto = texto.toStdString();
                                     if (modelo_.aoExecutar) modelo_.aoExecutar(c);
                                 });
                acao = acaoDeWidget(caixa, &destino);
                break;
            }
            case TipoControle::CaixaEdicao: {
                auto* edicao = new QLineEdit(qt(c.texto));
                if (c.largura > 0) edicao->setFixedWidth(c.largura);
                edicao->setToolTip(qt(c.legenda));
                // editingFinished fires on Enter or on loss of focus, so c.texto is updated only
                // then and not on every keystroke.
                QObject::connect(edicao, &QLineEdit::editingFinished, this, [this, &c, edicao] {
                    c.texto = edicao->text().toStdString();
                    if (modelo_.aoExecutar) modelo_.aoExecutar(c);
                });
                acao = acaoDeWidget(edicao, &destino);
                break;
            }
            case TipoControle::SeletorCor: {
                auto* cores = new QWidget;
                auto* linha = new QHBoxLayout(cores);
                linha->setContentsMargins(4, 4, 4, 4);
                // Builds ten fixed 16-pixel swatches; a click stores that swatch's colour string
                // in c.texto.
                for (const char* nome : {"#000000", "#ffffff", "#c00000", "#ff0000", "#ffc000",
                                         "#ffff00", "#00b050", "#0070c0", "#002060", "#7030a0"}) {
                    auto* amostra = new QToolButton;
                    amostra->setFixedSize(16, 16);
                    amostra->setStyleSheet(
                        QStringLiteral("background: %1; border: 1px solid #808080;").arg(nome));
                    QObject::connect(amostra, &QToolButton::clicked, this, [this, &c, nome] {
                        c.texto = nome;
                        if (modelo_.aoExecutar) modelo_.aoExecutar(c);
                    });
                    linha->addWidget(amostra);
                }
                acao = acaoDeWidget(cores, &destino);
                break;
            }
            default: {
                acao = new QAction(qt(c.legenda), &destino);
                // The icon comes from the model's id-to-name map, looked up as a desktop theme
                // icon; an id missing from the map leaves the action without an icon.
                if (modelo_.icones != nullptr) {
                    if (const auto it = modelo_.icones->find(c.id); it != modelo_.icones->end()) {
                        acao->setIcon(QIcon::fromTheme(qt(it->second)));
                    }
                }
                acao->setCheckable(marcavel(c));
                acao->setChecked(c.marcado);
                // The menu is created empty and filled from c.barraSuspensa() each time it is
                // about to open.
                if (temMenu(c)) {
                    auto* menu = new QMenu(&destino);
                    menu->setProperty("pintura", modelo_.temaVisual);
                    menu->setToolTipsVisible(true);
                    QObject::connect(menu, &QMenu::aboutToShow, this,
                                     [this, menu, &c] { preencherMenu(*menu, c.barraSuspensa()); });
                    acao->setMenu(menu);
                }
                QObject::connect(acao, &QAction::triggered, this, [this, &c] {
                    if (modelo_.aoExecutar) modelo_.aoExecutar(c);
                });
            }
        }
        // The tooltip falls back to the caption when descricao is empty.
        acao->setToolTip(qt(c.descricao.empty() ? c.legenda : c.descricao));
        acao->setVisible(c.visivel);
        acao->setEnabled(c.habilitado);
        destino.addAction(acao);

        // Styling applies only in tool bars, and only where the action produced a QToolButton;
        // widget actions have none.
        if (auto* tb = qobject_cast<QToolBar*>(&destino)) {
            if (auto* botao = qobject_cast<QToolButton*>(tb->widgetForAction(acao))) {
                // An explicit icon-and-caption style puts the text beside the icon. An icon-only
                // style, or any action that has an icon, shows the icon alone; otherwise the
                // button shows text only. For example, a default-style control whose theme icon
                // was found shows only its icon.
                if (c.estilo == kEstiloIconeELegenda) {
                    botao->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
                } else if (c.estilo == kEstiloIcone || !acao->icon().isNull()) {
                    botao->setToolButtonStyle(Qt::ToolButtonIconOnly);
                } else {
                    botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
                }
                // A split button triggers its action from the main part and opens the menu from
                // the arrow; the other menu types open the menu on any click.
                if (temMenu(c)) {
                    botao->setPopupMode(c.tipo == TipoControle::BotaoDividido
                                            ? QToolButton::MenuButtonPopup
                                            : QToolButton::InstantPopup);
                }
            }
        }
    }
}

}  // namespace vekta
