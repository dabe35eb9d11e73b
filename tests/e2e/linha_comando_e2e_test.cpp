// The command line as a shop's IT person and the morning operator use it: version and help,
// usage errors in Portuguese, the progress bar on a terminal, quiet and dry runs, another
// database file, waiting for a database held by another program, the run log, and what it
// says when the database is not ours.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "tests/e2e/BaseExportacao.h"
#include "tests/e2e/Processo.h"
#include "tests/support/BaseTeste.h"
#include "tests/support/PastaTemporaria.h"

namespace vekta {
namespace {

namespace fs = std::filesystem;
using teste::kSenhaPadrao;
using teste::lerBytes;

// Builds one TABELA_PRO insert whose code and description go in as written, so a caller passes the
// quotes or NULL itself; the price defaults to 1.5 and the last column is 1 unless the row is
// written out by hand, as the inactive product in the progress test is.
std::string produto(const std::string& codigo, const std::string& descricao,
                    const std::string& preco = "1.5") {
    return "INSERT INTO TABELA_PRO VALUES (" + codigo + ", '" + descricao + "', NULL, 'KG', " +
           preco + ", NULL, NULL, NULL, NULL, 5, 1, 1)";
}

class LinhaComando : public ::testing::Test {
  protected:
    // The settings, state and scale folders must exist before a run, since algumArquivo() calls
    // fs::is_empty on the scale folder and the program is pointed at the other two.
    void SetUp() override {
        fs::create_directories(pasta_ / "ini");
        fs::create_directories(pasta_ / "estado");
        fs::create_directories(pasta_ / "balanca");
    }

    // A second file name lets one test build a base in a subfolder and pass it with --base.
    void criarBase(const std::vector<std::string>& produtos,
                   const std::string& arquivo = "vekta.mdb") {
        // Codes as text: the dry run lists codes that are too long or null.
        teste::criarBaseExportacao(pasta_ / arquivo, produtos,
                                   {.tabela = teste::kCriarProdutosCodigoTexto});
    }

    // Puts the executable's path in front of the arguments and runs it in the temporary folder,
    // with the settings and state directories inside that folder, which is where ini/vekta.ini and
    // the run log are looked for below; terminal asks the runner to give the process a terminal
    // for its errors, which the progress bar test needs.
    teste::Resultado rodar(std::vector<std::string> argumentos, bool terminal = false) {
        argumentos.insert(argumentos.begin(), EXPORTA_BALANCA);
        teste::OpcoesProcesso processo;
        processo.errosNoTerminal = terminal;
        processo.pasta = pasta_.caminho().string();
        processo.ambiente.emplace("VEKTA_INI_DIR", pasta_ / "ini");
        processo.ambiente.emplace("XDG_STATE_HOME", pasta_ / "estado");
        processo.ambiente.emplace("VEKTA_SENHA_BASE", std::nullopt);
        return teste::rodar(argumentos, processo);
    }

    // Both output files are given as absolute paths in the scale folder, so every export test
    // checks the same two files and algumArquivo() sees any file a run leaves there.
    teste::Resultado exportar(std::vector<std::string> opcoes = {}, bool terminal = false) {
        std::vector<std::string> argumentos = {"exportar", "--produtos",
                                               pasta_ / "balanca/CADTXT.TXT", "--setores",
                                               pasta_ / "balanca/SETORTXT.TXT"};
        argumentos.insert(argumentos.end(), opcoes.begin(), opcoes.end());
        return rodar(argumentos, terminal);
    }

    // The run log is read from the vekta subfolder of XDG_STATE_HOME, as rodar() sets it.
    std::string registro() const { return lerBytes(pasta_ / "estado/vekta/exporta-balanca.log"); }
    bool algumArquivo() const { return !fs::is_empty(pasta_ / "balanca"); }

    teste::PastaTemporaria pasta_;
};

TEST_F(LinhaComando, VersionAndHelp) {
    auto r = rodar({"--version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.saida, "exporta-balanca " VERSAO_TEXTO "\n");

    r = rodar({"--help"});
    EXPECT_EQ(r.status, 0);
    for (const std::string& esperado : std::vector<std::string>{
             "VEKTA_INI_DIR", "VEKTA_SENHA_BASE", "XDG_CONFIG_DIRS", "XDG_STATE_HOME",
             "Status de saída", "exportar", pasta_ / "ini/vekta.ini"}) {
        EXPECT_NE(r.saida.find(esperado), std::string::npos) << esperado;
    }
    // Help shows only the operator's commands and no English heading such as "Options".
    EXPECT_EQ(r.saida.find("capturar"), std::string::npos) << "developer-only options stay hidden";
    EXPECT_EQ(r.saida.find("Options"), std::string::npos) << r.saida;

    r = rodar({"exportar", "--help"});
    // The subcommand's own help must list every option the other tests use.
    for (const char* esperado : {"--base", "--esperar", "--verificar", "--quieto", "--gravar"}) {
        EXPECT_NE(r.saida.find(esperado), std::string::npos) << esperado;
    }
}

// Each case is a bad option, a missing or out-of-range value, or a forbidden pair; all must end
// with status 2, nothing on standard output and the program-name prefix.
TEST_F(LinhaComando, UsageErrorsAreInPortugueseWithStatusTwo) {
    const struct {
        std::vector<std::string> argumentos;
        std::string mensagem;
    } casos[] = {
        {{"exportar", "--nada"}, "argumento não esperado: --nada"},
        {{"exportar", "--programa", "linux"},
         "--programa: \"linux\" não é um dos valores {dos,windows}"},
        {{"exportar", "--produtos"}, "falta o valor de --produtos"},
        {{"exportar", "--esperar", "logo"},
         "--esperar: \"logo\" não é um número dentro da faixa permitida"},
        {{"exportar", "--esperar", "-5"},
         "--esperar: \"-5\" não é um número dentro da faixa permitida"},
        {{"exportar", "--verificar", "--gravar"}, "--verificar não pode ser usada com --gravar"},
        {{"exportar", "--legenda", "A\tB"}, "a legenda não pode ter caracteres de controle"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.mensagem);
        const auto r = rodar(c.argumentos);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.saida, "");
        // rfind with position 0 only matches at the start, so this checks that the message begins
        // with the prefix.
        EXPECT_EQ(r.erros.rfind("exporta-balanca: ", 0), 0u) << r.erros;
        EXPECT_NE(r.erros.find(c.mensagem), std::string::npos) << r.erros;
        EXPECT_NE(r.erros.find("Veja \"exporta-balanca --help\"."), std::string::npos) << r.erros;
    }
    // No usage error may get far enough to write a file.
    EXPECT_FALSE(algumArquivo());
}

TEST_F(LinhaComando, QuietSuccessSaysNothingAndQuietFailureStillSpeaks) {
    criarBase({produto("'1'", "A"), produto("'2'", "B")});
    auto r = exportar({"--quieto"});
    EXPECT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(r.saida, "");
    EXPECT_EQ(r.erros, "");
    // Two products make two sector lines of 25 characters plus CRLF, 27 bytes each, so 54 bytes
    // show the export really ran under --quieto.
    EXPECT_EQ(lerBytes(pasta_ / "balanca/SETORTXT.TXT").size(), 2u * 27);

    // The products path points into a folder that does not exist, so the run fails; the message
    // still reaches standard error although --quieto is set.
    r = rodar({"exportar", "--quieto", "--produtos", pasta_ / "nada/CADTXT.TXT"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.saida, "");
    EXPECT_EQ(r.erros, "Caminho inválido\npasta " + (pasta_ / "nada") + ": não existe\n");
}

// The bar counts to the products the files list, each file from 0%; --quieto draws none.
TEST_F(LinhaComando, OnATerminalTheProgressBarCountsEachFileToItsProducts) {
    // Five rows, but the fifth has 0 in the last column and is left out, so each bar counts to 4:
    // 0, 25, 50, 75 and 100 percent.
    criarBase({produto("'1'", "A"), produto("'2'", "B"), produto("'3'", "C"), produto("'4'", "D"),
               "INSERT INTO TABELA_PRO VALUES ('5', 'Inativo', NULL, 'KG', 1, NULL, NULL, NULL, "
               "NULL, 5, 1, 0)"});
    // Rebuilds one frame: carriage return, the file name padded to 14, a 30-wide bar and the
    // percentage; at 25% the bar is 25*30/100 = 7 marks and 23 spaces.
    const auto barra = [](const char* arquivo, int percentual) {
        char texto[64];
        std::snprintf(texto, sizeof texto, "\r%-14s [%s%s] %3d%%", arquivo,
                      std::string(percentual * 30 / 100, '#').c_str(),
                      std::string(30 - percentual * 30 / 100, ' ').c_str(), percentual);
        return std::string(texto);
    };
    std::string esperado;
    for (const char* arquivo : {"CADTXT.TXT", "SETORTXT.TXT"}) {
        // Each file starts again from 0% and ends its bar with a line break.
        for (const int percentual : {0, 25, 50, 75, 100}) esperado += barra(arquivo, percentual);
        esperado += '\n';
    }

    auto r = exportar({}, true);
    EXPECT_EQ(r.status, 0) << r.erros;
    // The bar goes to standard error, so the summary on standard output is checked apart from it.
    EXPECT_EQ(r.erros, esperado);
    EXPECT_NE(r.saida.find("4 produto(s) gravado(s)"), std::string::npos) << r.saida;

    r = exportar({"--quieto"}, true);
    EXPECT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(r.erros, "");
}

// 29 rows in all: one that fits, 25 seven-digit codes from 1000000 to 1000024, one with no price,
// one with no code and one priced above 99999,99; 28 of them fail.
TEST_F(LinhaComando, DryRunListsEveryProductThatDoesNotFitAndWritesNothing) {
    std::vector<std::string> produtos = {produto("'1'", "Cabe")};
    for (int i = 0; i < 25; ++i)
        produtos.push_back(
            produto("'" + std::to_string(1000000 + i) + "'", "Longo " + std::to_string(i)));
    produtos.push_back(produto("'7'", "Sem preço", "NULL"));
    produtos.push_back(produto("NULL", "Sem código"));
    produtos.push_back(produto("'8'", "Caro", "100000"));
    criarBase(produtos);

    auto r = exportar({"--verificar"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.saida, "");
    EXPECT_NE(
        r.erros.find("28 de 29 produto(s) têm valores que não cabem nos campos da balança:\n"),
        std::string::npos)
        << r.erros;
    EXPECT_NE(r.erros.find("Código 1000024 (Longo 24): código com mais de 6 caracteres\n"),
              std::string::npos);
    EXPECT_NE(r.erros.find("Código 7 (Sem preço): preço de venda nulo\n"), std::string::npos)
        << r.erros;
    EXPECT_NE(r.erros.find("Código (nulo) (Sem código): código nulo\n"), std::string::npos)
        << r.erros;
    EXPECT_NE(r.erros.find("Código 8 (Caro): preço fora da faixa de 0,00 a 99999,99\n"),
              std::string::npos);
    // A dry run writes no scale file and, as the next check shows, no log line either.
    EXPECT_FALSE(algumArquivo());
    EXPECT_FALSE(fs::exists(pasta_ / "estado/vekta/exporta-balanca.log"))
        << "a dry run is not a run";

    // The base is removed first so that criarBase builds it from scratch with only the two good
    // products.
    fs::remove(pasta_ / "vekta.mdb");
    criarBase({produto("'1'", "A"), produto("'2'", "B")});
    r = exportar({"--verificar"});
    EXPECT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(r.saida, "Todos os 2 produto(s) cabem nos campos da balança.\n");
    EXPECT_FALSE(algumArquivo());
}

TEST_F(LinhaComando, AnotherDatabaseFileAndTheRunLog) {
    fs::create_directories(pasta_ / "loja");
    criarBase({produto("'1'", "A"), produto("'2'", "B"), produto("'3'", "C")},
              "loja/principal.mdb");
    // The relative --base path is taken from the working folder, which is the temporary folder.
    auto r = exportar({"--base", "loja/principal.mdb"});
    ASSERT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(r.saida, "A operação foi encerrada com sucesso!\n3 produto(s) gravado(s) em " +
                           (pasta_ / "balanca/CADTXT.TXT") + "\n3 produto(s) gravado(s) em " +
                           (pasta_ / "balanca/SETORTXT.TXT") + "\n");

    // A missing base file fails with status 1 and names the path as it was given.
    r = exportar({"--base", "loja/outra.mdb"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.erros,
              "A base de dados do VEKTA não se encontra no diretório de trabalho.\nloja/outra.mdb: "
              "não existe\n");

    // The log has one line per run; the first holds the success with its product count and both
    // output paths, fields split by tabs.
    const std::string log = registro();
    const auto quebra = log.find('\n');
    ASSERT_NE(quebra, std::string::npos) << log;
    const std::string primeira = log.substr(0, quebra);
    EXPECT_NE(primeira.find("\tsucesso\t3 produto(s)\t" + (pasta_ / "balanca/CADTXT.TXT") + "\t" +
                            (pasta_ / "balanca/SETORTXT.TXT") + "\t"),
              std::string::npos)
        << primeira;
    EXPECT_NE(log.find("\tsem base: A base de dados do VEKTA"), std::string::npos) << log;
    // Neither the success line nor the failure line may contain the database password.
    EXPECT_EQ(log.find(kSenhaPadrao), std::string::npos) << "never a password";
}

TEST_F(LinhaComando, WaitsForADatabaseHeldByAnotherProgram) {
    criarBase({produto("'1'", "A")});
    // Holding the base open in this process makes it busy for the exporter; outra must stay alive
    // until the thread resets it.
    auto outra = engine::DBEngine::instancia().OpenDatabase(pasta_ / "vekta.mdb", true, false,
                                                            std::string(";pwd=") + kSenhaPadrao);
    auto r = exportar({"--esperar", "0.3"});
    EXPECT_EQ(r.status, 1);
    // The wait is printed with a decimal comma, 0.3 becoming "0,3", and nothing is written after a
    // failed wait.
    EXPECT_EQ(r.erros,
              "A base de dados vekta.mdb continua em uso por outro programa depois de 0,3 "
              "segundo(s) de espera.\n");
    EXPECT_FALSE(algumArquivo());

    // The base is released after 700 ms, well inside the 30-second wait, so the second run must
    // have retried rather than failed on its first attempt.
    std::thread liberar([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        outra.reset();
    });
    r = exportar({"--esperar", "30"});
    liberar.join();
    EXPECT_EQ(r.status, 0) << r.erros;
    // One product gives one sector line of 27 bytes.
    EXPECT_EQ(lerBytes(pasta_ / "balanca/SETORTXT.TXT").size(), 27u);
}

// Each case overwrites vekta.mdb with bytes that are not a SQLite base, and the error must name
// which kind of file it is.
TEST_F(LinhaComando, ADatabaseThatIsNotOursIsNamedAsSuch) {
    const struct {
        std::string bytes;
        std::string explicacao;
    } casos[] = {
        {std::string("\x00\x01\x00\x00Standard Jet DB\x00", 20) + std::string(2000, '\x01'),
         "vekta.mdb: é um arquivo do Microsoft Access, que este programa não abre"},
        {std::string(4096, 'x'), "vekta.mdb: não é um arquivo de base de dados SQLite"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.explicacao);
        teste::gravarBytes(pasta_ / "vekta.mdb", c.bytes);
        const auto r = exportar();
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.erros.find(c.explicacao), std::string::npos) << r.erros;
        EXPECT_FALSE(algumArquivo());
    }
}

}  // namespace
}  // namespace vekta
