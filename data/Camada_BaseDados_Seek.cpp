// Indexed seek on either engine. Access seeks on the table's own index; linked SQL Server tables
// have no index seek, so the recordset is replaced by one that selects the matching rows.
#include <string>
#include <vector>

#include "data/Camada_BaseDados.h"
#include "platform/Texto.h"
#include "platform/Variant.h"

namespace vekta {
namespace {

constexpr std::size_t kMaximoChaves = 5;

// The elements between bars; an empty text is an empty list.
std::vector<std::string> dividir(const std::string& lista) {
    std::vector<std::string> partes;
    if (lista.empty()) return partes;
    std::size_t inicio = 0;
    for (;;) {
        const auto barra = lista.find('|', inicio);
        if (barra == std::string::npos) {
            partes.push_back(lista.substr(inicio));
            return partes;
        }
        partes.push_back(lista.substr(inicio, barra - inicio));
        inicio = barra + 1;
    }
}

bool ehNulo(const std::string& valor) { return texto::maiusculas(valor) == "NULL"; }

// The key lists must be as long as the values; the run time fails the same way.
const std::string& elemento(const std::vector<std::string>& lista, std::size_t i) {
    if (i >= lista.size())
        throw ErroExecucao(erro::kSubscritoForaDoIntervalo, "Subscrito fora do intervalo.");
    return lista[i];
}

std::string condicao(const Camada_BaseDados& base, const std::vector<std::string>& valores,
                     const std::vector<std::string>& campos,
                     const std::vector<std::string>& formatos) {
    std::string w;
    for (std::size_t i = 0; i < valores.size(); ++i) {
        if (!texto::aparar(w).empty()) w += " AND ";
        const std::string& campo = elemento(campos, i);
        if (ehNulo(valores[i])) {
            w += base.Con_IsNull(std::string(texto::aparar(campo)), false);
        } else if (Variant(elemento(formatos, i)).paraDouble() == 1.0) {
            w += campo + " = " + texto::literalSql(valores[i]);
        } else {
            w += campo + " = " + valores[i];
        }
    }
    return w;
}

}  // namespace

bool Camada_BaseDados::CONSULTA_Seek(std::unique_ptr<engine::Recordset>& vRecordset,
                                     const std::string& vTabela, const std::string& vIndex,
                                     const std::string& vCampos, const std::string& vValores,
                                     const std::string& vFormato,
                                     bool vRotinaQueChamaTemTratamentoErro) {
    if (!BancoDados) return false;
    Erro_Limpar();
    try {
        const auto valores = dividir(vValores);
        const auto campos = dividir(vCampos);
        const auto formatos = dividir(vFormato);
        if (TipoBancoDados == kAccess) {
            if (!vRecordset) throw erro::objetoNaoDefinido();
            vRecordset->SetIndex(vIndex);
            if (!valores.empty() && valores.size() <= kMaximoChaves) {
                std::vector<Variant> chaves;
                for (const auto& v : valores) chaves.push_back(ehNulo(v) ? Variant() : Variant(v));
                vRecordset->Seek("=", chaves);
            }
            return vRecordset->NoMatch();
        }
        if (TipoBancoDados == kSqlServer) {
            if (!valores.empty()) {
                vRecordset = CONSULTA_Carregar("SELECT * FROM " + vTabela + " WHERE " +
                                                   condicao(*this, valores, campos, formatos),
                                               true, true, 270);
            }
            if (!vRecordset) throw erro::objetoNaoDefinido();
            return vRecordset->Eof();
        }
        return false;
    } catch (const ErroExecucao& falha) {
        if (vRotinaQueChamaTemTratamentoErro) throw;
        Erro_Carregar(falha);
        Erro_Tratar(true, "Camada_BaseDados.CONSULTA_Seek", "", false, false, true, "");
        return false;
    }
}

}  // namespace vekta
