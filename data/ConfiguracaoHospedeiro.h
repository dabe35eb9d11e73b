// Settings the host program hands to the data layer. This program never assigns them, so both
// stay empty: the default database is then a relative path and the program's folder the
// working directory.
#pragma once

#include <string>

namespace vekta::hospedeiro {

// The default database path, used when a conversion is asked for without a path.
inline std::string CaminhoBancoPadrao;
// The program's folder, ending with a separator when not empty.
inline std::string PastaPrograma;

}  // namespace vekta::hospedeiro
