/*
 * Tests Erro_Tratar, which builds one uniform message from ErroNumero, ErroDescricao and the
 * engine kind, writes it back to ErroDescricao and returns a code that steers the caller. Also
 * tests Erro_Carregar, which captures a failure's number and text and empties the edit list. The
 * fixture records every message box with its flags and serves queued answers to boxes that ask.
 * tratar sets the three error fields before each call, because Erro_Tratar reads them from the
 * object.
 */
#include <gtest/gtest.h>

#include "data/Camada_BaseDados.h"
#include "data/FalhaBase.h"
#include "platform/ServicosGravados.h"

namespace vekta {
namespace {

class Erros : public ::testing::Test {
  protected:
    // Uses the fixed description "E". The fourth argument false selects the plain wording rather
    // than the ATUALIZAÇÃO one, and the last argument is empty.
    std::int16_t tratar(int tipo, std::int32_t numero, bool mostrar, bool duplicado,
                        bool movimentacao, const std::string& detalhe = "",
                        const std::string& rotina = "Camada_BaseDados.X") {
        base_.TipoBancoDados = tipo;
        base_.ErroNumero = numero;
        base_.ErroDescricao = "E";
        return base_.Erro_Tratar(mostrar, rotina, detalhe, false, duplicado, movimentacao, "");
    }

    ServicosGravados servicos_;
    // Declared between the two, so it is built after servicos_ and before base_, and destroyed in
    // reverse order.
    ServicosInstalados instalados_{servicos_};
    Camada_BaseDados base_;
};

TEST_F(Erros, ComposesTheUniformMessage) {
    struct Caso {
        const char* nome;
        int tipo;
        std::int32_t numero;
        bool movimentacao;
        std::string detalhe, rotina, esperado;
    };
    // The message is the number, the engine name (0 Access, 1 SQL Server), the description, the
    // detail between blank lines, the movement sentence when asked, and the routine in
    // parentheses. A detail of one space and an empty routine are both left out, as the third case
    // shows.
    const Caso casos[] = {
        {"access com movimentação", 0, 3022, true, "", "Camada_BaseDados.CONSULTA_Carregar",
         "Ocorreu o erro 3022 na base de dados (Access). E\r\n\r\nA movimentação não foi efetuada. "
         "Você deve refazer a operação.\r\n(Camada_BaseDados.CONSULTA_Carregar)"},
        {"com detalhe", 1, 547, true, "D", "R",
         "Ocorreu o erro 547 na base de dados (SQL Server). E\r\n\r\nD\r\n\r\nA movimentação não "
         "foi "
         "efetuada. Você deve refazer a operação.\r\n(R)"},
        {"sem detalhe nem rotina", 0, 5, false, " ", "",
         "Ocorreu o erro 5 na base de dados (Access). E\r\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        servicos_.mensagens.clear();
        EXPECT_EQ(tratar(c.tipo, c.numero, true, false, c.movimentacao, c.detalhe, c.rotina),
                  caixa::kRespostaCancelar);
        EXPECT_EQ(base_.ErroDescricao, c.esperado);
        ASSERT_EQ(servicos_.mensagens.size(), 1u);
        EXPECT_EQ(servicos_.mensagens[0].texto, c.esperado);
        EXPECT_EQ(servicos_.mensagens[0].flags, caixa::kCritico);
    }
    base_.TipoBancoDados = kAccess;
    base_.ErroNumero = 1;
    base_.ErroDescricao = "E";
    // The fourth argument true switches the wording to an ATUALIZAÇÃO of the database.
    base_.Erro_Tratar(false, "", "", true, false, false, "");
    EXPECT_EQ(
        base_.ErroDescricao.rfind("Ocorreu o erro 1 na ATUALIZAÇÃO da base de dados (Access).", 0),
        0u);
}

TEST_F(Erros, DecidesTheCallersCourse) {
    struct Caso {
        const char* nome;
        int tipo;
        std::int32_t numero;
        bool mostrar, duplicado;
        std::deque<int> respostas;
        std::int16_t resultado;
        int flagsMostradas;  // -1: no message
    };
    // Busy numbers 3260 and 3218 show a retry/cancel box even with mostrar false, returning 4 for
    // Repetir and 2 for Cancelar. 3022 on Access and 2601 on SQL Server return 4 silently only
    // when a duplicate is expected. 1205 returns 4 only on SQL Server. Engine kind 2 returns 0
    // with no box.
    const Caso casos[] = {
        {"ocupada, repetir",
         0,
         3260,
         false,
         false,
         {caixa::kRespostaRepetir},
         4,
         caixa::kExclamacao | caixa::kRepetirCancelar},
        {"ocupada, cancelar",
         1,
         3218,
         false,
         false,
         {caixa::kRespostaCancelar},
         2,
         caixa::kExclamacao | caixa::kRepetirCancelar},
        {"duplicada esperada", 0, 3022, true, true, {}, 4, -1},
        {"duplicada do servidor", 1, 2601, true, true, {}, 4, -1},
        {"2601 no access não é duplicada", 0, 2601, true, true, {}, 2, caixa::kCritico},
        {"duplicada não esperada", 0, 3022, true, false, {}, 2, caixa::kCritico},
        {"deadlock", 1, 1205, true, false, {}, 4, -1},
        {"deadlock no access", 0, 1205, false, false, {}, 2, -1},
        {"outro motor", 2, 3260, true, false, {}, 0, -1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        servicos_.mensagens.clear();
        servicos_.respostas = c.respostas;
        EXPECT_EQ(tratar(c.tipo, c.numero, c.mostrar, c.duplicado, true), c.resultado);
        if (c.flagsMostradas < 0) {
            EXPECT_TRUE(servicos_.mensagens.empty());
        } else {
            ASSERT_EQ(servicos_.mensagens.size(), 1u);
            EXPECT_EQ(servicos_.mensagens[0].flags, c.flagsMostradas);
        }
    }
    // None of these numbers ends the program.
    EXPECT_EQ(servicos_.encerramentos, 0);
}

TEST_F(Erros, BusyMessageAsksToRetry) {
    // For the busy case the routine sits before the busy sentence, not at the end of the text.
    tratar(0, 3260, false, false, true);
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    const std::string& t = servicos_.mensagens[0].texto;
    EXPECT_TRUE(
        t.ends_with(".\r\n(Camada_BaseDados.X)\r\n\r\nA movimentação não pode ser efetuada pois a "
                    "base de dados está ocupada!"))
        << t;
}

TEST_F(Erros, LostServerConnectionEndsTheProgram) {
    // 10054 on SQL Server shows its own box with a spaced title, then throws ProgramaEncerrado and
    // records one shutdown.
    EXPECT_THROW(tratar(1, 10054, true, false, true), ProgramaEncerrado);
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    EXPECT_EQ(servicos_.mensagens[0].texto,
              "Ocorreu o erro 10054 na base de dados (SQL Server). E\r\nNão foi possível se "
              "conectar ao SQL "
              "Server.\r\n(Camada_BaseDados.X)\r\n\r\nO programa será encerrado!");
    EXPECT_EQ(servicos_.mensagens[0].titulo, "A T E N Ç Ã O");
    EXPECT_EQ(servicos_.mensagens[0].flags, caixa::kCritico);
    EXPECT_EQ(servicos_.encerramentos, 1);
}

TEST_F(Erros, CaptureTakesTheServersErrorAndEmptiesTheEditList) {
    base_.EditarCampoValor.emplace_back();
    base_.TipoBancoDados = kSqlServer;
    // The failure's own list is read: its first entry, 547, replaces the outer 3146 as both number
    // and description.
    base_.Erro_Carregar(FalhaBase(3146, "ODBC--falha na chamada.",
                                  {{547, "conflito"}, {3146, "ODBC--falha na chamada."}}));
    EXPECT_EQ(base_.ErroNumero, 547);
    EXPECT_EQ(base_.ErroDescricao, "conflito");
    EXPECT_TRUE(base_.EditarCampoValor.empty());
    // Every entry is listed as (number-text) after a line break, in list order.
    EXPECT_EQ(base_.Func_Get_Error_DAO(), "\r\n(547-conflito)(3146-ODBC--falha na chamada.)");
    base_.ErroNumero = 0;
    // With no argument, the failure captured last is read again.
    base_.Erro_Carregar();
    EXPECT_EQ(base_.ErroNumero, 547) << "the captured failure keeps its own list";

    base_.TipoBancoDados = kAccess;
    // A plain ErroExecucao on Access keeps its own number and contributes no entry list.
    base_.Erro_Carregar(ErroExecucao(3146, "ODBC--falha na chamada."));
    EXPECT_EQ(base_.ErroNumero, 3146);
    EXPECT_EQ(base_.Func_Get_Error_DAO(), "");
    base_.Erro_Limpar();
    EXPECT_EQ(base_.ErroNumero, 0);
    EXPECT_EQ(base_.ErroDescricao, "");
}

}  // namespace
}  // namespace vekta
