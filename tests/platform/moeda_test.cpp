// The ends of the value types: a number past what a type holds fails with the run time's
// overflow (6) rather than wrapping around into another value.
#include "platform/Moeda.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "platform/DataHora.h"
#include "platform/ErroExecucao.h"
#include "platform/ValorNumerico.h"
#include "tests/support/Falha.h"

namespace vekta {
namespace {

using teste::numeroDaFalha;

// The extreme currency values still read; one ten-thousandth further is an overflow, with or
// without thousands separators.
TEST(LimitesMoeda, TextAtTheEndsOfTheRangeReadsAndOneStepFurtherOverflows) {
    const struct {
        const char* texto;
        std::int64_t bruto;
    } validos[] = {
        {"922337203685477,5807", std::numeric_limits<std::int64_t>::max()},
        {"922.337.203.685.477,5807", std::numeric_limits<std::int64_t>::max()},
        {"-922337203685477,5808", std::numeric_limits<std::int64_t>::min()},
        {"922337203685477.58074", std::numeric_limits<std::int64_t>::max()},
        {"00000000000000000000001,5", 15000},
    };
    for (const auto& c : validos) {
        SCOPED_TRACE(c.texto);
        const auto m = Moeda::deTexto(c.texto);
        ASSERT_TRUE(m.has_value());
        EXPECT_EQ(m->bruto(), c.bruto);
    }
    const char* const estouros[] = {
        "922.337.203.685.479,99",  // the price that came out as a negative number
        "922337203685477,5808",   "-922337203685477,5809",
        "922337203685477,58075",  // the rounding of the fifth decimal carries it over
        "18446744073709551616",   "99999999999999999999999999999",
    };
    for (const char* t : estouros) {
        SCOPED_TRACE(t);
        EXPECT_EQ(numeroDaFalha([&] { (void)Moeda::deTexto(t); }), erro::kEstouro);
    }
    // still no number at all, however long
    EXPECT_FALSE(Moeda::deTexto("99999999999999999999999x").has_value());
}

// A date made from a day number holds only the run time's years 100 to 9999.
TEST(LimitesDataHora, SerialsOutsideTheYears100To9999Overflow) {
    const struct {
        double serial;
        int ano, mes, dia;
    } validos[] = {
        {-657434.0, 100, 1, 1},
        {-657434.999, 100, 1, 1},  // the fraction of a day before the epoch counts forward
        {2958465.0, 9999, 12, 31},
        {2958465.999, 9999, 12, 31},
    };
    for (const auto& c : validos) {
        SCOPED_TRACE(c.serial);
        const auto d = DataHora::deSerial(c.serial).componentes();
        EXPECT_EQ(d.ano, c.ano);
        EXPECT_EQ(d.mes, c.mes);
        EXPECT_EQ(d.dia, c.dia);
    }
    const double estouros[] = {1e300,
                               -1e300,
                               -657435.0,
                               2958466.0,
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    for (const double s : estouros) {
        SCOPED_TRACE(s);
        EXPECT_EQ(numeroDaFalha([&] { (void)DataHora::deSerial(s); }), erro::kEstouro);
    }
}

// Hexadecimal and octal whole numbers past 64 bits are the caller's overflow, as a decimal
// number past a double is.
TEST(LimitesValorNumerico, HexadecimalAndOctalBeyond64BitsAreInfinite) {
    EXPECT_DOUBLE_EQ(valorNumerico("&H7FFFFFFFFFFFFFFF"), 9223372036854775807.0);
    EXPECT_DOUBLE_EQ(valorNumerico("&O777777777777777777777"), 9223372036854775807.0);
    for (const char* t :
         {"&H8000000000000000", "&HFFFFFFFFFFFFFFFFF", "&O1000000000000000000000"}) {
        SCOPED_TRACE(t);
        const double v = valorNumerico(t);
        EXPECT_TRUE(std::isinf(v) && v > 0) << v;
    }
}

}  // namespace
}  // namespace vekta
