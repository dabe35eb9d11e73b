// The schema executor on Access, against real database files: every operation on its success
// path and on its allowed-failure path, the ignore flag, the report of any other failure, the
// primary index repair and the busy question with a second connection holding the file.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "data/Camada_BaseDados.h"
#include "engine/DBEngine.h"
#include "engine/Tipos.h"
#include "tests/data/EstruturaTeste.h"

namespace vekta {
namespace {

using teste::lerPrimeiro;

// Fixture on a database file opened by the setup. Table T has a primary key on ID and two rows;
// row 2 has NOME and QTD null. Table T also has an index IX on QTD, and table C is empty and
// serves as a place for the last-queued index.
class ExecutorAccess : public teste::BaseEmArquivo {
  protected:
    // Every test starts from this same schema. The default cases fill row 2's nulls, the index
    // cases drop and rename IX, and the size case widens NOME from 20.
    void SetUp() override {
        abrir({teste::kCriarConfig, "CREATE TABLE T (ID LONG PRIMARY KEY, NOME TEXT(20), QTD LONG)",
               "INSERT INTO T (ID, NOME, QTD) VALUES (1, 'um', 5)",
               "INSERT INTO T (ID, NOME, QTD) VALUES (2, NULL, NULL)", "CREATE INDEX IX ON T (QTD)",
               "CREATE TABLE C (ID LONG)"});
    }

    // Checks a run that succeeded: the error number is zero, no message was shown, and the table,
    // field and index queues are all empty, so every queued record was consumed.
    void semFalhas() {
        EXPECT_EQ(base_.ErroNumero, 0) << base_.ErroDescricao;
        EXPECT_TRUE(servicos_.mensagens.empty());
        EXPECT_TRUE(base_.EstruturaTabela.empty());
        EXPECT_TRUE(base_.EstruturaCampo.empty());
        EXPECT_TRUE(base_.EstruturaIndice.empty());
    }
};

// One case of the operations suite. The name labels the instantiated test and its failure output,
// and conferir checks the database after the executor has run.
struct CasoAccess {
    const char* nome;
    // Queues the operation twice: the second time the change is in place (or has nothing to
    // work on) and fails in an allowed way.
    void (*enfileirar)(Camada_BaseDados&);
    // Runs after the executor. It checks the changed schema and, where the operation touches
    // stored data, that existing rows kept their values.
    std::function<void(Camada_BaseDados&)> conferir;
};

// Cases print by name in failure messages.
void PrintTo(const CasoAccess& c, std::ostream* os) { *os << c.nome; }

class OperacoesAccess : public ExecutorAccess, public ::testing::WithParamInterface<CasoAccess> {};

// Each case is queued twice and a canary index on C goes last. If the allowed failure of the
// repeat stopped the run, CANARIO would be missing at the check below.
TEST_P(OperacoesAccess, AppliesTheChangeAndPassesOverTheRepeat) {
    GetParam().enfileirar(base_);
    GetParam().enfileirar(base_);
    // Last in the last pass: the run went on to the end.
    base_.Est_Indice_Criar("C", "ID", "CANARIO", false, false, false);

    // Passing true asks for a message on failure, so any failure outside the allowed ones would
    // land in servicos_.mensagens and fail semFalhas.
    base_.ESTRUTURA_Executar(true);

    semFalhas();
    EXPECT_TRUE(base_.Existe_Indice("C", "CANARIO"));
    GetParam().conferir(base_);
}

INSTANTIATE_TEST_SUITE_P(
    Operacoes, OperacoesAccess,
    ::testing::Values(
        CasoAccess{"CreateTable",
                   [](auto& b) { b.Est_Tabela_Criar("NOVA", "ID LONG, NOME TEXT(10)", false); },
                   [](auto& b) { EXPECT_EQ(b.Tamanho_Campo("NOVA", "NOME"), 10); }},
        CasoAccess{"DropTable", [](auto& b) { b.Est_Tabela_Deletar("T", false); },
                   [](auto& b) { EXPECT_FALSE(b.Existe_Tabela("T")); }},
        CasoAccess{"RenameTable", [](auto& b) { b.Est_Tabela_AlterarNome("T", "T2", false); },
                   [](auto& b) {
                       // The rename keeps the data: row 1 is read back through the new name T2.
                       EXPECT_FALSE(b.Existe_Tabela("T"));
                       EXPECT_EQ(lerPrimeiro(b, "SELECT NOME FROM T2 WHERE ID = 1"), "um");
                   }},
        CasoAccess{
            "AddColumn", [](auto& b) { b.Est_Campo_Criar("T", "PRECO CURRENCY", false); },
            [](auto& b) { EXPECT_EQ(b.Tipo_Campo_Tabela("T", "PRECO"), engine::dbCurrency); }},
        CasoAccess{"DropColumn", [](auto& b) { b.Est_Campo_Deletar("T", "NOME", false); },
                   [](auto& b) {
                       EXPECT_FALSE(b.Existe_Campo("T", "NOME"));
                       // Dropping NOME leaves the other columns intact: QTD of row 1 is still 5.
                       EXPECT_EQ(lerPrimeiro(b, "SELECT QTD FROM T WHERE ID = 1"), "5");
                   }},
        CasoAccess{"RenameColumn",
                   [](auto& b) { b.Est_Campo_AlterarNome("T", "NOME", "DESCR", false); },
                   [](auto& b) {
                       EXPECT_FALSE(b.Existe_Campo("T", "NOME"));
                       // The renamed column still holds row 1's text.
                       EXPECT_EQ(lerPrimeiro(b, "SELECT DESCR FROM T WHERE ID = 1"), "um");
                   }},
        CasoAccess{
            "TextDefault",
            [](auto& b) { b.Est_Campo_AlterarValorPadrao("T", "NOME", "nenhum", true, false); },
            [](auto& b) {
                // Setting the default also fills the existing null in row 2, while row 1's value
                // 'um' stays as it was.
                EXPECT_EQ(lerPrimeiro(b, "SELECT NOME FROM T WHERE ID = 2"), "nenhum");
                EXPECT_EQ(lerPrimeiro(b, "SELECT NOME FROM T WHERE ID = 1"), "um");
            }},
        CasoAccess{"NumberDefault",
                   [](auto& b) { b.Est_Campo_AlterarValorPadrao("T", "QTD", "0", false, false); },
                   [](auto& b) {
                       // Row 2's null QTD became 0.
                       EXPECT_EQ(lerPrimeiro(b, "SELECT QTD FROM T WHERE ID = 2"), "0");
                       std::string novo = "INSERT INTO T (ID) VALUES (3)";
                       // The insert leaves QTD out, so the engine supplies the new default.
                       b.COMANDO_Executar(novo, true, false, false, 270);
                       EXPECT_EQ(lerPrimeiro(b, "SELECT QTD FROM T WHERE ID = 3"), "0")
                           << "new rows take the default";
                   }},
        CasoAccess{"Size", [](auto& b) { b.Est_Campo_AlterarTamanho("T", "NOME", 50, false); },
                   [](auto& b) {
                       // Widening NOME from 20 to 50 keeps the stored text.
                       EXPECT_EQ(b.Tamanho_Campo("T", "NOME"), 50);
                       EXPECT_EQ(lerPrimeiro(b, "SELECT NOME FROM T WHERE ID = 1"), "um");
                   }},
        CasoAccess{"CreateIndex",
                   [](auto& b) { b.Est_Indice_Criar("T", "NOME", "IX_NOME", true, false, false); },
                   [](auto& b) {
                       // Reads the definition back from the engine. The index was queued with the
                       // unique flag set and the primary flag clear, unlike the primary case
                       // further down.
                       const auto def = b.BancoDados->TableDefs("T");
                       EXPECT_TRUE(def.Indice("IX_NOME").Unique);
                       EXPECT_FALSE(def.Indice("IX_NOME").Primary);
                   }},
        CasoAccess{"DropIndex", [](auto& b) { b.Est_Indice_Deletar("T", "IX", false); },
                   [](auto& b) { EXPECT_FALSE(b.Existe_Indice("T", "IX")); }},
        CasoAccess{"RenameIndex", [](auto& b) { b.Est_Indice_AlterarNome("T", "IX", "IY", false); },
                   [](auto& b) {
                       // The rename leaves exactly one of the two names.
                       EXPECT_FALSE(b.Existe_Indice("T", "IX"));
                       EXPECT_TRUE(b.Existe_Indice("T", "IY"));
                   }}),
    [](const auto& info) { return std::string(info.param.nome); });

// Three field records, with the middle one malformed, then a canary index on C.
TEST_F(ExecutorAccess, UnlistedFailureIsReportedWithTheDetailAndIgnoredWhenAsked) {
    base_.Est_Campo_Criar("T", "A LONG", false);
    // The trailing commas make the engine reject this definition, so this is the failing record.
    base_.Est_Campo_Criar("T", "B LONG,,", false);
    base_.Est_Campo_Criar("T", "D LONG", false);
    base_.Est_Indice_Criar("C", "ID", "CANARIO", false, false, false);

    base_.ESTRUTURA_Executar(true);

    // The expected number and description come from the engine's own error list, so the test does
    // not fix the engine's wording.
    const auto& erro = engine::DBEngine::instancia().Errors().front();
    EXPECT_EQ(base_.ErroNumero, erro.Number);
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    // Layout of the message: error number and engine description, a blank line, the operation with
    // its arguments tab-indented, then the fixed instruction and the method name.
    EXPECT_EQ(servicos_.mensagens[0].texto,
              "Ocorreu o erro " + std::to_string(erro.Number) +
                  " na ATUALIZAÇÃO da base de dados (Access). " + erro.Description +
                  "\r\n\r\nCriando Campo\r\n\tTabela: T\r\n\tCampo: B LONG,,\r\n\r\nA movimentação "
                  "não foi efetuada. Você deve refazer a operação.\r\n"
                  "(Camada_BaseDados.ESTRUTURA_Executar)");
    // Only the icon bits are compared; the mask separates them from the button bits.
    EXPECT_EQ(servicos_.mensagens[0].flags & caixa::kMascaraIcone, caixa::kCritico);
    EXPECT_TRUE(base_.Existe_Campo("T", "A"));
    EXPECT_FALSE(base_.Existe_Campo("T", "D")) << "the run ended at the failure";
    // A failed run keeps its queues: all three field records and the index record remain.
    EXPECT_EQ(base_.EstruturaCampo.size(), 3u);
    // The record for A is marked done, while the failing record is not.
    EXPECT_TRUE(base_.Est_Campo_Criado(0, "T", "A LONG"));
    EXPECT_FALSE(base_.Est_Campo_Criado(0, "T", "B LONG,,"));
    EXPECT_EQ(base_.EstruturaIndice.size(), 1u);

    // Run again with the failing record ignored: the first record is processed again (its
    // repeat is allowed), the failure is passed over and the run goes to the end.
    servicos_.mensagens.clear();
    // With IgnorarErro set, this record's failure is passed over on the next run.
    base_.EstruturaCampo[1].IgnorarErro = true;
    // A is applied again, and its repeat fails in an allowed way.
    base_.ESTRUTURA_Executar(true);
    semFalhas();
    EXPECT_TRUE(base_.Existe_Campo("T", "D"));
    EXPECT_TRUE(base_.Existe_Indice("C", "CANARIO"));
}

// A field without a type, or with a type word the engine does not know, is no new kind of
// column: the engine refuses the definition and the run reports it like any other failure.
TEST_F(ExecutorAccess, FieldDefinitionWithoutAKnownTypeIsReported) {
    // Each case holds a label, a queue function, the detail part expected in the message, and a
    // check for whether the object appeared anyway.
    const struct {
        const char* nome;
        void (*enfileirar)(Camada_BaseDados&);
        const char* detalhe;
        bool (*criado)(Camada_BaseDados&);
    } casos[] = {
        {"table with an untyped field",
         [](auto& b) { b.Est_Tabela_Criar("X", "ID LONG, NOME", false); },
         "Criando Tabela\r\n\tTabela: X\r\n\tCampos: ID LONG, NOME",
         [](auto& b) { return b.Existe_Tabela("X"); }},
        {"table with an unknown type", [](auto& b) { b.Est_Tabela_Criar("X", "ID BLOB", false); },
         "Criando Tabela\r\n\tTabela: X\r\n\tCampos: ID BLOB",
         [](auto& b) { return b.Existe_Tabela("X"); }},
        {"field without a type", [](auto& b) { b.Est_Campo_Criar("T", "OBS", false); },
         "Criando Campo\r\n\tTabela: T\r\n\tCampo: OBS",
         [](auto& b) { return b.Existe_Campo("T", "OBS"); }},
        {"field with an unknown type",
         [](auto& b) { b.Est_Campo_Criar("T", "OBS VARCHAR2(10)", false); },
         "Criando Campo\r\n\tTabela: T\r\n\tCampo: OBS VARCHAR2(10)",
         [](auto& b) { return b.Existe_Campo("T", "OBS"); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        servicos_.mensagens.clear();
        // Reset so each case's 3292 comes from its own run.
        base_.ErroNumero = 0;
        c.enfileirar(base_);
        base_.ESTRUTURA_Executar(true);
        // 3292 is the engine's number for the field-definition syntax error named in the message.
        EXPECT_EQ(base_.ErroNumero, 3292);
        ASSERT_EQ(servicos_.mensagens.size(), 1u);
        EXPECT_EQ(
            servicos_.mensagens[0].texto,
            std::string(
                "Ocorreu o erro 3292 na ATUALIZAÇÃO da base de dados (Access). Erro de sintaxe na "
                "definição de campo.\r\n\r\n") +
                c.detalhe +
                "\r\n\r\nA movimentação não foi efetuada. Você deve refazer a operação.\r\n"
                "(Camada_BaseDados.ESTRUTURA_Executar)");
        // The rejected definition leaves nothing behind.
        EXPECT_FALSE(c.criado(base_));
        // The failing record stays queued after a failure, so it must be cleared or it would fail
        // the next case again.
        base_.EstruturaTabela.clear();
        base_.EstruturaCampo.clear();
    }
}

// With false the failure is only recorded: the number and description are set and no message is
// shown. The description still carries the operation detail.
TEST_F(ExecutorAccess, ReportWithoutMessageWhenNotShown) {
    base_.Est_Tabela_Criar("X", "ID LONG,,", false);
    base_.ESTRUTURA_Executar(false);
    EXPECT_NE(base_.ErroNumero, 0);
    EXPECT_TRUE(servicos_.mensagens.empty());
    EXPECT_NE(base_.ErroDescricao.find("Criando Tabela\r\n\tTabela: X\r\n\tCampos: ID LONG,,"),
              std::string::npos);
}

// P starts with PK1 as its primary index on ID. Queuing PK2 as primary and unique on COD must
// leave PK1 gone and PK2 as the primary index.
TEST_F(ExecutorAccess, SecondPrimaryIndexReplacesTheFirst) {
    std::string sql = "CREATE TABLE P (ID LONG, COD LONG)";
    base_.COMANDO_Executar(sql, true, false, false, 270);
    sql = "CREATE UNIQUE INDEX PK1 ON P (ID) WITH PRIMARY";
    base_.COMANDO_Executar(sql, true, false, false, 270);
    ASSERT_TRUE(base_.Existe_Indice_PrimarioExclusivo("P", "PK1"));

    base_.Est_Indice_Criar("P", "COD", "PK2", true, true, false);
    base_.ESTRUTURA_Executar(true);

    semFalhas();
    EXPECT_FALSE(base_.Existe_Indice("P", "PK1"));
    EXPECT_TRUE(base_.Existe_Indice_PrimarioExclusivo("P", "PK2"));
}

// Code 9 matches no operation: the record is consumed without error, since semFalhas finds the
// field queue empty.
TEST_F(ExecutorAccess, NothingToDoWithEmptyQueuesOrUnknownCodes) {
    base_.EstruturaCampo.emplace_back().TipoOperacao = 9;
    base_.ESTRUTURA_Executar(true);
    semFalhas();

    // An object with no database open: the run does nothing, keeps its queued record and shows
    // nothing.
    Camada_BaseDados semBase;
    semBase.Est_Tabela_Deletar("T", false);
    semBase.ESTRUTURA_Executar(true);
    EXPECT_EQ(semBase.EstruturaTabela.size(), 1u) << "no database: the queues keep their records";
    EXPECT_TRUE(servicos_.mensagens.empty());
}

// Another connection holds the file for writing: the executor asks whether to try again.
class ExecutorOcupado : public ExecutorAccess {
  protected:
    // The second connection opens the same file and starts a write transaction at once. The
    // executor's changes then meet a busy file until that transaction ends.
    void SetUp() override {
        ExecutorAccess::SetUp();
        outra_ = engine::DBEngine::instancia().OpenDatabase(caminho_, false, false, "");
        outra_->Execute("BEGIN IMMEDIATE");
    }
    // Closes the other connection even when a test has not ended its transaction.
    void TearDown() override {
        if (outra_) outra_->Close();
    }

    std::unique_ptr<engine::Database> outra_;
};

const char* const kPergunta =
    "As modificações na base de dados não puderam ser efetuadas pois a base de dados está "
    "ocupada!\r\n\r\nGostaria de tentar fazer a operação novamente?";

// The answers are retry, then cancel. That gives two questions, then the error report as a third
// message.
TEST_F(ExecutorOcupado, RetryThenCancelReportsTheBusyFailure) {
    // The true argument is the ignore flag; the busy question is still asked.
    base_.Est_Tabela_Criar("NOVA", "ID LONG", true);  // asked even when failures are ignored
    servicos_.respostas = {caixa::kRespostaRepetir, caixa::kRespostaCancelar};

    base_.ESTRUTURA_Executar(true);

    ASSERT_EQ(servicos_.mensagens.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(servicos_.mensagens[i].texto, kPergunta);
        // Both questions are critical and offer retry and cancel.
        EXPECT_EQ(servicos_.mensagens[i].flags, caixa::kCritico | caixa::kRepetirCancelar);
    }
    // The third message is the stored description itself.
    EXPECT_EQ(servicos_.mensagens[2].texto, base_.ErroDescricao);
    // rfind with position 0 returning 0 is a starts-with test.
    EXPECT_EQ(base_.ErroDescricao.rfind("Ocorreu o erro " + std::to_string(base_.ErroNumero) +
                                            " na ATUALIZAÇÃO da base de dados (Access).",
                                        0),
              0u);
    EXPECT_NE(base_.ErroDescricao.find("Criando Tabela\r\n\tTabela: NOVA"), std::string::npos);
    // A busy failure keeps the record, not marked as created, for a later run.
    ASSERT_EQ(base_.EstruturaTabela.size(), 1u) << "the queue stays for a later run";
    EXPECT_FALSE(base_.EstruturaTabela[0].Criado);

    // The rollback frees the file, so a new run applies the queued table.
    outra_->Execute("ROLLBACK");
    servicos_.mensagens.clear();
    base_.ESTRUTURA_Executar(true);
    semFalhas();
    EXPECT_TRUE(base_.Existe_Tabela("NOVA"));
}

// Liberando commits the other transaction inside the message hook, before returning the recorded
// answer. The single retry therefore finds the file free.
TEST_F(ExecutorOcupado, RetryAfterTheOtherUserLetGoCompletesTheRun) {
    // The other user finishes while the question is on the screen.
    struct Liberando : ServicosGravados {
        engine::Database* outra = nullptr;
        int mostrarMensagem(const std::string& texto, int flags,
                            const std::string& titulo) override {
            outra->Execute("COMMIT");
            return ServicosGravados::mostrarMensagem(texto, flags, titulo);
        }
    } servicos;
    servicos.outra = outra_.get();
    servicos.respostas = {caixa::kRespostaRepetir};
    // Messages of this run go to servicos, which the checks below read.
    ServicosInstalados instalados(servicos);
    base_.Est_Tabela_Criar("PRIMEIRA", "ID LONG", false);
    base_.Est_Campo_Criar("C", "NOME TEXT(10)", false);

    base_.ESTRUTURA_Executar(true);

    // Exactly one question was asked. After the retry the whole run completed, both the table and
    // the field.
    ASSERT_EQ(servicos.mensagens.size(), 1u);
    EXPECT_EQ(servicos.mensagens[0].texto, kPergunta);
    semFalhas();
    EXPECT_TRUE(base_.Existe_Tabela("PRIMEIRA"));
    EXPECT_TRUE(base_.Existe_Campo("C", "NOME"));
}

}  // namespace
}  // namespace vekta
