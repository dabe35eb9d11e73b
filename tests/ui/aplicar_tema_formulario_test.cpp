// Styling a window for the current theme: which widgets each rule reaches, with the flags, and
// the window-level rules (background, frm_Favoritos, windows of plug-ins, plain containers).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

#include "platform/ServicosGravados.h"
#include "tests/ui/Bibliotecas.h"
#include "ui/AparenciaQt.h"
#include "ui/AplicarTemaFormulario.h"
#include "ui/EstiloBiblioteca.h"
#include "ui/FerramentasBarras.h"
#include "ui/Temas.h"

namespace vekta {
namespace {

// A window of a plug-in, which restyles what it draws itself.
class JanelaExtensao : public QWidget {
    Q_OBJECT
  public:
    // Counts the calls of the TrocarTema slot. The slot is declared under public slots in a
    // Q_OBJECT class, so it can be reached by name through the meta-object; the plug-in test reads
    // this count to see whether the styling called it.
    int trocas = 0;
  public slots:
    // Each call adds one, so a count of 1 means the window was restyled exactly once after its
    // controls, and 0 means the call was never made.
    void TrocarTema() { ++trocas; }
};

// Gathers one widget of each kind a styling rule is checked on. Every child has a Qt parent, so
// the window deletes them with itself and the raw pointers need no cleanup.
class Janela : public QWidget {
  public:
    Janela() {
        rotulo = new QLabel("Setor", this);
        // Turned on here so that the test can tell the styling turned it off, since labels must
        // end up transparent.
        rotulo->setAutoFillBackground(true);
        botao = new QPushButton("&Exportar", this);
        barra = new QProgressBar(this);
        caixa = new QCheckBox("Ativo", this);
        grupo = new QGroupBox("Grupo", this);
        // The table sits inside the group box, not directly under the window, so the grid
        // assertions also prove that styling reaches nested children.
        grade = new QTableWidget(3, 2, grupo);  // controls inside containers are styled too
        arvore = new QTreeWidget(this);
        edicao = new QLineEdit(this);
        // Turned on so that the test can confirm it stays on: no rule touches text boxes.
        edicao->setAutoFillBackground(true);
    }
    QLabel* rotulo;
    QPushButton* botao;
    QProgressBar* barra;
    QCheckBox* caixa;
    QGroupBox* grupo;
    QTableWidget* grade;
    QTreeWidget* arvore;
    QLineEdit* edicao;
};

// Reads the Window role of the palette, which is the colour a widget's filled background uses.
QColor fundoDe(const QWidget& w) { return w.palette().color(QPalette::Window); }

class Estilo : public ::testing::Test {
  protected:
    // The theme font, its size and the odd-row colour are process-wide, so they are reset before
    // and after each test; otherwise one test's font or colour would reach the next.
    void SetUp() override { teste::reiniciarEstadoTemas(); }
    void TearDown() override { teste::reiniciarEstadoTemas(); }

    // Keeps the code where the tests pass it to AplicarTemaFormulario and gives the odd-row colour
    // a nonzero value, as a chosen theme does. GridsAndTrees overrides that colour afterwards to
    // check it exactly.
    void comTema(std::int32_t tema) {
        tema_ = tema;
        CorLinhaImpar() = 15658218;
    }

    std::int32_t tema_ = 0;  // the current employee's, as the window's caller keeps it
};

// Code 2899 gives a white background and appearance code 12. The other four codes give the system
// button face, with codes 4, 5, 6 and 1, which the styling stores in the aparencia property of
// buttons and progress bars.
TEST_F(Estilo, EachThemeGivesItsBackgroundAndAppearanceCodes) {
    const struct {
        std::int32_t tema;
        QColor fundo;
        int aparencia;
    } casos[] = {
        {2899, Qt::white, 12},           {2902, CorQt(kCorFaceBotao), 4},
        {2903, CorQt(kCorFaceBotao), 5}, {2891, CorQt(kCorFaceBotao), 6},
        {2900, CorQt(kCorFaceBotao), 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tema);
        comTema(c.tema);
        Janela janela;
        // All four flags are false, which is the plain case: the window's background, its grids
        // and its font size are all handled by the styling.
        AplicarTemaFormulario(janela, tema_, false, false, false, false);
        EXPECT_TRUE(janela.autoFillBackground());
        EXPECT_EQ(fundoDe(janela), c.fundo);
        EXPECT_FALSE(janela.rotulo->autoFillBackground()) << "labels are transparent";
        EXPECT_EQ(janela.botao->property("aparencia").toInt(), c.aparencia);
        EXPECT_EQ(janela.barra->property("aparencia").toInt(), c.aparencia);
        EXPECT_EQ(janela.barra->property("rolagem").toInt(), 1);
        // 0x6593CF is what CorQt gives for the value 0xCF9365, as CoresQt checks. The same colour
        // must appear both in the palette and, as #6593cf, in the bar's own style sheet.
        EXPECT_EQ(janela.barra->palette().color(QPalette::Highlight), QColor(0x65, 0x93, 0xCF));
        EXPECT_NE(janela.barra->styleSheet().indexOf("#6593cf"), -1);
        EXPECT_EQ(fundoDe(*janela.caixa), c.fundo);
        EXPECT_EQ(fundoDe(*janela.grupo), c.fundo);
        EXPECT_TRUE(janela.edicao->autoFillBackground()) << "text boxes have no rule";
        EXPECT_FALSE(janela.edicao->property("aparencia").isValid());
    }
}

// The odd-row colour 16575196 is 0xFCEADC. Its low byte is red in the order CorQt reads, so the
// expected AlternateBase colour is (0xDC, 0xEA, 0xFC).
TEST_F(Estilo, GridsAndTrees) {
    comTema(2899);
    CorLinhaImpar() = 16575196;
    Janela janela;
    // Drag and drop is switched on first, so that the NoDragDrop check below proves the styling
    // turned it off.
    janela.grade->setDragDropMode(QAbstractItemView::DragDrop);
    AplicarTemaFormulario(janela, tema_, false, false, false, false);
    EXPECT_TRUE(janela.grade->alternatingRowColors());
    EXPECT_EQ(janela.grade->palette().color(QPalette::AlternateBase), QColor(0xDC, 0xEA, 0xFC));
    // Row height is 18 pixels scaled by the DPI: 18 at 96 dpi and 36 at 192 dpi. The integer
    // division truncates, so at 120 dpi it is 18 * 120 / 96 = 22.
    EXPECT_EQ(janela.grade->verticalHeader()->defaultSectionSize(), 18 * janela.logicalDpiX() / 96);
    EXPECT_EQ(janela.grade->dragDropMode(), QAbstractItemView::NoDragDrop);
    EXPECT_EQ(janela.arvore->indentation(), 4 * janela.logicalDpiX() / 96);
    EXPECT_TRUE(janela.arvore->rootIsDecorated());

    Janela semGrade;
    // The second flag is the SemGrade case: grids keep their own look, while every other control
    // is still styled.
    AplicarTemaFormulario(semGrade, tema_, false, true, false, false);
    EXPECT_FALSE(semGrade.grade->alternatingRowColors()) << "SemGrade leaves grids as they are";
    EXPECT_EQ(semGrade.botao->property("aparencia").toInt(), 12) << "but styles the rest";
}

// The last flag of AplicarTemaFormulario decides whether the theme's point size is applied along
// with its family.
TEST_F(Estilo, ThemeFontWithAndWithoutItsSize) {
    comTema(2899);
    UsarFonteTema() = true;
    FonteTema() = "DejaVu Serif";
    TamanhoFonteTema() = 14;
    for (const bool semTamanho : {false, true}) {
        SCOPED_TRACE(semTamanho);
        Janela janela;
        QFont original = janela.font();
        // Point size 7 differs from the theme's 14. A button that still shows 7 afterwards
        // therefore proves the size was left alone.
        original.setPointSize(7);
        janela.setFont(original);
        janela.botao->setFont(original);
        AplicarTemaFormulario(janela, tema_, false, false, false, semTamanho);
        EXPECT_EQ(janela.font().family(), "DejaVu Serif");
        EXPECT_EQ(janela.botao->font().family(), "DejaVu Serif");
        EXPECT_EQ(janela.botao->font().pointSize(), semTamanho ? 7 : 14);
        const int textoCaixa = janela.fontMetrics().horizontalAdvance(janela.caixa->text());
        // The check box is widened to its text plus 30 pixels at 96 dpi; at 120 dpi the margin
        // becomes 30 * 120 / 96 = 37 after truncation.
        EXPECT_EQ(janela.caixa->width(), textoCaixa + 30 * janela.logicalDpiX() / 96);
    }
}

// Each case starts from a red background, so a red result means the window's own background was
// kept.
TEST_F(Estilo, WindowLevelRules) {
    comTema(2902);
    const QColor vermelho(Qt::red);
    const auto pintada = [&vermelho](QWidget& w) {
        QPalette p = w.palette();
        p.setColor(QPalette::Window, vermelho);
        w.setPalette(p);
    };

    Janela favoritos;
    favoritos.setObjectName("frm_Favoritos");
    pintada(favoritos);
    AplicarTemaFormulario(favoritos, tema_, false, false, false, false);
    EXPECT_EQ(fundoDe(favoritos), vermelho) << "frm_Favoritos keeps its background";
    EXPECT_EQ(favoritos.botao->property("aparencia").toInt(), 4) << "its controls are styled";

    Janela semFundo;
    pintada(semFundo);
    // With the first flag set, the window keeps its own background, the same way frm_Favoritos
    // does.
    AplicarTemaFormulario(semFundo, tema_, true, false, false, false);
    EXPECT_EQ(fundoDe(semFundo), vermelho);

    // A container that is not a window: only its own controls.
    Janela janela;
    pintada(janela);
    // Moving the button into the group makes it one of the container's controls, so the
    // container-only call below has to reach it.
    janela.botao->setParent(janela.grupo);
    // Styles only the group box. The window itself, and the label that is its direct child, are
    // outside the call.
    AplicarTemaFormulario(*janela.grupo, tema_, false, false, false, false);
    EXPECT_EQ(fundoDe(janela), vermelho);
    EXPECT_EQ(janela.botao->property("aparencia").toInt(), 4);
    EXPECT_TRUE(janela.rotulo->autoFillBackground()) << "outside the container";
    // The table was created inside the group box, so it is among the container's controls and gets
    // alternating rows.
    EXPECT_TRUE(janela.grade->alternatingRowColors());
}

// Names that start with frm_DLL_ in any letter case get exactly one TrocarTema call. A shorter
// frm_DL_ prefix, or an unrelated name, gets none.
TEST_F(Estilo, PlugInWindowsRestyleThemselvesAfterTheirControls) {
    comTema(2899);
    const struct {
        const char* nome;
        int trocas;
    } casos[] = {{"frm_DLL_Estoque", 1}, {"FRM_dll_x", 1}, {"frm_DL_Estoque", 0}, {"Principal", 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        JanelaExtensao janela;
        janela.setObjectName(c.nome);
        AplicarTemaFormulario(janela, tema_, false, false, false, false);
        EXPECT_EQ(janela.trocas, c.trocas);
    }
    // A plain QWidget has a plug-in name but no TrocarTema slot. The call must still return
    // without error.
    QWidget semMetodo;
    semMetodo.setObjectName("frm_DLL_Sem");
    AplicarTemaFormulario(semMetodo, tema_, false, false, false,
                          false);  // nothing to call, nothing happens
}

// Only the exact family name "MS Sans Serif" is replaced. Any other family, including the same
// words in lower case, is kept.
TEST_F(Estilo, SansSerifFontIsReplaced) {
    const struct {
        const char* antes;
        const char* depois;
    } casos[] = {{"MS Sans Serif", "Microsoft Sans Serif"},
                 {"Tahoma", "Tahoma"},
                 {"ms sans serif", "ms sans serif"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.antes);
        QLabel rotulo;
        rotulo.setFont(QFont(c.antes));
        CorrigirFonteSansSerif(rotulo);
        EXPECT_EQ(rotulo.font().family(), c.depois);
    }
}

// Qt ignores a whole sheet it cannot parse, with a warning only: every style description we ship
// must parse, and loading one must reach the application.
TEST(AparenciaQt, EveryStyleDescriptionReachesTheApplicationAndParses) {
    // Static because a Qt message handler is a plain function pointer, and a lambda with captures
    // cannot convert to one. Clearing it first discards anything from an earlier run of this test.
    static QStringList avisos;
    avisos.clear();
    // The previous handler is kept so that it can be put back at the end; otherwise later tests
    // would lose their Qt messages.
    const auto anterior =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            if (m.contains("parse", Qt::CaseInsensitive)) avisos << m;
        });
    // Copies all three style libraries into Dlls/ under a fresh working directory, so that
    // CaminhoBiblioteca finds them by relative path.
    teste::PastaComBibliotecas pasta(teste::kTodasBibliotecas);
    InstalarAparenciaQt();
    // Installing the Qt appearance must also set the screen-font source; the later cleanup resets
    // it to nullptr.
    ASSERT_TRUE(FontesDaTela());
    const struct {
        const char* biblioteca;
        const char* ini;
        int codigo;
    } casos[] = {
        {"Office2007.dll", "Office2007Blue.ini", 6},  {"Office2007.dll", "Office2007Silver.ini", 6},
        {"Office2007.dll", "Office2007Black.ini", 6}, {"Office2007.dll", "Office2007Aqua.ini", 6},
        {"Office2010.dll", "Office2010Blue.ini", 6},  {"Office2010.dll", "Office2010Silver.ini", 6},
        {"Office2010.dll", "Office2010Black.ini", 6}, {"Office2013.dll", "Office2013White.ini", 12},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ini);
        avisos.clear();
        // Each library is paired with one of its ini names. The resulting application sheet must
        // start with the embedded base sheet and hold the button rule for that ini's appearance
        // code.
        CarregarRecursosEstilo(CaminhoBiblioteca(c.biblioteca), c.ini);
        const QString folha = qApp->styleSheet();
        EXPECT_TRUE(folha.startsWith(FolhaEstiloEmbutida()));
        EXPECT_TRUE(folha.contains(QStringLiteral("QPushButton[aparencia=\"%1\"]").arg(c.codigo)));
        QPushButton botao("x");
        botao.setProperty("aparencia", c.codigo);
        // Polishing applies the sheet right away, so any parse warning is collected before the
        // empty-list check.
        botao.ensurePolished();
        EXPECT_TRUE(avisos.isEmpty()) << avisos.join("\n").toStdString();
    }
    // Puts back the message handler, clears both hooks that the installation set, and empties the
    // application sheet, so that later tests start with Qt's default look.
    qInstallMessageHandler(anterior);
    AoCarregarRecursos() = nullptr;
    FontesDaTela() = nullptr;
    qApp->setStyleSheet(QString());
}

// CaminhoBiblioteca looks in the working directory's Dlls first, then in share/vekta/Dlls beside
// the recorded bin folder. When a library is in neither place, it falls back to the relative Dlls
// path.
TEST(BibliotecasInstaladas, WorkingDirectoryFirstThenTheProgramsDataFolder) {
    namespace fs = std::filesystem;
    // Created with no libraries: Dlls/ exists but is empty, and the working directory has moved
    // into the fresh folder.
    teste::PastaComBibliotecas aqui({});
    teste::PastaTemporaria instalacao;
    fs::create_directories(instalacao.caminho() / "bin");
    fs::create_directories(instalacao.caminho() / "share/vekta/Dlls");
    fs::copy_file(fs::path(PASTA_DLLS) / "Office2010.dll",
                  instalacao.caminho() / "share/vekta/Dlls/Office2010.dll");
    ServicosGravados servicos;
    // The recorded program folder is bin, and the data folder is looked up relative to it.
    servicos.pasta = (instalacao.caminho() / "bin").string();
    ServicosInstalados instalados(servicos);

    EXPECT_EQ(CaminhoBiblioteca("Office2010.dll"),
              (instalacao.caminho() / "share/vekta/Dlls/Office2010.dll").string());
    EXPECT_EQ(CaminhoBiblioteca("Office2013.dll"), "Dlls/Office2013.dll");  // in neither: as before
    // Once a copy exists in the working directory, that copy is preferred over the installed one.
    aqui.colocar({"Office2010.dll"});
    EXPECT_EQ(CaminhoBiblioteca("Office2010.dll"), "Dlls/Office2010.dll");
}

// CorQt reads the value with its low byte as red, so 0x0000FF becomes pure red and 0xCF9365
// becomes (0x65, 0x93, 0xCF). The two system constants map to the Button and Dark roles of the
// application palette.
TEST(CoresQt, BgrAndSystemColours) {
    EXPECT_EQ(CorQt(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(CorQt(0xCF9365), QColor(0x65, 0x93, 0xCF));
    EXPECT_EQ(CorQt(kCorFaceBotao), QApplication::palette().color(QPalette::Button));
    EXPECT_EQ(CorQt(kCorSombraBotao), QApplication::palette().color(QPalette::Dark));
}

}  // namespace
}  // namespace vekta

#include "aplicar_tema_formulario_test.moc"
