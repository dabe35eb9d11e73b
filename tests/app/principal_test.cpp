// The export window, offscreen: start-up with and without settings and style libraries, the
// combo box rules, the folder pick through the platform seam, the caption, the right-margin
// layout, an export run from the button on the demo database, and the close.
#include "app/Principal.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "app/Module.h"
#include "data/Camada_BaseDados.h"
#include "employees/FuncionarioAtual.h"
#include "platform/ServicosGravados.h"
#include "tests/e2e/Processo.h"
#include "tests/support/BaseTeste.h"
#include "tests/support/PastaTemporaria.h"
#include "tests/ui/Bibliotecas.h"
#include "ui/FerramentasBarras.h"
#include "ui/Twips.h"

namespace vekta {
namespace {

namespace fs = std::filesystem;

// Caption the folder dialog must be requested with; the folder-pick test compares the recorded
// request against it.
constexpr char kTituloPasta[] = "Selecione a pasta onde está instalado o programa da Filizola.";

// Each test builds a Principal on demand through abrir(). The fixture holds a temporary folder
// with every style library, an ini/ folder for the settings file and a balanca/ folder for the
// exported files.
class JanelaPrincipal : public ::testing::Test {
  protected:
    void SetUp() override {
        // Theme state and the current employee are global, so they are reset before and after each
        // test.
        teste::reiniciarEstadoTemas();
        FuncionarioAtual() = {};
        fs::create_directories(pasta_.caminho() / "ini");
        fs::create_directories(pasta_.caminho() / "balanca");
    }
    void TearDown() override {
        // The window is destroyed first, then the data layer is released, so the next test finds
        // neither left over.
        janela_.reset();
        LiberarBaseDados();
        teste::reiniciarEstadoTemas();
        FuncionarioAtual() = {};
    }

    Principal& abrir() {
        // Assigning janela_ destroys the previous window, so a loop can call abrir() once per
        // case.
        janela_ = std::make_unique<Principal>();
        return *janela_;
    }
    template <typename T>
    T& controle(const char* nome) {
        // Looks controls up by object name; a missing one throws, so the test fails naming the
        // control instead of dereferencing null.
        T* c = janela_->findChild<T*>(nome);
        if (c == nullptr) throw std::runtime_error(std::string("no control ") + nome);
        return *c;
    }
    QLineEdit& TxPro() { return controle<QLineEdit>("TxPro"); }
    QLineEdit& TxSetor() { return controle<QLineEdit>("TxSetor"); }
    QLineEdit& TxLegendaSetor() { return controle<QLineEdit>("TxLegendaSetor"); }
    QComboBox& CBTipo() { return controle<QComboBox>("CBTipo"); }
    QComboBox& cboDescricao() { return controle<QComboBox>("cboDescricao"); }
    QProgressBar& Progress() { return controle<QProgressBar>("Progress"); }

    // The window reads and writes its settings here, because iniDir_ points VEKTA_INI_DIR at the
    // ini folder.
    std::string ini() const { return (pasta_.caminho() / "ini/vekta.ini").string(); }
    void gravarIni(const std::string& linhas) {
        // Prepends the section header with CRLF; callers end their key lines with CRLF as well.
        teste::gravarBytes(ini(), "[Balanca]\r\n" + linhas);
    }
    std::string balanca(const char* nome) const {
        return (pasta_.caminho() / "balanca" / nome).string();
    }
    // Converts twips to pixels at the window's horizontal logical DPI, so the layout checks hold
    // on any screen.
    int px(double twips) const { return twipsParaPixels(twips, janela_->logicalDpiX()); }

    // Builds the demo database in the temporary folder by running a separate process; a non-zero
    // status stops the test with that process's error output.
    void criarBaseDemo() {
        const auto r =
            teste::rodar({CRIAR_BASE, (pasta_.caminho() / "vekta.mdb").string(), SCRIPT_DEMO}, {});
        ASSERT_EQ(r.status, 0) << r.erros;
    }
    // The paths are only typed into the boxes before the export button is clicked.
    void exportar(const std::string& produtos, const std::string& setores) {
        TxPro().setText(QString::fromStdString(produtos));
        TxSetor().setText(QString::fromStdString(setores));
        QTest::mouseClick(&controle<QPushButton>("Botao_Exportar"), Qt::LeftButton);
    }

    teste::PastaComBibliotecas pasta_{teste::kTodasBibliotecas};
    // Declared after pasta_, whose path it reads.
    teste::VariavelAmbiente iniDir_{"VEKTA_INI_DIR", (pasta_.caminho() / "ini").string()};
    // VEKTA_SENHA_BASE is unset for each test.
    teste::VariavelAmbiente senha_{"VEKTA_SENHA_BASE", std::nullopt};
    ServicosGravados servicos_;
    ServicosInstalados instalados_{servicos_};
    std::unique_ptr<Principal> janela_;
};

// At start the boxes show the default settings, the combo boxes show WINDOWS and Completa, and the
// progress bar is hidden. The window has a fixed size of 6225 by 3780 twips. With every style
// library present, the expected theme values reach the employee, the toolbars, the export button
// and the progress bar. The menu bar is hidden and the background is white.
TEST_F(JanelaPrincipal, StartsWithTheDefaultsAndTheDefaultLook) {
    Principal& janela = abrir();
    EXPECT_EQ(TxPro().text(), "/opt/vekta/CADTXT.TXT");
    EXPECT_EQ(TxSetor().text(), "/opt/vekta/SETORTXT.TXT");
    EXPECT_EQ(TxLegendaSetor().text(), "GERAL");
    EXPECT_EQ(TxLegendaSetor().maxLength(), 12);
    EXPECT_EQ(CBTipo().currentText(), "Programa WINDOWS");
    EXPECT_EQ(cboDescricao().currentText(), "Completa");
    EXPECT_EQ(Configuracao().Programa, "WINDOWS");
    EXPECT_EQ(Configuracao().Descricao, "0");
    EXPECT_TRUE(Progress().isHidden());
    EXPECT_EQ(janela.windowTitle(), "Exportar produtos para balança Filizola - v" VERSAO_TEXTO);
    EXPECT_EQ(janela.size(), QSize(px(6225), px(3780)));
    EXPECT_EQ(janela.minimumSize(), janela.maximumSize()) << "not resizable by the operator";

    EXPECT_EQ(FuncionarioAtual().Tema, 2899);
    EXPECT_EQ(janela.barras().temaVisual, 12);
    EXPECT_FALSE(janela.barras().barraMenu().visivel);
    EXPECT_EQ(BarrasPrincipais(), &janela.barras());
    EXPECT_EQ(controle<QPushButton>("Botao_Exportar").property("aparencia").toInt(), 12);
    EXPECT_EQ(controle<QPushButton>("Botao_Exportar").text(), "&Exportar");
    EXPECT_EQ(Progress().property("aparencia").toInt(), 12);
    EXPECT_EQ(janela.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(controle<QLabel>("Label1_4").text(), "Descrição");
    EXPECT_FALSE(controle<QLabel>("Label1_0").autoFillBackground());
}

// With the libraries removed, the window uses the fallback theme values and still paints itself
// white.
TEST_F(JanelaPrincipal, WithoutTheStyleLibrariesTheFallbackLookIsUsed) {
    pasta_.removerTodas();
    Principal& janela = abrir();
    EXPECT_EQ(FuncionarioAtual().Tema, 2902);
    EXPECT_EQ(janela.barras().temaVisual, 1);
    EXPECT_EQ(controle<QPushButton>("Botao_Exportar").property("aparencia").toInt(), 4);
    EXPECT_EQ(janela.palette().color(QPalette::Window), QColor(Qt::white))
        << "the window sets its own white";
}

// Each stored Programa and Descricao selects a combo item, and closing writes the selected item's
// stored form back. "windows" and an empty program become DOS. "-1", "", "abc" and "7" become "0",
// while "1abc", "0.6", "01" and "1.0" become "1".
TEST_F(JanelaPrincipal, StoredChoicesSelectTheirItemsAndAreSavedAsSelected) {
    const struct {
        const char* programa;
        const char* descricao;
        const char* tipoMostrado;
        const char* descricaoMostrada;
        const char* programaGravado;
        const char* descricaoGravada;
    } casos[] = {
        {"WINDOWS", "1", "Programa WINDOWS", "Reduzida", "WINDOWS", "1"},
        {"windows", "0", "Programa DOS", "Completa", "DOS", "0"},
        {"DOS", "-1", "Programa DOS", "Completa", "DOS", "0"},
        {"WINDOWS", "", "Programa WINDOWS", "Completa", "WINDOWS", "0"},
        {"WINDOWS", "abc", "Programa WINDOWS", "Completa", "WINDOWS", "0"},
        {"WINDOWS", "1abc", "Programa WINDOWS", "Reduzida", "WINDOWS", "1"},
        {"WINDOWS", "0.6", "Programa WINDOWS", "Reduzida", "WINDOWS", "1"},
        {"WINDOWS", "01", "Programa WINDOWS", "Reduzida", "WINDOWS", "1"},
        {"WINDOWS", "1.0", "Programa WINDOWS", "Reduzida", "WINDOWS", "1"},
        {"WINDOWS", "7", "Programa WINDOWS", "Completa", "WINDOWS", "0"},
        {"", "1", "Programa DOS", "Reduzida", "DOS", "1"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.programa) + " / " + c.descricao);
        gravarIni(std::string("Programa=") + c.programa + "\r\nDescricao=" + c.descricao + "\r\n");
        // The file is written before abrir(), since the window reads the settings when it is
        // built.
        abrir();
        EXPECT_EQ(CBTipo().currentText(), c.tipoMostrado);
        EXPECT_EQ(cboDescricao().currentText(), c.descricaoMostrada);
        // Closing writes the settings, and LerConfiguracao then reads back what reached the file.
        janela_->close();
        LerConfiguracao();
        EXPECT_EQ(Configuracao().Programa, c.programaGravado);
        EXPECT_EQ(Configuracao().Descricao, c.descricaoGravada);
    }
}

// Text typed into the path and legend boxes is not saved when the window closes. A combo selection
// updates Configuracao() at once and is written on close. Index 0 of CBTipo is the DOS item, and
// index 1 of cboDescricao is Reduzida.
TEST_F(JanelaPrincipal, ClosingWritesTheSettingsButNotWhatWasOnlyTyped) {
    gravarIni("Caminho=/srv/CADTXT.TXT\r\nSetor=/srv/SETORTXT.TXT\r\nLegendaSetor=FRIOS\r\n");
    abrir();
    EXPECT_EQ(TxLegendaSetor().text(), "FRIOS");
    TxPro().setText("/outro/CADTXT.TXT");
    TxLegendaSetor().setText("PADARIA");
    CBTipo().setCurrentIndex(0);
    cboDescricao().setCurrentIndex(1);
    EXPECT_EQ(Configuracao().Programa, "DOS") << "a selection rewrites its setting at once";
    EXPECT_EQ(Configuracao().Descricao, "1");
    janela_->close();

    LerConfiguracao();
    EXPECT_EQ(Configuracao().Caminho, "/srv/CADTXT.TXT");
    EXPECT_EQ(Configuracao().Setor, "/srv/SETORTXT.TXT");
    EXPECT_EQ(Configuracao().LegendaSetor, "FRIOS");
    EXPECT_EQ(Configuracao().Programa, "DOS");
    EXPECT_EQ(Configuracao().Descricao, "1");
}

// The major number is written as is, the minor with at least two digits and the build with at
// least three; longer numbers keep all their digits.
TEST_F(JanelaPrincipal, CaptionCarriesTheVersion) {
    EXPECT_EQ(TextoVersao({7, 1, 1}), "v7.01.001");
    EXPECT_EQ(TextoVersao({11, 12, 345}), "v11.12.345");
    EXPECT_EQ(TextoVersao({9, 123, 4567}), "v9.123.4567");
}

// Clicking imgAbrir asks the platform for a folder, passing the window's id and the caption. The
// chosen folder fills both boxes and both stored paths at once, and a trailing slash is not
// doubled. An empty answer leaves the default paths in place.
TEST_F(JanelaPrincipal, FolderPickFillsBothPaths) {
    const struct {
        const char* escolhida;
        const char* produtos;
        const char* setores;
    } casos[] = {
        {"/mnt/balanca", "/mnt/balanca/CADTXT.TXT", "/mnt/balanca/SETORTXT.TXT"},
        {"/mnt/balanca/", "/mnt/balanca/CADTXT.TXT", "/mnt/balanca/SETORTXT.TXT"},
        {"/", "/CADTXT.TXT", "/SETORTXT.TXT"},
        {"", "/opt/vekta/CADTXT.TXT", "/opt/vekta/SETORTXT.TXT"},  // cancelled: nothing changes
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escolhida);
        Principal& janela = abrir();
        // Cleared for each case, so every click is checked for exactly one request.
        servicos_.pedidosPasta.clear();
        servicos_.pastasEscolhidas = {c.escolhida};
        QTest::mouseClick(&controle<QLabel>("imgAbrir"), Qt::LeftButton);
        ASSERT_EQ(servicos_.pedidosPasta.size(), 1u);
        EXPECT_EQ(servicos_.pedidosPasta[0].first, static_cast<std::uintptr_t>(janela.winId()));
        EXPECT_EQ(servicos_.pedidosPasta[0].second, kTituloPasta);
        EXPECT_EQ(TxPro().text(), c.produtos);
        EXPECT_EQ(TxSetor().text(), c.setores);
        EXPECT_EQ(Configuracao().Caminho, c.produtos);
        EXPECT_EQ(Configuracao().Setor, c.setores);
    }
}

// The window from the keyboard alone: Tab reaches the folder picture, which opens on the
// current destination's folder; Enter exports from a field; Escape closes (and saves).
TEST_F(JanelaPrincipal, UsableFromTheKeyboard) {
    criarBaseDemo();
    Principal& janela = abrir();
    janela.show();
    QApplication::setActiveWindow(&janela);
    auto& imagem = controle<QLabel>("imgAbrir");
    EXPECT_FALSE(imagem.toolTip().isEmpty());
    EXPECT_EQ(imagem.accessibleName(), "Escolher pasta");
    EXPECT_EQ(controle<QLabel>("Label1_0").buddy(), &TxPro());
    EXPECT_EQ(controle<QLabel>("Label1_1").buddy(), &TxSetor());
    EXPECT_EQ(controle<QLabel>("Label1_3").buddy(), &TxLegendaSetor());

    // A destination inside balanca/ makes that the folder the picker must open on.
    TxPro().setText(QString::fromStdString(balanca("CADTXT.TXT")));
    TxPro().setFocus();
    QTest::keyClick(&TxPro(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), &imagem);
    servicos_.pastasEscolhidas = {(pasta_.caminho() / "balanca").string()};
    // Space activates the focused picture like a click, and the recorded initial folder is the
    // folder of the current product path.
    QTest::keyClick(&imagem, Qt::Key_Space);
    ASSERT_EQ(servicos_.pastasIniciais.size(), 1u);
    EXPECT_EQ(servicos_.pastasIniciais[0], (pasta_.caminho() / "balanca").string());
    QTest::keyClick(&imagem, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &TxSetor());

    // Enter in a line edit runs the export, and the demo database gives 20 sector lines.
    QTest::keyClick(&TxSetor(), Qt::Key_Return);
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    EXPECT_EQ(servicos_.mensagens[0].texto, "A operação foi encerrada com sucesso!");
    EXPECT_EQ(teste::contarOcorrencias(teste::lerBytes(balanca("SETORTXT.TXT")), "\r\n"), 20u);

    TxLegendaSetor().setText("FRIOS");
    // Typed text alone is not saved on close, so the stored legend is set too, to check that
    // closing by Escape writes it.
    Configuracao().LegendaSetor = "FRIOS";
    QTest::keyClick(&TxLegendaSetor(), Qt::Key_Escape);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_NE(teste::lerBytes(ini()).find("LegendaSetor=FRIOS"), std::string::npos)
        << "closing saves as always";
}

// Image1, imgAbrir and the export button keep their right edges 180 twips from the window's right
// side at any width. The progress bar spans the width less both margins and stops at zero width at
// 10 pixels. The path box stays at the left margin.
TEST_F(JanelaPrincipal, RightMarginLayoutFollowsTheWidth) {
    Principal& janela = abrir();
    janela.show();
    const int margem = px(180);
    EXPECT_EQ(controle<QLabel>("Image1").x(), px(4995));
    EXPECT_EQ(controle<QPushButton>("Botao_Exportar").x(), px(4365));
    EXPECT_EQ(Progress().width(), px(5865));
    for (const int largura : {px(9000), px(6225), 10}) {
        SCOPED_TRACE(largura);
        janela.setFixedSize(largura, janela.height());
        for (const char* nome : {"Image1", "imgAbrir", "Botao_Exportar"}) {
            const QWidget& w = controle<QWidget>(nome);
            EXPECT_EQ(w.x() + w.width(), largura - margem) << nome;
        }
        EXPECT_EQ(Progress().width(), std::max(0, largura - 2 * margem));
        EXPECT_EQ(TxPro().x(), margem) << "the left side stays";
    }
}

// A successful run shows one informational message with an empty caption and turns the busy
// pointer on and then off. It steps the progress bar once per line up to 20, hides it again, and
// stores the typed paths. The first product and sector lines match the worked examples of the line
// tests, each ended by CRLF.
TEST_F(JanelaPrincipal, ExportRunsFromTheButtonOnTheDemoDatabase) {
    criarBaseDemo();
    abrir();
    exportar(balanca("CADTXT.TXT"), balanca("SETORTXT.TXT"));
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    EXPECT_EQ(servicos_.mensagens[0].texto, "A operação foi encerrada com sucesso!");
    EXPECT_EQ(servicos_.mensagens[0].flags, caixa::kInformacao);
    EXPECT_EQ(servicos_.mensagens[0].titulo, "") << "the platform puts the application's title";
    // Busy pointer on for the run, off after it.
    EXPECT_EQ(servicos_.ponteiros, (std::vector<bool>{true, false}));
    EXPECT_TRUE(Progress().isHidden());
    EXPECT_EQ(Progress().maximum(), 20);
    EXPECT_EQ(Progress().value(), 20) << "one step per line";

    const std::string produtos = teste::lerBytes(balanca("CADTXT.TXT"));
    EXPECT_EQ(teste::contarOcorrencias(produtos, "\r\n"), 20u);
    EXPECT_EQ(produtos.substr(0, 41), "000123PQUEIJO PRATO FATIADO E0003990005\r\n");
    EXPECT_EQ(teste::lerBytes(balanca("SETORTXT.TXT")).substr(0, 27),
              "GERAL       0001230001000\r\n");
    EXPECT_EQ(Configuracao().Caminho, balanca("CADTXT.TXT"));
    EXPECT_EQ(Configuracao().Setor, balanca("SETORTXT.TXT"));
    EXPECT_FALSE(janela_->encerrado());

    // The window's choices go into the run: DOS lines, and a blank legend becomes GERAL.
    CBTipo().setCurrentIndex(0);
    // A legend of spaces is replaced by GERAL in the box, in the stored settings and in the
    // written sector file.
    TxLegendaSetor().setText("   ");
    exportar(balanca("CADTXT.TXT"), balanca("SETORTXT.TXT"));
    EXPECT_EQ(teste::lerBytes(balanca("CADTXT.TXT")).substr(0, 44),
              "000123PQUEIJO PRATO FATIADO E0003990005000\r\n");
    EXPECT_EQ(TxLegendaSetor().text(), "GERAL");
    EXPECT_EQ(Configuracao().LegendaSetor, "GERAL");
}

// The box takes 12 typed characters, but a longer stored legend is neither cut at load nor
// exported cut: the run refuses it as it does on the command line.
TEST_F(JanelaPrincipal, AStoredLegendLongerThanTwelveIsRefusedNotCut) {
    criarBaseDemo();
    gravarIni("LegendaSetor=LATIC\xCDNIOS 123\r\n");  // 14 characters, Windows-1252 on disk
    abrir();
    EXPECT_EQ(TxLegendaSetor().text(), "LATICÍNIOS 123");
    teste::gravarBytes(balanca("SETORTXT.TXT"), "antigo\r\n");
    exportar(balanca("CADTXT.TXT"), balanca("SETORTXT.TXT"));
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    EXPECT_EQ(servicos_.mensagens[0].texto,
              "A legenda do setor tem mais de 12 caracteres e a operação não será efetuada.");
    EXPECT_EQ(servicos_.mensagens[0].flags, caixa::kCritico);
    // The refusal comes before anything is written: no product file is created and the old sector
    // file is left as it was.
    EXPECT_FALSE(fs::exists(balanca("CADTXT.TXT")));
    EXPECT_EQ(teste::lerBytes(balanca("SETORTXT.TXT")), "antigo\r\n");
    EXPECT_EQ(TxLegendaSetor().text(), "LATICÍNIOS 123") << "the box still shows what was refused";

    // Shortened by the operator, it runs.
    TxLegendaSetor().setText("FRIOS");
    // Once shortened in the box, the same run goes through, since the run uses the legend in the
    // box.
    exportar(balanca("CADTXT.TXT"), balanca("SETORTXT.TXT"));
    ASSERT_EQ(servicos_.mensagens.size(), 2u);
    EXPECT_EQ(servicos_.mensagens[1].texto, "A operação foi encerrada com sucesso!");
    EXPECT_EQ(teste::lerBytes(balanca("SETORTXT.TXT")).substr(0, 12), "FRIOS       ");
}

// Without a database, the critical message appears and the busy pointer is never turned on. With a
// database but a product path in a folder that does not exist, the run shows "Caminho inválido" as
// information, hides the progress bar and leaves the window open.
TEST_F(JanelaPrincipal, FailedRunsShowTheirMessage) {
    abrir();
    exportar(balanca("CADTXT.TXT"), balanca("SETORTXT.TXT"));
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    EXPECT_EQ(servicos_.mensagens[0].texto,
              "A base de dados do VEKTA não se encontra no diretório de trabalho.");
    EXPECT_EQ(servicos_.mensagens[0].flags, caixa::kCritico);
    EXPECT_TRUE(servicos_.ponteiros.empty()) << "the message comes before the busy pointer";

    criarBaseDemo();
    exportar(balanca("nada/CADTXT.TXT"), balanca("SETORTXT.TXT"));
    ASSERT_EQ(servicos_.mensagens.size(), 2u);
    EXPECT_EQ(servicos_.mensagens[1].texto, "Caminho inválido");
    EXPECT_EQ(servicos_.mensagens[1].flags, caixa::kInformacao);
    EXPECT_TRUE(Progress().isHidden());
    EXPECT_FALSE(janela_->encerrado());
}

// A database whose config table holds another version gives a critical message and ends the
// program once, with the window hidden. The settings file is never written, even though a combo
// selection changed the settings in memory.
TEST_F(JanelaPrincipal, ADatabaseOfAnotherVersionEndsTheProgramWithoutSaving) {
    teste::criarBase((pasta_.caminho() / "vekta.mdb").string(), "quintavo",
                     {teste::kCriarConfig, "INSERT INTO TABELA_CONFIG VALUES ('10.05.000', 1)"});
    abrir();
    // This selection changes Configuracao() at once, so only the absent file shows that closing
    // did not save.
    cboDescricao().setCurrentIndex(1);
    exportar(balanca("CADTXT.TXT"), balanca("SETORTXT.TXT"));
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    EXPECT_EQ(servicos_.mensagens[0].texto, "O banco de dados do VEKTA não está na versão 11!");
    EXPECT_EQ(servicos_.mensagens[0].flags, caixa::kCritico);
    EXPECT_EQ(servicos_.encerramentos, 1);
    EXPECT_TRUE(janela_->encerrado());
    EXPECT_FALSE(janela_->isVisible());
    EXPECT_FALSE(fs::exists(ini())) << "the settings are not written";
    EXPECT_FALSE(BaseDadosCriada()) << "the data layer object is released";
}

}  // namespace
}  // namespace vekta
