// Numbers as the run time reads them from text and rounds them for text. Val: the number a
// text starts with, whatever follows it; it never fails: a text with no number gives 0, and a
// number beyond a double gives an infinity, so that the caller decides whether that is an
// overflow. Neither function depends on the process's locale.
#pragma once

#include <string_view>

namespace vekta {

// Spaces, tabs and line feeds are skipped anywhere, the point is the decimal separator
// whatever the regional settings say, E or D starts an exponent, and &H / &O introduce
// hexadecimal and octal whole numbers.
double valorNumerico(std::string_view texto);

// The whole number that the run time's Format writes for v with a pattern without decimals
// ("0", "000"): v taken at 15 significant digits, as the run time converts a double to text,
// then rounded half away from zero (2.5 gives 3, -2.5 gives -3). Unlike CInt and CLng, which
// round half to even. Infinities and NaN come back as they are.
double arredondadoComoFormat(double v);

}  // namespace vekta
