// The window front end's message boxes: icon, buttons and caption by the flags, and the answer
// each button gives. A timer answers the box as an operator would.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/ServicosQt.h"

namespace vekta {
namespace {

// Records what the message box showed, as read by the timer callback while the box was open.
struct CaixaVista {
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QString titulo, texto;
    QList<QMessageBox::StandardButton> botoes;
};

// Shows the box and presses the given button (or closes it with Escape).
int responder(const std::string& texto, int flags, const std::string& titulo,
              QMessageBox::StandardButton apertar, CaixaVista& vista) {
    // mostrarMensagem blocks inside the modal box, so the answer must be armed first; a zero-delay
    // single shot runs once the box's event loop is running. The reference captures stay valid
    // because this function does not return until the box closes.
    QTimer::singleShot(0, [&] {
        auto* caixaMensagem = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // If the active modal widget is not a QMessageBox, the callback records nothing and does
        // not answer.
        if (caixaMensagem == nullptr) return;
        vista.icone = caixaMensagem->icon();
        vista.titulo = caixaMensagem->windowTitle();
        vista.texto = caixaMensagem->text();
        // standardButton maps each button back to its StandardButton value, so the check does not
        // depend on the button texts, which change with translation.
        for (QAbstractButton* b : caixaMensagem->buttons())
            vista.botoes.push_back(caixaMensagem->standardButton(b));
        // NoButton stands for Escape: reject closes the box as the operator would, and the table
        // expects that to count as cancel.
        if (apertar == QMessageBox::NoButton) {
            caixaMensagem->reject();
        } else {
            caixaMensagem->button(apertar)->click();
        }
    });
    // A fresh ServicosQt for each call, so no state carries over between boxes.
    ServicosQt servicos;
    return servicos.mostrarMensagem(texto, flags, titulo);
}

TEST(ServicosQt, MessageBoxesFollowTheirFlags) {
    using B = QMessageBox;
    // Each row gives the flags, the expected icon and buttons, the button to press and the answer
    // mostrarMensagem must return.
    const struct {
        int flags;
        B::Icon icone;
        QList<B::StandardButton> botoes;
        B::StandardButton apertar;
        int resposta;
    } casos[] = {
        {caixa::kCritico, B::Critical, {B::Ok}, B::Ok, caixa::kRespostaOk},
        {caixa::kInformacao, B::Information, {B::Ok}, B::Ok, caixa::kRespostaOk},
        {caixa::kExclamacao | caixa::kOk, B::Warning, {B::Ok}, B::Ok, caixa::kRespostaOk},
        {caixa::kPergunta | caixa::kSimNao,
         B::Question,
         {B::Yes, B::No},
         B::No,
         caixa::kRespostaNao},
        {caixa::kSimNaoCancelar,
         B::NoIcon,
         {B::Yes, B::No, B::Cancel},
         B::Yes,
         caixa::kRespostaSim},
        {caixa::kRepetirCancelar | caixa::kExclamacao,
         B::Warning,
         {B::Retry, B::Cancel},
         B::Retry,
         caixa::kRespostaRepetir},
        {caixa::kRepetirCancelar,
         B::NoIcon,
         {B::Retry, B::Cancel},
         B::NoButton,
         caixa::kRespostaCancelar},
        {caixa::kAbortarRepetirIgnorar,
         B::NoIcon,
         {B::Abort, B::Retry, B::Ignore},
         B::Ignore,
         caixa::kRespostaIgnorar},
        {caixa::kOkCancelar, B::NoIcon, {B::Ok, B::Cancel}, B::Cancel, caixa::kRespostaCancelar},
    };
    // Icon flags and button-set flags combine with |; a button set on its own shows no icon, as in
    // the yes/no/cancel row.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.flags);
        CaixaVista vista;
        EXPECT_EQ(responder("Caminho inválido", c.flags, "", c.apertar, vista), c.resposta);
        EXPECT_EQ(vista.icone, c.icone);
        EXPECT_EQ(vista.texto, "Caminho inválido");
        auto botoes = vista.botoes;
        auto esperados = c.botoes;
        // Both lists are sorted because the order of buttons() follows the platform's dialog
        // layout, not the order in which they were added.
        std::sort(botoes.begin(), botoes.end());
        std::sort(esperados.begin(), esperados.end());
        EXPECT_EQ(botoes, esperados);
    }
}

TEST(ServicosQt, QtsOwnTextsAreInBrazilianPortuguese) {
    // The failure text names the package that provides Qt's own translation files, since without
    // it the buttons keep their English texts.
    ASSERT_TRUE(InstalarTraducoesQt()) << "traduções do Qt não instaladas (qt6-translations-l10n)";
    QMessageBox caixaMensagem;
    caixaMensagem.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const auto texto = [&](QMessageBox::StandardButton b) {
        // The '&' marks a keyboard mnemonic and is stripped before the texts are compared.
        return caixaMensagem.button(b)->text().remove('&');
    };
    EXPECT_EQ(texto(QMessageBox::Yes), "Sim");
    EXPECT_EQ(texto(QMessageBox::No), "Não");
    EXPECT_EQ(texto(QMessageBox::Cancel), "Cancelar");
    // Installing the translations also leaves the default locale set to pt_BR.
    EXPECT_EQ(QLocale().name(), "pt_BR");
}

TEST(ServicosQt, CaptionIsTheApplicationsTitleUnlessGiven) {
    CaixaVista semTitulo, comTitulo;
    responder("a", caixa::kOk, "", QMessageBox::Ok, semTitulo);
    responder("b", caixa::kOk, "Vekta", QMessageBox::Ok, comTitulo);
    // An empty caption is replaced by the application title, which must itself not be empty.
    EXPECT_EQ(semTitulo.titulo.toStdString(), ServicosQt().tituloAplicacao());
    EXPECT_FALSE(semTitulo.titulo.isEmpty());
    EXPECT_EQ(comTitulo.titulo, "Vekta");
}

// Asking for the normal pointer twice after one busy request must leave no override cursor in
// place.
TEST(ServicosQt, WaitCursorIsRestoredEvenWhenAskedTwice) {
    ServicosQt servicos;
    servicos.ponteiroOcupado(true);
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    servicos.ponteiroOcupado(false);
    servicos.ponteiroOcupado(false);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace vekta
