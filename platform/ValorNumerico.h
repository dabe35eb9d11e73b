// The run time's Val: the number a text starts with, whatever follows it. Never fails; a
// text with no number gives 0, and a number beyond a double gives an infinity, so that the
// caller decides whether that is an overflow.
#pragma once

#include <string_view>

namespace vekta {

// Spaces, tabs and line feeds are skipped anywhere, the point is the decimal separator
// whatever the regional settings say, E or D starts an exponent, and &H / &O introduce
// hexadecimal and octal whole numbers.
double valorNumerico(std::string_view texto);

}  // namespace vekta
