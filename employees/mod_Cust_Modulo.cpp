#include "employees/mod_Cust_Modulo.h"

#include <array>
#include <memory>

#include "data/Camada_BaseDados.h"
#include "platform/ErroExecucao.h"
#include "platform/Servicos.h"
#include "platform/Texto.h"

namespace vekta {
namespace {

// The Windows-1252 codes of the Portuguese accented letters that ConverterUtf8 turns into two
// bytes: á é í ó ú Á É Í Ó Ú ã õ Ã Õ ç Ç â ê ô Â Ê Ô à À ü Ü.
constexpr std::array<bool, 256> kAcentuadas = [] {
    std::array<bool, 256> tabela{};
    for (int c : {225, 233, 237, 243, 250, 193, 201, 205, 211, 218, 227, 245, 195,
                  213, 231, 199, 226, 234, 244, 194, 202, 212, 224, 192, 252, 220}) {
        tabela[c] = true;
    }
    return tabela;
}();

}  // namespace

bool fDiaSemanaPromoValido(Variant& DiasPromocao) {
    try {
        const std::string dias = texto::esquerda(DiasPromocao.paraTextoOu("") + "1111111", 7);
        DiasPromocao = Variant(dias);
        const int hoje = servicos().agora().diaDaSemana();
        return texto::meio(dias, static_cast<std::size_t>(hoje), 1) == "1";
    } catch (const ErroExecucao& falha) {
        servicos().mostrarMensagem("Ocorreu o erro " + std::to_string(falha.numero()) + " - " +
                                       falha.descricao() +
                                       "\r\nmod_Cust_Modulo.fDiaSemanaPromoValido",
                                   caixa::kOk);
        return false;
    }
}

std::string Func_Nome_Apelido_Func(Camada_BaseDados* base, const std::string& tabela,
                                   const std::string& alternativa) {
    std::string expressao;
    try {
        const std::string t = texto::aparar(tabela).empty() ? "Tabela_Fun" : tabela;
        const Camada_BaseDados& dados = base != nullptr ? *base : BaseDados();
        expressao = dados.Con_IIf("Len(" + t + ".Apelido) > 0", t + ".Apelido", t + ".Nome", false);
        if (!texto::aparar(alternativa).empty()) {
            expressao = dados.Con_IIf("Len(" + expressao + ") > 0", expressao, alternativa, false);
        }
    } catch (const ErroExecucao& falha) {
        servicos().mostrarMensagem("Ocorreu o erro " + std::to_string(falha.numero()) + " - " +
                                       falha.descricao() +
                                       "\r\nmod_Cust_Modulo.Func_Nome_Apelido_Func",
                                   caixa::kCritico);
    }
    return expressao;
}

void CarregarLista(ControleLista& lista, const std::string& origem, const std::string& campo,
                   const std::string& chave, const std::string& nomeLista,
                   const std::string& primeiroItem) {
    auto& sistema = servicos();
    sistema.ponteiroOcupado(true);
    std::unique_ptr<engine::Recordset> rs;
    try {
        const bool comChave = !chave.empty();
        rs = BaseDados().CONSULTA_Carregar(
            "SELECT " + campo + (comChave ? ", " + chave : "") + " FROM " + origem, false, true,
            270);
        lista.Clear();
        const std::string separador = comChave ? lista.ColDelim() : std::string();
        if (!primeiroItem.empty())
            lista.AddItem(" (" + primeiroItem + ")" + (comChave ? separador + "-1" : ""));
        if (!rs) throw erro::objetoNaoDefinido();
        for (; !rs->Eof(); rs->MoveNext()) {
            std::string item = rs->Value(0).paraTextoOu("");
            if (comChave) item += separador + rs->Value(1).paraTextoOu("");
            lista.AddItem(item);
        }
        rs->Close();
        if (!primeiroItem.empty()) lista.ListIndex(0);
        sistema.ponteiroOcupado(false);
    } catch (const ErroExecucao& falha) {
        sistema.ponteiroOcupado(false);
        sistema.mostrarMensagem("Ocorreu o erro " + std::to_string(falha.numero()) +
                                    " e a lista de " + nomeLista +
                                    " não foi carregada completamente.",
                                caixa::kCritico);
        if (rs) {
            try {
                rs->Close();
            } catch (const ErroExecucao&) {
            }
        }
    }
}

void Esperar(double segundos) { esperarComEventos(segundos); }

std::string DiretorioSistema() { return diretorioSistema(); }

std::string ConverterUtf8(const std::string& texto, bool marcaOrdem) {
    const std::string codigos = texto::paraCp1252(texto);
    std::string bytes = marcaOrdem ? "\xEF\xBB\xBF" : "";
    bytes.reserve(bytes.size() + codigos.size() * 2);
    for (const char c : codigos) {
        const auto b = static_cast<unsigned char>(c);
        if (b == '\r' || b == '\n') continue;
        if (kAcentuadas[b]) {
            bytes += static_cast<char>(195);
            bytes += static_cast<char>(b - 64);
        } else {
            bytes += c;
        }
    }
    return bytes;
}

}  // namespace vekta
