/*
 * Exercises ClassINI's reading and writing of settings files in a temporary folder that the
 * fixture names through VEKTA_INI_DIR, so every call with "vekta.ini" lands on arquivo(). Most
 * tests lay down raw bytes with gravarBytes and call the getters or writers. They then compare the
 * returned values, or the exact bytes read back with lerBytes. WriteString's result is compared
 * with 0, which is what a refused or impossible write returns. Other environment variables are
 * changed through VariavelAmbiente objects declared inside the test or the loop iteration.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/ClassINI.h"
#include "platform/ErroExecucao.h"
#include "platform/Texto.h"
#include "tests/support/PastaTemporaria.h"

namespace vekta {
namespace {

using teste::contarOcorrencias;
using teste::gravarBytes;
using teste::lerBytes;

class ClassINITest : public ::testing::Test {
  protected:
    std::filesystem::path arquivo() const { return pasta.caminho() / "vekta.ini"; }

    teste::PastaTemporaria pasta;
    // Must be declared after pasta, because it reads pasta's path while it is built. ini comes
    // later still, so it is created with the variable already set.
    teste::VariavelAmbiente dir{"VEKTA_INI_DIR", pasta.caminho().string()};
    ClassINI ini;
};

TEST_F(ClassINITest, WithoutAFileEverythingGivesTheDefaultAndNothingIsCreated) {
    EXPECT_EQ(ini.GetString("Balanca", "Caminho", "/opt/x/CADTXT.TXT", 70, "vekta.ini"),
              "/opt/x/CADTXT.TXT");
    EXPECT_EQ(ini.GetInt("Balanca", "Numero", 12, "vekta.ini"), 12);
    EXPECT_EQ(ini.GetLong("Balanca", "Numero", -40000, 20, "vekta.ini"), -40000);
    // An empty folder shows that reads of a missing file never create the file or its folder.
    EXPECT_TRUE(std::filesystem::is_empty(pasta.caminho()));
}

TEST_F(ClassINITest, GetStringFindsSectionAndKeyWithoutRegardToCaseAndCutsAtTheBuffer) {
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
    // The buffer counts a terminating character: buffer 5 keeps 4 characters ("/srv"), buffer 3
    // keeps "GE" of the default, and 1 or 0 leave nothing. Values are trimmed, so "   AB   " reads
    // "AB", and section and key match whatever their case.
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
        SCOPED_TRACE(std::string(c.secao) + "/" + c.chave + " buffer " + std::to_string(c.buffer));
        EXPECT_EQ(ini.GetString(c.secao, c.chave, c.padrao, c.buffer, "vekta.ini"), c.esperado);
    }
}

TEST_F(ClassINITest, ReadsAsTheWindowsProfileFunctionsDo) {
    gravarBytes(arquivo(),
                "; comentario=nao e chave\r\n"
                "Solta=antes de qualquer secao\r\n"
                "[Balanca]\r\n"
                "Caminho=/primeiro/CADTXT.TXT\r\n"
                "CAMINHO=/segundo/CADTXT.TXT\r\n"
                "LegendaSetor = FRIOS \r\n"
                "\tPrograma\t=\tDOS\t\r\n"
                "Aspas=\"  AB  \"\r\n"
                "Simples = 'x y'\r\n"
                "Trocadas=\"x'\r\n"
                "UmaSo=\"\r\n"
                "Dentro=a \"b\" c\r\n"
                "SoAspas=\"\"\r\n"
                "PontoEVirgula=a;b\r\n"
                "linha sem igual\r\n"
                "Igual=a=b\r\n"
                "[ Outra ]  \r\n"
                "Caminho=/outra\r\n"
                "[Balanca]\r\n"
                "Setor=/segunda secao de mesmo nome\r\n");
    struct Caso {
        const char* secao;
        const char* chave;
        const char* esperado;
    };
    // Quotes are stripped only when the same quote opens and closes the trimmed value, and a lone
    // or mismatched quote stays. Keys before any section, comment lines and lines without '=' are
    // never found. The value starts after the first '=', so "Igual=a=b" reads "a=b".
    const Caso casos[] = {
        {"Balanca", "Caminho", "/primeiro/CADTXT.TXT"},  // the first of two lines wins
        {"Balanca", "LegendaSetor", "FRIOS"},
        {"Balanca", "Programa", "DOS"},
        {"Balanca", "Aspas", "  AB  "},
        {"Balanca", "Simples", "x y"},
        {"Balanca", "Trocadas", "\"x'"},
        {"Balanca", "UmaSo", "\""},
        {"Balanca", "Dentro", "a \"b\" c"},
        {"Balanca", "SoAspas", ""},
        {"Balanca", "PontoEVirgula", "a;b"},
        {"Balanca", "linha sem igual", "padrao"},
        {"Balanca", "Igual", "a=b"},
        {"Balanca", "Solta", "padrao"},
        {"Balanca", "; comentario", "padrao"},
        {"outra", "CAMINHO", "/outra"},
        // Only the first section of a name is searched, as the profile functions do.
        {"Balanca", "Setor", "padrao"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.secao) + "/" + c.chave);
        // The overload without a buffer and the one with 200 must agree when nothing is cut.
        EXPECT_EQ(ini.GetString(c.secao, c.chave, "padrao", "vekta.ini"), c.esperado);
        EXPECT_EQ(ini.GetString(c.secao, c.chave, "padrao", 200, "vekta.ini"), c.esperado);
    }
}

TEST_F(ClassINITest, GetStringWithoutABufferGivesTheWholeValue) {
    std::string longo = "/mnt/";
    for (int i = 0; i < 300; ++i) longo += i % 2 ? "ç" : "x";
    // 305 characters, more than any buffer used elsewhere. The file holds them in Windows-1252,
    // one byte per ç, and GetString must return them all as UTF-8.
    gravarBytes(arquivo(), "[Balanca]\r\nCaminho=" + texto::paraCp1252(longo) + "\r\n");
    EXPECT_EQ(ini.GetString("Balanca", "Caminho", "", "vekta.ini"), longo);
    EXPECT_EQ(ini.GetString("Balanca", "Ausente", "padrao", "vekta.ini"), "padrao");
}

TEST_F(ClassINITest, GetStringCountsCharactersNotBytes) {
    // 80 characters, half of them two bytes long in UTF-8.
    std::string longo;
    for (int i = 0; i < 40; ++i) longo += "çA";
    ASSERT_NE(ini.WriteString("Balanca", "Caminho", longo, "vekta.ini"), 0);

    std::string esperado;
    // Buffer 70 leaves 69 characters: 34 pairs make 68, plus one more ç. A byte count would stop
    // much earlier.
    for (int i = 0; i < 34; ++i) esperado += "çA";
    esperado += "ç";  // 69 characters
    EXPECT_EQ(ini.GetString("Balanca", "Caminho", "", 70, "vekta.ini"), esperado);
}

TEST_F(ClassINITest, WriteStringRemovesEveryLineBreak) {
    struct Caso {
        const char* valor;
        const char* gravado;
    };
    const Caso casos[] = {
        {"A\r\nB", "AB"},           {"A\rB", "AB"}, {"A\nB", "AB"},
        {"\r\nA\n\r\r\nB\r", "AB"}, {"A B", "A B"},
    };
    // Every case rewrites the same key. Each CR and LF inside the value is dropped rather than
    // replaced by a space. Because the file is created by WriteString with LF line ends, no CR
    // appears anywhere in it.
    for (const auto& c : casos) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.valor)));
        ASSERT_NE(ini.WriteString("Balanca", "Valor", c.valor, "vekta.ini"), 0);
        const auto bytes = lerBytes(arquivo());
        EXPECT_NE(bytes.find(std::string("Valor=") + c.gravado + "\n"), std::string::npos) << bytes;
        EXPECT_EQ(contarOcorrencias(bytes, "\r"), 0u);
        EXPECT_EQ(ini.GetString("Balanca", "Valor", "", 70, "vekta.ini"), c.gravado);
    }
}

TEST_F(ClassINITest, WriteStringKeepsWhatWasAlreadyInTheFile) {
    gravarBytes(arquivo(),
                "; prefer\xEAncias da loja\n"
                "[Geral]\n"
                "Tema=Escuro\n"
                "\n"
                "[Balanca]\n"
                "; caminho da rede\n"
                "caminho=/antigo/CADTXT.TXT\n"
                "Programa=DOS\n");
    // The file has "caminho" and the write asks for "Caminho". The match ignores case and the line
    // is replaced where it stood.
    ASSERT_NE(ini.WriteString("Balanca", "Caminho", "/novo/CADTXT.TXT", "vekta.ini"), 0);
    // A new key joins its existing section, and a new section goes to the end of the file. The
    // comments, blank lines and other sections must each survive exactly once.
    ASSERT_NE(ini.WriteString("Balanca", "Descricao", "1", "vekta.ini"), 0);
    ASSERT_NE(ini.WriteString("Nova", "Chave", "v", "vekta.ini"), 0);

    const auto bytes = lerBytes(arquivo());
    for (const char* linha :
         {"; prefer\xEAncias da loja\n", "[Geral]\n", "Tema=Escuro\n", "; caminho da rede\n",
          "Programa=DOS\n", "Descricao=1\n", "[Nova]\n", "Chave=v\n"}) {
        SCOPED_TRACE(linha);
        EXPECT_EQ(contarOcorrencias(bytes, linha), 1u) << bytes;
    }
    // The key is replaced where it was, not added a second time in another case.
    EXPECT_EQ(contarOcorrencias(texto::maiusculas(bytes), "CAMINHO="), 1u) << bytes;
    EXPECT_EQ(ini.GetString("Balanca", "Caminho", "", 70, "vekta.ini"), "/novo/CADTXT.TXT");
    EXPECT_EQ(ini.GetString("Geral", "Tema", "", 70, "vekta.ini"), "Escuro");
}

TEST_F(ClassINITest, AWriteChangesOnlyTheBytesOfItsKey) {
    struct Caso {
        const char* nome;
        std::string antes;
        const char* secao;
        const char* chave;
        const char* valor;
        std::string depois;
    };
    const std::string loja =
        "; prefer\xEAncias da loja\r\n"
        "[Geral]\r\n"
        "Tema = 3\r\n"
        "linha sem igual\r\n"
        "\r\n"
        "[Balanca]\r\n"
        "  caminho =  /antigo/CADTXT.TXT  \r\n"
        "Programa=DOS\r\n"
        "\r\n"
        "\r\n"
        "[Fim]\r\n"
        "X=1\r\n";
    // Each case is compared byte for byte. Line ends follow the file (CR LF in loja), and spacing
    // around '=' and the value is kept. A new key goes after the section's last key line, before
    // its blank lines. A file without a final line break gets none. Quotes around an old value are
    // kept, and a value with leading spaces or its own quotes is wrapped in double quotes.
    const Caso casos[] = {
        {"valor trocado no lugar, com o espaçamento da linha", loja, "Balanca", "Caminho",
         "/novo/CADTXT.TXT",
         texto::substituir(loja, "  caminho =  /antigo/CADTXT.TXT  \r\n",
                           "  caminho =  /novo/CADTXT.TXT  \r\n")},
        {"espaços em volta do igual ficam", loja, "geral", "TEMA", "4",
         texto::substituir(loja, "Tema = 3\r\n", "Tema = 4\r\n")},
        {"chave nova no fim da seção, antes das linhas em branco", loja, "Balanca", "Descricao",
         "1", texto::substituir(loja, "Programa=DOS\r\n", "Programa=DOS\r\nDescricao=1\r\n")},
        {"seção nova no fim do arquivo, com CR LF", loja, "Nova", "Chave", "v",
         loja + "[Nova]\r\nChave=v\r\n"},
        {"só a primeira de duas linhas", "[B]\nK=1\nk=2\n", "B", "K", "3", "[B]\nK=3\nk=2\n"},
        {"valor vazio com espaço depois do igual", "[B]\r\nK = \r\n", "B", "K", "3",
         "[B]\r\nK = 3\r\n"},
        {"sem quebra de linha no fim", "[B]\nK=1", "B", "N", "2", "[B]\nK=1\nN=2"},
        {"seção nova sem quebra de linha no fim", "[B]\nK=1", "C", "N", "2", "[B]\nK=1\n[C]\nN=2"},
        {"cabeçalho com espaços", "[ B ] \r\nK=1\r\n", "B", "N", "2", "[ B ] \r\nK=1\r\nN=2\r\n"},
        {"seção vazia no fim", "[A]\nX=1\n[B]\n", "B", "N", "2", "[A]\nX=1\n[B]\nN=2\n"},
        {"aspas do administrador ficam", "[B]\nK=\"/a b/\"\n", "B", "K", "/c d/",
         "[B]\nK=\"/c d/\"\n"},
        {"espaços nas pontas vão entre aspas", "[B]\nK=1\n", "B", "K", "  AB", "[B]\nK=\"  AB\"\n"},
        {"valor que já vem entre aspas", "[B]\n", "B", "K", "'x'", "[B]\nK=\"'x'\"\n"},
        {"mesmo valor, nada muda", loja, "Geral", "Tema", "3", loja},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each iteration starts from its own antes, so no case depends on the file an earlier case
        // left. The read-back shows that quotes added on writing are removed on reading.
        gravarBytes(arquivo(), c.antes);
        ASSERT_NE(ini.WriteString(c.secao, c.chave, c.valor, "vekta.ini"), 0);
        EXPECT_EQ(lerBytes(arquivo()), c.depois);
        EXPECT_EQ(ini.GetString(c.secao, c.chave, "", "vekta.ini"), c.valor);
    }
}

TEST_F(ClassINITest, TheFileOnDiskIsInWindows1252) {
    ASSERT_NE(ini.WriteString("Balanca", "LegendaSetor", "AÇOUGUE €5", "vekta.ini"), 0);
    const auto bytes = lerBytes(arquivo());
    // Ç is C7 and € is 80 in Windows-1252.
    EXPECT_EQ(bytes,
              "[Balanca]\nLegendaSetor=A\xC7OUGUE \x80"
              "5\n");
    EXPECT_EQ(ini.GetString("Balanca", "LegendaSetor", "", 70, "vekta.ini"), "AÇOUGUE €5");

    // 日 has no form there: the value is refused whole rather than stored with a "?".
    EXPECT_EQ(ini.WriteString("Balanca", "Caminho", "/mnt/日本/CADTXT.TXT", "vekta.ini"), 0);
    EXPECT_EQ(ini.WriteString("日本", "Caminho", "/mnt", "vekta.ini"), 0);
    // One unencodable key makes WriteStrings refuse the whole batch, so Programa is not written
    // either.
    EXPECT_EQ(ini.WriteStrings("Balanca", {{"Programa", "DOS"}, {"Setor", "/日本"}}, "vekta.ini"),
              0)
        << "all keys or none";
    // All three refused writes left the file exactly as the first write made it.
    EXPECT_EQ(lerBytes(arquivo()), bytes);

    gravarBytes(arquivo(),
                "[Balan\xE7"
                "a]\nA\xE7\xE3o=P\xE3o de a\xE7\xFA"
                "car\n");
    // Section and key are compared after the file's bytes are decoded, and case is ignored for
    // accented letters too, so BALANÇA and AÇÃO find the Windows-1252 bytes.
    EXPECT_EQ(ini.GetString("Balança", "Ação", "", 70, "vekta.ini"), "Pão de açúcar");
    EXPECT_EQ(ini.GetString("BALANÇA", "AÇÃO", "", 70, "vekta.ini"), "Pão de açúcar");
}

TEST_F(ClassINITest, AFileInUtf8IsReadAndWrittenInUtf8) {
    struct Caso {
        const char* nome;
        std::string bytes;
        const char* secao;
        const char* chave;
        const char* esperado;
    };
    const Caso leituras[] = {
        {"UTF-8", "[Balança]\r\nAção=Pão de açúcar\r\n", "Balança", "Ação", "Pão de açúcar"},
        {"UTF-8 com marca", "\xEF\xBB\xBF[Balança]\r\nAção=Maçã\r\n", "Balança", "Ação", "Maçã"},
        // One sequence that is not UTF-8 makes the whole file Windows-1252.
        {"misturado",
         "[Balan\xE7"
         "a]\nA\xE7\xE3o=\xC3\xA7\n",
         "Balança", "Ação", "Ã§"},
        {"forma longa demais", "[B]\nA=\xC3\xA9\xC0\xAF\n", "B", "A", "Ã©À¯"},
        {"metade de um par substituto", "[B]\nA=\xC3\xA9\xED\xA0\x80\n", "B", "A", "Ã©í\u00A0€"},
        {"cortado no fim do arquivo", "[B]\nA=\xC3\xA9\xE2\x82", "B", "A", "Ã©â‚"},
    };
    // The encoding is chosen for the whole file. A leading BOM is skipped, and a file whose byte
    // sequences are all valid UTF-8 reads as UTF-8. Otherwise each byte is one Windows-1252
    // character, which is why C3 A7 reads as "Ã§".
    for (const auto& c : leituras) {
        SCOPED_TRACE(c.nome);
        gravarBytes(arquivo(), c.bytes);
        EXPECT_EQ(ini.GetString(c.secao, c.chave, "", "vekta.ini"), c.esperado);
    }

    // Written back as UTF-8: Windows-1252 bytes among its lines would turn the whole file into
    // a Windows-1252 one at the next read, and every other accented line would come back wrong.
    const std::string utf8 = "\xEF\xBB\xBF; preferências\n[Balança]\nAção=Maçã\nOutra=ü\n";
    gravarBytes(arquivo(), utf8);
    // The file is already UTF-8, so a value that needs UTF-8 is accepted. The BOM, the comment and
    // the other key stay as they were.
    ASSERT_NE(ini.WriteString("Balança", "Ação", "Pão 日本", "vekta.ini"), 0);
    ASSERT_NE(ini.WriteString("Balança", "Legenda", "AÇOUGUE", "vekta.ini"), 0);
    EXPECT_EQ(lerBytes(arquivo()),
              "\xEF\xBB\xBF; preferências\n[Balança]\nAção=Pão 日本\nOutra=ü\nLegenda=AÇOUGUE\n");
    EXPECT_EQ(ini.GetString("Balança", "Outra", "", "vekta.ini"), "ü");

    // A file of plain ASCII is Windows-1252 from its first accented letter on.
    gravarBytes(arquivo(), "[Balanca]\nPrograma=DOS\n");
    // An ASCII-only file is valid UTF-8 as well, yet the write goes out in Windows-1252 (Ç as C7).
    ASSERT_NE(ini.WriteString("Balanca", "LegendaSetor", "AÇOUGUE", "vekta.ini"), 0);
    EXPECT_EQ(lerBytes(arquivo()), "[Balanca]\nPrograma=DOS\nLegendaSetor=A\xC7OUGUE\n");
}

// Windows-1252 bytes can happen to form UTF-8; the file must not change its meaning under the
// reader because of a write.
TEST_F(ClassINITest, AWriteThatWouldMakeTheFileLookLikeUtf8TurnsItIntoUtf8) {
    struct Caso {
        const char* nome;
        std::string antes;
        const char* chave;
        const char* valor;
        std::string depois;
        const char* outra;  // another key's value, as read before and after the write
    };
    const Caso casos[] = {
        // Ï and Ÿ are CF 9F, which is also ϟ in UTF-8.
        {"arquivo novo", "", "Legenda", "ÏŸ", "[Balanca]\nLegenda=ÏŸ\n", nullptr},
        {"arquivo só ASCII", "[Balanca]\nPrograma=DOS\n", "Legenda", "Â°C",
         "[Balanca]\nPrograma=DOS\nLegenda=Â°C\n", nullptr},
        // The ç (E7) was the one byte that was not UTF-8; without it Outra would read "é".
        {"troca o único byte que não era UTF-8", "[Balanca]\nLegenda=A\xE7o\nOutra=\xC3\xA9\n",
         "Legenda", "ACO", "[Balanca]\nLegenda=ACO\nOutra=Ã©\n", "Ã©"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts without the previous case's file, and an empty antes means there is no
        // file at all.
        std::filesystem::remove(arquivo());
        if (!c.antes.empty()) gravarBytes(arquivo(), c.antes);
        // Outra is read before the write to fix its meaning and after it to show the meaning held.
        // The writer stores the other lines as UTF-8 bytes of what they meant in Windows-1252.
        if (c.outra != nullptr)
            EXPECT_EQ(ini.GetString("Balanca", "Outra", "", "vekta.ini"), c.outra);
        ASSERT_NE(ini.WriteString("Balanca", c.chave, c.valor, "vekta.ini"), 0);
        EXPECT_EQ(lerBytes(arquivo()), c.depois);
        EXPECT_EQ(ini.GetString("Balanca", c.chave, "", "vekta.ini"), c.valor);
        if (c.outra != nullptr)
            EXPECT_EQ(ini.GetString("Balanca", "Outra", "", "vekta.ini"), c.outra);
    }
    // From then on it stays UTF-8: a letter Windows-1252 has no form for is taken too.
    ASSERT_NE(ini.WriteString("Balanca", "Caminho", "/mnt/日本", "vekta.ini"), 0);
    // Outra still reads "Ã©" after a UTF-8-only value was accepted.
    EXPECT_EQ(ini.GetString("Balanca", "Outra", "", "vekta.ini"), "Ã©");
}

TEST_F(ClassINITest, AWriteCreatesTheFolderAndLeavesNoTemporaryFile) {
    // Two missing folder levels must be created by the write itself.
    const auto sub = pasta.caminho() / "a" / "b";
    teste::VariavelAmbiente outra("VEKTA_INI_DIR", sub.string());
    // Three writes in a row must leave only the last value and no temporary file from any of them.
    for (const char* valor : {"1", "2", "3"}) {
        ASSERT_NE(ini.WriteString("Balanca", "Valor", valor, "vekta.ini"), 0);
    }
    EXPECT_EQ(lerBytes(sub / "vekta.ini"), "[Balanca]\nValor=3\n");
    std::vector<std::string> nomes;
    for (const auto& e : std::filesystem::directory_iterator(sub)) {
        nomes.push_back(e.path().filename().string());
    }
    EXPECT_EQ(nomes, std::vector<std::string>{"vekta.ini"});
}

TEST_F(ClassINITest, AWriteReplacesTheFileInsteadOfRewritingItInPlace) {
    gravarBytes(arquivo(), "[Balanca]\nPrograma=DOS\n");
    // A reader that opened the old file keeps reading all of it: the new file took its place
    // whole, so nobody ever sees it half written.
    std::ifstream leitor(arquivo(), std::ios::binary);
    // The write happens while leitor still has the old file open.
    ASSERT_NE(ini.WriteString("Balanca", "Programa", "WINDOWS", "vekta.ini"), 0);
    std::ostringstream visto;
    // Read only after the write, so a file rewritten in place would show the new bytes here.
    visto << leitor.rdbuf();
    EXPECT_EQ(visto.str(), "[Balanca]\nPrograma=DOS\n");
    EXPECT_EQ(lerBytes(arquivo()), "[Balanca]\nPrograma=WINDOWS\n");
}

TEST_F(ClassINITest, AnImpossibleWriteReturnsZeroWithoutThrowing) {
    // The settings folder would have to be created under a file.
    gravarBytes(pasta.caminho() / "arquivo", "x");
    {
        // A path that runs through a regular file can never become a folder, so the write must
        // return 0 rather than throw.
        teste::VariavelAmbiente sobArquivo("VEKTA_INI_DIR", (pasta.caminho() / "arquivo").string());
        EXPECT_EQ(ini.WriteString("Balanca", "Valor", "1", "vekta.ini"), 0);
    }
    // The settings file's place is taken by a folder.
    std::filesystem::create_directory(arquivo());
    EXPECT_EQ(ini.WriteString("Balanca", "Valor", "1", "vekta.ini"), 0);
    EXPECT_TRUE(std::filesystem::is_directory(arquivo()));
    // The only entries allowed are the file "arquivo" and the vekta.ini folder. The failed
    // replacement must not leave a third entry behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(pasta.caminho()), {}), 2)
        << "a temporary file was left behind";
}

TEST_F(ClassINITest, GetIniFileNameFollowsTheEnvironmentVariables) {
    struct Caso {
        std::optional<std::string> propria, xdg, home;
        const char* esperado;
    };
    // An unset variable (nullopt) and an empty one behave alike. XDG_CONFIG_HOME counts only when
    // it is absolute. VEKTA_INI_DIR is used as the folder itself, while XDG_CONFIG_HOME gets a
    // vekta subfolder and HOME gets .config/vekta.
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

TEST_F(ClassINITest, WithoutAUserFileTheSystemFileIsReadAndTheFirstWriteStartsFromIt) {
    teste::VariavelAmbiente semPropria("VEKTA_INI_DIR", std::nullopt);
    teste::VariavelAmbiente usuario("XDG_CONFIG_HOME", (pasta.caminho() / "usuario").string());
    const auto a = pasta.caminho() / "a", b = pasta.caminho() / "b";
    // The search skips the relative entry and folder a, which has no file, and finds b's copy.
    teste::VariavelAmbiente sistema("XDG_CONFIG_DIRS", "relativo:" + a.string() + ":" + b.string());
    std::filesystem::create_directories(b / "vekta");
    const std::string doSistema =
        "[Balanca]\r\nCaminho=/mnt/balanca/CADTXT.TXT\r\nLegendaSetor=LOJA\r\n";
    gravarBytes(b / "vekta/vekta.ini", doSistema);

    EXPECT_EQ(ini.GetString("Balanca", "Caminho", "x", "vekta.ini"), "/mnt/balanca/CADTXT.TXT");
    // The first write copies the whole system file, with its CR LF lines, into the user's folder
    // with the one change.
    ASSERT_NE(ini.WriteString("Balanca", "LegendaSetor", "FRIOS", "vekta.ini"), 0);
    EXPECT_EQ(lerBytes(pasta.caminho() / "usuario/vekta/vekta.ini"),
              "[Balanca]\r\nCaminho=/mnt/balanca/CADTXT.TXT\r\nLegendaSetor=FRIOS\r\n");
    EXPECT_EQ(lerBytes(b / "vekta/vekta.ini"), doSistema)
        << "the administrator's file is never written";
    // From now on the user's own file is the one read.
    gravarBytes(b / "vekta/vekta.ini", "[Balanca]\r\nSetor=/outro\r\n");
    // The user's file now exists and has no Setor, so the system file is not consulted even though
    // it now holds that key.
    EXPECT_EQ(ini.GetString("Balanca", "Setor", "padrao", "vekta.ini"), "padrao");

    // A settings folder named by VEKTA_INI_DIR stands alone.
    teste::VariavelAmbiente propria("VEKTA_INI_DIR", (pasta.caminho() / "vazia").string());
    // With VEKTA_INI_DIR set the system folders are not searched, so a folder holding nothing
    // gives the default.
    EXPECT_EQ(ini.GetString("Balanca", "Setor", "padrao", "vekta.ini"), "padrao");
}

TEST_F(ClassINITest, GetLongConvertsTheStoredText) {
    gravarBytes(arquivo(),
                "[N]\nPositivo=123\nNegativo=-45\nComSinal=+6\nEspacos=  7  \nVazio=\n"
                "Maximo=2147483647\nMinimo=-2147483648\nLongo=12345\n");
    struct Caso {
        const char* chave;
        std::int16_t buffer;
        std::int32_t esperado;
    };
    // Spaces around the number and a plus sign are accepted. An empty value counts as missing and
    // gives the default 99. Both 32-bit ends read exactly. Buffer 4 keeps "123" of "12345" before
    // the number is read.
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

TEST_F(ClassINITest, GetLongRefusesWhatIsNotANumber) {
    gravarBytes(arquivo(),
                "[N]\nLetras=abc\nMisto=12abc\nSinais=--1\nSoSinal=+\nEstouro=2147483648\n"
                "Enorme=99999999999999999999999\n");
    struct Caso {
        const char* chave;
        long erro;
    };
    // Any character that is not part of a number is a type mismatch. A value beyond 32 bits is an
    // overflow, even one beyond 64 bits.
    const Caso casos[] = {
        {"Letras", erro::kTiposIncompativeis}, {"Misto", erro::kTiposIncompativeis},
        {"Sinais", erro::kTiposIncompativeis}, {"SoSinal", erro::kTiposIncompativeis},
        {"Estouro", erro::kEstouro},           {"Enorme", erro::kEstouro},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        try {
            ini.GetLong("N", c.chave, 0, 40, "vekta.ini");
            ADD_FAILURE() << "no failure";
        } catch (const ErroExecucao& e) {
            EXPECT_EQ(e.numero(), c.erro);
        }
    }
}

TEST_F(ClassINITest, GetIntReadsAsTheProfileFunctionDoes) {
    gravarBytes(arquivo(),
                "[N]\nPositivo=42\nNegativo=-7\nDigitosELetras=12abc\nLetras=abc\nVazio=\n"
                "Maximo=32767\nGrande=40000\n");
    struct Caso {
        const char* chave;
        int esperado;
    };
    // GetInt takes the leading digits and ignores the rest, so "12abc" gives 12 and "abc" gives 0.
    // An empty value still gives the default.
    const Caso casos[] = {
        {"Positivo", 42}, {"Negativo", -7}, {"DigitosELetras", 12}, {"Letras", 0},
        {"Vazio", 5},     {"Ausente", 5},   {"Maximo", 32767},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.chave);
        EXPECT_EQ(ini.GetInt("N", c.chave, 5, "vekta.ini"), c.esperado);
    }
    try {
        // 40000 is beyond the 16-bit range, so GetInt fails with overflow instead of truncating.
        ini.GetInt("N", "Grande", 5, "vekta.ini");
        ADD_FAILURE() << "40000 does not fit 16 bits";
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), erro::kEstouro);
    }
}

}  // namespace
}  // namespace vekta
