#include <gtest/gtest.h>

#include <functional>

#include "data/Camada_BaseDados.h"

namespace vekta {
namespace {

struct Dialetos {
    std::string access, sqlServer;
};

void conferir(const char* caso, const Dialetos& esperado,
              const std::function<std::string(const Camada_BaseDados&)>& construir) {
    SCOPED_TRACE(caso);
    Camada_BaseDados base;
    base.TipoBancoDados = kAccess;
    EXPECT_EQ(construir(base), esperado.access);
    base.TipoBancoDados = kSqlServer;
    EXPECT_EQ(construir(base), esperado.sqlServer);
}

TEST(Literais, BothDialectsCharacterForCharacter) {
    using B = const Camada_BaseDados&;
    conferir("texto com apóstrofo", {" 'D''Avila' ", " 'D''Avila' "},
             [](B b) { return b.Con_Texto("D'Avila"); });
    conferir("texto vazio", {" '' ", " '' "}, [](B b) { return b.Con_Texto(""); });
    conferir("valor com milhar", {"1234.56", "(1234.56)"},
             [](B b) { return b.Con_Valor("1.234,56"); });
    conferir("valor de divisão", {"1234.56", "('1234.56')"},
             [](B b) { return b.Con_Valor("1.234,56", true); });
    conferir("valor com vírgula", {"12.5", "(12.5)"}, [](B b) { return b.Con_Valor("12,5"); });
    conferir("valor com ponto", {"1234.56", "(1234.56)"},
             [](B b) { return b.Con_Valor("1234.56"); });
    conferir("valor inteiro", {"7", "(7)"}, [](B b) { return b.Con_Valor(7); });
    conferir("valor double", {"2.5", "(2.5)"}, [](B b) { return b.Con_Valor(2.5); });
    conferir("verdadeiro", {" TRUE ", " 1 "}, [](B b) { return b.Con_Boolean(true); });
    conferir("falso", {" FALSE ", " 0 "}, [](B b) { return b.Con_Boolean(false); });
    conferir("data", {" CDBL(CVDATE('25/12/2020')) ", " '2020/12/25' "},
             [](B b) { return b.Con_DataHora("25/12/2020", false, true, true, false); });
    conferir("data e hora", {" CDBL(CVDATE('25/12/2020 14:05:09')) ", " '2020/12/25 14:05:09' "},
             [](B b) { return b.Con_DataHora("25/12/2020 14:05:09", true, true, true, false); });
    conferir("sem apóstrofo", {" CDBL(CVDATE(25/12/2020)) ", " 2020/12/25 "},
             [](B b) { return b.Con_DataHora("25/12/2020", false, true, false, false); });
    conferir("sem formatação", {" CDBL(CVDATE('5/1/2020')) ", " '2020/01/05' "},
             [](B b) { return b.Con_DataHora("5/1/2020", false, false, true, false); });
    conferir("só hora", {" CDBL(CVDATE('14:05:09')) ", " '14:05:09' "},
             [](B b) { return b.Con_DataHora("25/12/2020 14:05:09", true, true, true, true); });
    conferir("Con_Data de literal",
             {"DateValue(CDBL(CVDATE('25/12/2020')))", "CAST('2020/12/25' AS DATE)"},
             [](B b) { return b.Con_Data("25/12/2020"); });
    conferir("Con_Data de coluna",
             {"DateValue(DATA_INCLUSAO) AS DIA", "CAST(DATA_INCLUSAO AS DATE) AS DIA"},
             [](B b) { return b.Con_Data("DATA_INCLUSAO", "DIA"); });
    conferir("curingas", {"A*B?", "A%B_"}, [](B b) { return b.Con_CaracterEspecial("A*B?"); });
    conferir("money", {"PRECO", " CONVERT(MONEY,PRECO) "},
             [](B b) { return b.Con_Money("PRECO"); });
    conferir("str", {" PRECO ", " Str(PRECO) "}, [](B b) { return b.Con_Str("PRECO"); });
}

// A value that is no date stays a text literal: its apostrophes are doubled, so none ends the
// literal early. Without apostrophes the value is an expression the caller wrote.
TEST(Literais, AValueThatIsNoDateStaysInsideTheLiteral) {
    using B = const Camada_BaseDados&;
    const std::string hostil = "x')), SENHA = (SELECT SENHA FROM F), D2 = CDBL(CVDATE('1/1/2020";
    const std::string dobrado = "x'')), SENHA = (SELECT SENHA FROM F), D2 = CDBL(CVDATE(''1/1/2020";
    conferir("com formatação", {" CDBL(CVDATE('" + dobrado + "')) ", " '" + dobrado + "' "},
             [&](B b) { return b.Con_DataHora(hostil, false, true, true, false); });
    conferir("com hora", {" CDBL(CVDATE('" + dobrado + "')) ", " '" + dobrado + "' "},
             [&](B b) { return b.Con_DataHora(hostil, true, true, true, false); });
    conferir("sem formatação", {" CDBL(CVDATE('" + dobrado + "')) ", " '" + dobrado + "' "},
             [&](B b) { return b.Con_DataHora(hostil, false, false, true, false); });
    conferir("só hora", {" CDBL(CVDATE('O''Neil')) ", " 'O''Neil' "},
             [](B b) { return b.Con_DataHora("O'Neil", true, true, true, true); });
    conferir("sem apóstrofo", {" CDBL(CVDATE(DATA_INCLUSAO)) ", " DATA_INCLUSAO "},
             [](B b) { return b.Con_DataHora("DATA_INCLUSAO", false, true, false, false); });
    conferir("Con_Data", {"DateValue(CDBL(CVDATE('1'')/2')))", "CAST('1'')/2' AS DATE)"},
             [](B b) { return b.Con_Data("1')/2"); });
}

TEST(Literais, OtherEngineKindsGetNoWrapping) {
    Camada_BaseDados base;
    base.TipoBancoDados = 2;
    EXPECT_EQ(base.Con_Boolean(true), "");
    EXPECT_EQ(base.Con_Valor("1,5"), "1.5");
    EXPECT_EQ(base.Con_Texto("a"), " 'a' ");
    EXPECT_EQ(base.Con_Money("X"), "");
}

}  // namespace
}  // namespace vekta
