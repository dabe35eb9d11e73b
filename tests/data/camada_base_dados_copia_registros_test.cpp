/*
 * Tests EDITAR_CopiarRegistros, which takes the current row of a recordset and adds each shared
 * column's name and a SQL literal of its value to the layer's edit lists. campos() and literais()
 * read those lists back. Two comma-delimited name lists decide which columns are left out and
 * which are written as 0. The fixture fills TABELA_MOV with a full row, a row holding only its
 * code, and a row whose VALOR was given the text 'abc'. Tests cover the literal forms of both
 * engines, how a blank destination is resolved, a failed copy, and an insert of the copied row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "data/Camada_BaseDados.h"
#include "tests/data/BaseEmArquivo.h"

namespace vekta {
namespace {

// Renders a date's serial value with ten decimals so SetUp can insert DATE columns as plain
// numbers. One second is 1/86400 of a day, about 0.0000115741, so ten places keep 14:05:09 exact
// to the second.
std::string serial(const ComponentesData& c) {
    char b[32];
    std::snprintf(b, sizeof b, "%.10f", DataHora::deComponentes(c).serial());
    return b;
}

// A movement table and a history table that shares most of its columns: SO_ORIGEM exists only
// in the first, EXTRA only in the second.
class CopiaRegistros : public teste::BaseEmArquivo {
  protected:
    // DESCRICAO gets 'Venda ' with a trailing space to show the copy trims. HORA holds only a time
    // of day on 1899-12-30, and MOVIMENTO gets no rows.
    void SetUp() override {
        const std::string colunas =
            "CODIGO_CONTADOR LONG, DESCRICAO TEXT(30), VALOR CURRENCY, QTD DOUBLE, PESO SINGLE, "
            "ATIVO YESNO, NIVEL BYTE, DIA DATE, MOMENTO DATE, HORA DATE, OBS MEMO";
        abrir({"CREATE TABLE TABELA_MOV (" + colunas + ", SO_ORIGEM TEXT(5))",
               "CREATE TABLE TABELA_MOV_HIST (" + colunas + ", EXTRA TEXT(5))",
               "CREATE TABLE MOVIMENTO (" + colunas + ")",
               "INSERT INTO TABELA_MOV VALUES (100001234, 'Venda ', 10, 2.5, 1.5, 1, 7, " +
                   serial({2020, 12, 25, 0, 0, 0}) + ", " + serial({2020, 12, 25, 14, 5, 9}) +
                   ", " + serial({1899, 12, 30, 14, 5, 0}) + ", 'nota', 'x')",
               "INSERT INTO TABELA_MOV (CODIGO_CONTADOR) VALUES (2)",
               "INSERT INTO TABELA_MOV (CODIGO_CONTADOR, DESCRICAO, VALOR) VALUES (3, 'ruim', "
               "'abc')"});
    }

    // Loads one TABELA_MOV row, read-only, by its code; with the last argument true a failure is
    // thrown rather than shown.
    std::unique_ptr<engine::Recordset> linha(int codigo) {
        return base_.CONSULTA_Carregar(
            "SELECT * FROM TABELA_MOV WHERE CODIGO_CONTADOR = " + std::to_string(codigo), false,
            true);
    }
};

TEST_F(CopiaRegistros, EachColumnGetsTheKindOfItsTypeInBothEngines) {
    auto rs = linha(100001234);
    const std::vector<std::string> esperados = {
        "CODIGO_CONTADOR", "DESCRICAO", "VALOR",   "QTD",  "PESO",
        "ATIVO",           "DIA",       "MOMENTO", "HORA", "OBS"};
    // Access literals: text trimmed, quoted and padded with one space on each side, numbers bare,
    // booleans as TRUE, and dates through CDBL(CVDATE(...)) in day/month/year. DIA, at midnight,
    // is written without a time.
    const std::vector<std::string> access = {
        "0",
        " 'Venda' ",
        "10",
        "2.5",
        "1.5",
        " TRUE ",
        " CDBL(CVDATE('25/12/2020')) ",
        " CDBL(CVDATE('25/12/2020 14:05:09')) ",
        " CDBL(CVDATE('30/12/1899')) ",  // a time of day alone is copied as a date
        " 'nota' "};
    // SQL Server literals: numbers in parentheses, the boolean as 1, and dates quoted as
    // year/month/day.
    const std::vector<std::string> sqlServer = {"0",
                                                " 'Venda' ",
                                                "(10)",
                                                "(2.5)",
                                                "(1.5)",
                                                " 1 ",
                                                " '2020/12/25' ",
                                                " '2020/12/25 14:05:09' ",
                                                " '1899/12/30' ",
                                                " 'nota' "};
    // The same recordset serves both engines; EDITAR_Limpar empties the lists between passes so
    // the second pass does not append to the first.
    for (const std::int32_t motor : {kAccess, kSqlServer}) {
        SCOPED_TRACE(motor == kAccess ? "Access" : "SQL Server");
        base_.TipoBancoDados = motor;
        base_.EDITAR_Limpar();
        // codigo_contador and nivel are left out despite their lower case. CODIGO_CONTADOR is
        // still kept because the second list names it in upper case, and its value 100001234 is
        // written as 0. The padded, lower-case destination is found too.
        ASSERT_TRUE(base_.EDITAR_CopiarRegistros(*rs, ",codigo_contador,nivel,",
                                                 ",CODIGO_CONTADOR,", " tabela_mov_hist "));
        EXPECT_EQ(campos(), esperados) << "NIVEL left out, SO_ORIGEM missing from the destination";
        EXPECT_EQ(literais(), motor == kAccess ? access : sqlServer);
    }
}

TEST_F(CopiaRegistros, NullsAndTheWrittenFormOfTheLists) {
    const std::vector<std::string> todos = {
        "CODIGO_CONTADOR", "DESCRICAO", "VALOR",   "QTD",  "PESO", "ATIVO",
        "NIVEL",           "DIA",       "MOMENTO", "HORA", "OBS"};
    // Row 2 holds only CODIGO_CONTADOR = 2, so every other column, of every type, becomes NULL.
    std::vector<std::string> nulos(todos.size(), "NULL");
    nulos[0] = "2";
    std::vector<std::string> semCodigo(todos.begin() + 1, todos.end());
    std::vector<std::string> nulosEZero(semCodigo.size(), "NULL");
    // In the third case OBS is named in upper case in the second list, so its null is written as
    // 0.
    nulosEZero.back() = "0";

    struct Caso {
        const char* nome;
        const char* restricoes;
        const char* naoNulos;
        std::vector<std::string> campos;
        std::vector<std::string> literais;
    };
    // Lists without their surrounding commas match nothing: in the second case CODIGO_CONTADOR
    // stays, with its own value 2.
    const Caso casos[] = {
        {"a null of every type", "", "", todos, nulos},
        {"a list without its commas leaves nothing out", "CODIGO_CONTADOR", "CODIGO_CONTADOR",
         todos, nulos},
        {"left out in any case; zero only for names written in upper case", ",codigo_contador,obs,",
         ",codigo_contador,OBS,", semCodigo, nulosEZero},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto rs = linha(2);
        base_.EDITAR_Limpar();
        ASSERT_TRUE(base_.EDITAR_CopiarRegistros(*rs, c.restricoes, c.naoNulos, "TABELA_MOV_HIST"));
        EXPECT_EQ(campos(), c.campos);
        EXPECT_EQ(literais(), c.literais);
    }
}

// With a blank destination, the table comes from the recordset's source. It can be a bare table
// name, or the table after FROM in any case, behind an alias, or before a semicolon or a line
// break. SO_ORIGEM showing up proves the destination resolved to TABELA_MOV.
TEST_F(CopiaRegistros, DestinationFromTheRecordsetsSource) {
    struct Caso {
        const char* origem;
        bool copia;
        bool comSoOrigem;  // the destination is TABELA_MOV itself
    };
    const Caso casos[] = {
        {"TABELA_MOV", true, true},
        {"SELECT * FROM TABELA_MOV WHERE CODIGO_CONTADOR = 100001234", true, true},
        {"select m.* from tabela_mov m where m.CODIGO_CONTADOR = 100001234", true, true},
        {"SELECT * FROM TABELA_MOV;", true, true},
        {"SELECT * FROM TABELA_MOV\r\nWHERE CODIGO_CONTADOR = 100001234", true, true},
        {"SELECT * FROM MOVIMENTO", false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.origem);
        auto rs = base_.CONSULTA_Carregar(c.origem, false, true);
        ASSERT_TRUE(rs);
        base_.EDITAR_Limpar();
        // MOVIMENTO has no rows; from it the copy returns false and adds nothing.
        EXPECT_EQ(base_.EDITAR_CopiarRegistros(*rs, "", "", "  "), c.copia);
        const auto nomes = campos();
        EXPECT_EQ(std::find(nomes.begin(), nomes.end(), "SO_ORIGEM") != nomes.end(), c.comSoOrigem);
        if (!c.copia) {
            EXPECT_TRUE(nomes.empty());
        }
    }
    EXPECT_TRUE(servicos_.mensagens.empty()) << "a copy that fails says nothing";
}

// On SQL Server a recordset is named after the stored pass-through query it came from; the
// query's statement names the table.
TEST_F(CopiaRegistros, OnSqlServerTheStoredQuerysStatementNamesTheDestination) {
    // On SQL Server the destination is read from the stored query's statement; SO_ORIGEM in the
    // lists shows that it resolved to TABELA_MOV.
    base_.BancoDados->CreateQueryDef("ConsultaPadraoCopia",
                                     "SELECT * FROM TABELA_MOV WHERE CODIGO_CONTADOR = 100001234");
    auto rs = base_.BancoDados->OpenQueryDef("ConsultaPadraoCopia");
    base_.TipoBancoDados = kSqlServer;
    ASSERT_TRUE(base_.EDITAR_CopiarRegistros(*rs, "", "", ""));
    const auto nomes = campos();
    EXPECT_NE(std::find(nomes.begin(), nomes.end(), "SO_ORIGEM"), nomes.end());
}

TEST_F(CopiaRegistros, AValueThatCannotBeAddedEndsTheCopyWithFalse) {
    // For row 3 the copy adds CODIGO_CONTADOR and DESCRICAO, then stops at VALOR and returns false
    // without showing a message.
    auto rs = linha(3);
    EXPECT_FALSE(base_.EDITAR_CopiarRegistros(*rs, "", "", "TABELA_MOV_HIST"));
    EXPECT_EQ(campos(), (std::vector<std::string>{"CODIGO_CONTADOR", "DESCRICAO"}))
        << "the pairs added before the failure stay";
    EXPECT_TRUE(servicos_.mensagens.empty());
}

TEST_F(CopiaRegistros, TheCopiedRowIsWrittenByTheInsert) {
    auto rs = linha(100001234);
    ASSERT_TRUE(base_.EDITAR_CopiarRegistros(*rs, "", "", "TABELA_MOV_HIST"));
    // Closing the source first shows that the insert works only from the copied lists.
    rs->Close();
    base_.EDITAR_Executar_INSERT("TABELA_MOV_HIST", true, true);

    auto copia = base_.CONSULTA_Carregar("SELECT * FROM TABELA_MOV_HIST", false, true);
    ASSERT_FALSE(copia->Eof());
    EXPECT_EQ(copia->Value("CODIGO_CONTADOR").paraLong(), 100001234);
    EXPECT_EQ(copia->Value("DESCRICAO").paraTexto(), "Venda") << "copied trimmed";
    // The inserted VALOR of 10 reads back equal to Moeda::deBruto(100000). EXTRA, absent from the
    // source, stays null.
    EXPECT_EQ(copia->Value("VALOR").paraMoeda(), Moeda::deBruto(100000));
    EXPECT_TRUE(copia->Value("ATIVO").paraBool());
    EXPECT_EQ(copia->Value("MOMENTO").comoData(),
              DataHora::deComponentes({2020, 12, 25, 14, 5, 9}));
    EXPECT_TRUE(copia->Value("EXTRA").nulo());
}

}  // namespace
}  // namespace vekta
