// The index conformity check: before indexes are created, an existing index of the same name
// but with other flags is deleted, so that the creation does not pass over it as "already
// there". These two routines show their own "Ocorreu o erro" box instead of the uniform report.
#include <string>

#include "data/Camada_BaseDados.h"
#include "engine/Erros.h"
#include "platform/Servicos.h"
#include "platform/Variant.h"

namespace vekta {
namespace {

constexpr char kCrLf[] = "\r\n";

std::string sinal(bool b) { return Variant(b).paraTexto(); }

void mostrarFalha(const ErroExecucao& falha, const std::string& rotina) {
    servicos().mostrarMensagem("Ocorreu o erro " + std::to_string(falha.numero()) + " - " +
                                   falha.descricao() + kCrLf + rotina,
                               caixa::kOk);
}

}  // namespace

bool Camada_BaseDados::Func_Tabela_tem_este_Indice(const std::string& vTabela,
                                                   const std::string& vIndice,
                                                   std::string& vMensagem, bool vPrimario,
                                                   bool vUnico, bool vIgnoraNulos) {
    try {
        if (!BancoDados) throw erro::objetoNaoDefinido();
        const engine::TableDef def = BancoDados->TableDefs(vTabela);
        if (def.Indexes.empty()) return true;
        const engine::Index& indice = def.Indice(vIndice);
        const struct {
            const char* nome;
            bool tem;
            bool quer;
        } comparacoes[] = {{"Primary: ", indice.Primary, vPrimario},
                           {"Unique: ", indice.Unique, vUnico},
                           {"IgnoreNulls: ", indice.IgnoreNulls, vIgnoraNulos}};
        for (const auto& c : comparacoes) {
            if (c.tem != c.quer) {
                vMensagem += c.nome + sinal(c.tem) + " <> " + sinal(c.quer);
                return false;
            }
        }
        return true;
    } catch (const ErroExecucao& falha) {
        if (falha.numero() == engine::codigo::kItemNaoEncontrado)
            return true;  // no such table or index: nothing in the way
        mostrarFalha(falha, "Camada_BaseDados.Func_Tabela_tem_este_Indice");
        return false;
    }
}

void Camada_BaseDados::Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_criar(
    std::string& sMSG_LOG) {
    if (!BancoDados) return;
    try {
        // The creations queued at the start: a deletion below replaces the queue, and every
        // creation is still checked, so that no index with other flags is left standing.
        const ColecaoEstrutura criacoes = EstruturaIndice;
        std::string diferencas;
        bool primeiraLinha = true;
        for (const auto& r : criacoes) {
            if (r.TipoOperacao != 0) continue;
            const bool ignoraNulos = false;
            if (Func_Tabela_tem_este_Indice(r.Tabela, r.Indice, diferencas, r.Primario, r.Unico,
                                            ignoraNulos)) {
                continue;
            }
            EstruturaIndice = ColecaoEstrutura{};
            Est_Indice_Deletar(r.Tabela, r.Indice, true);
            ESTRUTURA_Executar(false);
            const std::string linha = "Deletar Índice não conforme. (" + r.Tabela + "." + r.Indice +
                                      ") - {Unique: " + sinal(r.Unico) +
                                      "; Primario: " + sinal(r.Primario) +
                                      "; IgnoreNulls: " + sinal(ignoraNulos) + "} => " + diferencas;
            // The first line replaces what the caller had; more in the same call follow it.
            sMSG_LOG = primeiraLinha ? linha : sMSG_LOG + kCrLf + linha;
            primeiraLinha = false;
            diferencas.clear();
        }
    } catch (const ErroExecucao& falha) {
        mostrarFalha(falha,
                     "Camada_BaseDados.Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_"
                     "criar");
    }
}

}  // namespace vekta
