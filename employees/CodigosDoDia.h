// The codes that change every day: the master code that opens the master user's path, and the
// day code of ConferirCodigoDoDia. Each is a keyed hash of the date under the secret of the
// setting VEKTA_SEGREDO_MESTRE, so only whoever holds the secret can tell a day's codes. Without
// the setting there are no codes. The secret is never shown, logged or kept beyond the call.
#pragma once

#include <optional>
#include <string>

#include "platform/DataHora.h"

namespace vekta {

// Decimal digits without separators or leading zeros; nothing without the secret.
std::optional<std::string> CodigoMestreDoDia(const DataHora& dia);
std::optional<std::string> CodigoDoDia(const DataHora& dia);

// Compares without letting the time taken tell how much of a code was right.
bool CodigoConfere(const std::string& digitado, const std::optional<std::string>& codigo);

}  // namespace vekta
