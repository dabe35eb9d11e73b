/*
 * Tests how Camada_BaseDados loads recordsets and runs commands on a temporary Access file whose
 * table T holds rows 1 and 2. The fixture builds the file and opens it with BASE_Definir.
 * ServicosInstalados is built on a ServicosGravados, and each message the layer shows is read back
 * from servicos_.mensagens. executar runs a command and returns RegistrosAfetados, and each test
 * chooses who handles failure. Failures are checked both ways: with the caller's handling they
 * arrive as ErroExecucao, and with the layer's own handling they arrive as a message plus
 * ErroNumero and ErroDescricao.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/Camada_BaseDados.h"
#include "data/ServidorPassagem.h"
#include "engine/Tipos.h"
#include "platform/ServicosGravados.h"
#include "tests/support/BaseTeste.h"
#include "tests/support/PastaTemporaria.h"

namespace vekta {
namespace {

class Consultas : public ::testing::Test {
  protected:
    void SetUp() override {
        teste::criarBase(caminho_, "",
                         {"CREATE TABLE T (ID LONG PRIMARY KEY, NOME TEXT(20))",
                          "INSERT INTO T VALUES (1, 'um')", "INSERT INTO T VALUES (2, 'dois')"});
        std::string local = caminho_;
        base_.BASE_Definir(local, "", true, true, false, false, false, false);
    }

    // The flag decides who handles a failure: true lets ErroExecucao reach the test, false makes
    // the layer report it. 270 is the time-out every call here uses.
    std::int32_t executar(std::string sql, bool tratamentoDoChamador = true) {
        base_.COMANDO_Executar(sql, tratamentoDoChamador, false, true, 270);
        return base_.RegistrosAfetados;
    }

    // Declaration order matters: caminho_ is built from pasta_, instalados_ from servicos_, and
    // base_, declared last, is destroyed first.
    teste::PastaTemporaria pasta_;
    std::string caminho_ = pasta_ / "base.mdb";
    ServicosGravados servicos_;
    ServicosInstalados instalados_{servicos_};
    Camada_BaseDados base_;
};

// The recordset type follows the request. A table name read-only gives a snapshot, an editable one
// gives a table-type recordset, and a statement gives a dynaset. The lookup "nome" still finds
// column NOME.
TEST_F(Consultas, LoadsTablesAndStatementsOnTheLocalEngine) {
    auto tabela = base_.CONSULTA_Carregar("T", false, true);
    ASSERT_TRUE(tabela);
    EXPECT_EQ(tabela->Type(), engine::dbOpenSnapshot);
    auto editavel = base_.CONSULTA_Carregar("T", true, true);
    EXPECT_EQ(editavel->Type(), engine::dbOpenTable);
    auto consulta = base_.CONSULTA_Carregar("SELECT NOME FROM T WHERE ID = 2", true, true);
    EXPECT_EQ(consulta->Type(), engine::dbOpenDynaset);
    EXPECT_EQ(consulta->Value("nome").paraTexto(), "dois");

    // Before the refresh the snapshot reports one record although T has two; after
    // CONSULTA_Refresh it reports 2.
    EXPECT_EQ(tabela->RecordCount(), 1);
    base_.CONSULTA_Refresh(*tabela, true, false);
    EXPECT_EQ(tabela->RecordCount(), 2);
    EXPECT_EQ(tabela->Value("ID").paraLong(), 1)
        << "the refresh leaves the recordset on its first row";
}

// Inside a transaction the time-out passed by reference is rewritten, here from 270 to 3.
TEST_F(Consultas, TimeOutBecomesThreeSecondsInATransaction) {
    base_.EmTransacao = true;
    std::int16_t tempo = 270;
    base_.CONSULTA_Carregar("T", false, true, tempo);
    EXPECT_EQ(tempo, 3);
}

// With the third argument true the failure is thrown and nothing is shown. With false the call
// returns nullptr and shows one message equal to ErroDescricao, which names the method.
TEST_F(Consultas, QueryFailureReportedOrPassedOn) {
    EXPECT_THROW(base_.CONSULTA_Carregar("SELECT * FROM NADA", false, true), ErroExecucao);
    EXPECT_TRUE(servicos_.mensagens.empty());

    EXPECT_EQ(base_.CONSULTA_Carregar("SELECT * FROM NADA", false, false), nullptr);
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    EXPECT_NE(base_.ErroNumero, 0);
    EXPECT_EQ(servicos_.mensagens[0].texto, base_.ErroDescricao);
    EXPECT_NE(base_.ErroDescricao.find("(Camada_BaseDados.CONSULTA_Carregar)"), std::string::npos);
}

TEST_F(Consultas, CommandsCountAffectedRowsAndAnEmptyInsertIsADuplicate) {
    // RegistrosAfetados counts the rows changed: both rows for an unfiltered UPDATE, none when the
    // filter matches nothing.
    EXPECT_EQ(executar("UPDATE T SET NOME = 'x'"), 2);
    EXPECT_EQ(executar("UPDATE T SET NOME = 'y' WHERE ID = 99"), 0);
    EXPECT_EQ(executar("INSERT INTO T VALUES (3, 'três')"), 1);
    EXPECT_EQ(executar("DELETE FROM T WHERE ID = 3"), 1);
    EXPECT_EQ(executar("  INSERT INTO T SELECT * FROM T WHERE ID = 99"), 0)
        << "with leading spaces the text does not start with INSERT";

    // A pending edit value is added only to show that the failed insert clears EditarCampoValor.
    base_.EditarCampoValor.emplace_back();
    const std::string vazio = "INSERT INTO T SELECT * FROM T WHERE ID = 99";
    try {
        // This INSERT starts with INSERT and adds no row, so the layer raises 3022 itself. The
        // description appends RecordsAffected = 0 and the command after the duplicate text.
        executar(vazio);
        FAIL() << "an insert of nothing is a duplicate key";
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), 3022);
        EXPECT_EQ(
            e.descricao(),
            "As alterações solicitadas para a tabela não tiveram êxito porque criariam valores "
            "duplicados no índice, chave primária ou relação.\r\n\r\nRecordsAffected = "
            "0\r\nComando: " +
                vazio);
    }
    EXPECT_EQ(base_.RegistrosAfetados, 0);
    EXPECT_TRUE(base_.EditarCampoValor.empty());
}

TEST_F(Consultas, CommandFailureWithTheObjectsOwnHandling) {
    // Under the layer's own handling, the duplicate key on ID 1 sets ErroNumero to 3022. It shows
    // one message that opens with the error number and engine name and ends with the tail naming
    // COMANDO_Executar.
    executar("INSERT INTO T VALUES (1, 'repetido')", false);
    EXPECT_EQ(base_.ErroNumero, 3022);
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    const std::string& m = servicos_.mensagens[0].texto;
    EXPECT_EQ(m.rfind("Ocorreu o erro 3022 na base de dados (Access). ", 0), 0u);
    EXPECT_NE(m.find("A movimentação não foi efetuada. Você deve refazer a operação.\r\n"
                     "(Camada_BaseDados.COMANDO_Executar)"),
              std::string::npos);
}

// On tables linked to SQL Server a command goes to the server installed in the data layer; the
// default one answers as a lost connection, and the report lists that failure's own errors.
TEST_F(Consultas, ServerCommandsGoThroughTheInstalledServer) {
    struct Gravador : ServidorPassagem {
        void executar(std::string& vSQL) override { comandos.push_back(vSQL); }
        std::vector<std::string> comandos;
    };
    auto servidor = std::make_shared<Gravador>();
    // Type 1 takes the SQL Server path, as the "(SQL Server)" report in the next test shows;
    // commands then go to the installed server instead of the file.
    base_.TipoBancoDados = 1;
    base_.usarServidor(servidor);
    executar("DELETE FROM T WHERE ID = 1");
    EXPECT_EQ(servidor->comandos, std::vector<std::string>{"DELETE FROM T WHERE ID = 1"});
    // Row 1 is still in the file, so the DELETE reached only the recorder.
    EXPECT_EQ(base_.CONSULTA_Carregar("SELECT * FROM T WHERE ID = 1", true, true)->Eof(), false)
        << "nothing ran on the local file";

    // nullptr puts the default server back, which fails with 3151. Under the caller's handling
    // that arrives as ErroExecucao. Under the layer's own handling it ends in ProgramaEncerrado,
    // after one message listing the 3151.
    base_.usarServidor(nullptr);
    try {
        executar("DELETE FROM T");
        ADD_FAILURE() << "the stand-in accepted the command";
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), 3151);
        EXPECT_EQ(e.descricao(), "ODBC--falha na conexão.");
    }
    EXPECT_THROW(executar("DELETE FROM T", false), ProgramaEncerrado);
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    EXPECT_NE(servicos_.mensagens[0].texto.find("\r\n(3151-ODBC--falha na conexão.)"),
              std::string::npos)
        << servicos_.mensagens[0].texto;
}

// An INSERT that the engine takes without adding a row is a duplicate the data layer raises
// itself; on SQL Server its report lists that failure, not an older one of the engine.
TEST_F(Consultas, InsertThatAddsNothingIsReportedAsADuplicate) {
    // This failed load leaves an earlier engine failure behind; the report checked below must list
    // only the 3022 and not the "(3078-" entry.
    EXPECT_THROW(base_.CONSULTA_Carregar("NAO_EXISTE", false, true), ErroExecucao);
    base_.TipoBancoDados = 1;
    std::string sql = "INSERT INTO T SELECT * FROM T WHERE ID = 99";
    base_.COMANDO_Executar(sql, false, true, true, 270);
    EXPECT_EQ(base_.ErroNumero, 3022);
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    const std::string& m = servicos_.mensagens[0].texto;
    EXPECT_EQ(m.rfind("Ocorreu o erro 3022 na base de dados (SQL Server). ", 0), 0u) << m;
    EXPECT_NE(m.find("\r\n(3022-"), std::string::npos) << m;
    EXPECT_EQ(m.find("(3078-"), std::string::npos) << m;
}

// Without an open database both calls return at once: the load gives nullptr, the command runs
// nothing, ErroNumero keeps its 77 and no message appears.
TEST_F(Consultas, NothingHappensWithoutAnOpenDatabase) {
    Camada_BaseDados semBase;
    semBase.ErroNumero = 77;
    EXPECT_EQ(semBase.CONSULTA_Carregar("T", false, false), nullptr);
    std::string sql = "DELETE FROM T";
    semBase.COMANDO_Executar(sql, false, false, true, 270);
    EXPECT_EQ(semBase.ErroNumero, 77);
    EXPECT_TRUE(servicos_.mensagens.empty());
}

}  // namespace
}  // namespace vekta
