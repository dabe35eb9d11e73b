// Record editing: the caller fills the field/value list, each value already turned into a
// literal of the engine in use, and asks for one INSERT or UPDATE built from it. Every statement
// empties the list; so does every failure the data layer captures.
#include <string>

#include "data/Camada_BaseDados.h"
#include "platform/Servicos.h"
#include "platform/Texto.h"

namespace vekta {
namespace {

constexpr char kCrLf[] = "\r\n";

// The joining rule of both statements: a separator only after something that is not blank.
void juntar(std::string& lista, const std::string& peca) {
    if (!texto::aparar(lista).empty()) lista += ", ";
    lista += peca;
}

bool temOperador(const std::string& s) { return s.find_first_of("+-*/") != std::string::npos; }

}  // namespace

void Camada_BaseDados::EDITAR_CampoValor(const std::string& vCampo, const Variant& vValor,
                                         std::int32_t vTipo) {
    if (vTipo < 0 || vTipo > 6) {
        // Such a pair would have an empty literal and make the statement built from the list
        // invalid ("VALUES (1, , 2)"); the caller learns it here, where the mistake is.
        throw erro::argumentoInvalido();
    }
    std::string literal;
    if (vValor.nulo()) {
        literal = "NULL";
    } else {
        const std::string valor(texto::aparar(vValor.paraTexto()));
        switch (vTipo) {
            case 0:
                literal = Con_Texto(valor);
                break;
            case 1:
            case 6:
                literal = valor;
                break;
            case 2:
                // An expression (PRECO*2, -5) goes as written; a number is first read as a
                // currency value, which fails with 13 when it is none.
                literal =
                    temOperador(valor)
                        ? Con_Valor(valor, false)
                        : Con_Valor(std::string(texto::aparar(vValor.paraMoeda().paraTexto())),
                                    false);
                break;
            case 3:
            case 4:
                literal = Con_DataHora(valor, vTipo == 4, true, true, false);
                break;
            case 5:
                literal = Con_Boolean(vValor.paraBool());
                break;
        }
    }
    Camada_BaseDados_Estrutura par;
    par.AddCampoValor(vCampo, literal);
    EditarCampoValor.push_back(std::move(par));
}

std::string Camada_BaseDados::Func_Get_SQL_EDITAR_Executar_INSERT(
    const std::string& vTabela, bool bInsert_Key_Unidade_Negocio) const {
    std::string campos;
    std::string valores;
    for (const auto& par : EditarCampoValor) {
        juntar(campos, par.comCampo);
        juntar(valores, par.comValor);
    }
    std::string sql = "INSERT INTO " + vTabela + " (" + campos + ") VALUES (" + valores + ")";
    // The server refuses explicit values in an identity column unless asked for them.
    if (TipoBancoDados == kSqlServer &&
        (bInsert_Key_Unidade_Negocio || texto::maiusculas(vTabela) == "TABELA_OPER")) {
        sql = "SET IDENTITY_INSERT " + vTabela + " ON" + kCrLf + sql + kCrLf +
              "SET IDENTITY_INSERT " + vTabela + " OFF";
    }
    return sql;
}

void Camada_BaseDados::EDITAR_Executar_INSERT(const std::string& vTabela,
                                              bool vRotinaQueChamaTemTratamentoErro,
                                              bool vCopiandoRegistro,
                                              bool bInsert_Key_Unidade_Negocio) {
    std::string sql = Func_Get_SQL_EDITAR_Executar_INSERT(vTabela, bInsert_Key_Unidade_Negocio);
    COMANDO_Executar(sql, vRotinaQueChamaTemTratamentoErro, false, true, 270);
    // A failed insert has already been reported; its temporary code may equal that of a row
    // another machine is inserting, and that row is not ours to renumber.
    const bool falhou = ErroNumero != 0;
    EDITAR_Limpar();
    if (!vCopiandoRegistro && !falhou) trocarCodigoTemporarioDaTabela(texto::maiusculas(vTabela));
}

std::string Camada_BaseDados::Func_Get_SQL_EDITAR_Executar_UPDATE(
    const std::string& vTabela, const std::string& vWhere,
    bool /*vRotinaQueChamaTemTratamentoErro*/, bool /*vRodarComoAccess*/,
    std::int16_t /*vTimeOut*/) const {
    std::string atribuicoes;
    for (const auto& par : EditarCampoValor)
        juntar(atribuicoes, par.comCampo + " = " + par.comValor);
    std::string sql = "UPDATE " + vTabela + " SET " + atribuicoes;
    if (!texto::aparar(vWhere).empty()) sql += " WHERE " + vWhere;
    return sql;
}

void Camada_BaseDados::EDITAR_Executar_UPDATE(const std::string& vTabela, const std::string& vWhere,
                                              bool vRotinaQueChamaTemTratamentoErro,
                                              bool vRodarComoAccess, std::int16_t vTimeOut) {
    // Only these two tables are meant to be updated whole; anywhere else a missing condition
    // is a mistake that would overwrite every row.
    const std::string tabela = texto::maiusculas(vTabela);
    if (texto::aparar(vWhere).empty() && tabela != "TABELA_NF" && tabela != "TABELA_CONFIG") {
        servicos().mostrarMensagem(std::string("Erro catastrófico: UPDATE SEM TABELA!") + kCrLf +
                                       "O comando não foi executado!",
                                   caixa::kCritico, "ATENÇÃO!");
        return;
    }
    std::string sql = Func_Get_SQL_EDITAR_Executar_UPDATE(vTabela, vWhere);
    COMANDO_Executar(sql, vRotinaQueChamaTemTratamentoErro, vRodarComoAccess, true, vTimeOut);
    EDITAR_Limpar();
}

}  // namespace vekta
