/*
 * Tests the stored settings. LerConfiguracao fills the global Configuracao() with defaults or with
 * the [Balanca] keys of vekta.ini, and GravarConfiguracao and GravarConfiguracaoVerificada write
 * those keys back in Windows-1252. MostrarMensagem forwards to the platform's message box. The
 * fixture points VEKTA_INI_DIR at a temporary folder and clears the global settings before and
 * after each test, since they persist between tests.
 */
#include "app/Module.h"

#include <gtest/gtest.h>

#include "platform/ServicosGravados.h"
#include "tests/support/DiretorioTrabalho.h"
#include "tests/support/PastaTemporaria.h"

namespace vekta {
namespace {

namespace fs = std::filesystem;
using teste::lerBytes;

class ConfiguracaoTest : public ::testing::Test {
  protected:
    void SetUp() override { Configuracao() = {}; }
    void TearDown() override { Configuracao() = {}; }

    fs::path arquivo() const { return pasta.caminho() / "vekta.ini"; }

    ServicosGravados servicos;
    ServicosInstalados instalados{servicos};
    teste::PastaTemporaria pasta;
    // Built after pasta, whose path it reads; the settings file is looked for in that folder.
    teste::VariavelAmbiente dir{"VEKTA_INI_DIR", pasta.caminho().string()};
};

// With no file, Caminho and Setor are CADTXT.TXT and SETORTXT.TXT in the program's folder, joined
// with one separator even at the root. Descricao is the index passed to LerConfiguracao, written
// as text. Reading never creates the file.
TEST_F(ConfiguracaoTest, WithoutAFileTheDefaultsHold) {
    struct Caso {
        const char* pastaPrograma;
        int indice;
        const char* caminho;
        const char* setor;
        const char* descricao;
    };
    const Caso casos[] = {
        {"/opt/vekta", -1, "/opt/vekta/CADTXT.TXT", "/opt/vekta/SETORTXT.TXT", "-1"},
        // The folder keeps its case: file names are case-sensitive here.
        {"/Opt/Balança", 1, "/Opt/Balança/CADTXT.TXT", "/Opt/Balança/SETORTXT.TXT", "1"},
        {"/", 0, "/CADTXT.TXT", "/SETORTXT.TXT", "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pastaPrograma);
        servicos.pasta = c.pastaPrograma;
        LerConfiguracao(c.indice);
        const auto& conf = Configuracao();
        EXPECT_EQ(conf.Caminho, c.caminho);
        EXPECT_EQ(conf.Setor, c.setor);
        EXPECT_EQ(conf.LegendaSetor, "GERAL");
        EXPECT_EQ(conf.Programa, "WINDOWS");
        EXPECT_EQ(conf.Descricao, c.descricao);
    }
    EXPECT_FALSE(fs::exists(arquivo()));
}

TEST_F(ConfiguracaoTest, AnInstalledProgramWritesInTheWorkingDirectory) {
    // A program in a bin/ folder (or one the user may not write) is installed software: the
    // files go beside the database, in the working directory.
    teste::PastaTemporaria instalacao;
    fs::create_directories(instalacao.caminho() / "usr/bin");
    teste::PastaTemporaria trabalho;
    // Changes the working directory for this scope, so current_path() below is the temporary
    // folder.
    teste::DiretorioTrabalho aqui(trabalho.caminho());
    servicos.pasta = (instalacao.caminho() / "usr/bin").string();
    LerConfiguracao();
    EXPECT_EQ(Configuracao().Caminho, (fs::current_path() / "CADTXT.TXT").string());
    EXPECT_EQ(Configuracao().Setor, (fs::current_path() / "SETORTXT.TXT").string());

    servicos.pasta = instalacao.caminho().string();  // a folder of its own: as always
    LerConfiguracao();
    EXPECT_EQ(Configuracao().Caminho, (instalacao.caminho() / "CADTXT.TXT").string());
}

// The settings aggregate takes Caminho, Setor, LegendaSetor, Programa and Descricao in that order.
// A new file gets LF line ends and single-byte accented letters, and reading converts them back,
// so the values compare equal to what was written.
TEST_F(ConfiguracaoTest, WritesTheFiveKeysInWindows1252AndReadsThemBack) {
    Configuracao() = {"/mnt/balança/CADTXT.TXT", "/mnt/balança/SETORTXT.TXT", "AÇOUGUE 12CH", "DOS",
                      "1"};
    GravarConfiguracao();
    // The five keys of one section, in the order they are written, in Windows-1252.
    EXPECT_EQ(lerBytes(arquivo()),
              "[Balanca]\n"
              "Caminho=/mnt/balan\xE7"
              "a/CADTXT.TXT\n"
              "Setor=/mnt/balan\xE7"
              "a/SETORTXT.TXT\n"
              "LegendaSetor=A\xC7OUGUE 12CH\n"
              "Programa=DOS\n"
              "Descricao=1\n");

    // Copies the settings before clearing them, so the read-back is compared with what was written
    // rather than with itself.
    const auto gravada = Configuracao();
    Configuracao() = {};
    LerConfiguracao();
    EXPECT_EQ(Configuracao().Caminho, gravada.Caminho);
    EXPECT_EQ(Configuracao().Setor, gravada.Setor);
    EXPECT_EQ(Configuracao().LegendaSetor, "AÇOUGUE 12CH");  // 12 characters fit the 15 buffer
    EXPECT_EQ(Configuracao().Programa, "DOS");
    EXPECT_EQ(Configuracao().Descricao, "1");
}

TEST_F(ConfiguracaoTest, LongValuesComeBackWhole) {
    // Two paths that differ only past the 69th character: cut there, they would name the same
    // file and the sector file would overwrite the product file.
    std::string pastaLonga = "/mnt/";
    while (pastaLonga.size() < 60) pastaLonga += 'p';
    const std::string caminho = pastaLonga + "/CADTXT.TXT";  // 71 characters
    std::string setor = "/mnt/";
    // Each é is two bytes in UTF-8, so the path is 5 + 75 characters and 5 + 150 bytes.
    for (int i = 0; i < 75; ++i) setor += "é";  // 80 characters, 155 bytes
    // The 20-character legend and 23-character description also come back whole.
    Configuracao() = {caminho, setor, "LEGENDA COM VINTE CH", "WINDOWS", "12345678901234567890123"};
    GravarConfiguracao();
    Configuracao() = {};
    LerConfiguracao();
    EXPECT_EQ(Configuracao().Caminho, caminho);
    EXPECT_EQ(Configuracao().Setor, setor);
    EXPECT_EQ(Configuracao().LegendaSetor, "LEGENDA COM VINTE CH");
    EXPECT_EQ(Configuracao().Descricao, "12345678901234567890123");
}

// An existing file keeps its comment, its CRLF line ends, the spaces around "=", the stray line
// and the other section. Keys already present are rewritten where they stand, and missing ones are
// added after the section's last line, before its blank line. If any value cannot be written in
// Windows-1252, nothing is written and the returned text names the key and value; an empty return
// means success.
TEST_F(ConfiguracaoTest, GravarConfiguracaoVerificadaWritesAllOrNothingAndSaysWhy) {
    const std::string antes =
        "; loja\r\n[Balanca]\r\nCaminho = /antigo/CADTXT.TXT\r\nlinha solta\r\n"
        "Programa=WINDOWS\r\n\r\n[Geral]\r\nTema=3\r\n";
    teste::gravarBytes(arquivo(), antes);

    Configuracao() = {"/mnt/日本/CADTXT.TXT", "/mnt/SETORTXT.TXT", "FRIOS", "DOS", "1"};
    EXPECT_EQ(GravarConfiguracaoVerificada(),
              "As configurações não foram gravadas: o valor de Caminho (/mnt/日本/CADTXT.TXT) tem "
              "caracteres que não existem em Windows-1252, a codificação do arquivo de "
              "configurações.");
    EXPECT_EQ(lerBytes(arquivo()), antes) << "nothing is written, not even the other keys";

    Configuracao().Caminho = "/mnt/açougue/CADTXT.TXT";
    EXPECT_EQ(GravarConfiguracaoVerificada(), "");
    EXPECT_EQ(lerBytes(arquivo()),
              "; loja\r\n[Balanca]\r\nCaminho = /mnt/a\xE7ougue/CADTXT.TXT\r\nlinha solta\r\n"
              "Programa=DOS\r\nSetor=/mnt/SETORTXT.TXT\r\nLegendaSetor=FRIOS\r\nDescricao=1\r\n"
              "\r\n[Geral]\r\nTema=3\r\n");

    // A folder where the settings file should be.
    fs::remove(arquivo());
    // A directory at the file's path makes the write fail, and the message names that path.
    fs::create_directory(arquivo());
    EXPECT_EQ(GravarConfiguracaoVerificada(),
              "As configurações não foram gravadas: não foi possível gravar o arquivo " +
                  arquivo().string() + ".");
}

// Unlike the verified form, this writes every key that fits, leaves the key that does not at its
// earlier value, and shows no message.
TEST_F(ConfiguracaoTest, GravarConfiguracaoKeepsWhatFitsAndSaysNothing) {
    teste::gravarBytes(arquivo(), "[Balanca]\nCaminho=/antigo/CADTXT.TXT\n");
    Configuracao() = {"/mnt/日本/CADTXT.TXT", "/mnt/SETORTXT.TXT", "FRIOS", "DOS", "1"};
    GravarConfiguracao();
    EXPECT_TRUE(servicos.mensagens.empty());
    EXPECT_EQ(lerBytes(arquivo()),
              "[Balanca]\nCaminho=/antigo/CADTXT.TXT\nSetor=/mnt/SETORTXT.TXT\n"
              "LegendaSetor=FRIOS\nPrograma=DOS\nDescricao=1\n")
        << "the path is kept as it was, never stored with \"?\"";
}

// VEKTA_INI_DIR now names a regular file, so no settings folder can exist. The write must not
// throw and nothing is stored, so the next read still gives the default WINDOWS.
TEST_F(ConfiguracaoTest, GravarConfiguracaoWithoutAPossibleFolderNeitherThrowsNorWrites) {
    teste::gravarBytes(pasta.caminho() / "arquivo", "x");
    teste::VariavelAmbiente sobArquivo("VEKTA_INI_DIR", (pasta.caminho() / "arquivo").string());
    Configuracao() = {"/a", "/b", "L", "DOS", "0"};
    EXPECT_NO_THROW(GravarConfiguracao());
    LerConfiguracao();
    EXPECT_EQ(Configuracao().Programa, "WINDOWS");
}

// The queued answer is what MostrarMensagem returns, and the recorded box holds the given text and
// flags with an empty caption.
TEST_F(ConfiguracaoTest, MostrarMensagemGoesThroughThePlatformWithoutACaption) {
    servicos.respostas.push_back(caixa::kRespostaNao);
    const int botoes = caixa::kSimNao | caixa::kPergunta;
    EXPECT_EQ(MostrarMensagem("Exportar agora?", botoes), caixa::kRespostaNao);
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].texto, "Exportar agora?");
    EXPECT_EQ(servicos.mensagens[0].flags, botoes);
    EXPECT_EQ(servicos.mensagens[0].titulo, "");
}

}  // namespace
}  // namespace vekta
