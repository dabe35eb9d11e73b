// criar-base run as a shop's IT person runs it: a script with a mistake names the mistake's line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/DBEngine.h"
#include "tests/e2e/BaseExportacao.h"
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

// A semicolon splits nothing inside a text, a quoted name or a comment; a comment after the last
// statement is no statement of its own.
TEST(CriarBase, SemicolonsInsideQuotesAndCommentsSplitNothing) {
    teste::PastaTemporaria pasta;
    const auto r = criarBase(pasta.caminho(),
                             "CREATE TABLE A (X TEXT(20), `Y;Z` LONG);\n"
                             "INSERT INTO A VALUES ('--;', 1); /* ; */\n"
                             "INSERT INTO A VALUES (\"a;b\", 2) -- ;\n;\n"
                             "/* fim; */\n");
    ASSERT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(r.erros, "");
    auto base = engine::DBEngine::instancia().OpenDatabase(
        (pasta.caminho() / "base.mdb").string(), false, true,
        std::string(";pwd=") + teste::kSenhaPadrao);
    auto rs = base->OpenRecordset("SELECT X FROM A ORDER BY [Y;Z]");
    std::vector<std::string> textos;
    for (; !rs->Eof(); rs->MoveNext()) textos.push_back(rs->Value("X").paraTexto());
    EXPECT_EQ(textos, (std::vector<std::string>{"--;", "a;b"}));
}

}  // namespace
}  // namespace vekta
