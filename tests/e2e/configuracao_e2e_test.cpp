// The settings file as the real executable reads and writes it, on real files in a temporary
// folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/DBEngine.h"
#include "platform/Texto.h"
#include "tests/e2e/BaseExportacao.h"
#include "tests/e2e/Processo.h"
#include "tests/support/BaseTeste.h"
#include "tests/support/PastaTemporaria.h"

namespace vekta {
namespace {

namespace fs = std::filesystem;
using teste::gravarBytes;
using teste::lerBytes;

// Tests compare only the first bytes of the output, up to this line's length, because the exporter
// prints its per-file count lines after it.
constexpr char kSucesso[] = "A operação foi encerrada com sucesso!\n";

// Each test gets its own temporary folder holding ini, home and balanca subfolders and a database
// with the single product 123, which the expected lines below are built from.
class Configuracoes : public ::testing::Test {
  public:
    void SetUp() override {
        fs::create_directories(pasta_ / "ini");
        fs::create_directories(pasta_ / "home");
        fs::create_directories(pasta_ / "balanca");
        teste::criarBaseExportacao(
            pasta_ / "vekta.mdb",
            {"INSERT INTO TABELA_PRO VALUES (123, 'Queijo', NULL, 'KG', 39.90, NULL, NULL, "
             "NULL, NULL, 5, 1, 1)"});
    }

    // Runs the exporter with "exportar" and the given options inside the test's folder, so
    // relative paths and the database resolve there. pastaIni lets a test aim the settings at a
    // folder that cannot be created. VEKTA_SENHA_BASE is removed so that a value in the runner's
    // environment cannot change how the base is opened.
    teste::Resultado exportar(std::vector<std::string> opcoes = {},
                              std::optional<std::string> pastaIni = {}) {
        std::vector<std::string> argumentos = {EXPORTA_BALANCA, "exportar"};
        argumentos.insert(argumentos.end(), opcoes.begin(), opcoes.end());
        teste::OpcoesProcesso processo;
        processo.pasta = pasta_.caminho().string();
        // VEKTA_INI_DIR decides where vekta.ini is read and written, and HOME points at an empty
        // folder.
        processo.ambiente.emplace("VEKTA_INI_DIR", pastaIni ? *pastaIni : pasta_ / "ini");
        processo.ambiente.emplace("HOME", pasta_ / "home");
        processo.ambiente.emplace("VEKTA_SENHA_BASE", std::nullopt);
        return teste::rodar(argumentos, processo);
    }

    // The settings file the exporter uses, given the VEKTA_INI_DIR that exportar sets.
    fs::path ini() const { return pasta_.caminho() / "ini/vekta.ini"; }

    // Product 123's line with CRLF, its name padded to 22 characters, the same bytes as the
    // literal line in the destinations tests.
    const std::string kLinhaProduto = "000123P" + texto::campoFixo("QUEIJO", 22) + "0003990005\r\n";
    teste::PastaTemporaria pasta_;
};

TEST_F(Configuracoes, LongPathsThatDifferOnlyAtTheEndBothGetTheirFile) {
    // Cut at 69 characters both paths named the same file "...balanca-": the sector file
    // overwrote the product file and the run reported success.
    std::string pastaLonga = pasta_ / "balanca/";
    // The padding below computes 60 minus the length as an unsigned value, so the base path must
    // be shorter than 60 characters.
    ASSERT_LT(pastaLonga.size(), 60u) << "the temporary folder's path is too long for this test";
    // A base path of 40 characters gets 20 'x', which makes the folder exactly 60 characters long.
    pastaLonga += std::string(60 - pastaLonga.size(), 'x');
    fs::create_directories(pastaLonga);
    const std::string produtos = pastaLonga + "/balanca-produtos.txt";
    const std::string setores = pastaLonga + "/balanca-setores.txt";
    // 60 characters of folder plus "/balanca-" (9 characters) give 69 shared characters, so a cut
    // at 69 would name one file for both destinations.
    ASSERT_EQ(produtos.substr(0, 69), setores.substr(0, 69));
    gravarBytes(ini(), "[Balanca]\r\nCaminho=" + produtos + "\r\nSetor=" + setores + "\r\n");

    const auto r = exportar();
    ASSERT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(r.saida.substr(0, std::string_view(kSucesso).size()), kSucesso);
    EXPECT_EQ(lerBytes(produtos), kLinhaProduto);
    EXPECT_EQ(lerBytes(setores), "GERAL       0001230001000\r\n");
    // No stray file named by the 69-character prefix may appear next to the real ones.
    EXPECT_FALSE(fs::exists(produtos.substr(0, 69)));
}

TEST_F(Configuracoes, ReadsAsTheWindowsProfileFunctionsDo) {
    // Saved by a UTF-8 editor; the first of two lines wins; quotes and the spaces around "="
    // are not part of a value.
    const std::string produtos = pasta_ / "balanca/CADTXT.TXT";
    // The section and the second key are written in lower case, the values are wrapped in double
    // and single quotes with spaces and tabs around "=", and Caminho and LegendaSetor each appear
    // twice.
    gravarBytes(ini(), "[balanca]\r\nCaminho = \"" + produtos +
                           "\"\r\ncaminho=/nada/CADTXT.TXT\r\nSetor\t=\t'" +
                           (pasta_ / "balanca/SETORTXT.TXT") +
                           "'\r\nLegendaSetor = AÇOUGUE\r\nLegendaSetor=GERAL\r\n");
    const auto r = exportar();
    ASSERT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(lerBytes(produtos), kLinhaProduto);
    // The UTF-8 "Ç" from the file becomes the single Windows-1252 byte 0xC7, so the legend takes 7
    // bytes and is padded with 5 spaces to 12.
    EXPECT_EQ(lerBytes(pasta_ / "balanca/SETORTXT.TXT"), "A\xC7OUGUE     0001230001000\r\n");
}

TEST_F(Configuracoes, GravarChangesOnlyTheLinesOfChangedValues) {
    // Holds a comment in Windows-1252 bytes, a line without "=", blank lines, an indented key with
    // spaces around "=", and a last line with no line break. All of these must come back
    // unchanged.
    const std::string antes =
        "; configura\xE7\xE3o da loja\r\n[Geral]\r\nTema = 3\r\nlinha sem igual\r\n"
        "\r\n[Balanca]\r\nCaminho = " +
        (pasta_ / "balanca/CADTXT.TXT") + "\r\nSetor=" + (pasta_ / "balanca/SETORTXT.TXT") +
        "\r\nLegendaSetor=GERAL\r\n  Programa = WINDOWS\r\n\r\n[Fim]\r\nX=1";
    gravarBytes(ini(), antes);
    const auto r = exportar({"--legenda", "FRIOS", "--programa", "dos", "--gravar"});
    ASSERT_EQ(r.status, 0) << r.erros;
    // Only the changed values are rewritten. Caminho and Setor keep their lines because their
    // values are equal. Programa keeps its indent and its " = " but gets "DOS" upper-cased.
    // Descricao, which was absent, is added right after the last key of the section.
    std::string depois = texto::substituir(antes, "LegendaSetor=GERAL", "LegendaSetor=FRIOS");
    depois = texto::substituir(depois, "  Programa = WINDOWS\r\n",
                               "  Programa = DOS\r\nDescricao=0\r\n");
    EXPECT_EQ(lerBytes(ini()), depois);
}

// The export succeeds in both cases, and only storing the settings fails: once for a value that
// Windows-1252 cannot hold, and once for a settings folder that lies beneath a regular file.
TEST_F(Configuracoes, GravarThatCannotStoreFailsAndWritesNothing) {
    // This folder must exist so that the export into it succeeds, and "arquivo" is a file, so
    // "arquivo/ini" can never be created.
    fs::create_directories(pasta_ / "balanca/日本");
    gravarBytes(pasta_ / "arquivo", "x");
    struct Caso {
        const char* nome;
        std::vector<std::string> opcoes;
        std::optional<std::string> pastaIni;
        std::string mensagem;
    };
    const Caso casos[] = {
        {"caminho sem forma em Windows-1252",
         {"--produtos", pasta_ / "balanca/日本/CADTXT.TXT", "--gravar"},
         {},
         "As configurações não foram gravadas: o valor de Caminho (" +
             (pasta_ / "balanca/日本/CADTXT.TXT") +
             ") tem caracteres que não existem em Windows-1252, a codificação do arquivo de "
             "configurações.\n"},
        {"pasta das configurações impossível",
         {"--produtos", pasta_ / "balanca/CADTXT.TXT", "--setores", pasta_ / "balanca/SETORTXT.TXT",
          "--gravar"},
         pasta_ / "arquivo/ini",
         "As configurações não foram gravadas: não foi possível gravar o arquivo " +
             (pasta_ / "arquivo/ini/vekta.ini") + ".\n"},
    };
    const std::string antes = "[Balanca]\r\nCaminho=" + (pasta_ / "balanca/CADTXT.TXT") +
                              "\r\nSetor=" + (pasta_ / "balanca/SETORTXT.TXT") + "\r\n";
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Resetting the file on every case means the comparison at the end sees only that case's
        // effect.
        gravarBytes(ini(), antes);
        const auto r = exportar(c.opcoes, c.pastaIni);
        // Status 1 comes even though the success line was printed, because the destination files
        // are written before storing fails.
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.saida.substr(0, std::string_view(kSucesso).size()), kSucesso)
            << "the export itself went through";
        EXPECT_EQ(r.erros, c.mensagem);
        EXPECT_EQ(lerBytes(ini()), antes);
    }
}

}  // namespace
}  // namespace vekta
