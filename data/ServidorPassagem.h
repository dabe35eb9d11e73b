// The server behind a database file whose tables are linked (engine kind 1), as the data layer
// sends it pass-through statements. This build has no server side, so the data layer's own
// answers every statement as a lost connection (3151); tests put a recording server in its
// place to see the exact statements and raise the server's failures.
#pragma once

#include <string>

namespace vekta {

class ServidorPassagem {
  public:
    virtual ~ServidorPassagem() = default;
    // Runs vSQL on the server as it stands. A failure is a FalhaBase whose list holds the
    // server's own errors first.
    virtual void executar(std::string& vSQL) = 0;
};

}  // namespace vekta
