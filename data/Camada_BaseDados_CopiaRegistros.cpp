// Preparing the copy of one row: the current row of a recordset goes into the field/value list
// with a value kind per column type, for the columns the destination table also has. Nothing is
// written here; the caller runs the INSERT.
#include <cstdio>
#include <string>

#include "data/Camada_BaseDados.h"
#include "engine/Lexico.h"
#include "engine/Tipos.h"
#include "platform/Texto.h"

namespace vekta {
namespace {

constexpr int kTipoHora = 22;

// The run time's text of a value: a time of day alone when the date part is zero.
std::string textoExecucao(const Variant& v) {
    if (const auto* d = std::get_if<DataHora>(&v.dados());
        d != nullptr && d->semHora().serial() == 0) {
        const auto c = d->componentes();
        char b[16];
        std::snprintf(b, sizeof b, "%02d:%02d:%02d", c.hora, c.minuto, c.segundo);
        return b;
    }
    return v.paraTexto();
}

// The value kind of EDITAR_CampoValor for a column type.
std::int32_t tipoDoValor(int tipoCampo, const Variant& valor) {
    switch (tipoCampo) {
        case engine::dbBoolean:
            return 5;
        case engine::dbByte:
        case engine::dbInteger:
        case engine::dbLong:
            return 1;
        case engine::dbCurrency:
        case engine::dbSingle:
        case engine::dbDouble:
            return 2;
        case engine::dbDate:
        case kTipoHora:
            return !valor.nulo() && texto::tamanho(texto::aparar(textoExecucao(valor))) >= 12 ? 4
                                                                                              : 3;
        case engine::dbText:
        case engine::dbMemo:
            return 0;
        default:
            return 6;
    }
}

// The destination named by a statement: its first TABELA_ name. Empty when it names none.
std::string primeiraTabela(const std::string& sql) {
    const std::string maiusculo = texto::maiusculas(sql);
    if (maiusculo.rfind("TABELA_", 0) == 0) return maiusculo;
    const auto inicio = maiusculo.find("TABELA_");
    if (inicio == std::string::npos) return {};
    // The name ends where a name cannot go on: a space, but also ";", ")", "," or a line end.
    auto fim = inicio;
    while (fim < maiusculo.size() && engine::lexico::parteDeNome(maiusculo[fim])) ++fim;
    return maiusculo.substr(inicio, fim - inicio);
}

}  // namespace

std::string Camada_BaseDados::SQLDaConsulta(const std::string& nome) const {
    if (!BancoDados) return nome;
    try {
        return BancoDados->QueryDefs(nome).SQL;
    } catch (const ErroExecucao&) {
        return nome;
    }
}

bool Camada_BaseDados::EDITAR_CopiarRegistros(engine::Recordset& RSTabelaOrigem,
                                              const std::string& vRestricoes,
                                              const std::string& vNaoNulos,
                                              const std::string& vTabelaRecebidaDireto) {
    try {
        std::string destino;
        if (!texto::aparar(vTabelaRecebidaDireto).empty()) {
            // Trimmed: with its spaces the name would match no table and copy no column.
            destino = texto::maiusculas(texto::aparar(vTabelaRecebidaDireto));
        } else {
            // On SQL Server the recordset comes from a stored pass-through query: its
            // statement names the table.
            std::string origem = RSTabelaOrigem.Name();
            if (TipoBancoDados != kAccess) origem = SQLDaConsulta(origem);
            destino = primeiraTabela(origem);
            if (destino.empty()) return false;
        }

        const std::string restricoes = texto::maiusculas(vRestricoes);
        for (int i = 0; i < RSTabelaOrigem.FieldCount(); ++i) {
            const std::string campo = RSTabelaOrigem.FieldName(i);
            if (!Existe_Campo(destino, campo)) continue;
            const std::string marcado = "," + texto::maiusculas(campo) + ",";
            if (restricoes.find(marcado) != std::string::npos) {
                // vNaoNulos is not upper-cased: its names are written in upper case.
                if (vNaoNulos.find(marcado) != std::string::npos)
                    EDITAR_CampoValor(campo, Variant(0), 1);
                continue;
            }
            const Variant valor = RSTabelaOrigem.Value(i);
            EDITAR_CampoValor(campo, valor, tipoDoValor(RSTabelaOrigem.FieldType(i), valor));
        }
        return true;
    } catch (const ErroExecucao&) {
        return false;
    }
}

}  // namespace vekta
