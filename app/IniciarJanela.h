// Starts the window front end: the Qt application, its platform services and the export window,
// until the window closes. Without a display to show it on, says so and fails at once.
#pragma once

namespace vekta {

// Returns the process exit status.
int AbrirJanela(char* programa);

}  // namespace vekta
