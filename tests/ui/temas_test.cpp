// The theme rules: the default and the fallback by the style libraries present under Dlls/, the
// theme stored per employee in Tabela_Fun on a real database file, and the theme menu.
#include "ui/Temas.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "data/Camada_BaseDados.h"
#include "platform/ErroExecucao.h"
#include "platform/ServicosGravados.h"
#include "tests/support/BaseTeste.h"
#include "tests/ui/Bibliotecas.h"
#include "ui/EstiloBiblioteca.h"

namespace vekta {
namespace {

class Temas : public ::testing::Test {
  protected:
    void SetUp() override {
        teste::reiniciarEstadoTemas();
        // Each time resources are loaded, the name of the ini then in RecursosGlobais is appended,
        // so carregadas_ lists the sheets that were loaded, in order.
        AoCarregarRecursos() = [this] { carregadas_.push_back(RecursosGlobais().ini); };
        // Counts each time the bars ask their view to redraw.
        barras_.aoRecalcular = [this] { ++recalculos_; };
    }
    void TearDown() override {
        // The hook captures this fixture, so it is cleared before the fixture goes away; the
        // database is released before the theme state is reset.
        AoCarregarRecursos() = nullptr;
        LiberarBaseDados();
        teste::reiniciarEstadoTemas();
    }

    // A database whose employees 1 to 4 have these stored themes (nullopt: no value).
    void conectar(const std::map<int, std::optional<int>>& temas) {
        // The database gets the configuration table with one row, and a Tabela_Fun whose TemaVekta
        // column holds the stored theme.
        std::initializer_list<std::string> base = {
            teste::kCriarConfig, "INSERT INTO TABELA_CONFIG VALUES ('11.01.001', 1)",
            "CREATE TABLE Tabela_Fun (Codigo LONG, Nome TEXT(30), TemaVekta LONG)"};
        teste::criarBase((pasta_.caminho() / "vekta.mdb").string(), "quintavo", base);
        auto db = engine::DBEngine::instancia().OpenDatabase(
            (pasta_.caminho() / "vekta.mdb").string(), false, false, ";pwd=quintavo");
        for (const auto& [codigo, tema] : temas) {
            // A missing theme is written as NULL, not as 0, so reads see a row with no value.
            db->Execute("INSERT INTO Tabela_Fun VALUES (" + std::to_string(codigo) + ", 'F', " +
                        (tema ? std::to_string(*tema) : "NULL") + ")");
        }
        // The engine's own connection is closed before the data layer opens the same file.
        db->Close();
        std::string local = "vekta.mdb";
        BaseDados().BASE_Definir(local, ";pwd=quintavo", false, true, false, false, false, false);
    }

    bool existeTabelaFun() {
        // The query succeeds and returns a row only while Tabela_Fun exists.
        auto rs =
            BaseDados().CONSULTA_Carregar("SELECT COUNT(*) AS N FROM Tabela_Fun", false, true, 270);
        return rs && !rs->Eof();
    }

    // The folder starts with no style libraries; each test or case places the ones it needs.
    teste::PastaComBibliotecas pasta_{{}};
    // Messages go to servicos_ instead of a real box, so tests read the warnings from
    // servicos_.mensagens.
    ServicosGravados servicos_;
    ServicosInstalados instalados_{servicos_};
    BarrasComando barras_;
    std::vector<std::string> carregadas_;
    int recalculos_ = 0;
};

TEST_F(Temas, DefaultAndFallbackFollowTheLibrariesPresent) {
    // pedido is the theme asked for, tema the one in force afterwards, pintura the view's paint
    // code, carregadas the ini sheets loaded, and linhaImpar the odd-row colour.
    struct Caso {
        const char* nome;
        std::vector<std::string> bibliotecas;
        std::int32_t pedido;
        std::int32_t tema;
        std::int32_t pintura;
        std::vector<std::string> carregadas;
        Cor linhaImpar;
    };
    // Fallback trace: asking for 2891 (2007 silver) with only the 2013 and 2010 libraries yields
    // 2902, paint 1 and no sheet. It does not yield 2899 even though Office2013.dll is present.
    // Themes that need no library, including an id outside the catalogue, keep their id.
    const Caso casos[] = {
        {"padrão com a biblioteca de 2013",
         {"Office2013.dll"},
         0,
         2899,
         12,
         {"Office2013White.ini"},
         15658218},
        {"padrão sem bibliotecas", {}, 0, 2902, 1, {}, 16575196},
        {"2007 prata sem a biblioteca de 2007",
         {"Office2013.dll", "Office2010.dll"},
         2891,
         2902,
         1,
         {},
         16575196},
        {"2007 prata", {"Office2007.dll"}, 2891, 2891, 6, {"Office2007Silver.ini"}, 15658218},
        {"2007 aqua", {"Office2007.dll"}, 2893, 2893, 6, {"Office2007Aqua.ini"}, 15658218},
        {"2010 preto", {"Office2010.dll"}, 2897, 2897, 6, {"Office2010Black.ini"}, 15066597},
        {"2010 azul", {"Office2010.dll"}, 2895, 2895, 6, {"Office2010Blue.ini"}, 16575196},
        {"2003 sem biblioteca", {}, 2903, 2903, 2, {}, 16575196},
        {"2900", {}, 2900, 2900, 3, {}, 16575196},
        {"2901", {}, 2901, 2901, 0, {}, 16575196},
        {"fora do catálogo", {}, 4321, 4321, 2, {}, 16575196},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The libraries, load log and redraw count are reset so each case sees only its own
        // effects.
        pasta_.removerTodas();
        pasta_.colocar(c.bibliotecas);
        carregadas_.clear();
        recalculos_ = 0;
        // AplicarTema takes the theme by reference and rewrites it when it falls back.
        std::int32_t tema = c.pedido;
        AplicarTema(tema, barras_);
        EXPECT_EQ(tema, c.tema);
        EXPECT_EQ(barras_.temaVisual, c.pintura);
        EXPECT_EQ(carregadas_, c.carregadas);
        EXPECT_EQ(CorLinhaImpar(), c.linhaImpar);
        // Every call sets the tooltip width to 180, whatever the theme.
        EXPECT_EQ(barras_.dicas.larguraMaxima, 180);
        EXPECT_EQ(recalculos_, 1) << "the view is told to redraw";
        // A loaded sheet is expected to contain a selector for the paint code; for paint 12 that
        // is [pintura="12"].
        if (!c.carregadas.empty()) {
            const std::string codigo = "[pintura=\"" + std::to_string(c.pintura) + "\"]";
            EXPECT_NE(RecursosGlobais().folha.find(codigo), std::string::npos)
                << RecursosGlobais().folha;
        }
    }
}

// By default applying a theme leaves the font alone. With UsarFonteTema on and an empty name and
// size 0, Segoe UI at 8 is used and italic is switched off.
TEST_F(Temas, ThemeFontIsImposedOnlyWhenAskedFor) {
    std::int32_t tema = 0;
    AplicarTema(tema, barras_);
    EXPECT_EQ(barras_.fonte, "");

    UsarFonteTema() = true;
    FonteTema() = "";
    TamanhoFonteTema() = 0;
    barras_.italico = true;
    AplicarTema(tema, barras_);
    EXPECT_EQ(barras_.fonte, "Segoe UI");
    EXPECT_EQ(barras_.tamanhoFonte, 8);
    EXPECT_FALSE(barras_.italico);
}

// 2900, 2901 and 2894 have no name, and both 2902 and 2903 are named Azul 2003 with no library.
TEST_F(Temas, NamesLibrariesAndOddRowText) {
    const struct {
        std::int32_t tema;
        const char* nome;
        const char* arquivo;
    } casos[] = {
        {2890, "Azul 2007", "Office2007.dll"},
        {2896, "Prata 2010", "Office2010.dll"},
        {2899, "Branco 2013", "Office2013.dll"},
        {2900, "", ""},
        {2901, "", ""},
        {2902, "Azul 2003", ""},
        {2903, "Azul 2003", ""},
        {2894, "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tema);
        EXPECT_EQ(NomeTema(c.tema), c.nome);
        EXPECT_EQ(ArquivoTema(c.tema), c.arquivo);
    }
    const struct {
        Cor cor;
        const char* hex;
    } cores[] = {
        {0xEEECEA, "EAECEE"}, {16575196, "DCEAFC"}, {0xE5E5E5, "E5E5E5"}, {0x0A0B0C, "0CB0A0"}};
    for (const auto& c : cores) {
        SCOPED_TRACE(c.hex);
        CorLinhaImpar() = c.cor;
        EXPECT_EQ(CorLinhaImparHex(), c.hex);
    }
}

// 2903 is always offered first and needs no library. Office2013.dll adds 2899, and the 2007 and
// 2010 libraries together add eight more ids in a fixed order.
TEST_F(Temas, MenuOffersTheThemesWhoseLibrariesArePresent) {
    const struct {
        std::vector<std::string> bibliotecas;
        std::vector<std::int32_t> ids;
    } casos[] = {
        {{}, {2903}},
        {{"Office2013.dll"}, {2903, 2899}},
        {{"Office2007.dll", "Office2010.dll"}, {2903, 2897, 2896, 2895, 2892, 2891, 2890, 2893}},
        {teste::kTodasBibliotecas, {2903, 2899, 2897, 2896, 2895, 2892, 2891, 2890, 2893}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.ids.size());
        pasta_.removerTodas();
        pasta_.colocar(c.bibliotecas);
        // A fresh bar for each case, with one popup control (id 1) for MontarMenuTemas to fill.
        BarraComando barra;
        ControleBarra& popup = barra.adicionar(TipoControle::Popup, 1, "Temas");
        MontarMenuTemas(popup);
        std::vector<std::int32_t> ids;
        // Controls in the dropdown are numbered from 1 to contar(), inclusive.
        for (int i = 1; i <= popup.barraSuspensa().contar(); ++i) {
            const ControleBarra& item = popup.barraSuspensa().controle(i);
            EXPECT_EQ(item.tipo, TipoControle::Botao);
            EXPECT_EQ(item.legenda, NomeTema(item.id));
            ids.push_back(item.id);
        }
        EXPECT_EQ(ids, c.ids);
    }
}

TEST_F(Temas, StoredThemeRoundTripsThroughTabelaFun) {
    // Employee 1 has a row with no theme, 2 stores 2891, and -1, the master user, stores 2892.
    conectar({{1, std::nullopt}, {2, 2891}, {-1, 2892}});
    // The second argument decides what a missing value reads as: 0 when false, the default 2899
    // when true.
    EXPECT_EQ(LerTemaFuncionario("1", false), 0);
    EXPECT_EQ(LerTemaFuncionario("1", true), 2899) << "the default when asked for";
    EXPECT_EQ(LerTemaFuncionario("2", true), 2891);
    EXPECT_EQ(LerTemaFuncionario("-1", false), 2892) << "the master user";
    EXPECT_EQ(LerTemaFuncionario("99", false), 0) << "no row";
    // No employee 0 row exists, so with the default requested the result is 2899.
    EXPECT_EQ(LerTemaFuncionario("", true), 2899) << "an empty code reads employee 0";

    // Each write touches only its own row; employee 2 still reads 2891 afterwards.
    GravarTemaFuncionario(1, 2897);
    GravarTemaFuncionario(-1, 2890);
    EXPECT_EQ(LerTemaFuncionario("1", false), 2897);
    EXPECT_EQ(LerTemaFuncionario("2", false), 2891);
    EXPECT_EQ(LerTemaFuncionario("-1", false), 2890);
}

TEST_F(Temas, TheMasterUsersStoredThemeIsLoaded) {
    pasta_.colocar({"Office2007.dll"});
    conectar({{-1, 2892}});
    std::int32_t tema = 0;
    // Paint for 2892 comes from Office2007.dll, which is present, so the stored theme is used
    // without a warning.
    CarregarTemaFuncionario(-1, tema, barras_);
    EXPECT_EQ(tema, 2892);
    EXPECT_TRUE(servicos_.mensagens.empty());
}

TEST_F(Temas, ACodeThatIsNotAWholeNumberIsRefusedBeforeAnyQuery) {
    conectar({{1, 2890}});
    // Every entry is rejected: operators, a lone or doubled sign, a leading plus, a space,
    // decimals, an exponent, letters and a non-ASCII digit. The table still existing and employee
    // 1 still reading 2890 afterwards shows none of them reached the database.
    for (const char* codigo : {"1 OR 1=1", "0; DROP TABLE Tabela_Fun", "-1 OR 1=1", "-", "--1",
                               "- 1", "-+1", "1-", "+1", " 1", "1.0", "1e3", "abc", "１"}) {
        SCOPED_TRACE(codigo);
        try {
            LerTemaFuncionario(codigo, true);
            ADD_FAILURE() << "accepted";
        } catch (const ErroExecucao& e) {
            EXPECT_EQ(e.numero(), erro::kTiposIncompativeis);
        }
    }
    EXPECT_TRUE(existeTabelaFun());
    EXPECT_EQ(LerTemaFuncionario("1", false), 2890);
}

TEST_F(Temas, QueryFailuresReachTheCaller) {
    conectar({});
    // The table is dropped behind the data layer's back, so the theme query itself fails.
    BaseDados().BancoDados->Execute("DROP TABLE Tabela_Fun");
    EXPECT_THROW(LerTemaFuncionario("1", false), ErroExecucao);
    EXPECT_TRUE(servicos_.mensagens.empty()) << "the data layer is told the caller handles errors";
}

TEST_F(Temas, StoredThemeIsLoadedWithAWarningWhenItFallsBack) {
    struct Caso {
        const char* nome;
        std::vector<std::string> bibliotecas;
        std::int32_t funcionario;
        std::int32_t temaAtual;
        std::int32_t temaFinal;
        // Expected text of the single warning when not empty.
        std::string aviso;  // empty: no message
        // Whether the theme was applied, seen as exactly one redraw.
        bool aplicado;
    };
    const Caso casos[] = {
        {"vazio, padrão disponível", {"Office2013.dll"}, 1, 0, 2899, "", true},
        {"vazio, sem a biblioteca de 2013",
         {},
         1,
         0,
         2902,
         "Não foi possível carregar o tema PADRÃO [Branco 2013], não foi encontrado o aquivo "
         "Office2013.dll na pasta "
         "DLLs, foi carregado o tema [Azul 2003] que estava disponível.",
         true},
        {"sem linha",
         {},
         7,
         0,
         2902,
         "Não foi possível carregar o tema PADRÃO [Branco 2013], não foi encontrado o aquivo "
         "Office2013.dll na pasta "
         "DLLs, foi carregado o tema [Azul 2003] que estava disponível.",
         true},
        {"configurado sem a biblioteca",
         {"Office2013.dll"},
         2,
         0,
         2902,
         "Não foi possível carregar o tema CONFIGURADO [Prata 2007], não foi encontrado o aquivo "
         "Office2007.dll na "
         "pasta DLLs, foi carregado o tema [Azul 2003] que estava disponível.",
         true},
        {"configurado", {"Office2007.dll"}, 2, 0, 2891, "", true},
        {"igual ao atual", {}, 2, 2891, 2891, "", false},
        {"negativo", {}, 3, 2899, 2899, "", false},
    };
    // Employee 3 stores -5; employee 7 has no row.
    conectar({{1, std::nullopt}, {2, 2891}, {3, -5}});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        pasta_.removerTodas();
        pasta_.colocar(c.bibliotecas);
        servicos_.mensagens.clear();
        recalculos_ = 0;
        std::int32_t tema = c.temaAtual;
        // A theme equal to the current one, or a negative stored value, leaves the current theme
        // untouched and triggers no redraw. A fallback applies 2902 and warns once, with the
        // exclamation icon, an OK button and an empty caption, which becomes the application
        // title.
        CarregarTemaFuncionario(c.funcionario, tema, barras_);
        EXPECT_EQ(tema, c.temaFinal);
        EXPECT_EQ(recalculos_, c.aplicado ? 1 : 0);
        if (c.aviso.empty()) {
            EXPECT_TRUE(servicos_.mensagens.empty());
        } else {
            ASSERT_EQ(servicos_.mensagens.size(), 1u);
            EXPECT_EQ(servicos_.mensagens[0].texto, c.aviso);
            EXPECT_EQ(servicos_.mensagens[0].flags, caixa::kExclamacao | caixa::kOk);
            EXPECT_EQ(servicos_.mensagens[0].titulo, "");
        }
    }
}

TEST(EstiloBiblioteca, ADescriptionIsTheSheetUpToTheNextOne) {
    const std::string biblioteca =
        "/* header */\n/* [A.ini] */\nQPushButton { color: red; }\n/* [B.ini] */\r\nQLabel { }\r\n";
    EXPECT_EQ(DescricaoEstilo(biblioteca, "A.ini"), "QPushButton { color: red; }\n");
    EXPECT_EQ(DescricaoEstilo(biblioteca, "B.ini"), "QLabel { }\r\n");
    EXPECT_EQ(DescricaoEstilo(biblioteca, "C.ini"), "");
    EXPECT_EQ(DescricaoEstilo(biblioteca, "header"), "");
}

}  // namespace
}  // namespace vekta
