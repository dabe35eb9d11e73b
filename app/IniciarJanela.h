// Starts the window front end: the Qt application, its platform services and the export window,
// until the window closes. Without a display to show it on, says so and fails at once.
#pragma once

#include <string>

namespace vekta {

// Returns the process exit status. With capturarEm, the window is saved as a picture (PNG) to
// that file once shown, and the program ends without the close step.
int AbrirJanela(char* programa, const std::string& capturarEm = {});

}  // namespace vekta
