// Failure capture and the uniform failure report of the data layer.
#include <algorithm>
#include <array>

#include "data/Camada_BaseDados.h"
#include "data/FalhaBase.h"
#include "engine/DBEngine.h"
#include "platform/Servicos.h"
#include "platform/Texto.h"

namespace vekta {
namespace {

constexpr char kCrLf[] = "\r\n";

// Numbers of a database that another user holds busy: the user may try again.
constexpr std::array<std::int32_t, 13> kNumerosOcupado = {3008, 3046, 3072, 3158, 3186, 3187, 3188,
                                                          3189, 3197, 3218, 3260, 3261, 3263};

}  // namespace

void Camada_BaseDados::Erro_Limpar() {
    falhaAtual_.reset();
    ErroNumero = 0;
    ErroDescricao.clear();
}

const std::vector<engine::ErroItem>& errosDaFalha(const ErroExecucao* falha) {
    if (const auto* propria = dynamic_cast<const FalhaBase*>(falha)) return propria->erros();
    return engine::DBEngine::instancia().Errors();
}

void Camada_BaseDados::Erro_Carregar(const ErroExecucao& falha) {
    if (const auto* propria = dynamic_cast<const FalhaBase*>(&falha)) {
        falhaAtual_ = std::make_unique<FalhaBase>(*propria);
    } else {
        falhaAtual_ = std::make_unique<ErroExecucao>(falha);
    }
    const auto& erros = errosDaFalha(falhaAtual_.get());
    if (falha.numero() == engine::codigo::kErroOdbc && TipoBancoDados != kAccess &&
        !erros.empty()) {
        // the server's own error says more than the engine's "ODBC call failed"
        ErroNumero = static_cast<std::int32_t>(erros.front().Number);
        ErroDescricao = erros.front().Description;
    } else {
        ErroNumero = static_cast<std::int32_t>(falha.numero());
        ErroDescricao = falha.descricao();
    }
    EDITAR_Limpar();
}

void Camada_BaseDados::Erro_Carregar() {
    if (falhaAtual_) {
        const std::unique_ptr<ErroExecucao> atual = std::move(falhaAtual_);
        Erro_Carregar(*atual);
    } else {
        ErroNumero = 0;
        ErroDescricao.clear();
        EDITAR_Limpar();
    }
}

std::int16_t Camada_BaseDados::Erro_Tratar(bool vMostrarErro, const std::string& vRotinaErro,
                                           const std::string& vDetalhe, bool vAtualizacao,
                                           bool vLinkDuplicado, bool vMsgMovimentacao,
                                           const std::string& /*sSql*/) {
    auto& s = servicos();
    std::string m = "Ocorreu o erro " + std::to_string(ErroNumero) +
                    (vAtualizacao ? " na ATUALIZAÇÃO da" : " na") + " base de dados ";
    if (TipoBancoDados == kAccess) m += "(Access).";
    if (TipoBancoDados == kSqlServer) m += "(SQL Server).";
    m += " " + ErroDescricao;
    if (!texto::aparar(vDetalhe).empty()) m += std::string(kCrLf) + kCrLf + vDetalhe;
    const bool conexaoPerdida =
        ErroNumero == engine::codigo::kConexaoOdbc || ErroNumero == engine::codigo::kConexaoPerdida;
    if (!conexaoPerdida && vMsgMovimentacao) {
        m += std::string(kCrLf) + kCrLf +
             "A movimentação não foi efetuada. Você deve refazer a operação.";
    } else {
        m += kCrLf;
        if (TipoBancoDados == kSqlServer && conexaoPerdida)
            m += "Não foi possível se conectar ao SQL Server.";
    }
    if (!texto::aparar(vRotinaErro).empty()) m += std::string(kCrLf) + "(" + vRotinaErro + ")";
    ErroDescricao = m;

    if (TipoBancoDados != kAccess && TipoBancoDados != kSqlServer) return 0;
    if (std::find(kNumerosOcupado.begin(), kNumerosOcupado.end(), ErroNumero) !=
        kNumerosOcupado.end()) {
        const int resposta = s.mostrarMensagem(
            m + kCrLf + kCrLf +
                "A movimentação não pode ser efetuada pois a base de dados está ocupada!",
            caixa::kExclamacao | caixa::kRepetirCancelar);
        return resposta == caixa::kRespostaRepetir ? caixa::kRespostaRepetir
                                                   : caixa::kRespostaCancelar;
    }
    if (vLinkDuplicado && (ErroNumero == engine::codigo::kChaveDuplicada ||
                           (TipoBancoDados == kSqlServer && ErroNumero == 2601))) {
        return caixa::kRespostaRepetir;
    }
    if (TipoBancoDados == kSqlServer) {
        if (ErroNumero == 1205) return caixa::kRespostaRepetir;
        if (conexaoPerdida) {
            s.mostrarMensagem(m + kCrLf + kCrLf + "O programa será encerrado!", caixa::kCritico,
                              "A T E N Ç Ã O");
            s.encerrarPrograma();
        }
    }
    if (vMostrarErro) s.mostrarMensagem(m, caixa::kCritico);
    return caixa::kRespostaCancelar;
}

std::string Camada_BaseDados::Func_Get_Error_DAO() {
    if (TipoBancoDados != kSqlServer) return {};
    std::string lista;
    for (const auto& e : errosDaFalha(falhaAtual_.get())) {
        lista += "(" + std::to_string(e.Number) + "-" + e.Description + ")";
    }
    return texto::aparar(lista).empty() ? lista : kCrLf + lista;
}

void Camada_BaseDados::EDITAR_Limpar() { EditarCampoValor.clear(); }

}  // namespace vekta
