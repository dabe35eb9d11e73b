#include "employees/mod_Cust_Modulo.h"

#include "platform/ErroExecucao.h"
#include "platform/Servicos.h"
#include "platform/Texto.h"

namespace vekta {

bool fDiaSemanaPromoValido(Variant& DiasPromocao) {
    try {
        const std::string dias = texto::esquerda(DiasPromocao.paraTextoOu("") + "1111111", 7);
        DiasPromocao = Variant(dias);
        const int hoje = plataforma::servicos().agora().diaDaSemana();
        return texto::meio(dias, static_cast<std::size_t>(hoje), 1) == "1";
    } catch (const ErroExecucao& falha) {
        plataforma::servicos().mostrarMensagem("Ocorreu o erro " + std::to_string(falha.numero()) +
                                                   " - " + falha.descricao() +
                                                   "\r\nmod_Cust_Modulo.fDiaSemanaPromoValido",
                                               plataforma::caixa::kOk);
        return false;
    }
}

}  // namespace vekta
