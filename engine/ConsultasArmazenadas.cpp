/*
 * Manages stored queries, the rows of the MSysConsultas catalog table, for the Database object.
 * Methods that act on one query go through exigirConsulta, which requires an open database and
 * finds the row by name without regard to case, so later writes use the stored spelling. Opening a
 * query rewrites its SQL with dialeto::reescrever and opens it through the database like any other
 * statement. A Connect that is not blank sends it to abrirNoServidor instead, which raises a
 * connection failure.
 */
#include "detail/ConsultasArmazenadas.h"

#include "detail/Catalogo.h"
#include "detail/DialetoAccess.h"
#include "detail/Esquema.h"
#include "detail/Falhas.h"
#include "engine/Erros.h"
#include "engine/Tipos.h"
#include "platform/Texto.h"

namespace vekta::engine {
namespace consultas {
namespace {

constexpr const char* kOrigem = "DAO.QueryDefs";

// The one way to a server. There is none in this build yet: it fails as a connection that
// cannot be made.
std::unique_ptr<Recordset> abrirNoServidor(const QueryDef& consulta, int /*tipo*/) {
    falha::conexaoOdbc(consulta.Name);
}

}  // namespace

std::optional<QueryDef> procurar(Database::Impl& base, std::string_view nome) {
    for (auto& q : catalogo::lerConsultas(base.db(), base.caminho())) {
        // Returns the first name that matches without regard to case.
        if (texto::iguaisSemCaixa(q.Name, nome)) return std::move(q);
    }
    return std::nullopt;
}

std::unique_ptr<Recordset> abrir(Database::Impl& base, const QueryDef& consulta, int tipo) {
    // A stored query cannot be opened as a table-type recordset.
    if (tipo == dbOpenTable) {
        falha::operacaoInvalida(kOrigem);
    }
    if (!texto::aparar(consulta.Connect).empty()) return abrirNoServidor(consulta, tipo);
    // Type 0 becomes a dynaset; the query's name is passed along with the rewritten SQL.
    return base.abrir(dialeto::reescrever(consulta.SQL), tipo == 0 ? dbOpenDynaset : tipo,
                      consulta.Name);
}

}  // namespace consultas

namespace {

QueryDef exigirConsulta(Database::Impl& base, std::string_view nome) {
    base.exigirAberto("DAO.Database");
    auto q = consultas::procurar(base, nome);
    if (!q) falha::itemNaoEncontrado("DAO.QueryDefs");
    return std::move(*q);
}

}  // namespace

// Names come back in creation order.
std::vector<std::string> Database::QueryDefNames() {
    impl_->exigirAberto("DAO.Database");
    std::vector<std::string> nomes;
    for (auto& q : catalogo::lerConsultas(impl_->db(), impl_->caminho())) {
        nomes.push_back(std::move(q.Name));
    }
    return nomes;
}

QueryDef Database::QueryDefs(std::string_view nome) { return exigirConsulta(*impl_, nome); }

void Database::CreateQueryDef(const std::string& nome, const std::string& sql) {
    impl_->exigirAberto("DAO.Database");
    if (texto::aparar(nome).empty()) falha::nomeInvalido(nome);
    // Tables and queries share one set of names.
    if (esquema::nomeOcupado(impl_->db(), nome, impl_->caminho())) falha::objetoExiste(nome);
    QueryDef q;
    q.Name = nome;
    q.SQL = sql;
    catalogo::gravarConsulta(impl_->db(), q, impl_->caminho());
}

void Database::SetQueryDef(const QueryDef& q) {
    QueryDef gravada = q;
    // Keeps the stored spelling of the name, so this call cannot rename a query; the upsert in
    // gravarConsulta matches on Nome.
    gravada.Name = exigirConsulta(*impl_, q.Name).Name;
    catalogo::gravarConsulta(impl_->db(), gravada, impl_->caminho());
}

void Database::DeleteQueryDef(std::string_view nome) {
    const QueryDef q = exigirConsulta(*impl_, nome);
    catalogo::apagarConsulta(impl_->db(), q.Name, impl_->caminho());
}

std::unique_ptr<Recordset> Database::OpenQueryDef(std::string_view nome, int tipo) {
    return consultas::abrir(*impl_, exigirConsulta(*impl_, nome), tipo);
}

}  // namespace vekta::engine
