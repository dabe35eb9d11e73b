// Private to the engine: stored query definitions, kept in the catalog table MSysConsultas.
// A local query runs its SQL text in the Access dialect; a pass-through one (a connect string)
// belongs to the server it names.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "detail/DatabaseImpl.h"
#include "engine/QueryDef.h"

namespace vekta::engine::consultas {

std::optional<QueryDef> procurar(Database::Impl& base, std::string_view nome);

// tipo as for OpenRecordset; a stored query never opens as a table (3219).
std::unique_ptr<Recordset> abrir(Database::Impl& base, const QueryDef& consulta, int tipo);

}  // namespace vekta::engine::consultas
