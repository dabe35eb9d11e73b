// Private to the data layer: the one stand-in for the server engine, which is not part of this
// build. Every pass-through statement and link operation fails as a lost ODBC connection would,
// and the callers report it the usual way.
#pragma once

#include <string>

#include "data/FalhaBase.h"
#include "data/ServidorPassagem.h"

namespace vekta {

[[noreturn]] inline void semServidor() {
    throw FalhaBase(engine::codigo::kConexaoOdbc, "ODBC--falha na conexão.");
}

class SemServidor : public ServidorPassagem {
  public:
    void executar(std::string& /*vSQL*/) override { semServidor(); }
};

}  // namespace vekta
