// Reads and commands. On local tables the engine runs the text itself; on a database whose
// tables are linked to SQL Server, read-only queries and commands travel to the server through
// the stored pass-through queries.
#include "data/Camada_BaseDados.h"
#include "data/FalhaBase.h"
#include "data/SemServidor.h"
#include "engine/Tipos.h"
#include "platform/Texto.h"

namespace vekta {
namespace {

// Line break used to join the parts of the duplicate-key message below.
constexpr char kCrLf[] = "\r\n";

// Builds the text of a duplicate-key failure: fixed wording, a blank line, "RecordsAffected = 0",
// then the command that was run.
std::string textoDuplicado(const std::string& comando) {
    return "As alterações solicitadas para a tabela não tiveram êxito porque criariam valores "
           "duplicados no índice, chave primária ou relação." +
           std::string(kCrLf) + kCrLf + "RecordsAffected = 0" + kCrLf + "Comando: " + comando;
}

}  // namespace

// The other overload takes the timeout by reference and may overwrite it, so a local copy keeps
// the caller's int untouched.
std::unique_ptr<engine::Recordset> Camada_BaseDados::CONSULTA_Carregar(
    const std::string& vSQL, bool vEdit, bool vRotinaQueChamaTemTratamentoErro, int vTimeOut) {
    std::int16_t tempo = static_cast<std::int16_t>(vTimeOut);
    return CONSULTA_Carregar(vSQL, vEdit, vRotinaQueChamaTemTratamentoErro, tempo);
}

std::unique_ptr<engine::Recordset> Camada_BaseDados::CONSULTA_Carregar(
    const std::string& vSQL, bool vEdit, bool vRotinaQueChamaTemTratamentoErro,
    std::int16_t& vTimeOut) {
    // With no open database the result is null and the error state is left as it was.
    if (!BancoDados) return nullptr;
    Erro_Limpar();
    std::string sql = vSQL;
    try {
        // Inside a transaction the timeout is forced to 3, and this also reaches the caller's
        // variable.
        if (EmTransacao) vTimeOut = 3;
        if (TipoBancoDados == kAccess) {
            // Asked for editing, the recordset opens with the engine's default type; otherwise it
            // opens as a snapshot.
            return vEdit ? BancoDados->OpenRecordset(sql)
                         : BancoDados->OpenRecordset(sql, engine::dbOpenSnapshot);
        }
        if (TipoBancoDados == kSqlServer) {
            // A bare table name is upper-cased only for this check, so "tabela_mov" becomes
            // "SELECT * FROM tabela_mov".
            if (texto::maiusculas(texto::esquerda(sql, 7)) == "TABELA_")
                sql = "SELECT * FROM " + sql;
            if (vEdit)
                return BancoDados->OpenRecordset(sql, engine::dbOpenDynaset, engine::dbSeeChanges);
            semServidor();
        }
        return nullptr;
    } catch (const ErroExecucao& falha) {
        // When the caller handles errors, the failure is rethrown unchanged; otherwise it is
        // recorded and reported here, and null is returned, so callers must test the result.
        if (vRotinaQueChamaTemTratamentoErro) throw;
        Erro_Carregar(falha);
        Erro_Tratar(true, "Camada_BaseDados.CONSULTA_Carregar", "", false, false, true,
                    " SQL = " + sql);
        return nullptr;
    }
}

void Camada_BaseDados::CONSULTA_Refresh(engine::Recordset& vRecordset, bool vNoAccess,
                                        bool vNoSQLServer) {
    const bool pedido =
        (TipoBancoDados == kAccess && vNoAccess) || (TipoBancoDados == kSqlServer && vNoSQLServer);
    // Runs only for the engines the caller flagged, and only when the recordset is not at its end
    // and reports one row; it moves to the last row and back to the first.
    if (pedido && !vRecordset.Eof() && vRecordset.RecordCount() == 1) {
        vRecordset.MoveLast();
        vRecordset.MoveFirst();
    }
}

void Camada_BaseDados::COMANDO_Executar(std::string& vSQL, bool vRotinaQueChamaTemTratamentoErro,
                                        bool vRodarComoAccess, bool /*vDefinirIdioma*/,
                                        std::int16_t /*vTimeOut*/) {
    if (!BancoDados) return;
    Erro_Limpar();
    // Zeroed first, so a failure or the server path leaves 0.
    RegistrosAfetados = 0;
    try {
        if (TipoBancoDados == kAccess || (TipoBancoDados == kSqlServer && vRodarComoAccess)) {
            BancoDados->Execute(vSQL, engine::dbFailOnError);
            const long afetados = BancoDados->RecordsAffected();
            const std::string maiusculo = texto::maiusculas(vSQL);
            // An INSERT that affects no rows is taken as a duplicate key, unless the text names an
            // external Access database.
            if (maiusculo.find("MS ACCESS;DATABASE") == std::string::npos && afetados == 0 &&
                texto::esquerda(maiusculo, 6) == "INSERT") {
                EDITAR_Limpar();
                throw FalhaBase(engine::codigo::kChaveDuplicada, textoDuplicado(vSQL));
            }
            RegistrosAfetados = static_cast<std::int32_t>(afetados);
        } else if (TipoBancoDados == kSqlServer) {
            // Any other SQL Server command goes to servidor_.
            servidor_->executar(vSQL);
        }
    } catch (const ErroExecucao& falha) {
        if (vRotinaQueChamaTemTratamentoErro) throw;
        const auto& erros = errosDaFalha(&falha);
        const bool baseCheia = TipoBancoDados == kSqlServer && !erros.empty() &&
                               (erros.front().Number == 5701 || erros.front().Number == 5703);
        Erro_Carregar(falha);
        // Set after Erro_Carregar, so for server errors 5701 or 5703 this description replaces the
        // loaded one.
        if (baseCheia) ErroDescricao = "(Tamanho do banco de dados atingiu o limite de dados)";
        Erro_Tratar(true, "Camada_BaseDados.COMANDO_Executar", Func_Get_Error_DAO(), false, false,
                    true, " SQL = " + vSQL);
    }
}

}  // namespace vekta
