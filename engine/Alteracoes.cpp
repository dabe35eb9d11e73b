// Not built yet: definition changes through the object model, stored queries, password change
// and indexed seek. Each fails with the engine's general error until it is.
#include "engine/DBEngine.h"
#include "engine/DatabaseImpl.h"

namespace vekta::engine {
namespace {
[[noreturn]] void pendente(const char* o) {
    DBEngine::instancia().falhar(codigo::kErroGeral, std::string("Não implementado: ") + o);
}
}  // namespace

void Database::RenameTableDef(std::string_view, std::string_view) { pendente("RenameTableDef"); }
void Database::RenameField(std::string_view, std::string_view, std::string_view) { pendente("RenameField"); }
void Database::SetFieldDefault(std::string_view, std::string_view, std::string_view) { pendente("SetFieldDefault"); }
void Database::RenameIndex(std::string_view, std::string_view, std::string_view) { pendente("RenameIndex"); }
std::vector<std::string> Database::QueryDefNames() { pendente("QueryDefNames"); }
QueryDef Database::QueryDefs(std::string_view) { pendente("QueryDefs"); }
void Database::CreateQueryDef(const std::string&, const std::string&) { pendente("CreateQueryDef"); }
void Database::SetQueryDef(const QueryDef&) { pendente("SetQueryDef"); }
void Database::DeleteQueryDef(std::string_view) { pendente("DeleteQueryDef"); }
std::unique_ptr<Recordset> Database::OpenQueryDef(std::string_view, int) { pendente("OpenQueryDef"); }
void Database::NewPassword(std::string_view, std::string_view) { pendente("NewPassword"); }

std::string Recordset::Name() const { pendente("Name"); }
void Recordset::SetIndex(std::string_view) { pendente("SetIndex"); }
void Recordset::Seek(std::string_view, const std::vector<Variant>&) { pendente("Seek"); }
bool Recordset::NoMatch() const { pendente("NoMatch"); }
int Recordset::FieldType(int) const { pendente("FieldType"); }
int Recordset::FieldSize(int) const { pendente("FieldSize"); }

}  // namespace vekta::engine
