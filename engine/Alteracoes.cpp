// Definition changes made through the object model, as the original engine's table
// definitions take them (a new Name, a field's DefaultValue), and the password change.
#include "detail/Catalogo.h"
#include "detail/Ddl.h"
#include "detail/Esquema.h"
#include "platform/Texto.h"

namespace vekta::engine {
namespace {

constexpr const char* kOrigemTabelas = "DAO.TableDefs";
constexpr const char* kOrigemCampos = "DAO.Fields";

std::string tabelaLocal(Database::Impl& base, std::string_view nome) {
    base.exigirAberto("DAO.Database");
    auto tabela = esquema::tabelaLocal(base.db(), nome, base.caminho());
    if (!tabela) falha::itemNaoEncontrado(kOrigemTabelas);
    return std::move(*tabela);
}

std::string campoDaTabela(Database::Impl& base, const std::string& tabela, std::string_view nome) {
    const auto colunas = esquema::colunas(base.db(), tabela, base.caminho());
    const auto* c = esquema::procurarColuna(colunas, nome);
    if (c == nullptr) falha::itemNaoEncontrado(kOrigemCampos);
    return c->nome;
}

void exigirNome(std::string_view nome) {
    if (texto::aparar(nome).empty()) falha::nomeInvalido(nome);
}

// SQLite takes a name that differs only in case for a name already taken: such a rename goes
// by way of a name nobody has.
template <typename Renomear>
void renomearPorCaixa(std::string_view antigo, std::string_view novo, Renomear&& renomear) {
    if (texto::iguaisSemCaixa(antigo, novo)) {
        const std::string intermediario = "MSysRenomeando_" + std::string(antigo);
        renomear(antigo, intermediario);
        renomear(intermediario, novo);
    } else {
        renomear(antigo, novo);
    }
}

}  // namespace

namespace ddl {

void renomearTabela(Database::Impl& base, std::string_view tabela, std::string_view novoNome) {
    base.exigirAberto("DAO.Database");
    exigirNome(novoNome);
    sqlite3* db = base.db();
    const std::string& caminho = base.caminho();
    const auto local = esquema::tabelaLocal(db, tabela, caminho);
    if (!local && !esquema::ehVinculo(db, tabela, caminho))
        falha::itemNaoEncontrado(kOrigemTabelas);
    const std::string antigo = local.value_or(std::string(tabela));
    if (!texto::iguaisSemCaixa(antigo, novoNome) && esquema::nomeOcupado(db, novoNome, caminho)) {
        falha::tabelaJaExiste(novoNome);
    }
    esquema::alterar(base, antigo, [&] {
        renomearPorCaixa(antigo, novoNome, [&](std::string_view de, std::string_view para) {
            if (local) {
                // SQLite carries the table's indexes, triggers and the views that name it along.
                esquema::executar(
                    base, "ALTER TABLE " + sqlite::citar(de) + " RENAME TO " + sqlite::citar(para));
            }
            catalogo::renomearTabela(db, de, para, caminho);
        });
    });
}

void renomearCampo(Database::Impl& base, std::string_view tabelaPedida,
                   std::string_view campoPedido, std::string_view novoNome) {
    const std::string tabela = tabelaLocal(base, tabelaPedida);
    const std::string campo = campoDaTabela(base, tabela, campoPedido);
    exigirNome(novoNome);
    const auto colunas = esquema::colunas(base.db(), tabela, base.caminho());
    if (!texto::iguaisSemCaixa(campo, novoNome) && esquema::procurarColuna(colunas, novoNome)) {
        falha::campoRepetido();
    }
    esquema::alterar(base, tabela, [&] {
        renomearPorCaixa(campo, novoNome, [&](std::string_view de, std::string_view para) {
            esquema::executar(base, "ALTER TABLE " + sqlite::citar(tabela) + " RENAME COLUMN " +
                                        sqlite::citar(de) + " TO " + sqlite::citar(para));
            catalogo::renomearCampo(base.db(), tabela, de, para, base.caminho());
        });
    });
}

}  // namespace ddl

void Database::RenameTableDef(std::string_view tabela, std::string_view novoNome) {
    ddl::renomearTabela(*impl_, tabela, novoNome);
}

void Database::RenameField(std::string_view tabela, std::string_view campo,
                           std::string_view novoNome) {
    ddl::renomearCampo(*impl_, tabela, campo, novoNome);
}

// The value is kept as it was written, for DefaultValue to read back; the table's SQL gets
// what it means, so that a new row without the field takes it. SQLite cannot change a
// column's default in place: the table is rebuilt, unless it already has that default.
void Database::SetFieldDefault(std::string_view tabelaPedida, std::string_view campoPedido,
                               std::string_view valorPadrao) {
    const std::string tabela = tabelaLocal(*impl_, tabelaPedida);
    const std::string campo = campoDaTabela(*impl_, tabela, campoPedido);
    sqlite3* db = impl_->db();
    const std::string& caminho = impl_->caminho();
    const auto expressao = ddl::expressaoPadrao(valorPadrao);
    const auto colunas = esquema::colunas(db, tabela, caminho);
    const auto* atual = esquema::procurarColuna(colunas, campo);
    const bool mudou = atual->padrao != expressao;
    auto def = esquema::definicaoAtual(db, tabela, caminho);
    esquema::alterar(*impl_, tabela, [&] {
        if (mudou) {
            def.coluna(campo)->definirPadrao(expressao);
            esquema::reconstruir(*impl_, tabela, def);
        }
        catalogo::gravarPadrao(db, tabela, campo, valorPadrao, caminho);
    });
}

void Database::RenameIndex(std::string_view tabelaPedida, std::string_view indice,
                           std::string_view novoNome) {
    const std::string tabela = tabelaLocal(*impl_, tabelaPedida);
    sqlite3* db = impl_->db();
    const std::string& caminho = impl_->caminho();
    const auto indices = esquema::indices(db, tabela, caminho);
    const auto* achado = esquema::procurarIndice(indices, indice);
    if (achado == nullptr) falha::itemNaoEncontrado("DAO.Indexes");
    exigirNome(novoNome);
    const auto* outro = esquema::procurarIndice(indices, novoNome);
    if (outro != nullptr && outro != achado) falha::indiceExiste();
    // The SQLite index keeps its name; the catalog gives it the new one within its table.
    const std::string chave = achado->origem == 'p' ? tabela : achado->nomeSqlite;
    esquema::alterar(*impl_, tabela, [&] {
        catalogo::gravarIndice(
            db, {chave, tabela, std::string(novoNome), achado->primario, achado->ignorarNulos},
            caminho);
    });
}

// The original engine changes the password only on a database opened exclusively (3621).
void Database::NewPassword(std::string_view antiga, std::string_view nova) {
    impl_->exigirAberto("DAO.Database");
    if (!impl_->exclusivo()) falha::senhaCompartilhada();
    sqlite3* db = impl_->db();
    const std::string& caminho = impl_->caminho();
    // A file without a password opens with any, but its password is the empty one.
    const bool confere = catalogo::temSenha(db, caminho)
                             ? catalogo::conferirSenha(db, antiga, caminho)
                             : antiga.empty();
    if (!confere) falha::senhaInvalida();
    esquema::alterar(*impl_, catalogo::kConfiguracao,
                     [&] { catalogo::gravarSenha(db, nova, caminho); });
}

}  // namespace vekta::engine
