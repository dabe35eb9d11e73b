// One queued schema operation, or one field/value pair of the record being edited. A plain
// record: every text empty, every flag false and TipoOperacao 0 when created.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vekta {

class Camada_BaseDados_Estrutura {
  public:
    std::int32_t TipoOperacao = 0;
    std::string Tabela;
    std::string Campo;
    std::string Indice;
    std::string TabelaDestino;
    std::string CampoDestino;
    std::string IndiceDestino;
    std::string ValorPadrao;
    bool CampoTexto = false;
    bool Criado = false;
    bool Unico = false;
    bool Primario = false;
    std::string CamposSeparadosPorVirgula;
    bool IgnorarErro = false;
    std::string comCampo;
    std::string comValor;

    // Each overwrites only the members it names; the schema fillings also clear Criado.
    void AddTabela(std::int32_t newTipoOperacao, const std::string& newTabela,
                   const std::string& newCamposSeparadosPorVirgula,
                   const std::string& newTabelaDestino, bool newIgnorarErro) {
        TipoOperacao = newTipoOperacao;
        Tabela = newTabela;
        CamposSeparadosPorVirgula = newCamposSeparadosPorVirgula;
        TabelaDestino = newTabelaDestino;
        IgnorarErro = newIgnorarErro;
        Criado = false;
    }
    void AddCampo(std::int32_t newTipoOperacao, const std::string& newTabela,
                  const std::string& newCampo, const std::string& newCampoDestino,
                  const std::string& newValorPadrao, bool newCampoTexto, bool newIgnorarErro) {
        TipoOperacao = newTipoOperacao;
        Tabela = newTabela;
        Campo = newCampo;
        CampoDestino = newCampoDestino;
        ValorPadrao = newValorPadrao;
        CampoTexto = newCampoTexto;
        IgnorarErro = newIgnorarErro;
        Criado = false;
    }
    void AddIndice(std::int32_t newTipoOperacao, const std::string& newTabela,
                   const std::string& newIndice, const std::string& newCamposSeparadosPorVirgula,
                   bool newUnico, bool newPrimario, const std::string& newIndiceDestino,
                   bool newIgnorarErro) {
        TipoOperacao = newTipoOperacao;
        Tabela = newTabela;
        Indice = newIndice;
        Unico = newUnico;
        Primario = newPrimario;
        CamposSeparadosPorVirgula = newCamposSeparadosPorVirgula;
        IndiceDestino = newIndiceDestino;
        IgnorarErro = newIgnorarErro;
        Criado = false;
    }
    void AddCampoValor(const std::string& newCampo, const std::string& newValor) {
        comCampo = newCampo;
        comValor = newValor;
    }
};

// The queues keep the order of appending; position 1 is the first record.
using ColecaoEstrutura = std::vector<Camada_BaseDados_Estrutura>;

}  // namespace vekta
