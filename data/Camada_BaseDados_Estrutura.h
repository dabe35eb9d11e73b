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
};

// The queues keep the order of appending; position 1 is the first record.
using ColecaoEstrutura = std::vector<Camada_BaseDados_Estrutura>;

}  // namespace vekta
