// Formatting expressions in the dialect of the engine in use: the Access FORMAT function with a
// pattern, or the SQL Server composition of DATEPART, DATENAME and CONVERT (date styles 103
// day/month/year, 110 month-day-year, 111 year/month/day, 112 yearmonthday, 08 time). The spaces
// around each fragment are part of the result; another engine kind gives the empty text.
#include <iterator>
#include <string>

#include "data/Camada_BaseDados.h"
#include "platform/Texto.h"

namespace vekta {
namespace {

struct FormaPorMotor {
    const char* access;
    const char* sqlServer;
};

// One row per format code; "{}" stands for the expression, which some forms name twice. The
// server's month name (code 25) is taken as in the month name/year form (code 7).
constexpr FormaPorMotor kFormatos[] = {
    /*  0 day of the month */
    {" FORMAT({},'DD') ", " DATEPART(DAY,{}) "},
    /*  1 day of the week */
    {" FORMAT({},'W') ", " DATEPART(WEEKDAY,{}) "},
    /*  2 week of the year */
    {" FORMAT({},'WW') ", " DATEPART(WEEK,{}) "},
    /*  3 month/day */
    {" FORMAT({},'MM/DD') ", " RIGHT(CONVERT(VARCHAR,{}, 111),5) "},
    /*  4 month and day, no separator */
    {" FORMAT({},'MMDD') ", " RIGHT(CONVERT(VARCHAR,{}, 112),4) "},
    /*  5 month */
    {" FORMAT({},'MM') ", " LEFT(CONVERT(VARCHAR,{}, 110),2) "},
    /*  6 month/year */
    {" FORMAT({},'MM/YYYY') ", " RIGHT(CONVERT(VARCHAR,{}, 103),7) "},
    /*  7 month name/year */
    {" FORMAT({},'MMMM/YYYY') ", " CONVERT(VARCHAR,DATENAME(MONTH,{}) + '/' + DATENAME(YEAR,{})) "},
    /*  8 year */
    {" FORMAT({},'YYYY') ", " CONVERT(VARCHAR,DATEPART(YEAR,{})) "},
    /*  9 year/month */
    {" FORMAT({},'YYYY/MM') ", " CONVERT(VARCHAR(7),{}, 111) "},
    /* 10 year and month, no separator */
    {" FORMAT({},'YYYYMM') ", " CONVERT(VARCHAR(6),{}, 112) "},
    /* 11 year/two-month period (1-6) */
    {" FORMAT({},'YYYY/') & CHOOSE(FORMAT({},'M'),1,1,2,2,3,3,4,4,5,5,6,6) ",
     " CONVERT(VARCHAR,DATEPART(YEAR,{})) + '/' + CONVERT(VARCHAR,(CASE "
     "CONVERT(VARCHAR,DATEPART(MONTH,{})) WHEN 1 THEN 1 WHEN 2 THEN 1 WHEN 3 THEN 2 WHEN 4 THEN 2 "
     "WHEN 5 THEN 3 WHEN 6 THEN 3 WHEN 7 THEN 4 WHEN 8 THEN 4 WHEN 9 THEN 5 WHEN 10 THEN 5 WHEN 11 "
     "THEN 6 WHEN 12 THEN 6 END)) "},
    /* 12 year/quarter */
    {" FORMAT({},'YYYY/Q') ",
     " CONVERT(VARCHAR,DATEPART(YEAR,{})) + '/' + CONVERT(VARCHAR,DATEPART(QUARTER,{})) "},
    /* 13 year/half-year (1-2) */
    {" FORMAT({},'YYYY/') & IIF(FORMAT({},'Q') <= 2, 1, 2) ",
     " CONVERT(VARCHAR,DATEPART(YEAR,{})) + '/' + CONVERT(VARCHAR,(CASE WHEN "
     "CONVERT(VARCHAR,DATEPART(QUARTER,{})) <= 2 THEN '1' ELSE '2' END)) "},
    /* 14 quarter */
    {" FORMAT({},'Q') ", " CONVERT(VARCHAR,DATEPART(QUARTER,{})) "},
    /* 15 quarter/year */
    {" FORMAT({},'Q/YYYY') ",
     " CONVERT(VARCHAR,DATEPART(QUARTER,{})) + '/' + CONVERT(VARCHAR,DATEPART(YEAR,{})) "},
    /* 16 date, day/month/year */
    {" FORMAT({},'DD/MM/YYYY') ", " CONVERT(VARCHAR,{}, 103) "},
    /* 17 date, year/month/day */
    {" FORMAT({},'YYYY/MM/DD') ", " CONVERT(VARCHAR,{}, 111) "},
    /* 18 date and time, day first */
    {" FORMAT({},'DD/MM/YYYY HH:MM:SS') ",
     " CONVERT(VARCHAR,{}, 103) + ' ' + CONVERT(VARCHAR,{}, 08) "},
    /* 19 date and time, year first */
    {" FORMAT({},'YYYY/MM/DD HH:MM:SS') ",
     " CONVERT(VARCHAR,{}, 111) + ' ' + CONVERT(VARCHAR,{}, 08) "},
    /* 20 hour */
    {" FORMAT({},'HH') ", " DATEPART(HOUR,{}) "},
    /* 21 time */
    {" FORMAT({},'HH:MM:SS') ", " CONVERT(VARCHAR,{}, 08) "},
    /* 22 whole number */
    {" FORMAT({},'0') ", " CONVERT(INT,{}) "},
    /* 23 number, standard form */
    {" FORMAT({},'STANDARD') ", " CONVERT(MONEY,{}) "},
    /* 24 currency */
    {" FORMAT({},'CURRENCY') ", " CONVERT(MONEY,{}) "},
    /* 25 month name */
    {" FORMAT({},'MMMM') ", " CONVERT(VARCHAR,DATENAME(MONTH,{})) "},
    /* 26 half-year (1-2) */
    {" IIF(FORMAT({},'Q') <= 2, 1, 2) ",
     " CONVERT(VARCHAR,(CASE WHEN CONVERT(VARCHAR,DATEPART(QUARTER,{})) <= 2 THEN '1' ELSE '2' "
     "END)) "},
    /* 27 two-month period (1-6) */
    {" CHOOSE(FORMAT({},'M'),1,1,2,2,3,3,4,4,5,5,6,6) ",
     " CONVERT(VARCHAR,(CASE CONVERT(VARCHAR,DATEPART(MONTH,{})) WHEN 1 THEN 1 WHEN 2 THEN 1 WHEN "
     "3 THEN 2 WHEN 4 THEN 2 WHEN 5 THEN 3 WHEN 6 THEN 3 WHEN 7 THEN 4 WHEN 8 THEN 4 WHEN 9 THEN 5 "
     "WHEN 10 THEN 5 WHEN 11 THEN 6 WHEN 12 THEN 6 END)) "},
};

std::string aplicar(const char* forma, const std::string& x) {
    return texto::substituir(forma, "{}", x);
}

// A count below one gives no zeros rather than a huge string.
std::string zeros(std::int16_t quantos) {
    return std::string(quantos > 0 ? static_cast<std::size_t>(quantos) : 0, '0');
}

}  // namespace

std::string Camada_BaseDados::Con_Format(const std::string& vExpressao,
                                         std::int32_t vTipoFormatacao) const {
    constexpr auto kQuantos = static_cast<std::int32_t>(std::size(kFormatos));
    if (vTipoFormatacao < 0 || vTipoFormatacao >= kQuantos) return {};
    const FormaPorMotor& f = kFormatos[vTipoFormatacao];
    if (TipoBancoDados == kAccess) return aplicar(f.access, vExpressao);
    if (TipoBancoDados == kSqlServer) return aplicar(f.sqlServer, vExpressao);
    return {};
}

std::string Camada_BaseDados::Con_FormatZero(const std::string& vExpressao,
                                             std::int16_t vQtdZeros) const {
    const std::string z = zeros(vQtdZeros);
    if (TipoBancoDados == kAccess) return " FORMAT(" + vExpressao + ",'" + z + "') ";
    if (TipoBancoDados == kSqlServer) {
        // '1' followed by the zeros, added to the number, carries the leading zeros; the 1 is cut.
        return " SUBSTRING(CONVERT(VARCHAR,'1" + z + "' + " + vExpressao + "),2," +
               std::to_string(vQtdZeros) + ") ";
    }
    return {};
}

std::string Camada_BaseDados::Con_FormatCasasDecimais(const std::string& vExpressao,
                                                      std::int16_t vQtdCasas) const {
    const std::string z = zeros(vQtdCasas);
    if (TipoBancoDados == kAccess) return " FORMAT(" + vExpressao + ",'0." + z + "') ";
    if (TipoBancoDados == kSqlServer) {
        return " CAST (" + vExpressao + " AS NUMERIC(12," + std::to_string(vQtdCasas) + ") ) ";
    }
    return {};
}

std::string Camada_BaseDados::Con_FormatTextoEmValor(const std::string& vExpressao, bool vMonetario,
                                                     std::int16_t vDivisor) const {
    // vDivisor implied decimals: a division by 10 to that power.
    const std::string d = vDivisor > 0 ? "/1" + zeros(vDivisor) : "";
    if (TipoBancoDados == kAccess) {
        return " FORMAT(" + vExpressao + d + (vMonetario ? ",'CURRENCY') " : ",'STANDARD') ");
    }
    if (TipoBancoDados == kSqlServer) {
        // Thousands points out, read as money, divided, two decimals, then a decimal comma.
        return std::string(vMonetario ? " 'R$' + " : "") + " REPLACE(CAST( CAST(REPLACE(" +
               vExpressao + ", '.', '') AS MONEY)" + d + " AS NUMERIC(10, 2)), '.', ',') ";
    }
    return {};
}

}  // namespace vekta
