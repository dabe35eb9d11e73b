// Popup notifications: stacking while shown, reuse after closing, the items of a popup and what
// a click on each does.
#include "ui/frm_Deposito_Menu.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace vekta {
namespace {

class Notificacoes : public ::testing::Test {
  protected:
    // Releasing the popup set before and after each test means counts and indices always start
    // from element 0, whatever an earlier test left open.
    void SetUp() override { LiberarDepositoMenu(); }
    void TearDown() override { LiberarDepositoMenu(); }

    // Returns the popup by reference, so closing it here acts on the same widget the menu holds;
    // index 0 is the first element.
    Notificacao& popup(int i) { return DepositoMenu().PopupControl(i); }
    // Only the title varies; the message and 601 are fixed, and the link text and target are
    // empty.
    static void mostrar(const char* titulo) { MostrarNotificacao(titulo, "Mensagem", 601, "", ""); }
};

TEST_F(Notificacoes, StackUpwardsWhileShown) {
    mostrar("Primeira");
    ASSERT_EQ(DepositoMenu().contar(), 1);
    const QRect tela = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(popup(0).isVisible());
    // A popup is 330 by 96, and the first one sits 8 pixels in from the bottom-right corner of the
    // screen's available area.
    EXPECT_EQ(popup(0).size(), QSize(330, 96));
    EXPECT_EQ(popup(0).geometry().right(), tela.right() - 8);
    EXPECT_EQ(popup(0).geometry().bottom(), tela.bottom() - 8);

    mostrar("Segunda");
    mostrar("Terceira");
    ASSERT_EQ(DepositoMenu().contar(), 3);
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Each new popup keeps the x of the one below and goes one popup height higher: if popup 0
        // is at y = Y, popup 1 is at Y - 96 and popup 2 at Y - 192.
        EXPECT_EQ(popup(i).pos(), QPoint(popup(i - 1).x(), popup(i - 1).y() - 96));
        EXPECT_TRUE(popup(i).isVisible());
    }
    EXPECT_EQ(popup(2).findChild<QLabel*>("titulo")->text(), "Terceira");
}

TEST_F(Notificacoes, ANewOneGoesDirectlyAboveTheHighestShown) {
    mostrar("A");
    mostrar("B");
    mostrar("C");
    // With 1 and 2 closed, 0 is the highest shown, so the next popup takes the closed slot just
    // above it instead of adding a fourth element.
    popup(1).close();
    popup(2).close();
    mostrar("D");
    EXPECT_EQ(DepositoMenu().contar(), 3);
    EXPECT_TRUE(popup(1).isVisible()) << "the closed element right above the shown one is reused";
    EXPECT_EQ(popup(1).findChild<QLabel*>("titulo")->text(), "D");
    EXPECT_EQ(popup(1).pos(), QPoint(popup(0).x(), popup(0).y() - 96));
    EXPECT_FALSE(popup(2).isVisible());
}

TEST_F(Notificacoes, AfterAllAreClosedTheFirstElementIsUsedAgain) {
    mostrar("A");
    mostrar("B");
    // Kept so the reused first element can be checked for the same starting corner.
    const QPoint primeira = popup(0).pos();
    popup(0).close();
    popup(1).close();
    mostrar("C");
    EXPECT_EQ(DepositoMenu().contar(), 1) << "elements above 0 are unloaded";
    EXPECT_TRUE(popup(0).isVisible());
    EXPECT_EQ(popup(0).pos(), primeira);
    EXPECT_EQ(popup(0).findChild<QLabel*>("titulo")->text(), "C");
    EXPECT_EQ(popup(0).findChildren<QLabel*>("titulo").size(), 1) << "the old items are gone";
}

TEST_F(Notificacoes, ItemsExistOnlyForTextThatIsNotBlank) {
    // The title and link text are only spaces and the message is empty, so no text item is built;
    // a target is passed but the test expects Tag to stay empty without a link.
    MostrarNotificacao("  ", "", 702, " ", "destino");
    Notificacao& p = popup(0);
    EXPECT_EQ(p.findChild<QLabel*>("titulo"), nullptr);
    EXPECT_EQ(p.findChild<QLabel*>("mensagem"), nullptr);
    EXPECT_EQ(p.findChild<QLabel*>("link"), nullptr);
    // The picture and the close button are built even when every text item is left out.
    EXPECT_NE(p.findChild<QLabel*>("figura"), nullptr);
    EXPECT_NE(p.findChild<QToolButton*>("fechar"), nullptr);
    EXPECT_EQ(p.Tag, "") << "no link, no target";
    EXPECT_EQ(p.icones, &DepositoMenu().ImageManagerPopup());
}

TEST_F(Notificacoes, ClicksOnTheLinkAndTheCloseButtonClose) {
    MostrarNotificacao("Estoque", "Produto abaixo do mínimo", 701, "Abrir estoque", "frm_Estoque");
    Notificacao& p = popup(0);
    const auto* mensagem = p.findChild<QLabel*>("mensagem");
    ASSERT_NE(mensagem, nullptr);
    EXPECT_TRUE(mensagem->wordWrap());
    // The message label is 255 wide and wraps, starting at x 55.
    EXPECT_EQ(mensagem->geometry(), QRect(55, 36, 255, 27));
    EXPECT_TRUE(p.findChild<QLabel*>("titulo")->font().bold());

    // Clicks on the title and message must leave the popup open.
    QTest::mouseClick(p.findChild<QLabel*>("titulo"), Qt::LeftButton);
    QTest::mouseClick(const_cast<QLabel*>(mensagem), Qt::LeftButton);
    EXPECT_TRUE(p.isVisible()) << "title and message do nothing";

    // A click on the link hides the popup but keeps its target in Tag, so the caller can read it
    // afterwards.
    QTest::mouseClick(p.findChild<QLabel*>("link"), Qt::LeftButton);
    EXPECT_FALSE(p.isVisible());
    EXPECT_EQ(p.Tag, "frm_Estoque") << "the target stays for the caller";

    // After the only popup is closed, the next one reuses element 0, and its close button hides
    // it.
    mostrar("Outra");
    QTest::mouseClick(popup(0).findChild<QToolButton*>("fechar"), Qt::LeftButton);
    EXPECT_FALSE(popup(0).isVisible());
}

}  // namespace
}  // namespace vekta
