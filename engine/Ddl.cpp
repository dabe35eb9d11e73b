#include "engine/Ddl.h"

namespace vekta::engine::ddl {

bool executar(Database::Impl& /*base*/, std::string_view /*sql*/) { return false; }

}  // namespace vekta::engine::ddl
