// Builders of SQL functions and operators in the dialect of the engine in use: Access SQL for
// local tables, T-SQL for SQL Server. The spaces around each fragment are part of the result;
// an engine kind other than the two gives the empty text.
#include <string>

#include "data/Camada_BaseDados.h"
#include "platform/Texto.h"

namespace vekta {
namespace {

// The Access form, the SQL Server form, or nothing for an engine kind this system never sets.
std::string porMotor(std::int32_t tipo, std::string access, std::string sqlServer) {
    if (tipo == kAccess) return access;
    if (tipo == kSqlServer) return sqlServer;
    return {};
}

// DATEDIFF or DATEADD with its interval. Access counts calendar years with 'YYYY' exactly as
// the server's YEAR does: the year boundaries crossed.
std::string comIntervalo(std::int32_t tipo, const char* funcao, std::int32_t vTipoDiferenca,
                         const std::string& vData1, const std::string& vData2) {
    static constexpr const char* kAccessIntervalo[] = {"'D'", "'M'", "'YYYY'"};
    static constexpr const char* kSqlServerIntervalo[] = {"DAY", "MONTH", "YEAR"};
    if (vTipoDiferenca < 0 || vTipoDiferenca > 2) return {};
    const std::string inicio = std::string(" ") + funcao + "(";
    const std::string resto = "," + vData1 + "," + vData2 + ") ";
    return porMotor(tipo, inicio + kAccessIntervalo[vTipoDiferenca] + resto,
                    inicio + kSqlServerIntervalo[vTipoDiferenca] + resto);
}

}  // namespace

std::string Camada_BaseDados::Con_IsNull(const std::string& vExpressao, bool vNot) const {
    const std::string n = vNot ? " NOT " : "";
    return porMotor(TipoBancoDados, n + " ISNULL(" + vExpressao + ") ",
                    " " + vExpressao + " IS " + n + " NULL ");
}

std::string Camada_BaseDados::Con_IIf(const std::string& vExpressao,
                                      const std::string& vParteVerdadeira,
                                      const std::string& vParteFalsa, bool vNaoFinalizar) const {
    return porMotor(TipoBancoDados,
                    " IIF(" + vExpressao + "," + vParteVerdadeira + "," + vParteFalsa +
                        (vNaoFinalizar ? "" : ") "),
                    " (CASE WHEN " + vExpressao + " THEN " + vParteVerdadeira + " ELSE " +
                        vParteFalsa + (vNaoFinalizar ? "" : " END) "));
}

std::string Camada_BaseDados::Con_Not(const std::string& vCampo) const {
    return porMotor(TipoBancoDados, " NOT " + vCampo + " ", " ~ " + vCampo + " ");
}

std::string Camada_BaseDados::Con_IsDate(const std::string& vExpressao) const {
    return " ISDATE(" + vExpressao + ") ";
}

std::string Camada_BaseDados::Con_IsNumeric(const std::string& vExpressao, bool vNumerico) const {
    const std::string inicio = " ISNUMERIC(" + vExpressao + ") = ";
    return porMotor(TipoBancoDados, inicio + (vNumerico ? "TRUE" : "FALSE"),
                    inicio + (vNumerico ? "1" : "0"));
}

std::string Camada_BaseDados::Con_Inteiro(const std::string& vExpressao) const {
    return porMotor(TipoBancoDados, " Int(" + vExpressao + ") ",
                    " CONVERT(INT,(" + vExpressao + "), 1) ");
}

std::string Camada_BaseDados::Con_Val(const std::string& vExpressao) const {
    return porMotor(
        TipoBancoDados, " VAL(" + vExpressao + ") ",
        " CONVERT(INT, LEFT(" + vExpressao + ",PATINDEX('%[^0-9]%'," + vExpressao + "+' ')-1)) ");
}

std::string Camada_BaseDados::Con_Mid(const std::string& vExpressao, const std::string& vStart,
                                      const std::string& vLength) const {
    const std::string argumentos = "(" + vExpressao + "," + vStart + "," + vLength + ") ";
    return porMotor(TipoBancoDados, " MID" + argumentos, " SUBSTRING" + argumentos);
}

std::string Camada_BaseDados::Con_InStr(const std::string& vExpressao,
                                        const std::string& vProcurarPor,
                                        std::int16_t vStart) const {
    // The searched text goes into a literal of its own: its apostrophes are dropped.
    const std::string p = texto::substituir(vProcurarPor, "'", "");
    const std::string inicio = vStart > 0 ? std::to_string(vStart) : "";
    return porMotor(
        TipoBancoDados,
        " INSTR(" + (inicio.empty() ? "" : inicio + ",") + vExpressao + ",'" + p + "') ",
        " CHARINDEX('" + p + "'," + vExpressao + (inicio.empty() ? "" : "," + inicio) + ") ");
}

std::string Camada_BaseDados::Con_ASC(const std::string& vExpressao) const {
    return porMotor(TipoBancoDados, " ASC(" + vExpressao + ") ", " ASCII(" + vExpressao + ") ");
}

std::string Camada_BaseDados::Con_Trim(const std::string& vExpressao) const {
    return porMotor(TipoBancoDados, " Trim(" + vExpressao + ") ",
                    " LTrim(RTrim(" + vExpressao + ")) ");
}

std::string Camada_BaseDados::Con_Ucase(const std::string& vExpressao) const {
    return porMotor(TipoBancoDados, " UCASE(" + vExpressao + ") ", " UPPER(" + vExpressao + ") ");
}

std::string Camada_BaseDados::Con_DateDiff(std::int32_t vTipoDiferenca, const std::string& vData1,
                                           const std::string& vData2) const {
    return comIntervalo(TipoBancoDados, "DATEDIFF", vTipoDiferenca, vData1, vData2);
}

std::string Camada_BaseDados::Con_DateAdd(std::int32_t vTipoDiferenca, const std::string& vData1,
                                          const std::string& vData2) const {
    return comIntervalo(TipoBancoDados, "DATEADD", vTipoDiferenca, vData1, vData2);
}

std::string Camada_BaseDados::Con_Now() const {
    return porMotor(TipoBancoDados, " NOW() ", " GETDATE() ");
}

std::string Camada_BaseDados::Con_Idioma() const {
    return porMotor(TipoBancoDados, "", " SET LANGUAGE 'English' ");
}

}  // namespace vekta
