// Database version upgrade: files that still carry one of the family's older passwords get
// the current one, and files older than version 7 go to the separate converter.
#include <cstdlib>
#include <optional>

#include "data/Camada_BaseDados.h"
#include "data/ConfiguracaoHospedeiro.h"
#include "engine/DBEngine.h"
#include "engine/Erros.h"
#include "engine/Tipos.h"
#include "platform/Ambiente.h"
#include "platform/Servicos.h"
#include "platform/Texto.h"
#include "platform/mod_Arquivos.h"

namespace vekta {
namespace {

std::string semPrefixoSenha(const std::string& conectar) {
    return texto::substituir(conectar, ";pwd=", "");
}

// The leading digit of the version text as the run time's integer conversion reads it.
int versaoPrincipal(const Variant& versao) {
    if (versao.nulo()) {
        throw erro::usoInvalidoNulo("Camada_BaseDados");
    }
    const std::string primeiro = texto::esquerda(versao.paraTexto(), 1);
    if (primeiro.size() != 1 || primeiro[0] < '0' || primeiro[0] > '9') {
        throw erro::tiposIncompativeis("Camada_BaseDados");
    }
    return primeiro[0] - '0';
}

bool temTabela(engine::Database& base, const std::string& nome) {
    try {
        base.TableDefs(nome);
        return true;
    } catch (const ErroExecucao& f) {
        if (f.numero() == engine::codigo::kItemNaoEncontrado) return false;
        throw;
    }
}

[[noreturn]] void encerrarCom(const std::string& mensagem) {
    servicos().mostrarMensagem(mensagem, caixa::kCritico);
    servicos().encerrarPrograma();
    throw ProgramaEncerrado{1};  // an override that returns still ends here
}

}  // namespace

void Camada_BaseDados::Trocar_Senha(const std::string& vLocal, const std::string& vSenha) {
    auto& motor = engine::DBEngine::instancia();
    // The file may already carry the current password.
    std::optional<ErroExecucao> falha;
    try {
        motor.OpenDatabase(vLocal, false, false, vSenha)->Close();
        return;
    } catch (const ErroExecucao& f) {
        falha = f;
    }

    // Older files may carry one of the family's older passwords, tried in their order.
    const auto anteriores = ambiente::senhasAnteriores();
    std::size_t proxima = 0;
    while (falha->numero() == engine::codigo::kSenhaInvalida) {
        if (proxima == anteriores.size()) {
            encerrarCom("A base de dados do Vekta não se encontra na versão 9!");
        }
        const std::string candidata = ";pwd=" + anteriores[proxima++];
        try {
            auto base = motor.OpenDatabase(vLocal, true, false, candidata);
            const auto trocarSenha = [&] {
                base->NewPassword(semPrefixoSenha(candidata), semPrefixoSenha(vSenha));
                base->Close();
            };
            if (!temTabela(*base, "TABELA_CONFIG")) {
                trocarSenha();
                return;
            }
            auto rs =
                base->OpenRecordset("SELECT Versao FROM TABELA_CONFIG", engine::dbOpenSnapshot);
            if (rs->Eof()) return;  // no version row: the password stays as it is
            if (versaoPrincipal(rs->Value("Versao")) < 7) {
                rs->Close();
                base->Close();
                std::string semBase;
                Atualizar_6x7(semBase);
                return;  // only reached when the converter could not be started
            }
            rs->Close();
            trocarSenha();
            return;
        } catch (const ErroExecucao& f) {
            falha = f;
        }
    }
    if (falha->numero() == engine::codigo::kAbertoExclusivo) {
        encerrarCom("Não foi possível atualizar a versão da base " + vLocal + "\r\n" +
                    "Certifique-se que ninguém esteja utilizando este arquivo!");
    }
    throw *falha;
}

void Camada_BaseDados::Atualizar_6x7(std::string& vBase) {
    try {
        if (texto::aparar(vBase).empty()) vBase = hospedeiro::CaminhoBancoPadrao;
        // A bare file name lives in the program's folder (either separator counts here).
        if (vBase.find_first_of("\\/") == std::string::npos) {
            vBase = hospedeiro::PastaPrograma + vBase;
        }
        // The global reference goes first, so that nothing of this program holds the file.
        if (BancoDados) BancoDados->Close();
        SoltarBaseDadosGlobal(this);
        const std::string conversor = hospedeiro::PastaPrograma + "Dlls/" + "MigraBase6x7.DLL";
        if (ArquivoExiste(conversor)) {
            // No shell: the path reaches the converter as one argument, whatever it holds.
            std::vector<std::string> argumentos;
            if (!vBase.empty()) argumentos.push_back(vBase);
            servicos().iniciarPrograma(conversor, argumentos);
        } else {
            servicos().mostrarMensagem("Não foi encontrada a DLL de conversão do banco de dados.",
                                       caixa::kCritico);
        }
    } catch (const ErroExecucao& falha) {
        servicos().mostrarMensagem("Error n°:" + std::to_string(falha.numero()) + " (" +
                                       falha.descricao() + ") em Camada_BaseDados.Atualizar_6x7",
                                   caixa::kCritico);
        return;
    }
    servicos().encerrarPrograma();
    throw ProgramaEncerrado{1};  // an override that returns still ends here
}

}  // namespace vekta
