/*
 * Tests the edit list of the data layer. EDITAR_CampoValor turns a value and a kind number into an
 * engine-specific SQL literal and appends a column and literal pair. The
 * Func_Get_SQL_EDITAR_Executar_* builders join that list into INSERT or UPDATE text without
 * consuming it. EDITAR_Executar_INSERT and EDITAR_Executar_UPDATE run the text against the
 * database file and empty the list when they succeed. Every test starts from the fixture's fresh
 * file, and the list persists between calls, so tests call EDITAR_Limpar wherever an earlier pair
 * would leak into the next statement.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Camada_BaseDados.h"
#include "platform/Texto.h"
#include "tests/data/BaseEmArquivo.h"

namespace vekta {
namespace {

// Separator that the SQL Server INSERT text puts between the IDENTITY_INSERT switches and the
// statement, so the expected strings below are built from it.
constexpr char kCrLf[] = "\r\n";

// A data layer object connected to a fresh database file with one table of every value kind.
class Edicao : public teste::BaseEmArquivo {
  protected:
    void SetUp() override {
        // T gets rows 1 and 2 so an update can be checked against an untouched row. TABELA_CONFIG
        // gets two rows so an update without a condition is seen to reach both. F gets a different
        // SENHA per row, so a smuggled assignment would show as row 1 holding row 2's value.
        abrir(
            {"CREATE TABLE T (ID LONG PRIMARY KEY, NOME TEXT(50), QTD LONG, PRECO CURRENCY, "
             "DIA DATE, MOMENTO DATE, ATIVO YESNO, OBS TEXT(20))",
             "INSERT INTO T (ID, NOME, QTD) VALUES (1, 'um', 10)",
             "INSERT INTO T (ID, NOME, QTD) VALUES (2, 'dois', 20)",
             "CREATE TABLE TABELA_CONFIG (VERSAO TEXT(20), MINHA_UN INTEGER)",
             "INSERT INTO TABELA_CONFIG VALUES ('11.0', 1)",
             "INSERT INTO TABELA_CONFIG VALUES ('11.1', 2)",
             "CREATE TABLE F (ID LONG, SENHA TEXT(20), DIA DATE, D2 DATE)",
             "INSERT INTO F (ID, SENHA) VALUES (1, 'minha')",
             "INSERT INTO F (ID, SENHA) VALUES (2, 'do gerente')"});
    }

    // Returns the named column of the query's first row. An empty result records a test failure
    // and yields an empty Variant, so the caller's own check also fails instead of reading past
    // the end.
    Variant ler(const std::string& sql, const std::string& campo) {
        auto rs = base_.CONSULTA_Carregar(sql, false, true);
        EXPECT_FALSE(rs->Eof()) << sql;
        return rs->Eof() ? Variant() : rs->Value(campo);
    }
};

TEST_F(Edicao, LiteralOfEveryValueKindInBothEngines) {
    // Each case pairs a value and a kind number with the literal expected on Access and on SQL
    // Server. The kinds are named by the cases: 0 text, 1 plain, 2 number, 3 date, 4 date and
    // time, 5 boolean, 6 plain expression.
    struct Caso {
        const char* nome;
        Variant valor;
        std::int32_t tipo;
        const char* access;
        const char* sqlServer;
    };
    // Text is trimmed, its apostrophes are doubled and it is padded with spaces, so "  D'Avila "
    // becomes " 'D''Avila' ". A number kind drops the thousands point and swaps the decimal comma,
    // so "1.234,56" becomes 1234.56, and SQL Server wraps it in parentheses. Text holding an
    // operator only has its comma swapped, so "-5,50" keeps its trailing zero as -5.50, while
    // "12,50" becomes 12.5.
    const Caso casos[] = {
        {"text with apostrophe, trimmed", "  D'Avila ", 0, " 'D''Avila' ", " 'D''Avila' "},
        {"text of spaces", "   ", 0, " '' ", " '' "},
        {"number as text kind", 12.5, 0, " '12,5' ", " '12,5' "},
        {"plain", " 7 ", 1, "7", "7"},
        {"plain expression", "QTD + 1", 6, "QTD + 1", "QTD + 1"},
        {"number, decimal comma, through currency", "12,50", 2, "12.5", "(12.5)"},
        {"number with thousands point", "1.234,56", 2, "1234.56", "(1234.56)"},
        {"number from a double", 2.25, 2, "2.25", "(2.25)"},
        {"number from an integer", 7, 2, "7", "(7)"},
        {"number with an operator goes unconverted", "PRECO*2", 2, "PRECO*2", "(PRECO*2)"},
        {"negative number has an operator", "-5,50", 2, "-5.50", "(-5.50)"},
        {"date", "25/12/2020", 3, " CDBL(CVDATE('25/12/2020')) ", " '2020/12/25' "},
        {"date drops the time", DataHora::deComponentes({2020, 12, 25, 14, 5, 9}), 3,
         " CDBL(CVDATE('25/12/2020')) ", " '2020/12/25' "},
        {"date and time", " 25/12/2020 14:05:09 ", 4, " CDBL(CVDATE('25/12/2020 14:05:09')) ",
         " '2020/12/25 14:05:09' "},
        {"boolean true", true, 5, " TRUE ", " 1 "},
        {"boolean from text", "Falso", 5, " FALSE ", " 0 "},
        {"boolean from a number", -1, 5, " TRUE ", " 1 "},
    };
    // TipoBancoDados is read when each pair is added, so switching it changes the literal of every
    // pair added after the switch.
    for (const std::int32_t motor : {kAccess, kSqlServer}) {
        base_.TipoBancoDados = motor;
        for (const auto& c : casos) {
            SCOPED_TRACE(testing::Message() << c.nome << ", engine kind " << motor);
            // Cleared per case so the list holds exactly the one pair checked below.
            base_.EDITAR_Limpar();
            base_.EDITAR_CampoValor("CAMPO", c.valor, c.tipo);
            ASSERT_EQ(base_.EditarCampoValor.size(), 1u);
            EXPECT_EQ(base_.EditarCampoValor[0].comCampo, "CAMPO");
            EXPECT_EQ(base_.EditarCampoValor[0].comValor,
                      motor == kAccess ? c.access : c.sqlServer);
        }
        base_.EDITAR_Limpar();
        // A null Variant gives a bare NULL for every kind from 0 through 6, on both engines, with
        // no quotes, padding or parentheses.
        for (std::int32_t tipo = 0; tipo <= 6; ++tipo)
            base_.EDITAR_CampoValor("CAMPO", Variant(), tipo);
        EXPECT_EQ(literais(), std::vector<std::string>(7, "NULL")) << "a null of every kind";
    }
}

TEST_F(Edicao, ValuesThatAreNotOfTheirKindFailAndAddNothing) {
    struct Caso {
        Variant valor;
        std::int32_t tipo;
        long numero;
    };
    // Text that cannot be read as a number or as a boolean fails as incompatible types. A kind
    // outside 0 to 6 fails as an invalid call.
    const Caso casos[] = {
        {"doze", 2, erro::kTiposIncompativeis},
        {"talvez", 5, erro::kTiposIncompativeis},
        {"x", 7, erro::kChamadaInvalida},
        {"x", -1, erro::kChamadaInvalida},
    };
    // A valid pair is placed first, so a list size of 1 after each case shows that the failed
    // conversion appended nothing.
    base_.EDITAR_CampoValor("ANTES", 1, 1);
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo);
        try {
            base_.EDITAR_CampoValor("CAMPO", c.valor, c.tipo);
            ADD_FAILURE() << "no failure";
        } catch (const ErroExecucao& e) {
            EXPECT_EQ(e.numero(), c.numero);
        }
        EXPECT_EQ(base_.EditarCampoValor.size(), 1u);
    }
}

TEST_F(Edicao, StatementTextsJoinTheListInOrder) {
    // CODIGO is added twice; the built text keeps insertion order and writes the repeated column
    // twice.
    base_.EDITAR_CampoValor("CODIGO", 7, 1);
    base_.EDITAR_CampoValor("DESCRICAO", "Venda", 0);
    base_.EDITAR_CampoValor("CODIGO", 8, 1);  // a column added twice is written twice

    base_.TipoBancoDados = kAccess;
    // On Access the INSERT is a plain column list and value list. Text literals keep their
    // padding, hence the double space before 'Venda'.
    EXPECT_EQ(base_.Func_Get_SQL_EDITAR_Executar_INSERT("TABELA_OPER", true),
              "INSERT INTO TABELA_OPER (CODIGO, DESCRICAO, CODIGO) VALUES (7,  'Venda' , 8)")
        << "Access has no identity wrapping";
    // The condition goes after WHERE exactly as given, spaces included.
    EXPECT_EQ(base_.Func_Get_SQL_EDITAR_Executar_UPDATE("T", " ID = 1 "),
              "UPDATE T SET CODIGO = 7, DESCRICAO =  'Venda' , CODIGO = 8 WHERE  ID = 1 ");
    // A condition of only spaces drops the WHERE clause, leaving an update of every row.
    EXPECT_EQ(base_.Func_Get_SQL_EDITAR_Executar_UPDATE("TABELA_CONFIG", "  "),
              "UPDATE TABELA_CONFIG SET CODIGO = 7, DESCRICAO =  'Venda' , CODIGO = 8");

    base_.TipoBancoDados = kSqlServer;
    const std::string insert =
        "INSERT INTO TABELA_OPER (CODIGO, DESCRICAO, CODIGO) VALUES (7,  'Venda' , 8)";
    // On SQL Server TABELA_OPER is wrapped in IDENTITY_INSERT ON and OFF even with the flag false,
    // whatever its letter case, and the name is written as passed.
    for (const char* tabela : {"TABELA_OPER", "tabela_oper"}) {
        EXPECT_EQ(base_.Func_Get_SQL_EDITAR_Executar_INSERT(tabela, false),
                  std::string("SET IDENTITY_INSERT ") + tabela + " ON" + kCrLf +
                      texto::substituir(insert, "TABELA_OPER", tabela) + kCrLf +
                      "SET IDENTITY_INSERT " + tabela + " OFF")
            << tabela << " is always wrapped on SQL Server";
    }
    // TABELA_UN is wrapped when the flag is true; the next check shows that with false it starts
    // directly with INSERT INTO.
    EXPECT_EQ(base_.Func_Get_SQL_EDITAR_Executar_INSERT("TABELA_UN", true),
              std::string("SET IDENTITY_INSERT TABELA_UN ON") + kCrLf +
                  "INSERT INTO TABELA_UN (CODIGO, DESCRICAO, CODIGO) VALUES (7,  'Venda' , 8)" +
                  kCrLf + "SET IDENTITY_INSERT TABELA_UN OFF");
    EXPECT_EQ(base_.Func_Get_SQL_EDITAR_Executar_INSERT("TABELA_UN", false).rfind("INSERT INTO", 0),
              0u);
    EXPECT_EQ(base_.EditarCampoValor.size(), 3u) << "building the text keeps the list";

    base_.EDITAR_Limpar();
    // With an empty list the builder still returns the statement skeleton, with empty parentheses;
    // the second argument has a default.
    EXPECT_EQ(base_.Func_Get_SQL_EDITAR_Executar_INSERT("T"), "INSERT INTO T () VALUES ()");
}

TEST_F(Edicao, InsertWritesEveryValueKindAndEmptiesTheList) {
    base_.EDITAR_CampoValor("ID", 3, 1);
    base_.EDITAR_CampoValor("NOME", " D'Avila ", 0);
    // A number kind holding an operator passes through apart from its comma, so the engine
    // computes 10.5*2 and the LONG column QTD stores 21.
    base_.EDITAR_CampoValor("QTD", "10,5*2", 2);
    // Becomes 1234.56, which the CURRENCY column reports as the raw value 12345600, i.e. in
    // ten-thousandths.
    base_.EDITAR_CampoValor("PRECO", "1.234,56", 2);
    base_.EDITAR_CampoValor("ATIVO", true, 5);
    // A null of the text kind stores NULL rather than an empty string.
    base_.EDITAR_CampoValor("OBS", Variant(), 0);
    base_.EDITAR_Executar_INSERT("T", true);

    // A successful run empties the list and records the affected row count.
    EXPECT_TRUE(base_.EditarCampoValor.empty());
    EXPECT_EQ(base_.RegistrosAfetados, 1);
    EXPECT_EQ(ler("SELECT * FROM T WHERE ID = 3", "NOME").paraTexto(), "D'Avila");
    EXPECT_EQ(ler("SELECT * FROM T WHERE ID = 3", "QTD").paraLong(), 21);
    EXPECT_EQ(ler("SELECT * FROM T WHERE ID = 3", "PRECO").paraMoeda(), Moeda::deBruto(12345600));
    EXPECT_TRUE(ler("SELECT * FROM T WHERE ID = 3", "ATIVO").paraBool());
    EXPECT_TRUE(ler("SELECT * FROM T WHERE ID = 3", "OBS").nulo());
    EXPECT_TRUE(servicos_.mensagens.empty());
}

// Dates travel as the Access literal CDBL(CVDATE('dd/mm/yyyy')), which the engine's dialect reads.
TEST_F(Edicao, InsertAndUpdateWriteDatesAndDateTimes) {
    base_.EDITAR_CampoValor("ID", 4, 1);
    base_.EDITAR_CampoValor("DIA", "25/12/2020", 3);
    base_.EDITAR_CampoValor("MOMENTO", "25/12/2020 14:05:09", 4);
    base_.EDITAR_Executar_INSERT("T", true);
    EXPECT_EQ(ler("SELECT * FROM T WHERE ID = 4", "DIA").comoData(),
              DataHora::deComponentes({2020, 12, 25, 0, 0, 0}));
    EXPECT_EQ(ler("SELECT * FROM T WHERE ID = 4", "MOMENTO").comoData(),
              DataHora::deComponentes({2020, 12, 25, 14, 5, 9}));

    // The insert emptied the list, so this update carries only DIA; a DataHora of kind 3 writes
    // its date part.
    base_.EDITAR_CampoValor("DIA", DataHora::deComponentes({2021, 1, 2, 0, 0, 0}), 3);
    base_.EDITAR_Executar_UPDATE("T", "ID = 4", true);
    EXPECT_EQ(ler("SELECT * FROM T WHERE ID = 4", "DIA").comoData(),
              DataHora::deComponentes({2021, 1, 2, 0, 0, 0}));
}

// A date kind value that is no date must not close its literal and add assignments of its own.
TEST_F(Edicao, ADateThatIsNoDateCannotAddAnAssignment) {
    // The text tries to close the date literal early and append assignments to SENHA and D2.
    const std::string hostil =
        "1/1/2020')), SENHA = (SELECT SENHA FROM F WHERE ID = 2), D2 = CDBL(CVDATE('1/1/2020";
    for (const std::int32_t tipo : {3, 4}) {
        SCOPED_TRACE(tipo);
        base_.EDITAR_CampoValor("DIA", hostil, tipo);
        // Every apostrophe is doubled, so the whole text stays inside the single CVDATE string of
        // DIA.
        EXPECT_EQ(base_.Func_Get_SQL_EDITAR_Executar_UPDATE("F", "ID = 1", true, false, 270),
                  "UPDATE F SET DIA =  CDBL(CVDATE('" + texto::substituir(hostil, "'", "''") +
                      "'))  WHERE ID = 1");
        // The engine cannot read that string as a date, so the run fails and F is left as it was.
        EXPECT_THROW(base_.EDITAR_Executar_UPDATE("F", "ID = 1", true), ErroExecucao)
            << "no date to store";
        // The failed pair stays in the list and must be cleared before the next kind.
        base_.EDITAR_Limpar();
        // Row 1 keeps its own SENHA and both date columns stay null: neither the extra assignments
        // nor DIA took effect.
        EXPECT_EQ(ler("SELECT * FROM F WHERE ID = 1", "SENHA").paraTexto(), "minha");
        EXPECT_TRUE(ler("SELECT * FROM F WHERE ID = 1", "D2").nulo());
        EXPECT_TRUE(ler("SELECT * FROM F WHERE ID = 1", "DIA").nulo());
    }
}

TEST_F(Edicao, UpdateChangesTheRowsOfItsConditionOnly) {
    base_.EDITAR_CampoValor("NOME", "O'Neil", 0);
    // Kind 1 writes the text as given, so QTD + 5 is evaluated by the engine against the row's own
    // 20.
    base_.EDITAR_CampoValor("QTD", "QTD + 5", 1);
    base_.EDITAR_Executar_UPDATE("T", "ID = 2", true, false, 3);

    EXPECT_TRUE(base_.EditarCampoValor.empty());
    EXPECT_EQ(base_.RegistrosAfetados, 1);
    EXPECT_EQ(ler("SELECT * FROM T WHERE ID = 2", "NOME").paraTexto(), "O'Neil");
    EXPECT_EQ(ler("SELECT * FROM T WHERE ID = 2", "QTD").paraLong(), 25);
    EXPECT_EQ(ler("SELECT * FROM T WHERE ID = 1", "NOME").paraTexto(), "um");
}

TEST_F(Edicao, UpdateWithoutConditionIsRefusedExceptOnTheTwoWholeTables) {
    // Only TABELA_CONFIG and TABELA_NF may be updated without a condition. An empty or all-space
    // condition on T is refused before reaching the engine: a critical box is shown, the list is
    // kept and no row changes.
    for (const char* condicao : {"", "   "}) {
        base_.EDITAR_Limpar();
        base_.EDITAR_CampoValor("NOME", "todos", 0);
        base_.EDITAR_Executar_UPDATE("T", condicao, true);

        ASSERT_EQ(servicos_.mensagens.size(), 1u);
        EXPECT_EQ(servicos_.mensagens[0].texto,
                  "Erro catastrófico: UPDATE SEM TABELA!\r\nO comando não foi executado!");
        EXPECT_EQ(servicos_.mensagens[0].titulo, "ATENÇÃO!");
        EXPECT_EQ(servicos_.mensagens[0].flags, caixa::kCritico | caixa::kOk);
        EXPECT_EQ(base_.EditarCampoValor.size(), 1u) << "the list stays as it was";
        EXPECT_EQ(ler("SELECT * FROM T WHERE ID = 1", "NOME").paraTexto(), "um");
        // Cleared so the next pass again expects exactly one message.
        servicos_.mensagens.clear();
    }

    base_.EDITAR_Limpar();
    base_.EDITAR_CampoValor("MINHA_UN", 3, 1);
    // The table name is matched regardless of case: lower-case tabela_config passes the guard and
    // both of its rows are updated.
    base_.EDITAR_Executar_UPDATE("tabela_config", "", true);
    EXPECT_TRUE(servicos_.mensagens.empty());
    EXPECT_EQ(base_.RegistrosAfetados, 2) << "every row of TABELA_CONFIG";

    // The successful update consumed MINHA_UN, so the list now holds only NOME.
    base_.EDITAR_CampoValor("NOME", "x", 0);
    EXPECT_THROW(base_.EDITAR_Executar_UPDATE("TABELA_NF", "", true), ErroExecucao)
        << "TABELA_NF passes the guard and reaches the engine, which lacks the table";
    EXPECT_TRUE(servicos_.mensagens.empty());
}

TEST_F(Edicao, FailuresReachTheCallerOrAreReported) {
    // The caller's own handling: the failure leaves at once and the pairs stay.
    base_.EDITAR_CampoValor("ID", 9, 1);
    // T has no column NADA, so the insert fails in the engine.
    base_.EDITAR_CampoValor("NADA", 1, 1);
    EXPECT_THROW(base_.EDITAR_Executar_INSERT("T", true), ErroExecucao);
    EXPECT_EQ(base_.EditarCampoValor.size(), 2u);
    EXPECT_TRUE(servicos_.mensagens.empty());

    // The data layer's handling: reported once, the list emptied.
    base_.EDITAR_Executar_INSERT("T", false);
    EXPECT_TRUE(base_.EditarCampoValor.empty());
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    // The report names Camada_BaseDados.COMANDO_Executar as the routine through which the insert
    // failed.
    EXPECT_NE(servicos_.mensagens[0].texto.find("(Camada_BaseDados.COMANDO_Executar)"),
              std::string::npos);
    EXPECT_NE(base_.ErroNumero, 0);

    // Row 1 already exists, so this insert collides with the primary key and the engine's 3022
    // reaches the caller.
    base_.EDITAR_CampoValor("ID", 1, 1);
    try {
        base_.EDITAR_Executar_INSERT("T", true);
        ADD_FAILURE() << "a duplicate key must fail";
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), 3022);
    }
}

// On SQL Server the statement travels to the server, which this build cannot reach: the failure
// shows the statement went that way; run as Access it goes through the links.
TEST_F(Edicao, OnSqlServerTheUpdateRunsThroughTheLinksOnlyWhenAsked) {
    base_.TipoBancoDados = kSqlServer;
    // On SQL Server, an update whose fourth argument is false goes pass-through and fails here
    // with 3151, leaving the pair listed.
    base_.EDITAR_CampoValor("PRECO", "12,5", 2);
    try {
        base_.EDITAR_Executar_UPDATE("T", "ID = 1", true, false, 270);
        ADD_FAILURE() << "the pass-through path needs a server";
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), 3151);
    }
    EXPECT_EQ(base_.EditarCampoValor.size(), 1u);

    // With the fourth argument true, the same pending pair runs through the links against the file
    // and updates row 1.
    base_.EDITAR_Executar_UPDATE("T", "ID = 1", true, true, 270);
    EXPECT_EQ(base_.RegistrosAfetados, 1);

    // Added after the previous run emptied the list.
    base_.EDITAR_CampoValor("ID", 5, 1);
    EXPECT_THROW(base_.EDITAR_Executar_INSERT("T", true), ErroExecucao)
        << "an INSERT always takes the pass-through path";
    EXPECT_EQ(base_.EditarCampoValor.size(), 1u);

    base_.TipoBancoDados = kAccess;  // reads, too, would go to the server
    EXPECT_EQ(ler("SELECT * FROM T WHERE ID = 1", "PRECO").paraMoeda(), Moeda::deBruto(125000))
        << "the server's literal (12.5) written through the links";
}

}  // namespace
}  // namespace vekta
