// The index conformity check against real database files: an existing index that a queued
// creation names, but with other flags, is deleted at once; anything else is left alone.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "data/Camada_BaseDados.h"
#include "tests/data/EstruturaTeste.h"

namespace vekta {
namespace {

// One queued index creation: the target table, the index name, and the unique and primary flags
// handed to Est_Indice_Criar.
struct Criacao {
    const char* tabela;
    const char* indice;
    bool unico;
    bool primario;
};

// One parameterized case: the creations to queue, the log the check must leave, and the indexes of
// T expected to remain or to be gone afterwards.
struct CasoConformidade {
    const char* nome;
    std::vector<Criacao> criacoes;
    std::string logEsperado;  // "antes" when the log must stay as the caller left it
    std::vector<std::string> indicesQueFicam;
    std::vector<std::string> indicesQueSaem;
};

// Cases print by name in failure messages.
void PrintTo(const CasoConformidade& c, std::ostream* os) { *os << c.nome; }

// Opens a file database with table T and table SEM_INDICE, which has no index. T carries PK
// (unique, primary), IX_NOME (not unique) and IX_QTD (unique, not primary), and the cases compare
// their flags against these.
class IndicesExistentes : public teste::BaseEmArquivo {
  protected:
    void SetUp() override {
        abrir({teste::kCriarConfig, "CREATE TABLE T (ID LONG, NOME TEXT(20), QTD LONG)",
               "CREATE UNIQUE INDEX PK ON T (ID) WITH PRIMARY", "CREATE INDEX IX_NOME ON T (NOME)",
               "CREATE UNIQUE INDEX IX_QTD ON T (QTD)", "CREATE TABLE SEM_INDICE (ID LONG)"});
    }
};

class Conformidade : public IndicesExistentes,
                     public ::testing::WithParamInterface<CasoConformidade> {};

TEST_P(Conformidade, DeletesOnlyTheIndexesThatStandInTheWay) {
    const auto& caso = GetParam();
    for (const auto& c : caso.criacoes) {
        // Every creation is queued on field ID. Yet SameFlags queues IX_QTD, which is built on
        // QTD, and nothing is deleted, so the flags decide conformity and the indexed field does
        // not.
        base_.Est_Indice_Criar(c.tabela, "ID", c.indice, c.unico, c.primario, false);
    }
    // Any case whose expected log differs from "antes" deletes at least one index.
    const bool deletaAlgum = caso.logEsperado != "antes";
    // The seed lets a check that deletes nothing be seen leaving the caller's text untouched. No
    // deleting case expects "antes" in its log, so a deletion replaces the text rather than
    // appending to it.
    std::string log = "antes";

    base_.Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_criar(log);

    EXPECT_EQ(log, caso.logEsperado);
    EXPECT_TRUE(servicos_.mensagens.empty());
    EXPECT_EQ(base_.ErroNumero, 0) << base_.ErroDescricao;
    // A deletion empties the whole index queue, not only the nonconforming entry:
    // EveryCreationIsChecked queues three creations, deletes two and ends with zero queued.
    EXPECT_EQ(base_.EstruturaIndice.size(), deletaAlgum ? 0u : caso.criacoes.size())
        << "a deletion discards the queued index operations";
    for (const auto& i : caso.indicesQueFicam) EXPECT_TRUE(base_.Existe_Indice("T", i)) << i;
    for (const auto& i : caso.indicesQueSaem) EXPECT_FALSE(base_.Existe_Indice("T", i)) << i;
}

// Each log line shows the queued flags in braces, then after => the first differing property as
// existing <> queued. OnlyTheFirstDifference queues PK as neither unique nor primary and reports
// only Primary, so Primary is compared before Unique. Several deletions are joined by \r\n. A
// table absent from the file, or one with no index, is passed over with no error or message.
INSTANTIATE_TEST_SUITE_P(
    Casos, Conformidade,
    ::testing::Values(
        CasoConformidade{"IndexNotThereYet",
                         {{"T", "NOVO", true, false}},
                         "antes",
                         {"PK", "IX_NOME", "IX_QTD"},
                         {}},
        CasoConformidade{"SameFlags",
                         {{"T", "IX_QTD", true, false}, {"T", "pk", true, true}},
                         "antes",
                         {"PK", "IX_NOME", "IX_QTD"},
                         {}},
        CasoConformidade{"TableWithoutIndexes", {{"SEM_INDICE", "X", true, true}}, "antes", {}, {}},
        CasoConformidade{"MissingTable", {{"NADA", "X", true, true}}, "antes", {}, {}},
        CasoConformidade{
            "WantedUnique",
            {{"T", "IX_NOME", true, false}},
            "Deletar Índice não conforme. (T.IX_NOME) - {Unique: Verdadeiro; Primario: "
            "Falso; IgnoreNulls: Falso} => Unique: Falso <> Verdadeiro",
            {"PK", "IX_QTD"},
            {"IX_NOME"}},
        CasoConformidade{"OnlyTheFirstDifference",
                         {{"T", "PK", false, false}},
                         "Deletar Índice não conforme. (T.PK) - {Unique: Falso; Primario: Falso; "
                         "IgnoreNulls: Falso} => Primary: Verdadeiro <> Falso",
                         {"IX_NOME", "IX_QTD"},
                         {"PK"}},
        CasoConformidade{
            "EveryCreationIsChecked",
            {{"T", "IX_NOME", true, false},
             {"T", "NOVO", false, false},
             {"T", "IX_QTD", false, false}},
            "Deletar Índice não conforme. (T.IX_NOME) - {Unique: Verdadeiro; Primario: "
            "Falso; IgnoreNulls: Falso} => Unique: Falso <> Verdadeiro\r\n"
            "Deletar Índice não conforme. (T.IX_QTD) - {Unique: Falso; Primario: "
            "Falso; IgnoreNulls: Falso} => Unique: Verdadeiro <> Falso",
            {"PK"},
            {"IX_NOME", "IX_QTD"}}),
    [](const auto& info) { return std::string(info.param.nome); });

// A queued deletion and a queued rename are not creations, so the check ignores them: it keeps
// both entries queued and leaves IX_NOME in place.
TEST_F(IndicesExistentes, OtherOperationsInTheQueueAreNotCreations) {
    base_.Est_Indice_Deletar("T", "IX_NOME", false);
    base_.Est_Indice_AlterarNome("T", "IX_QTD", "IX_Q", false);
    std::string log = "antes";
    base_.Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_criar(log);
    EXPECT_EQ(log, "antes");
    EXPECT_EQ(base_.EstruturaIndice.size(), 2u);
    EXPECT_TRUE(base_.Existe_Indice("T", "IX_NOME"));
}

// The field creation queued before a nonconforming index creation is carried out together with the
// deletion: OBS exists afterwards and the field queue is empty. The log starts empty here and only
// has to gain text.
TEST_F(IndicesExistentes, WaitingTableAndFieldOperationsRunWithTheDeletion) {
    base_.Est_Campo_Criar("T", "OBS TEXT(10)", false);
    base_.Est_Indice_Criar("T", "NOME", "IX_NOME", true, false, false);
    std::string log;
    base_.Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_criar(log);
    EXPECT_TRUE(base_.Existe_Campo("T", "OBS"));
    EXPECT_TRUE(base_.EstruturaCampo.empty());
    EXPECT_FALSE(log.empty());
}

}  // namespace
}  // namespace vekta
