// Private to the engine: the Access data-definition statements (CREATE TABLE with Access type
// words, ALTER TABLE ... ADD COLUMN / DROP COLUMN / ALTER COLUMN, CREATE [UNIQUE] INDEX ...
// [WITH PRIMARY], DROP INDEX i ON t, DROP TABLE) run on SQLite with the original engine's
// error numbers, and the definition changes made through the object model (renames, default
// values). Index names are per table, as in the original engine; the catalog keeps them.
// Every change is whole or not at all: a failure leaves the schema and the data as they were.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "detail/DatabaseImpl.h"

namespace vekta::engine::ddl {

// Runs sql when it is a data-definition statement and answers true; answers false, touching
// nothing, for any other statement. Decided on the first words: no catalog is read for DML.
bool executar(Database::Impl& base, std::string_view sql);

// Renames that keep the data, the indexes and the catalog rows (Alteracoes.cpp). 3265 for a
// missing table or field; 3010 or 3191 when the new name is taken.
void renomearTabela(Database::Impl& base, std::string_view tabela, std::string_view novoNome);
void renomearCampo(Database::Impl& base, std::string_view tabela, std::string_view campo,
                   std::string_view novoNome);

// A DefaultValue as SQL: numbers, quoted texts, Null, True/False, Now() and Date() as they
// mean; any other word stands for itself as a text. Nothing for an empty value.
std::optional<std::string> expressaoPadrao(std::string_view valor);

}  // namespace vekta::engine::ddl
