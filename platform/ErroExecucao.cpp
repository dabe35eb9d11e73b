#include "platform/ErroExecucao.h"

namespace vekta {

ErroExecucao::ErroExecucao(long numero, std::string descricao, std::string origem)
    : std::runtime_error(std::to_string(numero) + " - " + descricao),
      numero_(numero),
      descricao_(std::move(descricao)),
      origem_(std::move(origem)) {}

}  // namespace vekta
