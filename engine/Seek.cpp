// Indexed seek on table-type recordsets. The rows stay streamed: setting the index reopens the
// table in the index's order, and a seek reopens it from the row found onwards, so MoveNext goes
// on in index order. SQLite keeps an index's entries in the order of its fields and then the
// rowid, which is the order asked for here, so it reads straight from the index.
#include <cmath>

#include "detail/DatabaseImpl.h"
#include "detail/Esquema.h"
#include "detail/Falhas.h"
#include "detail/TipoDeclarado.h"
#include "engine/Tipos.h"
#include "platform/ErroExecucao.h"

namespace vekta::engine {
namespace {

constexpr const char* kOrigem = "DAO.Recordset";

void ligarTexto(sqlite3_stmt* s, int posicao, const std::string& t) {
    sqlite3_bind_text(s, posicao, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
}

void ligarNumero(sqlite3_stmt* s, int posicao, double d) {
    if (std::trunc(d) == d && std::fabs(d) < 9.2e18) {
        sqlite3_bind_int64(s, posicao, static_cast<sqlite3_int64>(d));
    } else {
        sqlite3_bind_double(s, posicao, d);
    }
}

// A key value as the column stores it: the text "15" seeks the number 15 in a numeric
// column, a date is its day number. A value that cannot be converted is compared as it is
// and simply finds nothing.
void ligarChave(sqlite3_stmt* s, int posicao, const Variant& valor, int tipoCampo) {
    if (valor.nulo()) {
        sqlite3_bind_null(s, posicao);
        return;
    }
    const auto& dados = valor.dados();
    switch (tipoCampo) {
        case dbText:
        case dbMemo:
            ligarTexto(s, posicao, valor.paraTexto());
            return;
        case dbDate:
            if (const auto d = valor.comoData()) {
                sqlite3_bind_double(s, posicao, d->serial());
                return;
            }
            break;
        case dbBoolean:
        case dbByte:
        case dbInteger:
        case dbLong:
        case dbCurrency:
        case dbSingle:
        case dbDouble:
            try {
                double d = valor.paraDouble();
                if (tipoCampo == dbBoolean) d = d != 0 ? 1 : 0;  // stored as 1 and 0
                ligarNumero(s, posicao, d);
                return;
            } catch (const ErroExecucao&) {
            }
            break;
        default:
            break;
    }
    if (const auto* t = std::get_if<std::string>(&dados)) {
        ligarTexto(s, posicao, *t);
    } else {
        ligarNumero(s, posicao, valor.paraDouble());
    }
}

std::string listaDeOrdem(const std::vector<std::string>& campos, bool comRowid) {
    std::string ordem;
    for (const auto& c : campos) ordem += (ordem.empty() ? "" : ", ") + sqlite::citar(c);
    return comRowid ? ordem + ", rowid" : ordem;
}

// From the row whose index key is ?1..?n (and rowid ?n+1) onwards, in index order, nulls
// first as SQLite orders them: the first field greater, or equal and the rest from there on.
std::string aPartirDe(const std::vector<std::string>& campos, const std::vector<bool>& nulos,
                      bool comRowid) {
    std::string condicao = comRowid ? "rowid >= ?" + std::to_string(campos.size() + 1) : "1";
    for (std::size_t i = campos.size(); i-- > 0;) {
        const std::string c = sqlite::citar(campos[i]);
        const std::string p = "?" + std::to_string(i + 1);
        const std::string maior = nulos[i] ? c + " IS NOT NULL" : c + " > " + p;
        condicao = "(" + maior + " OR (" + c + " IS " + p + " AND " + condicao + "))";
    }
    // A plain lower bound lets SQLite start the index scan at the key.
    if (!campos.empty() && !nulos[0])
        condicao = sqlite::citar(campos[0]) + " >= ?1 AND " + condicao;
    return condicao;
}

}  // namespace

void Recordset::Impl::setIndex(std::string_view indice) {
    exigirAberto();
    if (tipo_ != dbOpenTable) falha::operacaoNaoSuportada();
    sqlite3* db = dono_->db();
    const std::string& caminho = dono_->caminho();
    const auto indices = esquema::indices(db, nome_, caminho);
    const auto* achado = esquema::procurarIndice(indices, indice);
    if (achado == nullptr) falha::naoEhIndice(indice);
    const auto colunas = esquema::colunas(db, nome_, caminho);
    std::vector<int> tipos;
    for (const auto& campo : achado->campos) {
        const auto* c = esquema::procurarColuna(colunas, campo);
        tipos.push_back(c != nullptr ? tipoDeclarado(c->tipo).tipo : 0);
    }
    comRowid_ = esquema::temRowid(db, nome_);
    substituir(sqlite::preparar(db,
                                "SELECT * FROM " + sqlite::citar(nome_) + " ORDER BY " +
                                    listaDeOrdem(achado->campos, comRowid_),
                                caminho, kOrigem));
    camposIndice_ = achado->campos;
    tiposIndice_ = std::move(tipos);
    noMatch_ = false;
}

void Recordset::Impl::seek(std::string_view comparacao, const std::vector<Variant>& chaves) {
    exigirAberto();
    if (tipo_ != dbOpenTable) falha::operacaoNaoSuportada();
    if (camposIndice_.empty()) falha::semIndiceAtual();
    if (comparacao != "=" || chaves.empty() || chaves.size() > camposIndice_.size()) {
        falha::argumentoInvalido(kOrigem);
    }
    sqlite3* db = dono_->db();
    const std::string& caminho = dono_->caminho();
    const std::string tabela = sqlite::citar(nome_);
    const std::string ordem = listaDeOrdem(camposIndice_, comRowid_);

    // The first row with the key, and its whole index key.
    std::string colunas = comRowid_ ? "rowid" : "";
    for (const auto& c : camposIndice_) colunas += (colunas.empty() ? "" : ", ") + sqlite::citar(c);
    std::string onde;
    for (std::size_t i = 0; i < chaves.size(); ++i) {
        onde += (i > 0 ? " AND " : "") + sqlite::citar(camposIndice_[i]) + " IS ?" +
                std::to_string(i + 1);
    }
    auto busca = sqlite::preparar(db,
                                  "SELECT " + colunas + " FROM " + tabela + " WHERE " + onde +
                                      " ORDER BY " + ordem + " LIMIT 1",
                                  caminho, kOrigem);
    for (std::size_t i = 0; i < chaves.size(); ++i) {
        ligarChave(busca.get(), static_cast<int>(i + 1), chaves[i], tiposIndice_[i]);
    }
    const int rc = sqlite3_step(busca.get());
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE) sqlite::falhar(db, sqlite3_extended_errcode(db), caminho, kOrigem);
        noMatch_ = true;
        eof_ = bof_ = true;  // no current row
        return;
    }

    const int primeira = comRowid_ ? 1 : 0;
    std::vector<bool> nulos;
    for (std::size_t i = 0; i < camposIndice_.size(); ++i) {
        nulos.push_back(sqlite3_column_type(busca.get(), primeira + static_cast<int>(i)) ==
                        SQLITE_NULL);
    }
    auto daqui =
        sqlite::preparar(db,
                         "SELECT * FROM " + tabela + " WHERE " +
                             aPartirDe(camposIndice_, nulos, comRowid_) + " ORDER BY " + ordem,
                         caminho, kOrigem);
    for (std::size_t i = 0; i < camposIndice_.size(); ++i) {
        sqlite3_bind_value(daqui.get(), static_cast<int>(i + 1),
                           sqlite3_column_value(busca.get(), primeira + static_cast<int>(i)));
    }
    if (comRowid_) {
        sqlite3_bind_value(daqui.get(), static_cast<int>(camposIndice_.size() + 1),
                           sqlite3_column_value(busca.get(), 0));
    }
    substituir(std::move(daqui));
    noMatch_ = eof_;
}

void Recordset::SetIndex(std::string_view indice) { impl_->setIndex(indice); }
void Recordset::Seek(std::string_view comparacao, const std::vector<Variant>& chaves) {
    impl_->seek(comparacao, chaves);
}
bool Recordset::NoMatch() const { return impl_->noMatch(); }

}  // namespace vekta::engine
