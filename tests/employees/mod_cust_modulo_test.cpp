// The shared utilities: the UTF-8 bytes of Portuguese text, the wait that keeps events running,
// the system folder, and the employee's display-name expression run on a real table.
#include "employees/mod_Cust_Modulo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "data/Camada_BaseDados.h"
#include "tests/employees/BaseFuncionarios.h"

namespace vekta {
namespace {

// Each char goes through unsigned char, so bytes above 127 come out as 128 to 255 instead of
// negative values, and the expected tables below can be written as plain non-negative ints.
std::vector<int> bytes(const std::string& s) {
    std::vector<int> r;
    for (const char c : s) r.push_back(static_cast<unsigned char>(c));
    return r;
}

TEST(ConverterUtf8, GivesTheBytesOfTheAccentedLetters) {
    struct Caso {
        std::string texto;
        bool marca;
        std::vector<int> bytes;
    };
    // Each case pairs input text and flag with the exact bytes expected back. With the flag set,
    // even empty text gives three leading bytes. The plain-text case shows that a CR LF pair is
    // dropped rather than converted. The last three cases show characters outside the listed
    // letters each coming out as a single byte.
    const Caso casos[] = {
        {"Ação", false, {65, 195, 167, 195, 163, 111}},
        {"", true, {239, 187, 191}},
        {"", false, {}},
        {"é\r\nÉ\n\r", true, {239, 187, 191, 195, 169, 195, 137}},
        {"linha 1\r\nlinha 2", false, bytes("linha 1linha 2")},
        {"è ñ ß", false, {232, 32, 241, 32, 223}},  // not in the list: one Windows-1252 byte each
        {"€ 5", false, {128, 32, 53}},
        {"日", false, {63}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(bytes(ConverterUtf8(c.texto, c.marca)), c.bytes) << c.texto;

    // Each of the 26 letters is its own UTF-8 form, byte for byte.
    const std::string letras = "áéíóúÁÉÍÓÚãõÃÕçÇâêôÂÊÔàÀüÜ";
    // The listed letters come back unchanged, byte for byte.
    EXPECT_EQ(ConverterUtf8(letras, false), letras);
    // texto::tamanho counts characters, not bytes: the 26 multi-byte letters give 26.
    EXPECT_EQ(texto::tamanho(letras), 26u);
}

TEST(ConverterUtf8, LeavesItsArgumentAlone) {
    const std::string texto = "Pão\r\n";
    // The return value is dropped on purpose; only the argument is checked afterwards, with its CR
    // LF and accented letter intact.
    ConverterUtf8(texto, true);
    EXPECT_EQ(texto, "Pão\r\n");
}

// CPU time used by the whole process rather than wall time. A wait that spun in a loop would use
// about as many CPU seconds as elapsed seconds.
double segundosDeProcessador() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

TEST(Esperar, WaitsWithoutBurningACoreWhileEventsRun) {
    // ServicosGravados counts the event passes that Esperar makes, and the count is read once the
    // wait returns.
    ServicosGravados servicos;
    ServicosInstalados instalados{servicos};
    const auto inicio = std::chrono::steady_clock::now();
    const double processador = segundosDeProcessador();
    Esperar(0.3);
    const double passados =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    EXPECT_GE(passados, 0.3);
    // Under 0.1 CPU seconds across a 0.3-second wait means the wait sleeps between event passes
    // instead of spinning.
    EXPECT_LT(segundosDeProcessador() - processador, 0.1);
    // At least 10 passes in 0.3 seconds works out to one pass about every 30 ms on average.
    EXPECT_GE(servicos.eventosProcessados, 10);
}

TEST(Esperar, NothingToWaitForReturnsAtOnce) {
    ServicosGravados servicos;
    ServicosInstalados instalados{servicos};
    // Zero, a negative value and a huge negative value all return before any event pass.
    for (const double segundos : {0.0, -1.0, -1e300}) Esperar(segundos);
    EXPECT_EQ(servicos.eventosProcessados, 0);
}

TEST(DiretorioSistema, IsTheFolderOfTheSystemLibraries) {
    const std::string pasta = DiretorioSistema();
    ASSERT_FALSE(pasta.empty());
    // The folder ends in '/', so a file name can be appended to it directly.
    EXPECT_EQ(pasta.back(), '/');
    EXPECT_TRUE(std::filesystem::is_directory(pasta)) << pasta;
    bool biblioteca = false;
    for (const auto& entrada : std::filesystem::directory_iterator(pasta)) {
        // rfind with position 0 is a starts-with test, so both libc.so and versioned names that
        // begin with it count.
        biblioteca = biblioteca || entrada.path().filename().string().rfind("libc.so", 0) == 0;
    }
    EXPECT_TRUE(biblioteca) << pasta;
}

class NomeApelido : public teste::BaseFuncionarios {
  protected:
    void SetUp() override {
        abrir({"INSERT INTO TABELA_FUN (CODIGO, NOME, APELIDO) VALUES (1, 'Ana Maria', 'Aninha')",
               "INSERT INTO TABELA_FUN (CODIGO, NOME, APELIDO) VALUES (2, 'Bruno', '')",
               "INSERT INTO TABELA_FUN (CODIGO, NOME) VALUES (3, 'Carla')",
               "INSERT INTO TABELA_FUN (CODIGO) VALUES (4)"});
    }

    // Builds "SELECT <expression> AS N FROM <from> ORDER BY CODIGO", so the rows follow codes 1 to
    // 4 as inserted in SetUp. A NULL result is turned into "<null>" so it can be compared as text.
    std::vector<std::string> nomes(const std::string& expressao, const std::string& de) {
        std::vector<std::string> r;
        auto rs = BaseDados().CONSULTA_Carregar(
            "SELECT " + expressao + " AS N FROM " + de + " ORDER BY CODIGO", false, true, 270);
        for (; !rs->Eof(); rs->MoveNext()) r.push_back(rs->Value(0).paraTextoOu("<null>"));
        return r;
    }
};

TEST_F(NomeApelido, ShowsTheNicknameOrTheName) {
    // An empty table name and a blank one both fall back to Tabela_Fun. Row 2's empty nickname
    // gives the name, and row 4, with neither nickname nor name, stays null.
    for (const std::string tabela : {"", "   "}) {
        const std::string e = Func_Nome_Apelido_Func(nullptr, tabela, "");
        EXPECT_EQ(e, " IIF(Len(Tabela_Fun.Apelido) > 0,Tabela_Fun.Apelido,Tabela_Fun.Nome) ");
        EXPECT_EQ(nomes(e, "Tabela_Fun"),
                  (std::vector<std::string>{"Aninha", "Bruno", "Carla", "<null>"}));
    }
    // With an alias and a fallback literal, row 4 gets the literal instead of null.
    const std::string comAlias = Func_Nome_Apelido_Func(nullptr, "F", "'(sem nome)'");
    EXPECT_EQ(nomes(comAlias, "Tabela_Fun AS F"),
              (std::vector<std::string>{"Aninha", "Bruno", "Carla", "(sem nome)"}));
    EXPECT_TRUE(servicos_.mensagens.empty());
}

TEST_F(NomeApelido, BuildsInTheDialectOfTheObjectGiven) {
    Camada_BaseDados servidor;
    servidor.TipoBancoDados = kSqlServer;
    // In the SQL Server dialect, IIF becomes CASE WHEN. The fallback test wraps the whole
    // nickname-or-name expression in a second CASE that repeats it.
    EXPECT_EQ(Func_Nome_Apelido_Func(&servidor, "F", "' '"),
              " (CASE WHEN Len( (CASE WHEN Len(F.Apelido) > 0 THEN F.Apelido ELSE F.Nome END) ) > "
              "0 THEN  (CASE WHEN "
              "Len(F.Apelido) > 0 THEN F.Apelido ELSE F.Nome END)  ELSE ' ' END) ");
}

}  // namespace
}  // namespace vekta
