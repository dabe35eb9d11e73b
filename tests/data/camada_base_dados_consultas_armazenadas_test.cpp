// The stored pass-through queries on a real front-end file whose TABELA_CONFIG is a link.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/Camada_BaseDados.h"
#include "engine/DBEngine.h"
#include "tests/data/EstruturaTeste.h"

namespace vekta {
namespace {

// Connect string of the TABELA_CONFIG link; each pass-through query the layer creates is expected
// to carry exactly this text as its Connect.
const char* const kLink = "ODBC;DRIVER={FreeTDS};SERVER=S1;DATABASE=D;UID=u;PWD=p";
// Expected query names for the false and true calls. Their shared suffix, in this exact case, is
// what the clearing test shows CONSULTA_Limpar matching on.
const char* const kPadrao = "ConsultaPadraoexporta-balanca";
const char* const kExecutar = "ConsultaExecutarexporta-balanca";

class ConsultasArmazenadas : public teste::BaseEmArquivo {
  protected:
    void SetUp() override {
        {
            auto b = engine::DBEngine::instancia().CreateDatabase(caminho_, "");
            b->AppendLink("TABELA_CONFIG", kLink, "TABELA_CONFIG");
        }
        std::string local = caminho_;
        base_.BASE_Definir(local, "", true, false, false, false, false, false);
        // The linked TABELA_CONFIG is what makes the layer treat this file as SQL Server, and
        // every test below starts from that.
        ASSERT_EQ(base_.TipoBancoDados, kSqlServer);
    }

    std::vector<std::string> nomes() { return base_.BancoDados->QueryDefNames(); }

    // Creates a stored query with placeholder SQL, then sets its Connect and writes it back with
    // SetQueryDef, so a test can plant queries with any binding.
    void criar(const std::string& nome, const std::string& conexao) {
        base_.BancoDados->CreateQueryDef(nome, "SELECT 1");
        auto q = base_.BancoDados->QueryDefs(nome);
        q.Connect = conexao;
        base_.BancoDados->SetQueryDef(q);
    }
};

// The false call creates only the cConsultaPadrao query, which reads VERSAO through the link and
// returns records; the later true call creates the cConsultaExecutar one.
TEST_F(ConsultasArmazenadas, CreatesTheAskedQueryOnceBoundToTheConfigLink) {
    base_.CONSULTA_CriarConsultaPassagem(false);

    EXPECT_EQ(base_.cConsultaPadrao, kPadrao);
    EXPECT_EQ(base_.cConsultaExecutar, kExecutar) << "both are named on every call";
    EXPECT_EQ(nomes(), std::vector<std::string>{kPadrao}) << "only the asked one is made";
    auto q = base_.BancoDados->QueryDefs(kPadrao);
    EXPECT_EQ(q.SQL, "SELECT VERSAO FROM TABELA_CONFIG");
    EXPECT_EQ(q.Connect, kLink);
    EXPECT_TRUE(q.ReturnsRecords);

    // Changing the stored SQL and calling again shows that an existing query is left as it is, not
    // rebuilt.
    q.SQL = "SELECT 2";
    base_.BancoDados->SetQueryDef(q);
    base_.CONSULTA_CriarConsultaPassagem(false);
    EXPECT_EQ(base_.BancoDados->QueryDefs(kPadrao).SQL, "SELECT 2")
        << "an existing query is not touched";

    base_.CONSULTA_CriarConsultaPassagem(true);
    EXPECT_EQ(base_.BancoDados->QueryDefs(kExecutar).Connect, kLink);
    EXPECT_TRUE(servicos_.mensagens.empty());
}

// A name the caller put in cConsultaPadrao is kept. Since a query of that name already exists,
// nothing is created, whatever connection it is bound to.
TEST_F(ConsultasArmazenadas, NamesSetByTheCallerAndQueriesBoundElsewhereAreKept) {
    base_.cConsultaPadrao = "MinhaLeitura";
    criar("MinhaLeitura", "ODBC;DSN=outro");
    base_.CONSULTA_CriarConsultaPassagem(false);
    EXPECT_EQ(base_.cConsultaPadrao, "MinhaLeitura");
    EXPECT_EQ(base_.cConsultaExecutar, kExecutar);
    EXPECT_EQ(base_.BancoDados->QueryDefs("MinhaLeitura").Connect, "ODBC;DSN=outro")
        << "the connect string of an existing query is not compared";
    EXPECT_EQ(nomes().size(), 1u);
}

TEST_F(ConsultasArmazenadas, FailureIsReportedAsTheCreations) {
    // Re-pointing the layer at a plain file with no TABELA_CONFIG makes the creation fail with
    // 3265. The failure is reported once, as an Access error, with the standard tail naming the
    // method.
    teste::criarBase(pasta_ / "local.mdb", "", {"CREATE TABLE T (ID LONG)"});
    std::string local = pasta_ / "local.mdb";
    base_.BASE_Definir(local, "", true, false, false, false, false, false);

    base_.CONSULTA_CriarConsultaPassagem(false);

    EXPECT_EQ(base_.ErroNumero, 3265) << "no TABELA_CONFIG to take the link from";
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    const std::string fim =
        "\r\n\r\nA movimentação não foi efetuada. Você deve refazer a operação.\r\n"
        "(Camada_BaseDados.CONSULTA_CriarConsultaPassagem)";
    const std::string& m = servicos_.mensagens[0].texto;
    EXPECT_EQ(m.rfind("Ocorreu o erro 3265 na base de dados (Access). ", 0), 0u);
    EXPECT_EQ(m.substr(m.size() - fim.size()), fim);
}

// Of these seven queries, the three whose names end in the suffix in the same case and whose
// Connect is not blank are removed. The other program's query, the empty and blank bindings and
// the upper-case name stay.
TEST_F(ConsultasArmazenadas, ClearingRemovesEveryPassThroughQueryOfThisProgram) {
    criar(kPadrao, kLink);
    criar(kExecutar, kLink);  // adjacent to the first
    criar("ConsultaPadraoOutroPrograma", kLink);
    criar("Localexporta-balanca", "");
    criar("Brancoexporta-balanca", "   ");
    criar("OutraEXPORTA-BALANCA", kLink);  // the name in other case is not this program's
    criar("Ultimaexporta-balanca", kLink);

    base_.CONSULTA_Limpar();

    auto restantes = nomes();
    std::sort(restantes.begin(), restantes.end());
    EXPECT_EQ(restantes,
              (std::vector<std::string>{"Brancoexporta-balanca", "ConsultaPadraoOutroPrograma",
                                        "Localexporta-balanca", "OutraEXPORTA-BALANCA"}));
    EXPECT_TRUE(servicos_.mensagens.empty());

    // A layer with no open database does nothing in either call and leaves ErroNumero at 0.
    Camada_BaseDados semBase;
    semBase.CONSULTA_Limpar();
    semBase.CONSULTA_CriarConsultaPassagem(true);
    EXPECT_EQ(semBase.ErroNumero, 0);
}

}  // namespace
}  // namespace vekta
