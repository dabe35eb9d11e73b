// Waiting for a database that another program holds: an unattended export started while the
// shop's main program has the file open exclusively (or is in the middle of a write) retries for
// a while instead of failing at once.
#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace vekta {

// Opens the file for reading and reads its configuration, again and again, while the engine
// answers that it is in exclusive use or locked, until limite has passed. True when the file
// could be read (or failed for any other reason, which the export then reports as usual); false
// when it was still held at the end. pausa sleeps between tries (replaceable by tests).
bool EsperarBaseLivre(const std::string& arquivo, const std::string& senha,
                      std::chrono::milliseconds limite,
                      const std::function<void(std::chrono::milliseconds)>& pausa = {});

}  // namespace vekta
