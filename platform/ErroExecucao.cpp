/*
 * Builds ErroExecucao and the erro factories for the run time's own failures, each pairing a fixed
 * number with its Portuguese description.
 */
#include "platform/ErroExecucao.h"

namespace vekta {

// The base message is "number - description", e.g. "6 - Estouro"; the source is kept apart and is
// not part of what().
ErroExecucao::ErroExecucao(long numero, std::string descricao, std::string origem)
    : std::runtime_error(std::to_string(numero) + " - " + descricao),
      numero_(numero),
      descricao_(std::move(descricao)),
      origem_(std::move(origem)) {}

namespace erro {

ErroExecucao argumentoInvalido(std::string origem) {
    return {kChamadaInvalida, "Chamada de procedimento ou argumento inválido", std::move(origem)};
}

ErroExecucao estouro(std::string origem) { return {kEstouro, "Estouro", std::move(origem)}; }

ErroExecucao divisaoPorZero(std::string origem) {
    return {kDivisaoPorZero, "Divisão por zero", std::move(origem)};
}

ErroExecucao tiposIncompativeis(std::string origem) {
    return {kTiposIncompativeis, "Tipos incompatíveis", std::move(origem)};
}

ErroExecucao objetoNaoDefinido(std::string origem) {
    return {kObjetoNaoDefinido, "Variável de objeto ou variável do bloco With não definida",
            std::move(origem)};
}

ErroExecucao usoInvalidoNulo(std::string origem) {
    return {kUsoInvalidoNulo, "Uso inválido de Null", std::move(origem)};
}

}  // namespace erro

}  // namespace vekta
