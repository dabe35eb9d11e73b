/*
 * Tests the value types. For Moeda, reading and writing text, the raw count behind each value, and
 * rounding to hundredths. For DataHora, its serial day numbers, weekday and parsing of Brazilian
 * and ISO text. For Variant, its conversions and the run-time error numbers they fail with.
 */
#include <gtest/gtest.h>

#include "platform/DataHora.h"
#include "platform/ErroExecucao.h"
#include "platform/Moeda.h"
#include "platform/Variant.h"

namespace vekta {
namespace {

TEST(Moeda, TextConversionsAreExact) {
    struct Caso {
        const char* texto;
        std::int64_t bruto;
        const char* volta;
    };
    // A comma is the decimal mark, and a point is a thousands separator beside it but the decimal
    // mark on its own. paraTexto drops trailing zeros: "39,90" reads as 399000 and writes back as
    // "39,9". "0,00005" rounds up to the raw 1.
    const Caso casos[] = {
        {"39,90", 399000, "39,9"},     {"1.234,56", 12345600, "1234,56"},
        {"1234.56", 12345600, "1234,56"}, {"-1,23", -12300, "-1,23"},
        {"0", 0, "0"},                 {"0,00005", 1, "0,0001"},
        {"99999,99", 999999900, "99999,99"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        auto m = Moeda::deTexto(c.texto);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->bruto(), c.bruto);
        EXPECT_EQ(m->paraTexto(), c.volta);
    }
    EXPECT_FALSE(Moeda::deTexto("abc"));
    EXPECT_FALSE(Moeda::deTexto(""));
    // 0.1 + 0.2 is slightly above 0.3 as a double, yet it must land on exactly 3000.
    EXPECT_EQ(Moeda::deDouble(0.1 + 0.2).bruto(), 3000);
}

TEST(Moeda, HundredthsRoundHalfAwayFromZero) {
    struct Caso {
        std::int64_t bruto, centesimos;
    };
    // 12350 is 1.235, which rounds to 124 hundredths; -12350 goes away from zero to -124.
    const Caso casos[] = {{399000, 3990}, {12350, 124}, {12349, 123}, {-12350, -124}, {0, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.bruto);
        EXPECT_EQ(Moeda::deBruto(c.bruto).centesimosInteiros(), c.centesimos);
    }
}

TEST(DataHora, SerialsMatchTheOleCalendar) {
    struct Caso {
        ComponentesData c;
        double serial;
        int diaSemana;
    };
    // Serial 0 is 1899-12-30, and the weekday counts Sunday as 1, so that Saturday gives 7. For
    // -1.25 the whole part picks 29 December and the .25 counts forward from it as 06:00.
    const Caso casos[] = {
        {{1899, 12, 30}, 0.0, 7},
        {{1900, 1, 1}, 2.0, 2},
        {{2020, 12, 25, 12, 0, 0}, 44190.5, 6},
        {{2026, 12, 13}, 46369.0, 1},
        {{1899, 12, 29, 6, 0, 0}, -1.25, 6},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.serial);
        const auto d = DataHora::deComponentes(c.c);
        EXPECT_DOUBLE_EQ(d.serial(), c.serial);
        EXPECT_EQ(d.diaDaSemana(), c.diaSemana);
        const auto volta = d.componentes();
        EXPECT_EQ(volta.ano, c.c.ano);
        EXPECT_EQ(volta.mes, c.c.mes);
        EXPECT_EQ(volta.dia, c.c.dia);
        EXPECT_EQ(volta.hora, c.c.hora);
    }
}

TEST(DataHora, ReadsBrazilianAndIsoText) {
    EXPECT_EQ(DataHora::deTextoBrasileiro("25/12/2020 14:05:09")->paraTexto(), "25/12/2020 14:05:09");
    EXPECT_EQ(DataHora::deTextoIso("2020-12-25T14:05:09")->paraTexto(), "25/12/2020 14:05:09");
    EXPECT_EQ(DataHora::deTextoIso("2020-12-25")->paraTexto(), "25/12/2020");
    // Each text must be refused by both readers: a day the month lacks, no year, month 13, hour
    // 25.
    const char* invalidos[] = {"31/02/2020", "", "abc", "25/12", "2020-13-01", "25/12/2020 25:00"};
    for (const char* t : invalidos) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(DataHora::deTextoBrasileiro(t));
        EXPECT_FALSE(DataHora::deTextoIso(t));
    }
}

TEST(Variant, ConversionsFailWithTheRunTimeNumbers) {
    // Returns 0 when f throws nothing, so a missing failure shows as a mismatch.
    auto numero = [](auto&& f) {
        try {
            f();
        } catch (const ErroExecucao& e) {
            return e.numero();
        }
        return 0L;
    };
    EXPECT_EQ(numero([] { Variant().paraMoeda(); }), erro::kUsoInvalidoNulo);
    EXPECT_EQ(numero([] { Variant().paraTexto(); }), erro::kUsoInvalidoNulo);
    EXPECT_EQ(numero([] { Variant("doze").paraMoeda(); }), erro::kTiposIncompativeis);
    EXPECT_EQ(numero([] { Variant(40000).paraInteger(); }), erro::kEstouro);
    EXPECT_EQ(Variant(2.5).paraLong(), 2);  // half to even
    EXPECT_EQ(Variant(3.5).paraLong(), 4);
    EXPECT_EQ(Variant(std::string("12,5")).paraMoeda(), Moeda::deBruto(125000));
    EXPECT_EQ(Variant(1234567).paraTexto(), "1234567");
    EXPECT_EQ(Variant(1.5).paraTexto(), "1,5");
    // A string of digits is not taken as a date.
    EXPECT_TRUE(Variant("25/12/2020").comoData());
    EXPECT_FALSE(Variant("0111110").comoData());
}

}  // namespace
}  // namespace vekta
