/*
 * Builds the export window in code, placing every control by twips converted to pixels at the
 * screen's DPI. Loading applies the theme and fills the controls from the shared settings, and
 * each combo box change writes straight into those settings. The export button gathers the
 * controls into choices and runs the export, with an adapter that moves the progress bar. Closing
 * saves the settings unless a run asked to end the program; in that case the run's exit code is
 * used instead.
 */
#include "app/Principal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>
#include <cstdio>
#include <limits>

#include "app/ExportarBalanca.h"
#include "app/Module.h"
#include "app/ParametrosConfigurados.h"
#include "employees/FuncionarioAtual.h"
#include "platform/ErroExecucao.h"
#include "platform/mod_Arquivos.h"
#include "ui/AplicarTemaFormulario.h"
#include "ui/FerramentasBarras.h"
#include "ui/RotuloClicavel.h"
#include "ui/Temas.h"
#include "ui/Twips.h"
#include "ui/VisaoBarrasComando.h"

namespace vekta {
namespace {

constexpr char kTituloPasta[] = "Selecione a pasta onde está instalado o programa da Filizola.";

QString qt(const std::string& s) { return QString::fromStdString(s); }

// The pictures are ours: two painted logos and the style's folder icon.
QPixmap logotipo(QSize tamanho, const QString& texto, QColor fundo, QColor tinta) {
    QPixmap figura(tamanho);
    figura.fill(Qt::transparent);
    QPainter pintor(&figura);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setBrush(fundo);
    pintor.setPen(Qt::NoPen);
    pintor.drawRoundedRect(figura.rect(), 3, 3);
    QFont fonte(QStringLiteral("Sans Serif"));
    fonte.setBold(true);
    // The largest type that fits the picture's height and width.
    for (int altura = std::max(8, tamanho.height() * 2 / 3); altura > 6; --altura) {
        fonte.setPixelSize(altura);
        // The 6 pixels leave a 3-pixel margin on each side. If no size down to 7 fits, the loop
        // ends at 7 and the text is drawn at that size anyway.
        if (QFontMetrics(fonte).horizontalAdvance(texto) <= tamanho.width() - 6) break;
    }
    pintor.setFont(fonte);
    pintor.setPen(tinta);
    pintor.drawText(figura.rect(), Qt::AlignCenter, texto);
    return figura;
}

// The export's progress on the window's bar; the bar repaints itself as it advances.
class ProgressoJanela final : public AcompanhamentoExportacao {
  public:
    // Holds references only: it is built on the stack in exportar and must not outlive the bar or
    // the window.
    ProgressoJanela(QProgressBar& barra, QWidget& janela) : barra_(barra), janela_(janela) {}
    bool exibeProgresso() const override { return true; }
    void mostrarProgresso() override {
        barra_.show();
        // This is repaint rather than update, because the run goes on inside the button's slot and
        // a paint left to the event loop could wait until the run ends.
        janela_.repaint();
    }
    void iniciarArquivo(const std::string&, long total) override {
        // QProgressBar counts in int, so a total above int's maximum is clamped to that maximum.
        barra_.setMaximum(static_cast<int>(std::min<long>(total, std::numeric_limits<int>::max())));
        barra_.setValue(0);
    }
    void avancar() override { barra_.setValue(barra_.value() + 1); }
    void ocultarProgresso() override { barra_.hide(); }

  private:
    QProgressBar& barra_;
    QWidget& janela_;
};

}  // namespace

// For example, major 2, minor 5, revision 7 gives "v2.05.007". The widths are minimums, so larger
// numbers only make the text longer.
std::string TextoVersao(const Versao& v) {
    char texto[48];
    std::snprintf(texto, sizeof texto, "v%d.%02d.%03d", v.maior, v.menor, v.revisao);
    return texto;
}

// The controls must exist before carregar fills them from the settings.
Principal::Principal(QWidget* pai) : QWidget(pai) {
    setObjectName(QStringLiteral("Principal"));
    criarControles();
    carregar();
}

Principal::~Principal() {
    // The shared pointer is cleared only while it still names this window's bars, so bars
    // registered later by someone else stay hooked.
    if (BarrasPrincipais() == &barrasComando_) BarrasPrincipais() = nullptr;
    // Members are destroyed before the QWidget base deletes its children, so without this the view
    // would outlive barrasComando_.
    delete CommandBars;  // it reads the model, which goes before the child widgets do
}

int Principal::px(double twips) const { return twipsParaPixels(twips, logicalDpiX()); }

void Principal::criarControles() {
    // A fixed single border without a maximise button, centred on the screen.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The size must be fixed before centring, because rect().center() below uses it.
    setFixedSize(px(6225), px(3780));
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        move(tela->availableGeometry().center() - rect().center());
    }
    QFont fonteJanela(QStringLiteral("MS Sans Serif"));
    fonteJanela.setStyleHint(QFont::SansSerif);
    fonteJanela.setPointSizeF(8.25);
    // The copy is taken before the bold is set: the window's font is bold, but colocar and rotulo
    // give every control this regular copy.
    QFont fonteControles = fonteJanela;
    fonteJanela.setBold(true);
    setFont(fonteJanela);
    setWindowIcon(
        QIcon(logotipo(QSize(32, 32), QStringLiteral("V"), QColor(0x1e, 0x5a, 0xa8), Qt::white)));

    const auto colocar = [this, &fonteControles](QWidget* w, const char* nome, double x, double y,
                                                 double largura, double altura) {
        w->setObjectName(QLatin1String(nome));
        w->setFont(fonteControles);
        w->setGeometry(px(x), px(y), px(largura), px(altura));
    };
    // Each of the indices 0 to 4 is used once. adjustSize sizes the label to its text, so only its
    // position is given in twips.
    const auto rotulo = [this, &fonteControles](int indice, const char* texto, double x, double y) {
        auto* r = new QLabel(QString::fromUtf8(texto), this);
        r->setObjectName(QStringLiteral("Label1_%1").arg(indice));
        r->setFont(fonteControles);
        r->move(px(x), px(y));
        r->adjustSize();
        Label1[indice] = r;
    };

    Image2 = new QLabel(this);
    colocar(Image2, "Image2", 195, 240, 1050, 210);
    Image2->setPixmap(
        logotipo(Image2->size(), QStringLiteral("FILIZOLA"), QColor(0xc8, 0x10, 0x2e), Qt::white));
    Image1 = new QLabel(this);
    colocar(Image1, "Image1", 4995, 150, 1050, 450);
    Image1->setPixmap(
        logotipo(Image1->size(), QStringLiteral("VEKTA"), QColor(0x1e, 0x5a, 0xa8), Qt::white));

    rotulo(0, "Diretório de destino Produtos", 180, 585);
    TxPro = new QLineEdit(this);
    colocar(TxPro, "TxPro", 180, 810, 5415, 315);
    imgAbrir = new RotuloClicavel(this);
    colocar(imgAbrir, "imgAbrir", 5715, 810, 300, 300);
    imgAbrir->setPixmap(style()->standardIcon(QStyle::SP_DirOpenIcon).pixmap(imgAbrir->size()));
    imgAbrir->setCursor(Qt::PointingHandCursor);
    imgAbrir->aoClicar = [this] { escolherPasta(); };
    // Reachable from the keyboard and named for screen readers, like any button.
    imgAbrir->setFocusPolicy(Qt::StrongFocus);
    imgAbrir->setToolTip(QStringLiteral("Escolher a pasta do programa da Filizola"));
    imgAbrir->setAccessibleName(QStringLiteral("Escolher pasta"));

    rotulo(1, "Diretório de destino Setores", 180, 1215);
    TxSetor = new QLineEdit(this);
    colocar(TxSetor, "TxSetor", 180, 1440, 5415, 315);
    rotulo(3, "Setor", 180, 1845);
    TxLegendaSetor = new QLineEdit(this);
    colocar(TxLegendaSetor, "TxLegendaSetor", 180, 2070, 2040, 315);
    // Matches the legend field's width in the line; carregar may raise this limit for a longer
    // stored legend.
    TxLegendaSetor->setMaxLength(static_cast<int>(kLarguraLegenda));

    Progress = new QProgressBar(this);
    colocar(Progress, "Progress", 180, 2610, 5865, 330);
    Progress->setTextVisible(false);

    rotulo(2, "Tipo do programa", 180, 3060);
    CBTipo = new QComboBox(this);
    colocar(CBTipo, "CBTipo", 180, 3285, 2220, 315);
    CBTipo->addItems({QStringLiteral("Programa DOS"), QStringLiteral("Programa WINDOWS")});
    // Starting at -1 makes carregar's selection a real change, so currentIndexChanged fires and
    // rewrites the setting in stored form. It also makes the Descricao default passed to
    // LerConfiguracao -1.
    CBTipo->setCurrentIndex(-1);
    rotulo(4, "Descrição", 2655, 3060);
    cboDescricao = new QComboBox(this);
    colocar(cboDescricao, "cboDescricao", 2655, 3285, 1230, 315);
    cboDescricao->addItems({QStringLiteral("Completa"), QStringLiteral("Reduzida")});
    cboDescricao->setCurrentIndex(-1);

    Botao_Exportar = new QPushButton(QStringLiteral("&Exportar"), this);
    colocar(Botao_Exportar, "Botao_Exportar", 4365, 3240, 1680, 375);

    CommandBars = new VisaoBarrasComando(barrasComando_, this);
    CommandBars->setObjectName(QStringLiteral("CommandBars"));
    CommandBars->move(0, 0);
    // The destructor clears this pointer again.
    BarrasPrincipais() = &barrasComando_;

    // A selection, the operator's or the load's, rewrites its setting at once.
    connect(CBTipo, &QComboBox::currentIndexChanged, this,
            [](int indice) { Configuracao().Programa = indice == 1 ? "WINDOWS" : "DOS"; });
    connect(cboDescricao, &QComboBox::currentIndexChanged, this,
            [](int indice) { Configuracao().Descricao = std::to_string(indice); });
    connect(Botao_Exportar, &QPushButton::clicked, this, [this] { exportar(); });

    // The keyboard goes through the window in reading order, and each label names its field.
    Label1[0]->setBuddy(TxPro);
    Label1[1]->setBuddy(TxSetor);
    Label1[3]->setBuddy(TxLegendaSetor);
    Label1[2]->setBuddy(CBTipo);
    Label1[4]->setBuddy(cboDescricao);
    QWidget* ordem[] = {TxPro,  imgAbrir,     TxSetor,       TxLegendaSetor,
                        CBTipo, cboDescricao, Botao_Exportar};
    // Seven widgets make six pairs, each fixing which widget follows the one before it.
    for (std::size_t i = 1; i < std::size(ordem); ++i) setTabOrder(ordem[i - 1], ordem[i]);
}

// Enter runs the export from wherever the focus is (the fields pass it on), Escape closes the
// window, as in a dialog.
void Principal::keyPressEvent(QKeyEvent* evento) {
    switch (evento->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (Botao_Exportar->isEnabled()) Botao_Exportar->click();
            return;
        case Qt::Key_Escape:
            close();
            return;
        default:
            // Any other key goes to the base class, which passes it on to the parent.
            QWidget::keyPressEvent(evento);
    }
}

void Principal::carregar() {
    std::int32_t& tema = FuncionarioAtual().Tema;
    AplicarTema(tema, barrasComando_);
    AplicarTemaFormulario(*this, tema, false, false, false, false);
    // The menu bar is hidden before recalcular, so adjustSize sizes the view to the bars without
    // it.
    barrasComando_.barraMenu().visivel = false;
    barrasComando_.recalcular();
    CommandBars->adjustSize();

    // The combo box is still at -1 here, so a missing Descricao key takes "-1", which
    // DescricaoConfigurada reads as the complete description.
    LerConfiguracao(cboDescricao->currentIndex());
    const ConfiguracaoBalanca& cfg = Configuracao();
    TxPro->setText(qt(cfg.Caminho));
    TxSetor->setText(qt(cfg.Setor));
    // The operator types at most 12 characters, but a longer stored legend is shown whole: cut
    // here, it would be exported cut without a word, where the run refuses it.
    const QString legenda = qt(cfg.LegendaSetor);
    TxLegendaSetor->setMaxLength(
        std::max(static_cast<int>(kLarguraLegenda), static_cast<int>(legenda.size())));
    TxLegendaSetor->setText(legenda);
    // The cast depends on Dos = 0 and Windows = 1 matching the list order "Programa DOS",
    // "Programa WINDOWS". The change signal then stores "DOS" or "WINDOWS".
    CBTipo->setCurrentIndex(static_cast<int>(ProgramaConfigurado(cfg.Programa)));
    // Selecting raises the click handler: the setting takes its stored form at once.
    cboDescricao->setCurrentIndex(static_cast<int>(DescricaoConfigurada(cfg.Descricao)));
    // The bar stays hidden until a run's mostrarProgresso shows it.
    Progress->hide();

    QPalette paleta = palette();
    paleta.setColor(QPalette::Window, Qt::white);
    setPalette(paleta);
    setAutoFillBackground(true);
    setWindowTitle(qt(kLegendaJanela + TextoVersao(servicos().versao())));
}

void Principal::resizeEvent(QResizeEvent* evento) {
    QWidget::resizeEvent(evento);
    disporMargemDireita();
}

void Principal::disporMargemDireita() {
    // Does nothing while the controls do not exist yet.
    if (TxPro == nullptr) return;
    const int margem = TxPro->x();
    const int largura = width();
    for (QWidget* w : {static_cast<QWidget*>(Image1), static_cast<QWidget*>(imgAbrir),
                       static_cast<QWidget*>(Botao_Exportar)}) {
        // TxPro's left margin is mirrored on the right. With a window 415 wide and a margin of 12,
        // a 112-wide button goes to x = 291.
        w->move(largura - w->width() - margem, w->y());
    }
    // A minimised window has next to no width: the bar shrinks to nothing, never below.
    Progress->resize(std::max(0, largura - 2 * margem), Progress->height());
}

void Principal::closeEvent(QCloseEvent* evento) {
    // A program ended by a run leaves the settings file as it was.
    if (!encerrado_) GravarConfiguracao();
    evento->accept();
    QCoreApplication::exit(encerrado_ ? codigoSaida_ : 0);
}

void Principal::escolherPasta() {
    // The browser opens where the product file goes now, when that folder exists.
    std::string inicial;
    if (const auto atual = TxPro->text().toStdString(); !atual.empty()) {
        const auto p = atual.find_last_of("/\\");
        // "/dados/CADTXT.TXT" gives "/dados" and "/CADTXT.TXT" gives "/". A bare "CADTXT.TXT" has
        // no separator, so inicial stays empty.
        if (p != std::string::npos && PastaExiste(p == 0 ? "/" : atual.substr(0, p))) {
            inicial = p == 0 ? "/" : atual.substr(0, p);
        }
    }
    std::string pasta =
        SelecionarPasta(static_cast<std::uintptr_t>(winId()), kTituloPasta, inicial);
    // Only a cancelled browser gives nothing: the root "/" is a folder like any other here.
    if (pasta.empty()) return;
    // "/" already ends in a separator, so the root gives "/CADTXT.TXT" and not "//CADTXT.TXT".
    if (pasta.back() != '/' && pasta.back() != '\\') pasta += '/';
    ConfiguracaoBalanca& cfg = Configuracao();
    TxPro->setText(qt(pasta + "CADTXT.TXT"));
    // The setting is read back from the field, so the setting and the field hold the same text
    // after the QString round trip.
    cfg.Caminho = TxPro->text().toStdString();
    TxSetor->setText(qt(pasta + "SETORTXT.TXT"));
    cfg.Setor = TxSetor->text().toStdString();
}

void Principal::exportar() {
    EscolhasExportacao escolhas;
    escolhas.caminhoProdutos = TxPro->text().toStdString();
    escolhas.caminhoSetores = TxSetor->text().toStdString();
    escolhas.legendaSetor = TxLegendaSetor->text().toStdString();
    // An index of -1 counts as DOS here.
    escolhas.programa =
        CBTipo->currentIndex() == 1 ? ProgramaBalanca::Windows : ProgramaBalanca::Dos;
    escolhas.descricao =
        cboDescricao->currentIndex() == 0 ? TipoDescricao::Completa : TipoDescricao::Reduzida;
    const ParametrosExportacao parametros = ParametrosConfigurados(Configuracao(), escolhas);
    // A blank legend, replaced by "GERAL", is shown in the field so it matches what ran.
    if (parametros.legendaSetor != *escolhas.legendaSetor)
        TxLegendaSetor->setText(qt(parametros.legendaSetor));

    ProgressoJanela progresso(*Progress, *this);
    try {
        const DesfechoExportacao fim = ExportarBalanca(parametros, progresso);
        servicos().mostrarMensagem(fim.mensagem, fim.icone);
        // The message is shown before the program ends, so the operator sees why.
        if (fim.resultado == ResultadoExportacao::VersaoDiferente) servicos().encerrarPrograma();
    } catch (const ProgramaEncerrado& fim) {
        Progress->hide();
        // The run's exit code goes to encerrarPrograma, which closes without saving.
        encerrarPrograma(fim.codigo);
        return;
    } catch (const std::exception& falha) {
        // Nothing may leave a Qt slot by an exception; the run reports its own failures, so this
        // is only what the core did not foresee.
        servicos().mostrarMensagem(falha.what(), caixa::kCritico);
    }
    // Reached after a finished run and after an unforeseen failure alike.
    Progress->hide();
}

void Principal::encerrarPrograma(int codigo) {
    // encerrado_ is set before close because closeEvent reads it to skip the save and to choose
    // the exit code.
    encerrado_ = true;
    codigoSaida_ = codigo;
    close();
}

}  // namespace vekta
