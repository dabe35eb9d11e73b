// The schema queues: each queueing method appends one record and does nothing else; the
// executor applies them later. Names are kept as the caller wrote them.
#include <string>

#include "data/Camada_BaseDados.h"

namespace vekta {
namespace {

// Criado of the first record of fila with that kind, table and name (nome is the member the
// queue keys on: Campo or Indice). Exact comparison: same case, no trimming.
bool criado(const ColecaoEstrutura& fila, std::string Camada_BaseDados_Estrutura::*nome,
            std::int32_t tipo, const std::string& tabela, const std::string& valor) {
    for (const auto& r : fila) {
        if (r.TipoOperacao == tipo && r.Tabela == tabela && r.*nome == valor) return r.Criado;
    }
    return false;
}

}  // namespace

void Camada_BaseDados::Est_Tabela_Criar(const std::string& vTabela,
                                        const std::string& vCamposSeparadosPorVirgula,
                                        bool vIgnorarErro) {
    EstruturaTabela.emplace_back().AddTabela(0, vTabela, vCamposSeparadosPorVirgula, "",
                                             vIgnorarErro);
}

void Camada_BaseDados::Est_Tabela_Deletar(const std::string& vTabela, bool vIgnorarErro) {
    EstruturaTabela.emplace_back().AddTabela(1, vTabela, "", "", vIgnorarErro);
}

void Camada_BaseDados::Est_Tabela_AlterarNome(const std::string& vTabela,
                                              const std::string& vTabelaDestino,
                                              bool vIgnorarErro) {
    EstruturaTabela.emplace_back().AddTabela(2, vTabela, "", vTabelaDestino, vIgnorarErro);
}

void Camada_BaseDados::Est_Campo_Criar(const std::string& vTabela, const std::string& vCampo,
                                       bool vIgnorarErro) {
    EstruturaCampo.emplace_back().AddCampo(0, vTabela, vCampo, "", "", false, vIgnorarErro);
}

void Camada_BaseDados::Est_Campo_Deletar(const std::string& vTabela, const std::string& vCampo,
                                         bool vIgnorarErro) {
    EstruturaCampo.emplace_back().AddCampo(1, vTabela, vCampo, "", "", false, vIgnorarErro);
}

void Camada_BaseDados::Est_Campo_AlterarNome(const std::string& vTabela,
                                             const std::string& vCampoOrigem,
                                             const std::string& vCampoDestino, bool vIgnorarErro) {
    EstruturaCampo.emplace_back().AddCampo(2, vTabela, vCampoOrigem, vCampoDestino, "", false,
                                           vIgnorarErro);
}

void Camada_BaseDados::Est_Campo_AlterarValorPadrao(const std::string& vTabela,
                                                    const std::string& vCampo,
                                                    const std::string& vValorPadrao,
                                                    bool vCampoTexto, bool vIgnorarErro) {
    EstruturaCampo.emplace_back().AddCampo(3, vTabela, vCampo, "", vValorPadrao, vCampoTexto,
                                           vIgnorarErro);
}

void Camada_BaseDados::Est_Campo_AlterarTamanho(const std::string& vTabela,
                                                const std::string& vCampo, std::int16_t vTamanho,
                                                bool vIgnorarErro) {
    EstruturaCampo.emplace_back().AddCampo(4, vTabela, vCampo, "(" + std::to_string(vTamanho) + ")",
                                           "", true, vIgnorarErro);
}

void Camada_BaseDados::Est_Indice_Criar(const std::string& vTabela,
                                        const std::string& vCamposSeparadosPorVirgula,
                                        const std::string& vIndice, bool vUnico, bool vPrimario,
                                        bool vIgnorarErro) {
    EstruturaIndice.emplace_back().AddIndice(0, vTabela, vIndice, vCamposSeparadosPorVirgula,
                                             vUnico, vPrimario, "", vIgnorarErro);
}

void Camada_BaseDados::Est_Indice_Deletar(const std::string& vTabela, const std::string& vIndice,
                                          bool vIgnorarErro) {
    EstruturaIndice.emplace_back().AddIndice(1, vTabela, vIndice, "", false, false, "",
                                             vIgnorarErro);
}

void Camada_BaseDados::Est_Indice_AlterarNome(const std::string& vTabela,
                                              const std::string& vIndiceOrigem,
                                              const std::string& vIndiceDestino,
                                              bool vIgnorarErro) {
    EstruturaIndice.emplace_back().AddIndice(2, vTabela, vIndiceOrigem, "", false, false,
                                             vIndiceDestino, vIgnorarErro);
}

bool Camada_BaseDados::Est_Campo_Criado(std::int32_t vTipoOperacao, const std::string& vTabela,
                                        const std::string& vCampo) const {
    return criado(EstruturaCampo, &Camada_BaseDados_Estrutura::Campo, vTipoOperacao, vTabela,
                  vCampo);
}

bool Camada_BaseDados::Est_Indice_Criado(std::int32_t vTipoOperacao, const std::string& vTabela,
                                         const std::string& vIndice) const {
    return criado(EstruturaIndice, &Camada_BaseDados_Estrutura::Indice, vTipoOperacao, vTabela,
                  vIndice);
}

}  // namespace vekta
