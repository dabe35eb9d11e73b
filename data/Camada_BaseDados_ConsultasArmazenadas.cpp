// The two stored pass-through queries through which reads and commands reach SQL Server. They
// are made once in the database file, bound to the link of TABELA_CONFIG, and outlive the
// program; their names carry the executable's name so that the programs sharing one file do
// not overwrite each other's text.
#include <string>

#include "data/Camada_BaseDados.h"
#include "engine/Erros.h"
#include "platform/Servicos.h"
#include "platform/Texto.h"

namespace vekta {
namespace {

constexpr long kObjetoExiste = engine::codigo::kObjetoExiste;

// Binds q to the server of TABELA_CONFIG as a query that returns rows.
void vincular(engine::Database& base, engine::QueryDef q, const std::string& conexao) {
    q.Connect = conexao;
    q.ReturnsRecords = true;
    base.SetQueryDef(q);
}

}  // namespace

bool Camada_BaseDados::Existe_Consulta(const std::string& vNome) const {
    if (!BancoDados) return false;
    try {
        return !BancoDados->QueryDefs(vNome).Name.empty();
    } catch (const ErroExecucao&) {
        return false;
    }
}

void Camada_BaseDados::CONSULTA_CriarConsultaPassagem(bool vExecutar) {
    const std::string executavel = servicos().nomeExecutavel();
    if (texto::aparar(cConsultaExecutar).empty())
        cConsultaExecutar = "ConsultaExecutar" + executavel;
    if (texto::aparar(cConsultaPadrao).empty()) cConsultaPadrao = "ConsultaPadrao" + executavel;
    if (!BancoDados) return;
    const std::string nome = vExecutar ? cConsultaExecutar : cConsultaPadrao;
    try {
        try {
            if (!Existe_Consulta(nome)) {
                BancoDados->CreateQueryDef(nome, "SELECT VERSAO FROM TABELA_CONFIG");
                vincular(*BancoDados, BancoDados->QueryDefs(nome), conexaoTabelaConfig());
            }
        } catch (const ErroExecucao& falha) {
            if (falha.numero() != kObjetoExiste) throw;
            // Made meanwhile under this name: bind it to the current link when it is not.
            BancoDados->QueryDefNames();
            const std::string conexao = conexaoTabelaConfig();
            const engine::QueryDef q = BancoDados->QueryDefs(nome);
            if (q.Connect != conexao) vincular(*BancoDados, q, conexao);
        }
    } catch (const ErroExecucao& falha) {
        Erro_Carregar(falha);
        Erro_Tratar(true, "Camada_BaseDados.CONSULTA_CriarConsultaPassagem", "", false, false, true,
                    "");
    }
}

void Camada_BaseDados::CONSULTA_Limpar() {
    if (!BancoDados) return;
    const std::string executavel = servicos().nomeExecutavel();
    std::vector<std::string> nomes;
    try {
        nomes = BancoDados->QueryDefNames();
    } catch (const ErroExecucao&) {
        // nothing to look at
    }
    // Names are taken first, so deleting one does not make the next one skipped.
    for (const auto& nome : nomes) {
        try {
            const engine::QueryDef q = BancoDados->QueryDefs(nome);
            if (!texto::aparar(q.Connect).empty() && nome.find(executavel) != std::string::npos) {
                BancoDados->DeleteQueryDef(nome);
            }
        } catch (const ErroExecucao&) {
            // every failure is ignored; the next query is looked at
        }
    }
    try {
        BancoDados->QueryDefNames();
    } catch (const ErroExecucao&) {
        // the refresh is ignored too
    }
}

}  // namespace vekta
