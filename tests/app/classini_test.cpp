/*
 * Tests ClassINI against a settings file in a temporary folder that VEKTA_INI_DIR points to for
 * each test. The read tests cover defaults when the file or key is missing, section and key lookup
 * that ignores case, trimming, and cutting the result to a buffer counted in characters. The write
 * tests cover dropping line breaks, keeping every other line of the file, Windows-1252 bytes on
 * disk, and a new file taking the old one's place whole. The rest checks which environment
 * variables choose the folder, and how GetLong and GetInt convert or reject stored text.
 */
#include "app/ClassINI.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ErroExecucao.h"
#include "platform/Texto.h"
#include "tests/support/PastaTemporaria.h"

namespace vekta {
namespace {

using teste::contarOcorrencias;
using teste::gravarBytes;
using teste::lerBytes;

// Members are built in declaration order, so pasta exists before dir reads its path. Each test
// gets its own empty folder and its own ClassINI.
class ClassINITest : public ::testing::Test {
  protected:
    // This is where ClassINI is expected to put "vekta.ini", because dir points VEKTA_INI_DIR
    // here. GetIniFileNameSegueAsVariaveis shows that variable winning over the others.
    std::filesystem::path arquivo() const { return pasta.caminho() / "vekta.ini"; }

    teste::PastaTemporaria pasta;
    teste::VariavelAmbiente dir{"VEKTA_INI_DIR", pasta.caminho().string()};
    ClassINI ini;
};

// No file is needed to get defaults. The folder still being empty afterwards shows that reading
// never creates the file.
TEST_F(ClassINITest, SemArquivoTudoDaOPadraoENadaECriado) {
    EXPECT_EQ(ini.GetString("Balanca", "Caminho", "/opt/x/CADTXT.TXT", 70, "vekta.ini"),
              "/opt/x/CADTXT.TXT");
    EXPECT_EQ(ini.GetInt("Balanca", "Numero", 12, "vekta.ini"), 12);
    EXPECT_EQ(ini.GetLong("Balanca", "Numero", -40000, 20, "vekta.ini"), -40000);
    EXPECT_TRUE(std::filesystem::is_empty(pasta.caminho()));
}

TEST_F(ClassINITest, GetStringProcuraSecaoEChaveSemCaixaECortaNoBuffer) {
    // The fixture file uses CRLF endings, so every value read back here also shows the \r being
    // dropped.
    gravarBytes(arquivo(),
                "[Balanca]\r\n"
                "Caminho=/srv/loja/CADTXT.TXT\r\n"
                "Vazio=\r\n"
                "Legenda=   AB   \r\n"
                "[Outra]\r\n"
                "Caminho=outro\r\n");
    struct Caso {
        const char* secao;
        const char* chave;
        const char* padrao;
        long buffer;
        const char* esperado;
    };
    // Results hold at most buffer minus one characters. With buffer 5, "/srv/loja/CADTXT.TXT"
    // gives "/srv". With buffer 3, the default "GERAL" gives "GE". Buffers 1 and 0 give "". "   AB
    // " comes back as "AB", trimmed on both sides.
    const Caso casos[] = {
        {"Balanca", "Caminho", "p", 70, "/srv/loja/CADTXT.TXT"},
        {"BALANCA", "caminho", "p", 70, "/srv/loja/CADTXT.TXT"},
        {"Outra", "Caminho", "p", 70, "outro"},
        {"Balanca", "Ausente", "padrao", 70, "padrao"},
        {"Ausente", "Caminho", "padrao", 70, "padrao"},
        {"Balanca", "Vazio", "padrao", 70, ""},  // present but empty is not missing
        {"Balanca", "Legenda", "p", 70, "AB"},
        {"Balanca", "Caminho", "p", 5, "/srv"},
        {"Balanca", "Ausente", "GERAL", 3, "GE"},  // the default goes through the buffer too
        {"Balanca", "Caminho", "p", 1, ""},
        {"Balanca", "Caminho", "p", 0, ""},
    };
    for (const auto& c : casos) {
        // The trace labels each failing case with its section, key and buffer size.
        SCOPED_TRACE(std::string(c.secao) + "/" + c.chave + " buffer " + std::to_string(c.buffer));
        EXPECT_EQ(ini.GetString(c.secao, c.chave, c.padrao, c.buffer, "vekta.ini"), c.esperado);
    }
}

TEST_F(ClassINITest, GetStringContaCaracteresNaoBytes) {
    // 80 characters, half of them two bytes long in UTF-8.
    std::string longo;
    for (int i = 0; i < 40; ++i) longo += "çA";
    // WriteString returns nonzero on success and 0 on failure, as
    // EscritaImpossivelDevolveZeroSemLancar shows.
    ASSERT_NE(ini.WriteString("Balanca", "Caminho", longo, "vekta.ini"), 0);

    // The stored value is 80 characters but 120 bytes. Buffer 70 keeps 69 characters: 34 pairs
    // make 68, plus one more "ç". A byte count would stop far earlier.
    std::string esperado;
    for (int i = 0; i < 34; ++i) esperado += "çA";
    esperado += "ç";  // 69 characters
    EXPECT_EQ(ini.GetString("Balanca", "Caminho", "", 70, "vekta.ini"), esperado);
}

// Every kind of break is removed, whether it is CRLF, a lone CR or a lone LF, at either end or in
// the middle. Spaces are kept. The same key is rewritten in each case, so each write replaces the
// last one.
TEST_F(ClassINITest, WriteStringTiraTodaQuebraDeLinha) {
    struct Caso {
        const char* valor;
        const char* gravado;
    };
    const Caso casos[] = {
        {"A\r\nB", "AB"},           {"A\rB", "AB"}, {"A\nB", "AB"},
        {"\r\nA\n\r\r\nB\r", "AB"}, {"A B", "A B"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.valor)));
        ASSERT_NE(ini.WriteString("Balanca", "Valor", c.valor, "vekta.ini"), 0);
        const auto bytes = lerBytes(arquivo());
        // The line written ends in a bare \n, and no \r appears anywhere in the file. Written
        // files therefore use LF even though reads accept CRLF.
        EXPECT_NE(bytes.find(std::string("Valor=") + c.gravado + "\n"), std::string::npos) << bytes;
        EXPECT_EQ(contarOcorrencias(bytes, "\r"), 0u);
        EXPECT_EQ(ini.GetString("Balanca", "Valor", "", 70, "vekta.ini"), c.gravado);
    }
}

TEST_F(ClassINITest, WriteStringMantemOQueJaEstavaNoArquivo) {
    // The existing file has a comment line before any section, a blank line, a comment inside the
    // section, and the key spelled "caminho" in lower case.
    gravarBytes(arquivo(),
                "; prefer\xEAncias da loja\n"
                "[Geral]\n"
                "Tema=Escuro\n"
                "\n"
                "[Balanca]\n"
                "; caminho da rede\n"
                "caminho=/antigo/CADTXT.TXT\n"
                "Programa=DOS\n");
    // These three writes exercise replacing a key whose case differs, adding a key to an existing
    // section, and adding a whole new section.
    ASSERT_NE(ini.WriteString("Balanca", "Caminho", "/novo/CADTXT.TXT", "vekta.ini"), 0);
    ASSERT_NE(ini.WriteString("Balanca", "Descricao", "1", "vekta.ini"), 0);
    ASSERT_NE(ini.WriteString("Nova", "Chave", "v", "vekta.ini"), 0);

    const auto bytes = lerBytes(arquivo());
    for (const char* linha :
         {"; prefer\xEAncias da loja\n", "[Geral]\n", "Tema=Escuro\n", "; caminho da rede\n",
          "Programa=DOS\n", "Descricao=1\n", "[Nova]\n", "Chave=v\n"}) {
        SCOPED_TRACE(linha);
        // Each line must appear exactly once. Lines that were there are neither lost nor
        // duplicated, and new ones are not added twice.
        EXPECT_EQ(contarOcorrencias(bytes, linha), 1u) << bytes;
    }
    // The key is replaced where it was, not added a second time in another case.
    EXPECT_EQ(contarOcorrencias(texto::maiusculas(bytes), "CAMINHO="), 1u) << bytes;
    // Reading back gives the new value, and the untouched section still answers.
    EXPECT_EQ(ini.GetString("Balanca", "Caminho", "", 70, "vekta.ini"), "/novo/CADTXT.TXT");
    EXPECT_EQ(ini.GetString("Geral", "Tema", "", 70, "vekta.ini"), "Escuro");
}

TEST_F(ClassINITest, ArquivoEmWindows1252NoDisco) {
    ASSERT_NE(ini.WriteString("Balanca", "LegendaSetor", "AÇOUGUE €5 日", "vekta.ini"), 0);
    const auto bytes = lerBytes(arquivo());
    // Ç is C7 and € is 80 in Windows-1252; 日 has no form there.
    EXPECT_NE(bytes.find("LegendaSetor=A\xC7OUGUE \x80"
                         "5 ?\n"),
              std::string::npos)
        << bytes;
    // The substitution cannot be undone: reading returns the "?" written to disk, not the original
    // character.
    EXPECT_EQ(ini.GetString("Balanca", "LegendaSetor", "", 70, "vekta.ini"), "AÇOUGUE €5 ?");

    // The file is written directly in single bytes, with non-ASCII letters in the section, key and
    // value.
    gravarBytes(arquivo(),
                "[Balan\xE7"
                "a]\nA\xE7\xE3o=P\xE3o de a\xE7\xFA"
                "car\n");
    // The UTF-8 names passed in still find the entry, so names are converted as well as values.
    EXPECT_EQ(ini.GetString("Balança", "Ação", "", 70, "vekta.ini"), "Pão de açúcar");
}

TEST_F(ClassINITest, EscritaCriaAPastaENaoDeixaTemporario) {
    const auto sub = pasta.caminho() / "a" / "b";
    // This overrides the fixture's variable for the rest of the test and points it at a nested
    // folder that does not exist yet.
    teste::VariavelAmbiente outra("VEKTA_INI_DIR", sub.string());
    for (const char* valor : {"1", "2", "3"}) {
        ASSERT_NE(ini.WriteString("Balanca", "Valor", valor, "vekta.ini"), 0);
    }
    // The write created both levels of folder. After three writes the file holds only the last
    // value.
    EXPECT_EQ(lerBytes(sub / "vekta.ini"), "[Balanca]\nValor=3\n");
    std::vector<std::string> nomes;
    for (const auto& e : std::filesystem::directory_iterator(sub)) {
        nomes.push_back(e.path().filename().string());
    }
    // Only the settings file is left, with nothing written alongside it.
    EXPECT_EQ(nomes, std::vector<std::string>{"vekta.ini"});
}

TEST_F(ClassINITest, EscritaTrocaOArquivoEmVezDeReescreverNoLugar) {
    // The reader is opened before the write and only read after it.
    gravarBytes(arquivo(), "[Balanca]\nPrograma=DOS\n");
    // A reader that opened the old file keeps reading all of it: the new file took its place
    // whole, so nobody ever sees it half written.
    std::ifstream leitor(arquivo(), std::ios::binary);
    ASSERT_NE(ini.WriteString("Balanca", "Programa", "WINDOWS", "vekta.ini"), 0);
    std::ostringstream visto;
    visto << leitor.rdbuf();
    // Its stream still gives the old bytes while the path gives the new ones. This shows the write
    // put a new file in place instead of truncating the one already open.
    EXPECT_EQ(visto.str(), "[Balanca]\nPrograma=DOS\n");
    EXPECT_EQ(lerBytes(arquivo()), "[Balanca]\nPrograma=WINDOWS\n");
}

TEST_F(ClassINITest, EscritaImpossivelDevolveZeroSemLancar) {
    // The settings folder would have to be created under a file.
    gravarBytes(pasta.caminho() / "arquivo", "x");
    {
        // The block limits this override, so the second case below goes back to the fixture's
        // folder.
        teste::VariavelAmbiente sobArquivo("VEKTA_INI_DIR", (pasta.caminho() / "arquivo").string());
        // Failing to create the folder gives 0 instead of an exception.
        EXPECT_EQ(ini.WriteString("Balanca", "Valor", "1", "vekta.ini"), 0);
    }
    // The settings file's place is taken by a folder.
    std::filesystem::create_directory(arquivo());
    EXPECT_EQ(ini.WriteString("Balanca", "Valor", "1", "vekta.ini"), 0);
    // The folder in the file's place is left as it was.
    EXPECT_TRUE(std::filesystem::is_directory(arquivo()));
    // The folder holds the plain file "arquivo" and the directory named vekta.ini. Any third entry
    // would be something the failed write left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta.caminho()), {}), 2)
        << "a temporary file was left behind";
}

TEST_F(ClassINITest, GetIniFileNameSegueAsVariaveis) {
    struct Caso {
        std::optional<std::string> propria, xdg, home;
        const char* esperado;
    };
    // VEKTA_INI_DIR is used as given when it is set and not empty. Otherwise XDG_CONFIG_HOME plus
    // "/vekta" is used, but only when that value is an absolute path. Otherwise the path is HOME
    // plus "/.config/vekta". Cases with "" and with std::nullopt give the same file, so an empty
    // value counts as absent.
    const Caso casos[] = {
        {"/dados/ini", "/xdg", "/home/u", "/dados/ini/vekta.ini"},
        {"", "/xdg", "/home/u", "/xdg/vekta/vekta.ini"},
        {std::nullopt, "/xdg", "/home/u", "/xdg/vekta/vekta.ini"},
        {std::nullopt, std::nullopt, "/home/u", "/home/u/.config/vekta/vekta.ini"},
        {std::nullopt, "", "/home/u", "/home/u/.config/vekta/vekta.ini"},
        {std::nullopt, "relativo", "/home/u", "/home/u/.config/vekta/vekta.ini"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.esperado);
        teste::VariavelAmbiente propria("VEKTA_INI_DIR", c.propria);
        teste::VariavelAmbiente xdg("XDG_CONFIG_HOME", c.xdg);
        teste::VariavelAmbiente home("HOME", c.home);
        EXPECT_EQ(ini.GetIniFileName("vekta.ini"), c.esperado);
    }
}

TEST_F(ClassINITest, GetLongConverteOTextoGuardado) {
    gravarBytes(arquivo(),
                "[N]\nPositivo=123\nNegativo=-45\nComSinal=+6\nEspacos=  7  \nVazio=\n"
                "Maximo=2147483647\nMinimo=-2147483648\nLongo=12345\n");
    struct Caso {
        const char* chave;
        std::int16_t buffer;
        std::int32_t esperado;
    };
    // A leading "+" and spaces around the number are accepted. An empty value gives the default,
    // 99. The whole 32-bit range converts. With buffer 4, "12345" is cut to the three characters
    // "123" before conversion.
    const Caso casos[] = {
        {"Positivo", 20, 123},      {"Negativo", 20, -45},
        {"ComSinal", 20, 6},        {"Espacos", 20, 7},
        {"Vazio", 20, 99},          {"Ausente", 20, 99},
        {"Maximo", 20, 2147483647}, {"Minimo", 20, -2147483647 - 1},
        {"Longo", 4, 123},  // cut by the buffer before the conversion
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        EXPECT_EQ(ini.GetLong("N", c.chave, 99, c.buffer, "vekta.ini"), c.esperado);
    }
}

TEST_F(ClassINITest, GetLongRecusaOQueNaoENumero) {
    gravarBytes(arquivo(),
                "[N]\nLetras=abc\nMisto=12abc\nSinais=--1\nSoSinal=+\nEstouro=2147483648\n"
                "Enorme=99999999999999999999999\n");
    struct Caso {
        const char* chave;
        long erro;
    };
    // Any text that is not a plain number raises kTiposIncompativeis, including trailing letters,
    // a doubled sign or a sign alone. Any value above 2147483647 raises kEstouro. Buffer 40 is
    // wide enough that the 23 digits of "Enorme" reach the conversion uncut.
    const Caso casos[] = {
        {"Letras", erro::kTiposIncompativeis}, {"Misto", erro::kTiposIncompativeis},
        {"Sinais", erro::kTiposIncompativeis}, {"SoSinal", erro::kTiposIncompativeis},
        {"Estouro", erro::kEstouro},           {"Enorme", erro::kEstouro},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        // A try block is used instead of EXPECT_THROW because the error number must be checked as
        // well.
        try {
            ini.GetLong("N", c.chave, 0, 40, "vekta.ini");
            ADD_FAILURE() << "no failure";
        } catch (const ErroExecucao& e) {
            EXPECT_EQ(e.numero(), c.erro);
        }
    }
}

TEST_F(ClassINITest, GetIntLeComoAFuncaoDePerfil) {
    gravarBytes(arquivo(),
                "[N]\nPositivo=42\nNegativo=-7\nDigitosELetras=12abc\nLetras=abc\nVazio=\n"
                "Maximo=32767\nGrande=40000\n");
    struct Caso {
        const char* chave;
        int esperado;
    };
    // GetInt is more lenient than GetLong. "12abc" reads as 12 and "abc" as 0 rather than failing,
    // while empty or missing values give the default, 5.
    const Caso casos[] = {
        {"Positivo", 42}, {"Negativo", -7}, {"DigitosELetras", 12}, {"Letras", 0},
        {"Vazio", 5},     {"Ausente", 5},   {"Maximo", 32767},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        EXPECT_EQ(ini.GetInt("N", c.chave, 5, "vekta.ini"), c.esperado);
    }
    // The only failure is a number past the 16-bit range: 32767 fits, 40000 raises kEstouro.
    try {
        ini.GetInt("N", "Grande", 5, "vekta.ini");
        ADD_FAILURE() << "40000 does not fit 16 bits";
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), erro::kEstouro);
    }
}

}  // namespace
}  // namespace vekta
