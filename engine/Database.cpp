/*
 * Implements an open database: Impl owns the SQLite connection, the lock held on the .ldb file and
 * the list of live recordsets, and closing detaches every recordset before the connection and the
 * lock go. OpenRecordset works out what a source text names: a local table or view, a statement, a
 * stored query or a linked table. Whichever it is, it opens a read-only statement through
 * Impl::abrir. Execute offers CREATE, DROP and ALTER to the DDL module first; anything else is
 * rewritten from the Access dialect, stepped to the end, and its affected-row count is recorded.
 * OpenRecordset and Execute both require the database to be open.
 */
#include <algorithm>

#include "detail/ConsultasArmazenadas.h"
#include "detail/DatabaseImpl.h"
#include "detail/Ddl.h"
#include "detail/DialetoAccess.h"
#include "detail/Esquema.h"
#include "detail/Falhas.h"
#include "engine/Erros.h"
#include "engine/Lexico.h"
#include "engine/Tipos.h"
#include "platform/Texto.h"

namespace vekta::engine {
namespace {

constexpr const char* kOrigem = "DAO.Database";

// A source is a statement when, once trimmed, it starts with a parenthesis or its first word
// exactly matches one of these keywords.
bool ehConsulta(std::string_view origem) {
    static constexpr std::string_view kPalavras[] = {
        "SELECT", "WITH",   "VALUES", "PRAGMA",  "EXPLAIN", "TRANSFORM", "PARAMETERS",
        "INSERT", "UPDATE", "DELETE", "REPLACE", "CREATE",  "DROP",      "ALTER"};
    const auto aparada = texto::aparar(origem);
    if (!aparada.empty() && aparada.front() == '(') return true;  // "(SELECT ...) UNION ..."
    const std::string palavra = lexico::primeiraPalavra(origem);
    return std::find(std::begin(kPalavras), std::end(kPalavras), palavra) != std::end(kPalavras);
}

// A table name as a source may come bracketed or quoted, as the Access dialect writes it.
std::string nomeSemDelimitadores(std::string_view origem) {
    const auto aparada = texto::aparar(origem);
    lexico::Leitor leitor(aparada);
    const lexico::Peca p = leitor.proxima();
    // Only a source that is a single, closed name token is unquoted: "[Order Details]" gives Order
    // Details. "[a] b" and a name left open come back trimmed but otherwise as written.
    if (p.classe == lexico::Classe::Nome && !p.aberta && p.fim == aparada.size())
        return lexico::Token{p.classe, std::string(aparada)}.valor();
    return std::string(aparada);
}

}  // namespace

Database::Impl::Impl(sqlite3* db, std::string caminho, TravaLdb trava, bool exclusivo)
    : db_(db), caminho_(std::move(caminho)), trava_(std::move(trava)), exclusivo_(exclusivo) {}

// Destroying the Impl closes it too, so a Database dropped without Close still releases its
// connection and its lock.
Database::Impl::~Impl() { fechar(); }

void Database::Impl::exigirAberto(const char* origem) const {
    if (!aberto()) {
        falha::objetoInvalido(origem);
    }
}

void Database::Impl::fechar() noexcept {
    // Each live recordset is detached before the connection closes, and the list is emptied so a
    // second call finds none; the null check makes closing the connection happen once.
    for (Recordset::Impl* rs : recordsets_) rs->desligar();
    recordsets_.clear();
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    trava_.liberar();
}

// Returns false, suspending nothing, when any recordset reads the named table; only when none does
// is every recordset suspended.
bool Database::Impl::suspenderLeituras(std::string_view tabela) {
    for (const Recordset::Impl* rs : recordsets_) {
        if (rs->abreTabela(tabela)) return false;
    }
    for (Recordset::Impl* rs : recordsets_) rs->suspender();
    return true;
}

// A pointer that is not in the list is ignored, so a recordset that deregisters after fechar
// cleared the list does no harm.
void Database::Impl::desregistrar(Recordset::Impl* rs) noexcept {
    const auto it = std::find(recordsets_.begin(), recordsets_.end(), rs);
    if (it != recordsets_.end()) recordsets_.erase(it);
}

Database::Database(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Database::~Database() = default;

const std::string& Database::Name() const { return impl_->caminho(); }

std::unique_ptr<Recordset> Database::Impl::abrir(const std::string& sql, int tipo,
                                                 std::string nome) {
    auto instrucao = sqlite::preparar(db_, sql, caminho_, kOrigem);
    if (!sqlite3_stmt_readonly(instrucao.get())) {
        // A recordset only reads; stepping an action statement would run it.
        falha::operacaoInvalida(kOrigem);
    }
    return std::make_unique<Recordset>(
        std::make_unique<Recordset::Impl>(*this, std::move(instrucao), tipo, std::move(nome)));
}

std::unique_ptr<Recordset> Database::OpenRecordset(const std::string& origem, int tipo,
                                                   int /*opcoes*/) {
    impl_->exigirAberto(kOrigem);
    if (tipo != 0 && tipo != dbOpenTable && tipo != dbOpenDynaset && tipo != dbOpenSnapshot) {
        falha::argumentoInvalido(kOrigem);
    }
    sqlite3* db = impl_->db();
    // Type 0 defaults to a dynaset; a local table found below turns it into a table-type recordset
    // instead.
    const int tipoPedido = tipo == 0 ? dbOpenDynaset : tipo;
    // A table's name wins over the keywords: a table may be called "Update".
    const std::string nome = nomeSemDelimitadores(origem);
    // An undelimited text with a space or parenthesis is a statement: no name lookup, which
    // would cost a schema scan on every query.
    const bool delimitado = nome.size() != texto::aparar(origem).size();
    // "Orders" and "[My Table]" are looked up; "SELECT * FROM x" is not, since it is undelimited
    // and has a space.
    const bool podeSerNome = delimitado || nome.find_first_of(" \t\r\n(") == std::string::npos;
    const auto local =
        podeSerNome ? esquema::procurarLocal(db, nome, impl_->caminho()) : std::nullopt;
    // A source is read as a statement only when no local object has that name, so a table named
    // "Update" is still opened as a table.
    if (!local && ehConsulta(origem)) {
        if (tipo == dbOpenTable) falha::operacaoInvalida(kOrigem);
        return impl_->abrir(dialeto::reescrever(origem), tipoPedido, origem);
    }
    if (!local) {
        // With no local object, the lookup order is a stored query, then a linked table, and
        // otherwise a not-found failure.
        if (const auto consulta = consultas::procurar(*impl_, nome)) {
            return consultas::abrir(*impl_, *consulta, tipo);
        }
        if (esquema::ehVinculo(db, nome, impl_->caminho())) {
            // Linked tables are read through the server side, which is not here yet.
            falha::operacaoInvalida(kOrigem);
        }
        falha::tabelaNaoEncontrada(nome, kOrigem);
    }
    // A local object that is not a table (a view) cannot be opened as a table-type recordset.
    if (!local->tabela && tipo == dbOpenTable) {
        falha::operacaoInvalida(kOrigem);
    }
    // For example, type 0 on a table gives dbOpenTable, while type 0 on a view gives
    // dbOpenDynaset.
    const int tipoAberto = local->tabela && tipo == 0 ? dbOpenTable : tipoPedido;
    return impl_->abrir("SELECT * FROM " + sqlite::citar(local->nome), tipoAberto, local->nome);
}

void Database::Execute(const std::string& sql, int /*opcoes*/) {
    impl_->exigirAberto(kOrigem);
    // The count is reset first, so that a DDL statement or a failing one reports 0.
    impl_->registrosAfetados = 0;
    if (ddl::executar(*impl_, sql)) return;
    sqlite3* db = impl_->db();
    auto instrucao = sqlite::preparar(db, dialeto::reescrever(sql), impl_->caminho(), kOrigem);
    const std::string palavra = lexico::primeiraPalavra(sql);
    if (sqlite3_column_count(instrucao.get()) > 0 && sqlite3_stmt_readonly(instrucao.get()) &&
        (palavra == "SELECT" || palavra == "WITH" || palavra == "VALUES")) {
        lancarFalha(codigo::kExecutarSelecao, "Não é possível executar uma consulta seleção.",
                    kOrigem);
    }
    int rc;
    // Any rows produced are stepped past and discarded.
    while ((rc = sqlite3_step(instrucao.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        sqlite::falhar(db, sqlite3_extended_errcode(db), impl_->caminho(), kOrigem);
    }
    // sqlite3_changes64 keeps the count of the last INSERT, UPDATE or DELETE, so reading it after
    // other statements would report a stale number; those statements leave 0.
    if (palavra == "INSERT" || palavra == "UPDATE" || palavra == "DELETE" || palavra == "REPLACE" ||
        palavra == "WITH") {
        impl_->registrosAfetados = static_cast<long>(sqlite3_changes64(db));
    }
}

long Database::RecordsAffected() const { return impl_->registrosAfetados; }

void Database::Close() { impl_->fechar(); }

bool Database::IsOpen() const { return impl_->aberto(); }

}  // namespace vekta::engine
