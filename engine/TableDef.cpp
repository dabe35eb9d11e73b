// Table definitions: local tables from SQLite's schema, with the names and flags SQLite lacks
// from the engine's catalog, and linked tables from the catalog alone.
#include "engine/TableDef.h"

#include <algorithm>
#include <cstdint>

#include "detail/Catalogo.h"
#include "detail/Esquema.h"
#include "detail/Falhas.h"
#include "detail/TipoDeclarado.h"
#include "platform/Texto.h"

namespace vekta::engine {
namespace {

// Used only when TableDefs finds no table of the name; the other methods pass their own origin.
constexpr const char* kOrigem = "DAO.TableDefs";
// dbSystemObject, as the engine reports it for its catalog tables.
constexpr long kObjetoSistema = static_cast<std::int32_t>(0x80000002u);

// Fields keep the order esquema::colunas gives them and are typed and sized by tipoDeclarado. A
// catalog default for the same field replaces the schema's; with several matches the last one
// wins, because the loop never stops early.
void lerCampos(sqlite3* db, const std::string& tabela, const std::string& caminho, TableDef& def) {
    const auto padroes = catalogo::lerPadroes(db, tabela, caminho);
    for (auto& c : esquema::colunas(db, tabela, caminho)) {
        Field f;
        f.Name = std::move(c.nome);
        const auto tipo = tipoDeclarado(c.tipo);
        f.Type = tipo.tipo;
        f.Size = tipo.tamanho;
        f.Required = c.exigido;
        // A column with no schema default reads as an empty string.
        f.DefaultValue = c.padrao.value_or("");
        // A default set through the object model reads back as it was written.
        for (const auto& p : padroes) {
            if (texto::iguaisSemCaixa(p.campo, f.Name)) f.DefaultValue = p.valor;
        }
        def.Fields.push_back(std::move(f));
    }
}

void lerIndices(sqlite3* db, const std::string& tabela, const std::string& caminho, TableDef& def) {
    for (auto& i : esquema::indices(db, tabela, caminho)) {
        Index indice;
        indice.Name = std::move(i.nome);
        indice.Primary = i.primario;
        indice.Unique = i.unico;
        indice.IgnoreNulls = i.ignorarNulos;
        indice.Fields = std::move(i.campos);
        def.Indexes.push_back(std::move(indice));
    }
}

}  // namespace

// Returns the first field whose name matches ignoring case; falha::itemNaoEncontrado is reached
// only when none does.
const Field& TableDef::Campo(std::string_view nome) const {
    for (const auto& f : Fields) {
        if (texto::iguaisSemCaixa(f.Name, nome)) return f;
    }
    falha::itemNaoEncontrado("DAO.Fields");
}

const Index& TableDef::Indice(std::string_view nome) const {
    for (const auto& i : Indexes) {
        if (texto::iguaisSemCaixa(i.Name, nome)) return i;
    }
    falha::itemNaoEncontrado("DAO.Indexes");
}

// Local table names come first, then links in the catalog's order.
std::vector<std::string> Database::TableDefNames() {
    impl_->exigirAberto("DAO.Database");
    auto nomes = esquema::tabelasLocais(impl_->db(), impl_->caminho());
    for (auto& link : catalogo::lerLinks(impl_->db(), impl_->caminho())) {
        nomes.push_back(std::move(link.nome));
    }
    return nomes;
}

// Local tables are searched before links, so a local table hides a link of the same name. A link's
// TableDef carries no Fields or Indexes.
TableDef Database::TableDefs(std::string_view nome) {
    impl_->exigirAberto("DAO.Database");
    sqlite3* db = impl_->db();
    const std::string& caminho = impl_->caminho();
    TableDef def;
    for (const auto& local : esquema::tabelasLocais(db, caminho)) {
        if (!texto::iguaisSemCaixa(local, nome)) continue;
        def.Name = local;
        // Any local table whose name starts with "MSys", in any case, is flagged as a system
        // object; the others keep Attributes 0.
        if (texto::comecaComSemCaixa(local, "MSys")) def.Attributes = kObjetoSistema;
        lerCampos(db, local, caminho, def);
        lerIndices(db, local, caminho, def);
        return def;
    }
    for (auto& link : catalogo::lerLinks(db, caminho)) {
        if (!texto::iguaisSemCaixa(link.nome, nome)) continue;
        def.Name = std::move(link.nome);
        def.Connect = std::move(link.conectar);
        def.SourceTableName = std::move(link.tabelaOrigem);
        def.Attributes = link.atributos;
        return def;
    }
    falha::itemNaoEncontrado(kOrigem);
}

void Database::AppendLink(const std::string& nome, const std::string& conectar,
                          const std::string& tabelaOrigem, long atributos) {
    impl_->exigirAberto("DAO.Database");
    sqlite3* db = impl_->db();
    const std::string& caminho = impl_->caminho();
    // Refuses a name that esquema::nomeOcupado reports as taken. The connect string and source
    // table are recorded as given, without checking them.
    if (esquema::nomeOcupado(db, nome, caminho)) falha::objetoExiste(nome);
    catalogo::gravarLink(db, {nome, conectar, tabelaOrigem, atributos}, caminho);
}

}  // namespace vekta::engine
