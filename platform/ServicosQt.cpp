/*
 * Shows message boxes, the wait cursor, pending events and the folder browser through Qt Widgets,
 * and installs Qt's Brazilian Portuguese texts. mostrarMensagem turns the icon and button bits of
 * the flags into a QMessageBox. It maps the pressed button back to an answer code through the same
 * list from botoesDe that built the buttons. The override cursor is process-wide state:
 * ponteiroOcupado pushes and pops it, and mostrarMensagem pushes an arrow over it while the box is
 * open.
 */
#include "platform/ServicosQt.h"

#include <QApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <QWidget>
#include <utility>
#include <vector>

namespace vekta {
namespace {

QString qt(const std::string& s) { return QString::fromStdString(s); }

QMessageBox::Icon iconeDe(int flags) {
    // Only the icon bits are looked at; an absent or unknown icon value shows no icon.
    switch (flags & caixa::kMascaraIcone) {
        case caixa::kCritico:
            return QMessageBox::Critical;
        case caixa::kPergunta:
            return QMessageBox::Question;
        case caixa::kExclamacao:
            return QMessageBox::Warning;
        case caixa::kInformacao:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// The buttons of each flag value, in the order shown, with the answer each one gives.
std::vector<std::pair<QMessageBox::StandardButton, int>> botoesDe(int flags) {
    using B = QMessageBox;
    // Only the button bits are looked at; 0 or any unlisted value gives a single Ok.
    switch (flags & caixa::kMascaraBotoes) {
        case caixa::kOkCancelar:
            return {{B::Ok, caixa::kRespostaOk}, {B::Cancel, caixa::kRespostaCancelar}};
        case caixa::kAbortarRepetirIgnorar:
            return {{B::Abort, caixa::kRespostaAbortar},
                    {B::Retry, caixa::kRespostaRepetir},
                    {B::Ignore, caixa::kRespostaIgnorar}};
        case caixa::kSimNaoCancelar:
            return {{B::Yes, caixa::kRespostaSim},
                    {B::No, caixa::kRespostaNao},
                    {B::Cancel, caixa::kRespostaCancelar}};
        case caixa::kSimNao:
            return {{B::Yes, caixa::kRespostaSim}, {B::No, caixa::kRespostaNao}};
        case caixa::kRepetirCancelar:
            return {{B::Retry, caixa::kRespostaRepetir}, {B::Cancel, caixa::kRespostaCancelar}};
        default:
            return {{B::Ok, caixa::kRespostaOk}};
    }
}

}  // namespace

int ServicosQt::mostrarMensagem(const std::string& texto, int flags, const std::string& titulo) {
    QMessageBox caixaMensagem(iconeDe(flags), qt(titulo.empty() ? tituloAplicacao() : titulo),
                              qt(texto), QMessageBox::NoButton, QApplication::activeWindow());
    const auto botoes = botoesDe(flags);
    for (const auto& [botao, resposta] : botoes) caixaMensagem.addButton(botao);
    // Closing the box by its title bar gives the answer of Cancel when there is one.
    caixaMensagem.setEscapeButton(botoes.back().first);
    // The wait cursor of a run must not hide the pointer over the box.
    const bool ocupado = QApplication::overrideCursor() != nullptr;
    // Pushed on top of the wait cursor and popped right after exec, so the wait cursor is back as
    // soon as the box closes.
    if (ocupado) QApplication::setOverrideCursor(Qt::ArrowCursor);
    const auto escolhido = static_cast<QMessageBox::StandardButton>(caixaMensagem.exec());
    if (ocupado) QApplication::restoreOverrideCursor();
    // Looked up in the same list that added the buttons. A result not in the list falls back to
    // the last button's answer, the one the escape button also gives.
    for (const auto& [botao, resposta] : botoes) {
        if (botao == escolhido) return resposta;
    }
    return botoes.back().second;
}

void ServicosQt::processarEventos() { QApplication::processEvents(); }

void ServicosQt::ponteiroOcupado(bool ocupado) {
    // Each true pushes one more level on Qt's cursor stack, so each true needs its own false to
    // undo it.
    if (ocupado) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (QApplication::overrideCursor() != nullptr) {
        QApplication::restoreOverrideCursor();
    }
}

std::string ServicosQt::selecionarPasta(std::uintptr_t janela, const std::string& titulo,
                                        const std::string& inicial) {
    // A zero handle means no owner, and a handle QWidget::find does not know also gives a null
    // parent.
    QWidget* dona = janela != 0 ? QWidget::find(static_cast<WId>(janela)) : nullptr;
    // A cancelled dialog gives an empty QString, and so an empty string.
    return QFileDialog::getExistingDirectory(dona, qt(titulo), qt(inicial),
                                             QFileDialog::ShowDirsOnly)
        .toStdString();
}

std::string ServicosQt::tituloAplicacao() const {
    const QString titulo = QApplication::applicationDisplayName();
    // Falls back to the base class's title when the application set no display name.
    return titulo.isEmpty() ? Servicos::tituloAplicacao() : titulo.toStdString();
}

bool InstalarTraducoesQt() {
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    static QTranslator traducao;  // must outlive every window
    // The translator is static, so a second call finds it loaded and returns true without loading
    // or installing again; the default locale is still set on every call.
    if (!traducao.isEmpty()) return true;
    if (!traducao.load(QStringLiteral("qtbase_pt_BR"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return false;
    }
    return QCoreApplication::installTranslator(&traducao);
}

}  // namespace vekta
