#include "ui/AplicarTemaFormulario.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTreeView>
#include <QWidget>

#include "ui/AparenciaQt.h"
#include "ui/Temas.h"
#include "ui/Twips.h"

namespace vekta {
namespace {

constexpr Cor kCorBarraProgresso = 13603685;
constexpr double kAlturaLinhaGrade = 269.8583;  // twips
constexpr double kRecuoArvore = 56.69292;       // twips
constexpr double kFolgaCaixaMarcacao = 450;     // twips beside a check box's caption

void pintarFundo(QWidget& w, Cor cor) {
    QPalette paleta = w.palette();
    paleta.setColor(QPalette::Window, CorQt(cor));
    w.setPalette(paleta);
    w.setAutoFillBackground(true);
}

void aplicarFonte(QWidget& w, bool semTamanho) {
    QFont fonte = w.font();
    fonte.setFamily(QString::fromStdString(FonteTema()));
    if (!semTamanho) fonte.setPointSize(TamanhoFonteTema());
    w.setFont(fonte);
}

int pixels(const QWidget& w, double twips) { return twipsParaPixels(twips, w.logicalDpiX()); }

void estilizarGrade(QTableView& grade) {
    QPalette paleta = grade.palette();
    paleta.setColor(QPalette::AlternateBase, CorQt(CorLinhaImpar()));
    grade.setPalette(paleta);
    grade.setAlternatingRowColors(true);
    QPalette cabecalho = grade.horizontalHeader()->palette();
    cabecalho.setColor(QPalette::Button, CorQt(kCorFaceBotao));
    cabecalho.setColor(QPalette::Dark, CorQt(kCorSombraBotao));
    cabecalho.setColor(QPalette::Light, CorQt(kCorBranca));
    grade.horizontalHeader()->setPalette(cabecalho);
    grade.setShowGrid(true);
    grade.setGridStyle(Qt::SolidLine);
    grade.verticalHeader()->setDefaultSectionSize(pixels(grade, kAlturaLinhaGrade));
    grade.setDragEnabled(false);
    grade.setDragDropMode(QAbstractItemView::NoDragDrop);
    GarantirFontePadrao();
    if (UsarFonteTema()) {
        QFont fonte = grade.horizontalHeader()->font();
        fonte.setFamily(QString::fromStdString(FonteTema()));
        fonte.setPointSize(TamanhoFonteTema());
        grade.horizontalHeader()->setFont(fonte);
    }
}

void estilizarBarraProgresso(QProgressBar& barra, const CodigosTema& codigos) {
    const QColor cor = CorQt(kCorBarraProgresso);
    QPalette paleta = barra.palette();
    paleta.setColor(QPalette::Highlight, cor);
    barra.setPalette(paleta);
    // Under a style sheet the bar's colour comes from its chunk rule, not from the palette.
    barra.setStyleSheet(
        QStringLiteral("QProgressBar::chunk { background-color: %1; }").arg(cor.name()));
    barra.setProperty("rolagem", 1);  // smooth, not in blocks
    DefinirPropriedadeAparencia(barra, "aparencia", codigos.aparencia);
}

void estilizarControle(QWidget& w, const CodigosTema& codigos, Cor fundo, bool semGrade,
                       bool semTamanhoFonte) {
    GarantirFontePadrao();
    if (UsarFonteTema()) aplicarFonte(w, semTamanhoFonte);

    if (qobject_cast<QCheckBox*>(&w) || qobject_cast<QRadioButton*>(&w) ||
        qobject_cast<QGroupBox*>(&w)) {
        pintarFundo(w, fundo);
    }
    if (qobject_cast<QPushButton*>(&w))
        DefinirPropriedadeAparencia(w, "aparencia", codigos.aparencia);
    if (auto* rotulo = qobject_cast<QLabel*>(&w)) rotulo->setAutoFillBackground(false);
    if (auto* barra = qobject_cast<QProgressBar*>(&w)) estilizarBarraProgresso(*barra, codigos);
    if (auto* grade = qobject_cast<QTableView*>(&w); grade && !semGrade) estilizarGrade(*grade);
    if (auto* caixa = qobject_cast<QCheckBox*>(&w);
        caixa && UsarFonteTema() && caixa->parentWidget()) {
        const int largura = caixa->parentWidget()->fontMetrics().horizontalAdvance(caixa->text());
        caixa->resize(largura + pixels(*caixa, kFolgaCaixaMarcacao), caixa->height());
    }
    if (auto* arvore = qobject_cast<QTreeView*>(&w)) {
        arvore->setFrameShadow(QFrame::Plain);
        arvore->setIndentation(pixels(*arvore, kRecuoArvore));
        arvore->setRootIsDecorated(true);
    }
}

}  // namespace

void AplicarTemaFormulario(QWidget& alvo, std::int32_t tema, bool SemFundoJanela, bool SemGrade,
                           bool /*SemMoldura*/, bool SemTamanhoFonte) {
    const Cor fundo = CorFundoTema(tema);
    const bool janela = alvo.isWindow();
    if (janela && alvo.objectName() != QLatin1String("frm_Favoritos") && !SemFundoJanela) {
        GarantirFontePadrao();
        pintarFundo(alvo, fundo);
        if (UsarFonteTema()) aplicarFonte(alvo, SemTamanhoFonte);
    }
    const CodigosTema codigos = CodigosDoTema(tema);
    for (QWidget* controle : alvo.findChildren<QWidget*>()) {
        estilizarControle(*controle, codigos, fundo, SemGrade, SemTamanhoFonte);
    }
    // Windows of the family's plug-ins restyle what they draw themselves.
    if (janela && alvo.objectName().left(8).toUpper() == QLatin1String("FRM_DLL_") &&
        alvo.metaObject()->indexOfMethod("TrocarTema()") >= 0) {
        QMetaObject::invokeMethod(&alvo, "TrocarTema");
    }
}

void CorrigirFonteSansSerif(QWidget& controle) {
    if (controle.font().family() == QLatin1String("MS Sans Serif")) {
        QFont fonte = controle.font();
        fonte.setFamily(QStringLiteral("Microsoft Sans Serif"));
        controle.setFont(fonte);
    }
}

}  // namespace vekta
