// Shared customisation routines of the product family.
#pragma once

#include "platform/Variant.h"

namespace vekta {

// True when a promotion holds today. DiasPromocao holds up to seven "1"/"0" flags from Sunday
// to Saturday; missing days count as valid. The argument is replaced by the normalised
// seven-character string.
bool fDiaSemanaPromoValido(Variant& DiasPromocao);

}  // namespace vekta
