/*
 * Shows stacked popup notifications. A lazily created holder keeps a growing vector of Notificacao
 * windows. MostrarNotificacao finds the highest visible popup and uses the slot directly above it,
 * adding a slot only when the vector ends there. When none is visible, it uses slot 0 and unloads
 * every other slot. The chosen popup is emptied, refilled by MontarNotificacao with items at fixed
 * rectangles, placed above its neighbour or at the screen's lower right, and faded in.
 */
#include "ui/frm_Deposito_Menu.h"

#include <QApplication>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include "ui/FerramentasBarras.h"
#include "ui/RotuloClicavel.h"

namespace vekta {
namespace {

// Every popup is a fixed 330 x 96 pixels, and placement relies on that, since each popup sits
// exactly one height above the one below.
constexpr int kLargura = 330;
constexpr int kAltura = 96;
constexpr int kMargemTela = 8;
// This icon id is used for the close button's picture.
constexpr int kIconeFechar = 600;

// A function-local static, so the holder slot exists before first use; DepositoMenu fills it on
// demand and LiberarDepositoMenu empties it.
std::unique_ptr<frm_Deposito_Menu>& instancia() {
    static std::unique_ptr<frm_Deposito_Menu> deposito;
    return deposito;
}

// The picture of an icon id: the desktop theme's, else the style's own of the same meaning.
QIcon icone(const ConjuntoIcones* icones, int id) {
    // The style fallback is information by default, title-bar close for the close id, and the
    // warning or critical icon for ids 701 and 702.
    QStyle::StandardPixmap padrao = QStyle::SP_MessageBoxInformation;
    if (id == kIconeFechar) padrao = QStyle::SP_TitleBarCloseButton;
    if (id == 701) padrao = QStyle::SP_MessageBoxWarning;
    if (id == 702) padrao = QStyle::SP_MessageBoxCritical;
    // With a set, a listed id uses the theme icon when one exists and otherwise falls back to the
    // style icon. Without a set, the style icon is always used.
    if (icones != nullptr) {
        if (const auto it = icones->find(id); it != icones->end()) {
            const QIcon doTema = QIcon::fromTheme(QString::fromStdString(it->second));
            if (!doTema.isNull()) return doTema;
        } else {
            return {};  // an id the set does not hold gives a picture item without a picture
        }
    }
    return QApplication::style()->standardIcon(padrao);
}

// True when the string has any character other than a space or a tab; empty or blank text makes
// the caller skip that item.
bool preenchido(const std::string& s) { return s.find_first_not_of(" \t") != std::string::npos; }

// Items are placed by their left, top, right and bottom edges.
QRect retangulo(int esquerda, int topo, int direita, int base) {
    // QRect built from two points includes both corners, so 1 is subtracted to make the right and
    // bottom edges exclusive. For example, retangulo(55, 16, 200, 40) gives x 55, y 16, width 145
    // and height 24.
    return QRect(QPoint(esquerda, topo), QPoint(direita - 1, base - 1));
}

QLabel* texto(Notificacao& popup, const std::string& legenda, QRect onde) {
    auto* rotulo = new QLabel(QString::fromStdString(legenda), &popup);
    // Plain text format makes any markup in the caption show literally.
    rotulo->setTextFormat(Qt::PlainText);
    rotulo->setGeometry(onde);
    return rotulo;
}

}  // namespace

Notificacao::Notificacao()
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    // The popup appears without taking focus from the active window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setProperty("notificacao", true);
    setFrameShape(QFrame::Box);
}

void Notificacao::removerItens() {
    // Deletes every direct child widget left by an earlier MontarNotificacao and clears Tag, so a
    // reused slot starts empty.
    for (QWidget* item : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete item;
    Tag.clear();
}

void Notificacao::itemClicado(int id) {
    if (id == kItemFechar || id == kItemLink) close();
}

frm_Deposito_Menu::frm_Deposito_Menu() { carregar(); }

const ConjuntoIcones& frm_Deposito_Menu::ImageManager() const { return IconesBarra(); }

const ConjuntoIcones& frm_Deposito_Menu::ImageManagerPopup() const { return IconesNotificacao(); }

// Appends one new, hidden popup.
void frm_Deposito_Menu::carregar() { popups_.push_back(std::make_unique<Notificacao>()); }

void frm_Deposito_Menu::descarregarAcima(int n) {
    // Shrinks the vector to n + 1 entries, and the unique_ptrs destroy the popups above. For
    // example, 3 popups with n = 0 leave one.
    if (contar() > n + 1) popups_.resize(static_cast<std::size_t>(n + 1));
}

frm_Deposito_Menu& DepositoMenu() {
    // The constructor loads element 0, so the holder always has at least one popup.
    if (!instancia()) instancia().reset(new frm_Deposito_Menu);
    return *instancia();
}

void LiberarDepositoMenu() { instancia().reset(); }

void AtribuirIconesNotificacao(Notificacao& popup) {
    popup.icones = &DepositoMenu().ImageManagerPopup();
}

// Blank title, message and link are skipped, while the picture and close button are always added.
// Only a link sets Tag to destino.
void MontarNotificacao(Notificacao& popup, const std::string& titulo, const std::string& mensagem,
                       std::int16_t iconeId, const std::string& link, const std::string& destino) {
    AtribuirIconesNotificacao(popup);
    if (preenchido(titulo)) {
        QLabel* t = texto(popup, titulo, retangulo(55, 16, 200, 40));
        QFont negrito = t->font();
        negrito.setBold(true);
        t->setFont(negrito);
        t->setObjectName("titulo");
    }
    if (preenchido(mensagem)) {
        QLabel* m = texto(popup, mensagem, retangulo(55, 36, 310, 63));
        m->setWordWrap(true);
        m->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m->setObjectName("mensagem");
    }
    if (preenchido(link)) {
        auto* l = new RotuloClicavel(QString::fromStdString(link), &popup);
        l->setTextFormat(Qt::PlainText);
        l->setGeometry(retangulo(55, 70, 310, 95));
        l->setStyleSheet(QStringLiteral("color: #0000ff;"));
        l->setCursor(Qt::PointingHandCursor);
        l->setObjectName("link");
        // The label is a child of the popup and dies with it, so capturing the popup by reference
        // holds as long as the label exists.
        l->aoClicar = [&popup] { popup.itemClicado(Notificacao::kItemLink); };
        popup.Tag = QString::fromStdString(destino);
    }
    auto* figura = new QLabel(&popup);
    figura->setGeometry(12, 20, 32, 32);
    figura->setPixmap(icone(popup.icones, iconeId).pixmap(32, 32));
    figura->setObjectName("figura");
    auto* fechar = new QToolButton(&popup);
    fechar->setGeometry(retangulo(310, 11, 326, 27));
    fechar->setIcon(icone(popup.icones, kIconeFechar));
    fechar->setAutoRaise(true);
    fechar->setObjectName("fechar");
    QObject::connect(fechar, &QToolButton::clicked, &popup,
                     [&popup] { popup.itemClicado(Notificacao::kItemFechar); });
    popup.setProperty("visual", 6);
    popup.setFixedSize(kLargura, kAltura);
}

void MostrarNotificacao(const std::string& titulo, const std::string& mensagem,
                        std::int16_t iconeId, const std::string& link, const std::string& destino) {
    frm_Deposito_Menu& deposito = DepositoMenu();
    int k = -1;
    // Searches from the top down, so k is the highest visible popup.
    for (int i = deposito.contar() - 1; i >= 0; --i) {
        if (deposito.PopupControl(i).estado() == Notificacao::kEstadoMostrada) {
            k = i;
            break;
        }
    }
    // A new one sits directly above the highest one shown, reusing a closed element there.
    int e = 0;
    // Example: with 3 popups where 0 and 1 are shown and 2 is closed, k is 1 and element 2 is
    // reused. If only 0 and 2 are shown, k is 2 and a fourth popup is loaded.
    if (k < 0) {
        deposito.descarregarAcima(0);
    } else {
        if (deposito.contar() - 1 < k + 1) deposito.carregar();
        e = k + 1;
    }

    Notificacao& popup = deposito.PopupControl(e);
    popup.removerItens();
    popup.animacao = 1;
    popup.tempoAnimacao = 256;
    popup.tempoExibicao = 0;
    popup.transparencia = 255;
    MontarNotificacao(popup, titulo, mensagem, iconeId, link, destino);

    if (e > 0) {
        const Notificacao& abaixo = deposito.PopupControl(e - 1);
        // Moves the popup up by exactly one height from the popup below, since both share the
        // fixed size.
        popup.move(abaixo.x(), abaixo.y() - abaixo.height());
    } else if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        // right() and bottom() are inclusive, hence the + 1. The first popup sits 8 pixels inside
        // the lower-right corner of the free screen area, and it is not moved when there is no
        // primary screen.
        popup.move(area.right() + 1 - kLargura - kMargemTela,
                   area.bottom() + 1 - kAltura - kMargemTela);
    }
    // Opacity starts at 0 before show so the popup does not flash opaque. It then animates to
    // transparencia / 255 (255 gives 1.0) over tempoAnimacao milliseconds, and the animation
    // deletes itself when done.
    popup.setWindowOpacity(0.0);
    popup.show();
    auto* entrada = new QPropertyAnimation(&popup, "windowOpacity", &popup);
    entrada->setDuration(popup.tempoAnimacao);
    entrada->setStartValue(0.0);
    entrada->setEndValue(popup.transparencia / 255.0);
    entrada->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace vekta
