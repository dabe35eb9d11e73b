// Private to the data layer: the one stand-in for the server engine, which is not part of this
// build. Every pass-through statement and link operation fails as a lost ODBC connection would,
// and the callers report it the usual way.
#pragma once

#include "engine/DBEngine.h"

namespace vekta::dados {

[[noreturn]] inline void semServidor() {
    engine::DBEngine::instancia().falhar(3151, "ODBC--falha na conexão.");
}

}  // namespace vekta::dados
