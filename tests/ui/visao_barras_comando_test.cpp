// The Qt view of a command-bar model: what it shows for each kind of control, and that it follows
// the model when a state routine changes it.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include "ui/FerramentasBarras.h"
#include "ui/VisaoBarrasComando.h"

namespace vekta {
namespace {

// Drops only separators; it does not filter by whether an action is visible.
QList<QAction*> visiveis(const QWidget& w) {
    QList<QAction*> r;
    for (QAction* a : w.actions()) {
        if (!a->isSeparator()) r.push_back(a);
    }
    return r;
}

class VisaoBarras : public ::testing::Test {
  protected:
    void SetUp() override {
        // Paint code 2 is expected as the pintura property on both the tool bar and the menu bar.
        barras_.temaVisual = 2;
        barras_.icones = &IconesBarra();
        BarraComando& barra = barras_.adicionarBarra("Standard", 0);
        // The bar holds buttons 70 and 73, check box 87, label 90, the legend with one item, and
        // button 999, in that order.
        AdicionarBotao(barra, 70, "Novo", "Novo cadastro", true, false);
        AdicionarBotao(barra, 73, "Gravar", "Gravar cadastro", true, true);
        AdicionarCaixaMarcacao(barra, 87, "Todos", "Mostrar todos", true, true, false, false);
        AdicionarRotulo(barra, 90, "Filtro:", true, false, false);
        AdicionarLegenda(barra, true);
        // The item colour 255 has only its low byte set and is expected to show as #FF0000 in the
        // legend menu.
        AdicionarItemLegenda(barra, "Vencido", "255", true, false, false, false, "");
        AdicionarBotao(barra, 999, "Fim", "", true, false);
        // Records the id of each control the view runs, so triggering an action can be checked
        // against the model.
        barras_.aoExecutar = [this](ControleBarra& c) { executados_.push_back(c.id); };
    }

    BarrasComando barras_;
    std::vector<std::int32_t> executados_;
};

TEST_F(VisaoBarras, ShowsTheModelsBarsAndControls) {
    VisaoBarrasComando visao(barras_);
    ASSERT_EQ(visao.barrasFerramentas().size(), 1u);
    QToolBar* barra = visao.barrasFerramentas()[0];
    EXPECT_EQ(barra->windowTitle(), "Standard");
    EXPECT_EQ(barra->property("pintura").toInt(), 2);
    EXPECT_EQ(visao.barraMenu()->property("pintura").toInt(), 2);

    const auto acoes = visiveis(*barra);
    QStringList textos;
    for (QAction* a : acoes) textos << a->text();
    // The label and the spring have no text; the spring pushes the legend to the right end of the
    // bar.
    EXPECT_EQ(textos, (QStringList{"Novo", "Gravar", "Todos", "", "", "Legenda", "Fim"}))
        << "the label is a widget, and a spring puts the legend at the right end";
    EXPECT_EQ(acoes[0]->toolTip(), "Novo cadastro");
    EXPECT_TRUE(acoes[2]->isCheckable());
    EXPECT_TRUE(acoes[2]->isChecked());
    EXPECT_NE(qobject_cast<QLabel*>(barra->widgetForAction(acoes[3])), nullptr);
    // The two grouped controls each get a separator before them, which visiveis leaves out.
    EXPECT_EQ(barra->actions().size() - acoes.size(), 2)
        << "separators before the two grouped controls";

    auto* legenda = qobject_cast<QToolButton*>(barra->widgetForAction(acoes[5]));
    ASSERT_NE(legenda, nullptr);
    EXPECT_EQ(legenda->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(legenda->popupMode(), QToolButton::InstantPopup);
    QMenu* menu = acoes[5]->menu();
    ASSERT_NE(menu, nullptr);
    // Bars are numbered from 1, and the legend menu is filled from the dropdown of the kIdLegenda
    // control.
    visao.preencherMenu(*menu, barras_.barra(1).procurar(kIdLegenda)->barraSuspensa());
    const auto* item = qobject_cast<QLabel*>(menu->findChild<QLabel*>());
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->text().indexOf("color: #FF0000"), -1) << item->text().toStdString();

    // Triggering the Gravar action must call aoExecutar with its id, 73.
    acoes[1]->trigger();
    EXPECT_EQ(executados_, std::vector<std::int32_t>{73});
}

TEST_F(VisaoBarras, FollowsTheStateRoutines) {
    VisaoBarrasComando visao(barras_);
    const auto habilitados = [&visao] {
        std::string r;
        // One letter per non-separator action, in bar order: T when enabled, F when not.
        for (QAction* a : visiveis(*visao.barrasFerramentas()[0])) r += a->isEnabled() ? 'T' : 'F';
        return r;
    };
    EXPECT_EQ(habilitados(), "TTTTTTT");
    AtualizarEstadoBotoes(barras_.barra(1), 70);
    // For state 70 only the fourth control, label 90, is disabled; state 71 enables all seven
    // again.
    EXPECT_EQ(habilitados(), "TTTFTTT") << "73 enabled for 70; 87 and the legend always; 90 off";
    AtualizarEstadoBotoes(barras_.barra(1), 71);
    EXPECT_EQ(habilitados(), "TTTTTTT");

    // Hiding the bar's controls hides 73, but 70 and 87 stay visible.
    MostrarControlesBarra(barras_.barra(1), false);
    const auto acoes = visiveis(*visao.barrasFerramentas()[0]);
    EXPECT_TRUE(acoes[0]->isVisible());
    EXPECT_FALSE(acoes[1]->isVisible());
    EXPECT_TRUE(acoes[2]->isVisible()) << "87 is always shown";

    // Model changes reach the view when recalcular is called.
    barras_.barraMenu().visivel = false;
    barras_.temaVisual = 1;
    barras_.recalcular();
    EXPECT_TRUE(visao.barraMenu()->isHidden());
    EXPECT_EQ(visao.barrasFerramentas()[0]->property("pintura").toInt(), 1);
}

}  // namespace
}  // namespace vekta
