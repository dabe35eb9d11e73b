// Table definitions: local tables from SQLite's schema, with the names and flags SQLite lacks
// from the engine's catalog, and linked tables from the catalog alone.
#include "engine/TableDef.h"

#include <algorithm>
#include <cstdint>

#include "engine/Catalogo.h"
#include "engine/DBEngine.h"
#include "engine/DatabaseImpl.h"
#include "engine/TipoDeclarado.h"
#include "platform/Texto.h"

namespace vekta::engine {
namespace {

constexpr const char* kOrigem = "DAO.TableDefs";
constexpr const char* kNomePrimario = "PrimaryKey";
// dbSystemObject, as the engine reports it for its catalog tables.
constexpr long kObjetoSistema = static_cast<std::int32_t>(0x80000002u);

[[noreturn]] void itemNaoEncontrado(const char* origem) {
    DBEngine::instancia().falhar(codigo::kItemNaoEncontrado, "Item não encontrado nesta coleção.",
                                 origem);
}

std::string coluna(sqlite3_stmt* s, int i) {
    const auto* p = sqlite3_column_text(s, i);
    return p != nullptr ? std::string(reinterpret_cast<const char*>(p)) : std::string();
}

std::vector<std::string> tabelasLocais(sqlite3* db, const std::string& caminho) {
    auto s = sqlite::preparar(db,
                              "SELECT name FROM sqlite_master WHERE type = 'table' "
                              "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid",
                              caminho, "DAO.Database");
    std::vector<std::string> nomes;
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) nomes.push_back(coluna(s.get(), 0));
    if (rc != SQLITE_DONE) sqlite::falhar(db, sqlite3_extended_errcode(db), caminho, kOrigem);
    return nomes;
}

// Runs a PRAGMA that lists rows and hands each row to f.
template <typename F>
void listar(sqlite3* db, const std::string& sql, const std::string& caminho, F&& f) {
    auto s = sqlite::preparar(db, sql, caminho, kOrigem);
    int rc;
    while ((rc = sqlite3_step(s.get())) == SQLITE_ROW) f(s.get());
    if (rc != SQLITE_DONE) sqlite::falhar(db, sqlite3_extended_errcode(db), caminho, kOrigem);
}

void lerCampos(sqlite3* db, const std::string& tabela, const std::string& caminho, TableDef& def,
               std::vector<std::pair<int, std::string>>& chave) {
    // table_info: cid, name, type, notnull, dflt_value, pk
    listar(db, "PRAGMA table_info(" + sqlite::citar(tabela) + ")", caminho, [&](sqlite3_stmt* s) {
        Field f;
        f.Name = coluna(s, 1);
        const auto tipo = tipoDeclarado(coluna(s, 2));
        f.Type = tipo.tipo;
        f.Size = tipo.tamanho;
        f.Required = sqlite3_column_int(s, 3) != 0;
        f.DefaultValue = coluna(s, 4);
        if (const int pk = sqlite3_column_int(s, 5); pk > 0) chave.emplace_back(pk, f.Name);
        def.Fields.push_back(std::move(f));
    });
}

void lerIndices(sqlite3* db, const std::string& tabela, const std::string& caminho, TableDef& def,
                std::vector<std::pair<int, std::string>> chave) {
    const auto catalogados = catalogo::lerIndices(db, caminho);
    struct Lido {
        std::string nomeSqlite;
        bool unico;
        bool chavePrimaria;
    };
    std::vector<Lido> lidos;
    // index_list: seq, name, unique, origin ('c', 'u', 'pk'), partial
    listar(db, "PRAGMA index_list(" + sqlite::citar(tabela) + ")", caminho, [&](sqlite3_stmt* s) {
        lidos.push_back({coluna(s, 1), sqlite3_column_int(s, 2) != 0, coluna(s, 3) == "pk"});
    });
    bool temPrimario = false;
    for (auto it = lidos.rbegin(); it != lidos.rend(); ++it) {  // index_list is newest first
        Index indice;
        indice.Name = it->nomeSqlite;
        indice.Unique = it->unico;
        indice.Primary = it->chavePrimaria;
        for (const auto& c : catalogados) {
            if (texto::iguaisSemCaixa(c.indiceSqlite, it->nomeSqlite)) {
                if (!c.indice.empty()) indice.Name = c.indice;
                indice.Primary = indice.Primary || c.primario;
                indice.IgnoreNulls = c.ignorarNulos;
            }
        }
        if (it->chavePrimaria && indice.Name == it->nomeSqlite) indice.Name = kNomePrimario;
        listar(db, "PRAGMA index_info(" + sqlite::citar(it->nomeSqlite) + ")", caminho,
               [&](sqlite3_stmt* s) { indice.Fields.push_back(coluna(s, 2)); });
        temPrimario = temPrimario || indice.Primary;
        def.Indexes.push_back(std::move(indice));
    }
    if (!temPrimario && !chave.empty()) {
        // An INTEGER PRIMARY KEY is the rowid itself and SQLite lists no index for it.
        std::sort(chave.begin(), chave.end());
        Index primario;
        primario.Name = kNomePrimario;
        primario.Primary = primario.Unique = true;
        for (auto& [ordem, campo] : chave) primario.Fields.push_back(std::move(campo));
        def.Indexes.insert(def.Indexes.begin(), std::move(primario));
    }
}

}  // namespace

const Field& TableDef::Campo(std::string_view nome) const {
    for (const auto& f : Fields) {
        if (texto::iguaisSemCaixa(f.Name, nome)) return f;
    }
    itemNaoEncontrado("DAO.Fields");
}

const Index& TableDef::Indice(std::string_view nome) const {
    for (const auto& i : Indexes) {
        if (texto::iguaisSemCaixa(i.Name, nome)) return i;
    }
    itemNaoEncontrado("DAO.Indexes");
}

std::vector<std::string> Database::TableDefNames() {
    impl_->exigirAberto("DAO.Database");
    auto nomes = tabelasLocais(impl_->db(), impl_->caminho());
    for (auto& link : catalogo::lerLinks(impl_->db(), impl_->caminho())) {
        nomes.push_back(std::move(link.nome));
    }
    return nomes;
}

TableDef Database::TableDefs(std::string_view nome) {
    impl_->exigirAberto("DAO.Database");
    sqlite3* db = impl_->db();
    const std::string& caminho = impl_->caminho();
    TableDef def;
    for (const auto& local : tabelasLocais(db, caminho)) {
        if (!texto::iguaisSemCaixa(local, nome)) continue;
        def.Name = local;
        if (texto::comecaComSemCaixa(local, "MSys")) def.Attributes = kObjetoSistema;
        std::vector<std::pair<int, std::string>> chave;
        lerCampos(db, local, caminho, def, chave);
        lerIndices(db, local, caminho, def, std::move(chave));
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
    itemNaoEncontrado(kOrigem);
}

void Database::AppendLink(const std::string& nome, const std::string& conectar,
                          const std::string& tabelaOrigem, long atributos) {
    impl_->exigirAberto("DAO.Database");
    sqlite3* db = impl_->db();
    const std::string& caminho = impl_->caminho();
    bool existe = catalogo::existeTabela(db, nome);  // a view is a query of that name
    for (const auto& local : tabelasLocais(db, caminho))
        existe = existe || texto::iguaisSemCaixa(local, nome);
    for (const auto& link : catalogo::lerLinks(db, caminho))
        existe = existe || texto::iguaisSemCaixa(link.nome, nome);
    if (existe) {
        DBEngine::instancia().falhar(codigo::kObjetoExiste, "O objeto '" + nome + "' já existe.",
                                     kOrigem);
    }
    catalogo::gravarLink(db, {nome, conectar, tabelaOrigem, atributos}, caminho);
}

}  // namespace vekta::engine
