// Builders of literal values in the dialect of the engine in use: Access SQL for local tables,
// T-SQL for SQL Server. The spaces around each fragment are part of the result.
#include <cstdio>

#include "data/Camada_BaseDados.h"
#include "platform/Texto.h"

namespace vekta {
namespace {

std::string doisDigitos(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

std::string formatarData(const DataHora& d, bool ordemAnoMesDia, bool comHora) {
    const auto c = d.componentes();
    char ano[8];
    std::snprintf(ano, sizeof ano, "%04d", c.ano);
    std::string r = ordemAnoMesDia
                        ? std::string(ano) + "/" + doisDigitos(c.mes) + "/" + doisDigitos(c.dia)
                        : doisDigitos(c.dia) + "/" + doisDigitos(c.mes) + "/" + ano;
    if (comHora)
        r += " " + doisDigitos(c.hora) + ":" + doisDigitos(c.minuto) + ":" + doisDigitos(c.segundo);
    return r;
}

// The run time's general form: a time alone when the day part is zero.
std::string formaGeral(const DataHora& d) {
    const auto c = d.componentes();
    if (c.ano == 1899 && c.mes == 12 && c.dia == 30) {
        return doisDigitos(c.hora) + ":" + doisDigitos(c.minuto) + ":" + doisDigitos(c.segundo);
    }
    return d.paraTexto();
}

}  // namespace

std::string Camada_BaseDados::Con_Texto(const std::string& vExpressao) const {
    return " " + texto::literalSql(vExpressao) + " ";
}

std::string Camada_BaseDados::Con_Valor(const Variant& vValor, bool vDivisao) const {
    // A null has no number text; it is written as the SQL null so the statement stays valid.
    std::string n = vValor.paraTextoOu("NULL");
    if (n.find(',') != std::string::npos && n.find('.') != std::string::npos) {
        n = texto::substituir(n, ".", "");
    }
    n = texto::substituir(n, ",", ".");
    if (TipoBancoDados == kAccess) return n;
    if (TipoBancoDados == kSqlServer) return vDivisao ? "('" + n + "')" : "(" + n + ")";
    return n;
}

std::string Camada_BaseDados::Con_Boolean(bool vTrue) const {
    if (TipoBancoDados == kAccess) return vTrue ? " TRUE " : " FALSE ";
    if (TipoBancoDados == kSqlServer) return vTrue ? " 1 " : " 0 ";
    return {};
}

std::string Camada_BaseDados::Con_DataHora(const std::string& vExpressao, bool vComHora,
                                           bool vComFormatacao, bool vComApostrofe,
                                           bool vSoHora) const {
    if (TipoBancoDados != kAccess && TipoBancoDados != kSqlServer) return {};
    const std::string q = vComApostrofe ? "'" : "";
    std::string f = vExpressao;
    const bool reformatar = TipoBancoDados == kSqlServer || vComFormatacao;
    if (reformatar) {
        // A text that is not a date stays as it was written.
        if (const auto d = Variant(vExpressao).comoData()) {
            if (vSoHora) {
                f = vComHora ? formatarData(*d, false, true).substr(11) : formaGeral(*d);
            } else {
                f = formatarData(*d, TipoBancoDados == kSqlServer, vComHora);
            }
        }
    }
    // Between apostrophes the value is a text literal whatever it holds: one of its own
    // apostrophes must not end the literal and let the rest run as SQL. The engine then
    // refuses a text that is no date.
    if (vComApostrofe) f = texto::apostrofesDobrados(f);
    if (TipoBancoDados == kAccess) return " CDBL(CVDATE(" + q + f + q + ")) ";
    return " " + q + f + q + " ";
}

std::string Camada_BaseDados::Con_Data(const std::string& vExpressao,
                                       const std::string& vAlias) const {
    std::string d = vExpressao;
    if (texto::tamanho(vExpressao) <= 10 && vExpressao.find('/') != std::string::npos) {
        d = Con_DataHora(vExpressao, false, true, true, false);
    }
    d = std::string(texto::aparar(d));
    std::string r;
    if (TipoBancoDados == kAccess)
        r = "DateValue(" + d + ")";
    else if (TipoBancoDados == kSqlServer)
        r = "CAST(" + d + " AS DATE)";
    else
        return {};
    if (!vAlias.empty()) r += " AS " + vAlias;
    return r;
}

std::string Camada_BaseDados::Con_Money(const std::string& vExpressao) const {
    if (TipoBancoDados == kAccess) return vExpressao;
    if (TipoBancoDados == kSqlServer) return " CONVERT(MONEY," + vExpressao + ") ";
    return {};
}

std::string Camada_BaseDados::Con_Str(const std::string& vExpressao) const {
    if (TipoBancoDados == kAccess) return " " + vExpressao + " ";
    if (TipoBancoDados == kSqlServer) return " Str(" + vExpressao + ") ";
    return {};
}

std::string Camada_BaseDados::Con_CaracterEspecial(const std::string& vExpressao) const {
    if (TipoBancoDados == kAccess) return vExpressao;
    if (TipoBancoDados == kSqlServer) {
        return texto::substituir(texto::substituir(vExpressao, "*", "%"), "?", "_");
    }
    return {};
}

}  // namespace vekta
