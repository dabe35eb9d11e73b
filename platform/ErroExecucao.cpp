#include "platform/ErroExecucao.h"

namespace vekta {

ErroExecucao::ErroExecucao(long numero, std::string descricao, std::string origem)
    : std::runtime_error(std::to_string(numero) + " - " + descricao),
      numero_(numero),
      descricao_(std::move(descricao)),
      origem_(std::move(origem)) {}

void objetoNaoDefinido() {
    throw ErroExecucao(erro::kObjetoNaoDefinido, "Variável de objeto não definida.");
}

}  // namespace vekta
