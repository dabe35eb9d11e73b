// criar-base run as a shop's IT person runs it: a script with a mistake names the mistake's line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/e2e/Processo.h"
#include "tests/support/PastaTemporaria.h"

namespace vekta {
namespace {

namespace fs = std::filesystem;

teste::Resultado criarBase(const fs::path& pasta, const std::string& script) {
    std::ofstream(pasta / "script.sql", std::ios::binary) << script;
    teste::OpcoesProcesso opcoes;
    opcoes.pasta = pasta.string();
    return teste::rodar(
        {CRIAR_BASE, (pasta / "base.mdb").string(), (pasta / "script.sql").string()}, opcoes);
}

TEST(CriarBase, FailingStatementIsReportedWithTheLineItStartsOn) {
    struct Caso {
        const char* script;
        const char* linha;
    } casos[] = {
        {"CREATE TABLE A (X LONG);\nINSERT INTO A VALUES (1);\nINSERT INTO NADA VALUES (2);\n",
         "linha 3:"},
        // comments, blank lines and a literal holding a semicolon and a line break count as lines
        {"-- cabeçalho\n\nCREATE TABLE A (X TEXT(9));\nINSERT INTO A VALUES ('a;\nb');\n\n  SELEC "
         "X FROM A;",
         "linha 7:"},
        {"CREATE TABLE A (X LONG); INSERT INTO B\nVALUES (1);", "linha 1:"},
    };
    for (const auto& caso : casos) {
        teste::PastaTemporaria pasta;
        const auto r = criarBase(pasta.caminho(), caso.script);
        EXPECT_EQ(r.status, 1) << caso.script;
        EXPECT_NE(r.erros.find("script.sql, " + std::string(caso.linha)), std::string::npos)
            << caso.script << "\n"
            << r.erros;
        EXPECT_FALSE(fs::exists(pasta.caminho() / "base.mdb")) << caso.script;  // no half-made file
    }
}

TEST(CriarBase, GoodScriptMakesTheFileQuietly) {
    teste::PastaTemporaria pasta;
    const auto r = criarBase(
        pasta.caminho(), "CREATE TABLE A (X LONG);\n-- fim; sem mais\nINSERT INTO A VALUES (1);\n");
    EXPECT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(r.erros, "");
    EXPECT_TRUE(fs::exists(pasta.caminho() / "base.mdb"));
}

}  // namespace
}  // namespace vekta
