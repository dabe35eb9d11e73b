/*
 * Checks, character for character, the SQL fragments that Camada_BaseDados builds for the Access
 * and SQL Server dialects. Each test lists Forma records, each holding a label, a lambda calling
 * one builder, and the expected text in each dialect. conferir then runs every builder on one
 * object under each engine kind and expects engine kind 2 to produce empty text. Con_IsDate is
 * checked apart because it gives the same text for every kind. The Con_Format cases are generated
 * into Forma records from a table of codes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/Camada_BaseDados.h"

namespace vekta {
namespace {

// A builder called on an object of a given engine kind, and its Access and SQL Server forms.
struct Forma {
    // Label shown through SCOPED_TRACE when a comparison fails.
    std::string chamada;
    // The builder is called on a const object and returns the fragment for that object's engine
    // kind.
    std::function<std::string(const Camada_BaseDados&)> construir;
    std::string access;
    std::string sqlServer;
};

// Every form character for character in both dialects; any other engine kind adds nothing.
void conferir(const std::vector<Forma>& formas) {
    // One object is reused; only TipoBancoDados changes between calls.
    Camada_BaseDados base;
    for (const auto& f : formas) {
        SCOPED_TRACE(f.chamada);
        base.TipoBancoDados = kAccess;
        EXPECT_EQ(f.construir(base), f.access) << "Access";
        base.TipoBancoDados = kSqlServer;
        EXPECT_EQ(f.construir(base), f.sqlServer) << "SQL Server";
        // 2 is neither dialect, and every builder listed in the tests that call conferir must
        // return empty text for it.
        base.TipoBancoDados = 2;
        EXPECT_EQ(f.construir(base), "") << "other engine kind";
    }
}

using B = const Camada_BaseDados&;

TEST(Funcoes, FormsOfBothEngines) {
    // Cases worth noting: the true flag of IIf leaves the expression open, without the closing
    // parenthesis or END. InStr drops the quote from the searched text, so D'A becomes 'DA', and
    // treats a start of 0 or -1 as no start. DateDiff and DateAdd codes 0, 1 and 2 mean day, month
    // and year, and other codes give empty text in both dialects. Idioma is empty on Access.
    conferir({
        {"IsNull", [](B b) { return b.Con_IsNull("CAMPO", false); }, " ISNULL(CAMPO) ",
         " CAMPO IS  NULL "},
        {"IsNull not", [](B b) { return b.Con_IsNull("CAMPO", true); }, " NOT  ISNULL(CAMPO) ",
         " CAMPO IS  NOT  NULL "},
        {"IIf", [](B b) { return b.Con_IIf("A > 0", "'S'", "'N'", false); }, " IIF(A > 0,'S','N') ",
         " (CASE WHEN A > 0 THEN 'S' ELSE 'N' END) "},
        {"IIf open", [](B b) { return b.Con_IIf("A > 0", "'S'", "'N'", true); },
         " IIF(A > 0,'S','N'", " (CASE WHEN A > 0 THEN 'S' ELSE 'N'"},
        {"Not", [](B b) { return b.Con_Not("ATIVO"); }, " NOT ATIVO ", " ~ ATIVO "},
        {"IsNumeric", [](B b) { return b.Con_IsNumeric("X", true); }, " ISNUMERIC(X) = TRUE",
         " ISNUMERIC(X) = 1"},
        {"IsNumeric false", [](B b) { return b.Con_IsNumeric("X", false); },
         " ISNUMERIC(X) = FALSE", " ISNUMERIC(X) = 0"},
        {"Inteiro", [](B b) { return b.Con_Inteiro("V"); }, " Int(V) ", " CONVERT(INT,(V), 1) "},
        {"Val", [](B b) { return b.Con_Val("COD"); }, " VAL(COD) ",
         " CONVERT(INT, LEFT(COD,PATINDEX('%[^0-9]%',COD+' ')-1)) "},
        {"Mid", [](B b) { return b.Con_Mid("NOME", "2", "3"); }, " MID(NOME,2,3) ",
         " SUBSTRING(NOME,2,3) "},
        {"InStr", [](B b) { return b.Con_InStr("NOME", "D'A", 0); }, " INSTR(NOME,'DA') ",
         " CHARINDEX('DA',NOME) "},
        {"InStr from 3", [](B b) { return b.Con_InStr("NOME", "D'A", 3); }, " INSTR(3,NOME,'DA') ",
         " CHARINDEX('DA',NOME,3) "},
        {"InStr negative start", [](B b) { return b.Con_InStr("NOME", "X", -1); },
         " INSTR(NOME,'X') ", " CHARINDEX('X',NOME) "},
        {"ASC", [](B b) { return b.Con_ASC("L"); }, " ASC(L) ", " ASCII(L) "},
        {"Trim", [](B b) { return b.Con_Trim("N"); }, " Trim(N) ", " LTrim(RTrim(N)) "},
        {"Ucase", [](B b) { return b.Con_Ucase("N"); }, " UCASE(N) ", " UPPER(N) "},
        {"DateDiff days", [](B b) { return b.Con_DateDiff(0, "D1", "D2"); },
         " DATEDIFF('D',D1,D2) ", " DATEDIFF(DAY,D1,D2) "},
        {"DateDiff months", [](B b) { return b.Con_DateDiff(1, "D1", "D2"); },
         " DATEDIFF('M',D1,D2) ", " DATEDIFF(MONTH,D1,D2) "},
        {"DateDiff years", [](B b) { return b.Con_DateDiff(2, "D1", "D2"); },
         " DATEDIFF('YYYY',D1,D2) ", " DATEDIFF(YEAR,D1,D2) "},
        {"DateDiff 3", [](B b) { return b.Con_DateDiff(3, "D1", "D2"); }, "", ""},
        {"DateDiff -1", [](B b) { return b.Con_DateDiff(-1, "D1", "D2"); }, "", ""},
        {"DateAdd days", [](B b) { return b.Con_DateAdd(0, "2", "D"); }, " DATEADD('D',2,D) ",
         " DATEADD(DAY,2,D) "},
        {"DateAdd months", [](B b) { return b.Con_DateAdd(1, "2", "D"); }, " DATEADD('M',2,D) ",
         " DATEADD(MONTH,2,D) "},
        {"DateAdd years", [](B b) { return b.Con_DateAdd(2, "2", "D"); }, " DATEADD('YYYY',2,D) ",
         " DATEADD(YEAR,2,D) "},
        {"DateAdd 3", [](B b) { return b.Con_DateAdd(3, "2", "D"); }, "", ""},
        {"Now", [](B b) { return b.Con_Now(); }, " NOW() ", " GETDATE() "},
        {"Idioma", [](B b) { return b.Con_Idioma(); }, "", " SET LANGUAGE 'English' "},
    });
}

// Unlike conferir's cases, kind 2 gives the same text here.
TEST(Funcoes, IsDateIsTheSameForEveryEngineKind) {
    Camada_BaseDados base;
    for (const std::int32_t tipo : {0, 1, 2}) {
        base.TipoBancoDados = tipo;
        EXPECT_EQ(base.Con_IsDate("DATA"), " ISDATE(DATA) ") << "engine kind " << tipo;
    }
}

TEST(Formatos, EveryFormatCodeInBothEngines) {
    struct Caso {
        std::int32_t codigo;
        const char* access;
        const char* sqlServer;
    };
    // Codes 0 to 27. Codes 11 and 27 map the month to a two-month period: May, month 5, gives 3.
    // Codes 13 and 26 give the half of the year: August is quarter 3, and 3 is over 2, so it gives
    // 2.
    const Caso casos[] = {
        {0, " FORMAT(DATA,'DD') ", " DATEPART(DAY,DATA) "},
        {1, " FORMAT(DATA,'W') ", " DATEPART(WEEKDAY,DATA) "},
        {2, " FORMAT(DATA,'WW') ", " DATEPART(WEEK,DATA) "},
        {3, " FORMAT(DATA,'MM/DD') ", " RIGHT(CONVERT(VARCHAR,DATA, 111),5) "},
        {4, " FORMAT(DATA,'MMDD') ", " RIGHT(CONVERT(VARCHAR,DATA, 112),4) "},
        {5, " FORMAT(DATA,'MM') ", " LEFT(CONVERT(VARCHAR,DATA, 110),2) "},
        {6, " FORMAT(DATA,'MM/YYYY') ", " RIGHT(CONVERT(VARCHAR,DATA, 103),7) "},
        {7, " FORMAT(DATA,'MMMM/YYYY') ",
         " CONVERT(VARCHAR,DATENAME(MONTH,DATA) + '/' + DATENAME(YEAR,DATA)) "},
        {8, " FORMAT(DATA,'YYYY') ", " CONVERT(VARCHAR,DATEPART(YEAR,DATA)) "},
        {9, " FORMAT(DATA,'YYYY/MM') ", " CONVERT(VARCHAR(7),DATA, 111) "},
        {10, " FORMAT(DATA,'YYYYMM') ", " CONVERT(VARCHAR(6),DATA, 112) "},
        {11, " FORMAT(DATA,'YYYY/') & CHOOSE(FORMAT(DATA,'M'),1,1,2,2,3,3,4,4,5,5,6,6) ",
         " CONVERT(VARCHAR,DATEPART(YEAR,DATA)) + '/' + CONVERT(VARCHAR,(CASE "
         "CONVERT(VARCHAR,DATEPART(MONTH,DATA)) WHEN 1 THEN 1 WHEN 2 THEN 1 WHEN 3 THEN 2 WHEN 4 "
         "THEN 2 WHEN 5 THEN 3 WHEN 6 THEN 3 WHEN 7 THEN 4 WHEN 8 THEN 4 WHEN 9 THEN 5 WHEN 10 "
         "THEN 5 WHEN 11 THEN 6 WHEN 12 THEN 6 END)) "},
        {12, " FORMAT(DATA,'YYYY/Q') ",
         " CONVERT(VARCHAR,DATEPART(YEAR,DATA)) + '/' + CONVERT(VARCHAR,DATEPART(QUARTER,DATA)) "},
        {13, " FORMAT(DATA,'YYYY/') & IIF(FORMAT(DATA,'Q') <= 2, 1, 2) ",
         " CONVERT(VARCHAR,DATEPART(YEAR,DATA)) + '/' + CONVERT(VARCHAR,(CASE WHEN "
         "CONVERT(VARCHAR,DATEPART(QUARTER,DATA)) <= 2 THEN '1' ELSE '2' END)) "},
        {14, " FORMAT(DATA,'Q') ", " CONVERT(VARCHAR,DATEPART(QUARTER,DATA)) "},
        {15, " FORMAT(DATA,'Q/YYYY') ",
         " CONVERT(VARCHAR,DATEPART(QUARTER,DATA)) + '/' + CONVERT(VARCHAR,DATEPART(YEAR,DATA)) "},
        {16, " FORMAT(DATA,'DD/MM/YYYY') ", " CONVERT(VARCHAR,DATA, 103) "},
        {17, " FORMAT(DATA,'YYYY/MM/DD') ", " CONVERT(VARCHAR,DATA, 111) "},
        {18, " FORMAT(DATA,'DD/MM/YYYY HH:MM:SS') ",
         " CONVERT(VARCHAR,DATA, 103) + ' ' + CONVERT(VARCHAR,DATA, 08) "},
        {19, " FORMAT(DATA,'YYYY/MM/DD HH:MM:SS') ",
         " CONVERT(VARCHAR,DATA, 111) + ' ' + CONVERT(VARCHAR,DATA, 08) "},
        {20, " FORMAT(DATA,'HH') ", " DATEPART(HOUR,DATA) "},
        {21, " FORMAT(DATA,'HH:MM:SS') ", " CONVERT(VARCHAR,DATA, 08) "},
        {22, " FORMAT(DATA,'0') ", " CONVERT(INT,DATA) "},
        {23, " FORMAT(DATA,'STANDARD') ", " CONVERT(MONEY,DATA) "},
        {24, " FORMAT(DATA,'CURRENCY') ", " CONVERT(MONEY,DATA) "},
        {25, " FORMAT(DATA,'MMMM') ", " CONVERT(VARCHAR,DATENAME(MONTH,DATA)) "},
        {26, " IIF(FORMAT(DATA,'Q') <= 2, 1, 2) ",
         " CONVERT(VARCHAR,(CASE WHEN CONVERT(VARCHAR,DATEPART(QUARTER,DATA)) <= 2 THEN '1' ELSE "
         "'2' END)) "},
        {27, " CHOOSE(FORMAT(DATA,'M'),1,1,2,2,3,3,4,4,5,5,6,6) ",
         " CONVERT(VARCHAR,(CASE CONVERT(VARCHAR,DATEPART(MONTH,DATA)) WHEN 1 THEN 1 WHEN 2 THEN 1 "
         "WHEN 3 THEN 2 WHEN 4 THEN 2 WHEN 5 THEN 3 WHEN 6 THEN 3 WHEN 7 THEN 4 WHEN 8 THEN 4 WHEN "
         "9 THEN 5 WHEN 10 THEN 5 WHEN 11 THEN 6 WHEN 12 THEN 6 END)) "},
    };
    // Each lambda captures its case by value, so it keeps its own code after the loop moves on.
    std::vector<Forma> formas;
    for (const auto& c : casos) {
        formas.push_back({"code " + std::to_string(c.codigo),
                          [c](B b) { return b.Con_Format("DATA", c.codigo); }, c.access,
                          c.sqlServer});
    }
    conferir(formas);

    Camada_BaseDados base;
    // Codes outside 0 to 27 give empty text in both dialects.
    for (const std::int32_t fora : {28, -1}) {
        for (const std::int32_t tipo : {kAccess, kSqlServer}) {
            base.TipoBancoDados = tipo;
            EXPECT_EQ(base.Con_Format("DATA", fora), "")
                << "code " << fora << ", engine kind " << tipo;
        }
    }
}

TEST(Formatos, ZerosDecimalsAndTextAsValue) {
    // On SQL Server, FormatZero adds the value to a 1 followed by n zeros, converts the sum to
    // text and takes n characters from position 2. For 42 with n of 6: 1000000 + 42 = 1000042,
    // which gives 000042. TextoEmValor divides by 10 to the given number of places (2 gives /100,
    // 3 gives /1000, 0 gives no division). Its money form adds the R$ prefix on SQL Server and
    // uses CURRENCY rather than STANDARD on Access.
    conferir({
        {"FormatZero 6", [](B b) { return b.Con_FormatZero("CODIGO", 6); },
         " FORMAT(CODIGO,'000000') ", " SUBSTRING(CONVERT(VARCHAR,'1000000' + CODIGO),2,6) "},
        {"FormatZero 1", [](B b) { return b.Con_FormatZero("C", 1); }, " FORMAT(C,'0') ",
         " SUBSTRING(CONVERT(VARCHAR,'10' + C),2,1) "},
        {"FormatCasasDecimais 2", [](B b) { return b.Con_FormatCasasDecimais("VALOR", 2); },
         " FORMAT(VALOR,'0.00') ", " CAST (VALOR AS NUMERIC(12,2) ) "},
        {"FormatCasasDecimais 4", [](B b) { return b.Con_FormatCasasDecimais("V", 4); },
         " FORMAT(V,'0.0000') ", " CAST (V AS NUMERIC(12,4) ) "},
        {"TextoEmValor money /100", [](B b) { return b.Con_FormatTextoEmValor("TEXTO", true, 2); },
         " FORMAT(TEXTO/100,'CURRENCY') ",
         " 'R$' +  REPLACE(CAST( CAST(REPLACE(TEXTO, '.', '') AS MONEY)/100 AS NUMERIC(10, 2)), "
         "'.', ',') "},
        {"TextoEmValor plain /1000", [](B b) { return b.Con_FormatTextoEmValor("T", false, 3); },
         " FORMAT(T/1000,'STANDARD') ",
         " REPLACE(CAST( CAST(REPLACE(T, '.', '') AS MONEY)/1000 AS NUMERIC(10, 2)), '.', ',') "},
        {"TextoEmValor no division", [](B b) { return b.Con_FormatTextoEmValor("T", true, 0); },
         " FORMAT(T,'CURRENCY') ",
         " 'R$' +  REPLACE(CAST( CAST(REPLACE(T, '.', '') AS MONEY) AS NUMERIC(10, 2)), '.', "
         "',') "},
    });
}

}  // namespace
}  // namespace vekta
