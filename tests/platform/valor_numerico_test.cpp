#include <gtest/gtest.h>

#include <cmath>

#include "platform/ValorNumerico.h"

namespace vekta {
namespace {

struct Caso {
    const char* texto;
    double valor;
};

void conferir(const Caso& c) {
    SCOPED_TRACE(c.texto);
    EXPECT_DOUBLE_EQ(valorNumerico(c.texto), c.valor);
}

// Blanks are skipped anywhere, not only in front; a second point or a comma ends the number.
TEST(ValorNumerico, ReadsTheLeadingNumber) {
    const Caso casos[] = {
        {"12abc", 12.0},   {"", 0.0},          {"abc", 0.0},     {"  42", 42.0},
        {" 1 2.5x", 12.5}, {"\t3\r\n4", 34.0}, {"-7.25", -7.25}, {"+8", 8.0},
        {"- 9", -9.0},     {"1.2.3", 1.2},     {".5", 0.5},      {"1,5", 1.0},
    };
    for (const auto& c : casos) conferir(c);
}

// D marks an exponent as E does; a mark with no digits after it is left out.
TEST(ValorNumerico, ExponentMarks) {
    const Caso casos[] = {
        {"1E3", 1000.0}, {"2.5d2", 250.0}, {"1e-2x", 0.01}, {"7D+1", 70.0},
        {"3E", 3.0},     {"4e+", 4.0},     {"5 e 1", 50.0},
    };
    for (const auto& c : casos) conferir(c);
}

// The digits stop at the first one the base does not have; the prefix alone is no number.
TEST(ValorNumerico, HexadecimalAndOctalPrefixes) {
    const Caso casos[] = {
        {"&H1F", 31.0}, {"&hff zz", 255.0}, {"& H 10", 16.0}, {"&O17", 15.0},
        {"&o78", 7.0},  {"&HG", 0.0},       {"&H", 0.0},      {"&X12", 0.0},
    };
    for (const auto& c : casos) conferir(c);
}

TEST(ValorNumerico, BeyondADoubleIsAnInfinity) {
    EXPECT_TRUE(std::isinf(valorNumerico("1e400")));
    EXPECT_TRUE(std::isinf(valorNumerico("-1D999")));
    EXPECT_LT(valorNumerico("-1D999"), 0.0);
    EXPECT_EQ(valorNumerico("1e-400"), 0.0);
}

// Format(x, "000") rounds half away from zero on the 15 digits the run time keeps, not half to
// even as CInt does.
TEST(ValorNumerico, FormatRoundsHalfAwayFromZero) {
    const Caso casos[] = {
        {"2.5", 3.0},    {"3.5", 4.0},     {"-2.5", -3.0}, {"2.49", 2.0},  {"0.5", 1.0},
        {"999.5", 1000}, {"998.5", 999.0}, {"-0.4", 0.0},  {"30.6", 31.0}, {"7", 7.0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(arredondadoComoFormat(valorNumerico(c.texto)), c.valor);
    }
    // Below half by less than the 15 digits can show: the run time sees 2.5.
    EXPECT_EQ(arredondadoComoFormat(2.4999999999999996), 3.0);
    EXPECT_EQ(arredondadoComoFormat(2.4999999), 2.0);
    EXPECT_TRUE(std::isinf(arredondadoComoFormat(valorNumerico("1e400"))));
}

}  // namespace
}  // namespace vekta
