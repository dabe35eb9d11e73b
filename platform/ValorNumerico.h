// Numbers as the run time reads them from text and rounds them for text. Val: the number a
// text starts with, whatever follows it; it never fails: a text with no number gives 0, and a
// number beyond a double gives an infinity, so that the caller decides whether that is an
// overflow. Neither function depends on the process's locale.
#pragma once

#include <string>
#include <string_view>

namespace vekta {

// Spaces, tabs and line feeds are skipped anywhere, the point is the decimal separator
// whatever the regional settings say, E or D starts an exponent, and &H / &O introduce
// hexadecimal and octal whole numbers.
double valorNumerico(std::string_view texto);

// |v| with 15 significant digits, as the run time converts a double: d.dddddddddddddd times
// ten to the power expoente. Every finite double has this form, subnormals included, so no
// caller has to scale the value itself (a scaling overflows or underflows at the ends of the
// range).
struct DecimalQuinze {
    std::string digitos;
    int expoente = 0;
};
DecimalQuinze decompor(double v);

// The digits of the value times ten to the power deslocamento, rounded half away from zero to
// the given decimals: the integer digits without leading zeros (none for a value below one) and
// exactly decimais digits after the point. The rounding of Format, of its patterns and of its
// named formats alike.
void digitosArredondados(const DecimalQuinze& valor, int deslocamento, int decimais,
                         std::string& inteiros, std::string& fracao);

// The whole number that the run time's Format writes for v with a pattern without decimals
// ("0", "000"): v taken at 15 significant digits, as the run time converts a double to text,
// then rounded half away from zero (2.5 gives 3, -2.5 gives -3). Unlike CInt and CLng, which
// round half to even. Infinities and NaN come back as they are.
double arredondadoComoFormat(double v);

}  // namespace vekta
