// Private to the engine: the Access dialect on SQLite. Statements written for the original
// engine (ISNULL(x), &, IIF, CDBL(CVDATE('...')), FORMAT, MID, INSTR, DATEADD, ...) are
// rewritten token by token into SQLite's dialect, leaving literals and quoted names alone; the
// functions SQLite lacks are registered on every connection.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace vekta::engine::dialeto {

// The statement as SQLite must see it. Failures (an unbalanced literal, an unknown construct
// that cannot be rewritten) go through DBEngine::falhar with the engine's numbers.
std::string reescrever(std::string_view sql);

// Registers the Access functions on a newly opened connection.
void registrarFuncoes(sqlite3* db);

}  // namespace vekta::engine::dialeto
