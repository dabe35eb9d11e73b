// The real executable on values at the edges of the fixed-layout fields: control characters
// and bytes that are not UTF-8 in the database and on the command line, stored settings that
// must mean what they mean in the window, legends the sector field cannot hold, shelf-lives
// with a fraction and a price beyond the currency range.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "engine/DBEngine.h"
#include "tests/e2e/BaseExportacao.h"
#include "tests/e2e/Processo.h"
#include "tests/support/BaseTeste.h"
#include "tests/support/PastaTemporaria.h"

namespace vekta {
namespace {

namespace fs = std::filesystem;
using teste::crlf;
using teste::lerBytes;

// Codigo is text here, so that a code can hold any character.
// A product row with the given code, description expression (SQL), reduced description
// expression and shelf-life expression.
std::string produto(const std::string& codigo, const std::string& descricao,
                    const std::string& reduzida = "NULL", const std::string& validade = "5") {
    // The code, description, reduced description and shelf-life go in as SQL expressions, so a
    // test can build text with char() or CAST of raw bytes; unit, price and the two flags are
    // fixed.
    return "INSERT INTO TABELA_PRO VALUES (" + codigo + ", " + descricao + ", " + reduzida +
           ", 'KG', 1.5, NULL, NULL, NULL, NULL, " + validade + ", 1, 1)";
}

class Valores : public ::testing::Test {
  public:
    // HOME is pointed inside the folder too, so a run finds no settings of the user running the
    // tests.
    void SetUp() override {
        fs::create_directories(pasta_ / "ini");
        fs::create_directories(pasta_ / "home");
        fs::create_directories(pasta_ / "balanca");
    }

    void criarBase(std::initializer_list<std::string> produtos,
                   const std::string& tabela = teste::kCriarProdutosCodigoTexto) {
        teste::criarBaseExportacao(pasta_ / "vekta.mdb", produtos, {.tabela = tabela});
    }

    teste::Resultado exportar(std::vector<std::string> opcoes = {}) {
        std::vector<std::string> argumentos = {EXPORTA_BALANCA, "exportar",
                                               "--produtos",    pasta_ / "balanca/CADTXT.TXT",
                                               "--setores",     pasta_ / "balanca/SETORTXT.TXT"};
        argumentos.insert(argumentos.end(), opcoes.begin(), opcoes.end());
        teste::OpcoesProcesso processo;
        processo.pasta = pasta_.caminho().string();
        processo.ambiente.emplace("VEKTA_INI_DIR", pasta_ / "ini");
        processo.ambiente.emplace("HOME", pasta_ / "home");
        processo.ambiente.emplace("VEKTA_SENHA_BASE", std::nullopt);
        return teste::rodar(argumentos, processo);
    }

    std::string produtos() const { return lerBytes(pasta_ / "balanca/CADTXT.TXT"); }
    std::string setores() const { return lerBytes(pasta_ / "balanca/SETORTXT.TXT"); }
    std::string ini() const { return pasta_ / "ini/vekta.ini"; }
    void gravarIni(const std::string& linhas) const {
        // Stored settings always go under a [Balanca] section with CRLF line ends, like a file
        // saved on Windows.
        teste::gravarBytes(ini(), "[Balanca]\r\n" + linhas);
    }

    teste::PastaTemporaria pasta_;
};

TEST_F(Valores, ControlCharactersInDescriptionsBecomeSpaces) {
    // The first description holds CR LF and then text shaped like a record; it becomes spaces and
    // is cut to 22 characters, "QUEIJO" plus two spaces plus 14 more; in the second, tab, NUL and
    // DEL each become one space.
    criarBase({produto("'1'", "'Queijo' || char(13, 10) || '000999PPLANTADO'"),
               produto("'2'", "'X'", "'P' || char(9) || 'o' || char(0) || 'x' || char(127)")});
    const auto r = exportar({"--descricao", "reduzida"});
    ASSERT_EQ(r.status, 0) << r.erros;
    // One line per product: the line break no longer splits the first record.
    EXPECT_EQ(produtos(), crlf({"000001PQUEIJO  000999PPLANTAD0000150005",
                                "000002PP O X                 0000150005"}));
}

TEST_F(Valores, ACodeWithAControlCharacterIsRefused) {
    // One bad code stops the whole run, though product 4 is fine: the old products file keeps its
    // bytes and no sectors file is made.
    criarBase({produto("'12' || char(9) || '3'", "'A'"), produto("'4'", "'B'")});
    teste::gravarBytes(pasta_ / "balanca/CADTXT.TXT", "antigo\r\n");
    const auto r = exportar();
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.erros,
              "Os produtos abaixo têm valores que não cabem nos arquivos da balança e a operação "
              // the listing shows the tab as a space: a control character cannot break its lines
              "não será efetuada:\nCódigo 12 3: código com caractere inválido\n");
    EXPECT_EQ(produtos(), "antigo\r\n");
    EXPECT_FALSE(fs::exists(pasta_ / "balanca/SETORTXT.TXT"));
}

TEST_F(Valores, InvalidBytesCountOneCharacterEachAndAreWrittenAsQuestionMarks) {
    // 60 hex digits are 30 bytes that are not UTF-8; each counts as one character and is written
    // as '?', so the description is cut to 22 question marks.
    criarBase({produto("'1'", "CAST(X'" + std::string(60, '8') + "' AS TEXT)"),
               produto("'2'", "CAST(X'50C36FFF41' AS TEXT)")});
    auto r = exportar({"--legenda", "AB\xFF"});
    ASSERT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(produtos(), crlf({"000001P" + std::string(22, '?') + "0000150005",
                                "000002PP?O?A                 0000150005"}));
    // The legend's stray byte becomes one '?', and the legend is padded to 12 on each product's
    // sector line.
    EXPECT_EQ(setores(), crlf({"AB?         0000010001000", "AB?         0000020002000"}));

    // Twenty stray bytes are twenty characters, not none: too long for the sector field.
    r = exportar({"--legenda", std::string(20, '\x80')});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.erros,
              "A legenda do setor tem mais de 12 caracteres e a operação não será efetuada.\n");
}

// Each case stores Programa and Descricao by hand and checks the output and what --gravar writes
// back: "01", "1.0" and " 1" all choose the reduced description, "1.5" the full one, and lowercase
// "windows" gives the 42-character line, three more than the 39 of WINDOWS.
TEST_F(Valores, StoredChoicesMeanWhatTheyMeanInTheWindow) {
    criarBase({produto("'1'", "'Completa'", "'Reduzida'")});
    struct Caso {
        const char* programa;
        const char* descricao;
        std::string linha;
    };
    const Caso casos[] = {
        {"WINDOWS", "01", "000001PREDUZIDA              0000150005"},
        {"WINDOWS", "1.0", "000001PREDUZIDA              0000150005"},
        {"WINDOWS", " 1", "000001PREDUZIDA              0000150005"},
        {"WINDOWS", "1.5", "000001PCOMPLETA              0000150005"},
        {"windows", "0", "000001PCOMPLETA              0000150005000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.programa) + " / " + c.descricao);
        gravarIni(std::string("Programa=") + c.programa + "\r\nDescricao=" + c.descricao + "\r\n");
        const auto r = exportar({"--gravar"});
        ASSERT_EQ(r.status, 0) << r.erros;
        EXPECT_EQ(produtos(), crlf({c.linha}));
        // Stored back in the window's form; the line keeps its own spacing around "=".
        const std::string gravado = lerBytes(ini());
        // The expected line tells which values must be stored back: 42 characters means DOS, and
        // "REDUZIDA" in it means Descricao=1.
        const std::string programa = c.linha.size() == 42 ? "DOS" : "WINDOWS";
        const std::string descricao = c.linha.find("REDUZIDA") != std::string::npos ? "1" : "0";
        EXPECT_TRUE(std::regex_search(gravado, std::regex("Programa *= *" + programa + "\r\n")))
            << gravado;
        EXPECT_TRUE(std::regex_search(gravado, std::regex("Descricao *= *" + descricao + "\r\n")))
            << gravado;
    }
}

TEST_F(Valores, ALegendTheSectorFieldCannotHoldIsRefusedAndNotStored) {
    criarBase({produto("'1'", "'A'")});
    const std::string refusa =
        "A legenda do setor tem mais de 12 caracteres e a operação não será efetuada.\n";
    gravarIni("LegendaSetor=FRIOS\r\n");

    // A 13-character legend fails with status 1, and --gravar leaves the stored legend as it was.
    auto r = exportar({"--legenda", "1234567890123", "--gravar"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.erros, refusa);
    EXPECT_EQ(lerBytes(ini()), "[Balanca]\r\nLegendaSetor=FRIOS\r\n")
        << "a refused run stores nothing";

    // A longer legend stored by hand is refused the same way, not cut.
    gravarIni("LegendaSetor=LATIC\xCDNIOS 123\r\n");
    r = exportar();
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.erros, refusa);
    EXPECT_FALSE(fs::exists(pasta_ / "balanca/CADTXT.TXT"));

    // A control character in --legenda is a usage error, status 2, before any output file or
    // setting is touched.
    for (const std::string& comControle :
         {std::string("A\tB"), std::string("FRIOS\n"), std::string("A\rB")}) {
        SCOPED_TRACE(comControle);
        r = exportar({"--legenda", comControle, "--gravar"});
        EXPECT_EQ(r.status, 2);
        EXPECT_NE(r.erros.find("a legenda não pode ter caracteres de controle"), std::string::npos)
            << r.erros;
        EXPECT_EQ(r.saida, "");
    }
    EXPECT_FALSE(fs::exists(pasta_ / "balanca/CADTXT.TXT"));
    EXPECT_EQ(lerBytes(ini()), "[Balanca]\r\nLegendaSetor=LATIC\xCDNIOS 123\r\n");
}

// Halves round up, not to even: 2.5 gives 3, 3.5 gives 4, 998.5 gives 999, and the text "30,6"
// with a decimal comma gives 31.
TEST_F(Valores, AShelfLifeWithAFractionIsRoundedAsFormatDoes) {
    criarBase({produto("'1'", "'A'", "NULL", "2.5"), produto("'2'", "'B'", "NULL", "3.5"),
               produto("'3'", "'C'", "NULL", "'30,6'"), produto("'4'", "'D'", "NULL", "998.5")});
    const auto r = exportar();
    ASSERT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(produtos(), crlf({"000001PA                     0000150003",
                                "000002PB                     0000150004",
                                "000003PC                     0000150031",
                                "000004PD                     0000150999"}));
}

// The price column is LONG here, and the most negative 64-bit value lies beyond the currency
// range; the run fails with error 6 and writes no products file.
TEST_F(Valores, ALongPriceBeyondTheCurrencyRangeFailsWithOverflow) {
    const std::string tabela =
        "CREATE TABLE TABELA_PRO (Codigo LONG, Descricao TEXT(50), Descricao_reduzida TEXT(22), "
        "unidade TEXT(3), Preco_Venda LONG, Inicio_Promocao DATE, Final_Promocao DATE, "
        "DiasPromocao TEXT(7), preco_promocao CURRENCY, dias_validade INTEGER, "
        "USA_BALANCA YESNO, SITUACAO YESNO)";
    criarBase({"INSERT INTO TABELA_PRO VALUES (1, 'A', NULL, 'KG', -9223372036854775808, NULL, "
               "NULL, NULL, "
               "NULL, 1, 1, 1)"},
              tabela);
    const auto r = exportar();
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.erros, "Ocorreu o erro 6 e a operação não será efetuada !\n");
    EXPECT_FALSE(fs::exists(pasta_ / "balanca/CADTXT.TXT"));
}

}  // namespace
}  // namespace vekta
