#include "engine/DialetoAccess.h"

namespace vekta::engine::dialeto {

std::string reescrever(std::string_view sql) { return std::string(sql); }

void registrarFuncoes(sqlite3* /*db*/) {}

}  // namespace vekta::engine::dialeto
