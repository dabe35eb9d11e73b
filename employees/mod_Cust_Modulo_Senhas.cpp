// The employee password check, the master path and the family's password encoding.
#include <memory>

#include "data/Camada_BaseDados.h"
#include "employees/CodigosDoDia.h"
#include "employees/mod_Cust_Modulo.h"
#include "platform/ErroExecucao.h"
#include "platform/Servicos.h"
#include "platform/Texto.h"

namespace vekta {
namespace {

// The shift of each character's code by the parity of its position (counted from 1), as the
// product family stores its passwords. Changing either makes every stored password unreadable.
constexpr int kDeslocamentoPosicaoImpar = 7;
constexpr int kDeslocamentoPosicaoPar = 4;

constexpr int kTimeOut = 270;
constexpr std::int32_t kMestre = -1;

std::unique_ptr<engine::Recordset> abrir(const std::string& sql) {
    auto rs = BaseDados().CONSULTA_Carregar(sql, false, true, kTimeOut);
    // Without a database there is no recordset to look at, as with an unset object.
    if (!rs) throw erro::objetoNaoDefinido();
    return rs;
}

// The row's password, alone or followed by its second part, is byte for byte the encoded one.
bool senhaIgual(engine::Recordset& rs, const std::string& codificada) {
    const Variant senha = rs.Value("Senha");
    if (senha.nulo()) return false;
    const std::string guardada = senha.paraTexto();
    if (guardada == codificada) return true;
    const Variant auxiliar = rs.Value("SENHA_AUXILIAR");
    return !auxiliar.nulo() && guardada + auxiliar.paraTexto() == codificada;
}

}  // namespace

std::string CodificarSenha(const std::string& texto, bool codificar) {
    const auto recusa = [codificar] {
        return ErroExecucao(erro::kChamadaInvalida,
                            codificar ? "A senha tem um caractere que não pode ser codificado."
                                      : "O texto tem um caractere que não pode ser decodificado.",
                            "mod_Cust_Modulo.CodificarSenha");
    };
    auto codigos = texto::paraCp1252Exato(codificar ? texto::maiusculas(texto) : texto);
    if (!codigos) throw recusa();
    for (std::size_t i = 0; i < codigos->size(); ++i) {
        const int deslocamento = i % 2 == 0 ? kDeslocamentoPosicaoImpar : kDeslocamentoPosicaoPar;
        const int codigo =
            static_cast<unsigned char>((*codigos)[i]) + (codificar ? deslocamento : -deslocamento);
        if (codigo < 0 || codigo > 255) throw recusa();
        (*codigos)[i] = static_cast<char>(codigo);
    }
    return texto::deCp1252(*codigos);
}

std::string SenhaConfiguracao() {
    auto rs = abrir("Select senha from tabela_config ");
    if (rs->Eof()) {
        rs->Close();
        servicos().mostrarMensagem("Não encontrado o registro de configuração.", caixa::kCritico);
        return {};
    }
    std::string senha = rs->Value("Senha").paraTexto();
    rs->Close();
    return senha;
}

bool ConferirSenhaMestre(std::string& senha) {
    if (CodigoConfere(senha, CodigoMestreDoDia(servicos().agora()))) return true;
    if (texto::aparar(senha).empty()) return false;
    senha = CodificarSenha(senha, true);
    // Exactly: the encoding gives both cases, so a comparison without regard to case would
    // take another text for the password (":1" for "Z1").
    return senha == SenhaConfiguracao();
}

bool ConferirCodigoDoDia(std::int32_t codigo, const std::string& texto) {
    return codigo == kMestre && CodigoConfere(texto, CodigoDoDia(servicos().agora()));
}

ResultadoSenha ConferirSenhaFuncionario(std::int32_t codigo, std::string& senha) {
    ResultadoSenha resultado;
    if (codigo == kMestre) {
        if (ConferirSenhaMestre(senha)) {
            resultado.Valido = true;
            resultado.Codigo = kMestre;
            resultado.Nome = "MESTRE";
            resultado.Gerente = true;
            resultado.Vendedor = true;
        }
        return resultado;
    }
    const std::string verdadeiro = BaseDados().Con_Boolean(true);
    bool semTraco = false;
    for (;;) {
        const std::string codificada = CodificarSenha(senha, true);
        const std::string e = texto::apostrofesDobrados(codificada);
        std::string sql =
            "SELECT * FROM TABELA_FUN WHERE (SENHA = '" + e + "' OR SENHA + SENHA_AUXILIAR = '" +
            e + "')  AND (GERENTE = " + verdadeiro + " OR ADMINISTRATIVO = " + verdadeiro + ")";
        if (codigo > 0) sql += " AND CODIGO = " + std::to_string(codigo);
        auto rs = abrir(sql);
        // The table compares text without regard to case, and the encoding gives both cases
        // (":1" encodes as "A5", "Z1" as "a5"): only a row whose stored text is exactly the
        // encoding is the employee's.
        while (!rs->Eof() && !senhaIgual(*rs, codificada)) rs->MoveNext();
        if (!rs->Eof()) {
            // A yes/no column holds no null in the family's databases; an unnamed employee gets
            // an empty name rather than a failure of the check.
            const auto flag = [&rs](const char* campo) {
                const Variant v = rs->Value(campo);
                return !v.nulo() && v.paraBool();
            };
            resultado.Valido = true;
            resultado.Codigo = rs->Value("Codigo").paraLong();
            resultado.Nome = rs->Value("Nome").paraTextoOu("");
            resultado.Gerente = flag("Gerente");
            resultado.Vendedor = flag("Vendedor");
            resultado.SemTraco = semTraco;
            resultado.SenhaAuxiliar =
                !semTraco &&
                texto::tamanho(rs->Value("Senha").paraTextoOu("")) != texto::tamanho(senha);
            rs->Close();
            return resultado;
        }
        rs->Close();
        if (senha.empty() || senha.back() != '-') return resultado;
        senha.pop_back();
        semTraco = true;
    }
}

}  // namespace vekta
