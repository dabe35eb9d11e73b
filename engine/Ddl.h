// Private to the engine: the Access data-definition statements (CREATE TABLE with Access type
// words, ALTER TABLE ... ADD COLUMN / DROP COLUMN / ALTER COLUMN, CREATE [UNIQUE] INDEX ...
// [WITH PRIMARY], DROP INDEX i ON t, DROP TABLE) run on SQLite with the original engine's
// error numbers, and the definition changes made through the object model (renames, default
// values). Index names are per table, as in the original engine; the catalog keeps them.
#pragma once

#include <string_view>

#include "engine/DatabaseImpl.h"

namespace vekta::engine::ddl {

// Runs sql when it is a data-definition statement and answers true; answers false, touching
// nothing, for any other statement.
bool executar(Database::Impl& base, std::string_view sql);

}  // namespace vekta::engine::ddl
