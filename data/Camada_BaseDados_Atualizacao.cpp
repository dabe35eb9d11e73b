// Database version upgrade: the password change of older files.
#include "data/Camada_BaseDados.h"

namespace vekta {

void Camada_BaseDados::Trocar_Senha(const std::string& vLocal, const std::string& /*vSenha*/) {
    // Not wired yet: fail loudly rather than open a file whose password was never checked.
    throw ErroExecucao(erro::kChamadaInvalida,
                       "A troca de senha da base " + vLocal + " ainda não está disponível.",
                       "Camada_BaseDados.Trocar_Senha");
}

}  // namespace vekta
