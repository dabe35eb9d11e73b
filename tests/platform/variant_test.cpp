/*
 * Repeats the Moeda, DataHora and Variant checks of the value tests. It then adds the range of
 * whole numbers Variant can turn into currency, and the reading of numeric text that must not
 * depend on the C locale's decimal mark. Failures are read through teste::numeroDaFalha.
 */
#include "platform/Variant.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <string>

#include "platform/DataHora.h"
#include "platform/ErroExecucao.h"
#include "platform/Moeda.h"
#include "platform/ValorNumerico.h"
#include "tests/support/Falha.h"
#include "tests/support/Localidade.h"

namespace vekta {
namespace {

using teste::numeroDaFalha;

TEST(Moeda, TextConversionsAreExact) {
    struct Caso {
        const char* texto;
        std::int64_t bruto;
        const char* volta;
    };
    // Raw values are in ten-thousandths: "1.234,56" and "1234.56" both give 12345600, which writes
    // back as "1234,56".
    const Caso casos[] = {
        {"39,90", 399000, "39,9"},
        {"1.234,56", 12345600, "1234,56"},
        {"1234.56", 12345600, "1234,56"},
        {"-1,23", -12300, "-1,23"},
        {"0", 0, "0"},
        {"0,00005", 1, "0,0001"},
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
    EXPECT_EQ(Moeda::deDouble(0.1 + 0.2).bruto(), 3000);
}

TEST(Moeda, HundredthsRoundHalfAwayFromZero) {
    struct Caso {
        std::int64_t bruto, centesimos;
    };
    // Half a hundredth goes away from zero: 12350 gives 124 and -12350 gives -124, while 12349
    // gives 123.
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
    // 1900-01-01 is serial 2 and a Monday (2). 2020-12-25 at noon is 44190.5, a Friday (6).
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
    EXPECT_EQ(DataHora::deTextoBrasileiro("25/12/2020 14:05:09")->paraTexto(),
              "25/12/2020 14:05:09");
    EXPECT_EQ(DataHora::deTextoIso("2020-12-25T14:05:09")->paraTexto(), "25/12/2020 14:05:09");
    EXPECT_EQ(DataHora::deTextoIso("2020-12-25")->paraTexto(), "25/12/2020");
    const char* invalidos[] = {"31/02/2020", "", "abc", "25/12", "2020-13-01", "25/12/2020 25:00"};
    for (const char* t : invalidos) {
        SCOPED_TRACE(t);
        EXPECT_FALSE(DataHora::deTextoBrasileiro(t));
        EXPECT_FALSE(DataHora::deTextoIso(t));
    }
}

TEST(Variant, ConversionsFailWithTheRunTimeNumbers) {
    // Gives the ErroExecucao number, or 0 when nothing was thrown.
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
    EXPECT_TRUE(Variant("25/12/2020").comoData());
    EXPECT_FALSE(Variant("0111110").comoData());
}

TEST(Variant, LongToCurrencyOverflowsAtBothEnds) {
    constexpr std::int64_t kMaior = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t kMenor = std::numeric_limits<std::int64_t>::min();
    // kLimite is the largest whole number whose product with kEscala still fits in 64 bits; one
    // step past it either way must overflow.
    constexpr std::int64_t kLimite = kMaior / Moeda::kEscala;
    // Each value is just outside the range or far beyond it, including min, whose negation cannot
    // be represented.
    for (const std::int64_t fora : {kMenor, kMenor + 1, -kLimite - 1, kLimite + 1, kMaior}) {
        SCOPED_TRACE(fora);
        EXPECT_EQ(numeroDaFalha([fora] { Variant(static_cast<long long>(fora)).paraMoeda(); }),
                  erro::kEstouro);
    }
    // The ends themselves convert exactly to kLimite times kEscala, with either sign.
    EXPECT_EQ(Variant(static_cast<long long>(-kLimite)).paraMoeda().bruto(),
              -kLimite * Moeda::kEscala);
    EXPECT_EQ(Variant(static_cast<long long>(kLimite)).paraMoeda().bruto(),
              kLimite * Moeda::kEscala);
}

// The same text gives the same number in the window and on the command line.
TEST(Variant, TextNumbersIgnoreTheProcessLocale) {
    // Switches the C locale to one whose decimal mark is a comma, and skips the test when no such
    // locale can be had.
    teste::LocalidadeComVirgula virgula;
    if (!virgula.ativa()) GTEST_SKIP() << "no locale with a decimal comma can be had here";
    ASSERT_EQ(std::string(std::localeconv()->decimal_point), ",");

    struct Caso {
        const char* texto;
        double valor;
        std::int32_t longo;
    };
    // Both marks read the same: "30,6" and "30.6" are 30.6, while "1.234,5" is 1234.5. paraLong
    // rounds half to even, so -2.5 gives -2 and 1234.5 gives 1234.
    const Caso casos[] = {
        {"30,6", 30.6, 31},   {"30.6", 30.6, 31}, {"1.234,5", 1234.5, 1234},
        {" -2,5 ", -2.5, -2}, {"+7,25", 7.25, 7}, {"0,000015", 0.000015, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_DOUBLE_EQ(Variant(c.texto).paraDouble(), c.valor);
        EXPECT_EQ(Variant(c.texto).paraLong(), c.longo);
    }
    EXPECT_EQ(Variant(1.5).paraTexto(), "1,5");
    // The sum prints as "0,3", not with every binary digit. 1e20 keeps its exponent form.
    EXPECT_EQ(Variant(0.1 + 0.2).paraTexto(), "0,3");
    EXPECT_EQ(Variant(1e20).paraTexto(), "1e+20");
    EXPECT_DOUBLE_EQ(valorNumerico("2.5"), 2.5);
    EXPECT_EQ(arredondadoComoFormat(2.5), 3.0);
    // 2.4999999999999996 shows as 2.5 at 15 digits, so it rounds to 3 even under this locale.
    EXPECT_EQ(arredondadoComoFormat(2.4999999999999996), 3.0);
}

}  // namespace
}  // namespace vekta
