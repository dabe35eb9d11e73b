// The command line in Brazilian Portuguese: CLI11's help labels and its usage errors, which it
// writes in English. Every usage error leaves with status 2 (the caller's business).
#pragma once

#include <string>

namespace CLI {
class App;
class Error;
}  // namespace CLI

namespace vekta::cli {

// Labels of the help text and the failure message; call before the options are added, so that
// subcommands inherit them.
void usarPortugues(CLI::App& app);

// The usage error as the operator reads it, with a hint to --help.
std::string mensagemDeUso(const CLI::Error& erro);

}  // namespace vekta::cli
