#include "detail/Esquema.h"

#include <algorithm>

#include "detail/Catalogo.h"
#include "detail/Falhas.h"
#include "detail/Linhas.h"
#include "engine/Erros.h"
#include "platform/ErroExecucao.h"
#include "platform/Texto.h"

namespace vekta::engine::esquema {
namespace {

constexpr const char* kOrigem = "DAO.Database";

void executar(sqlite3* db, const std::string& sql, const std::string& caminho) {
    sqlite::executar(db, sql, caminho, kOrigem);
}

// While it lives, renaming a table rewrites nothing but the table itself: the rebuild renames
// the new table into the place of the dropped one, and views that name it must stay as they are.
class AlteracaoLegada {
  public:
    explicit AlteracaoLegada(sqlite3* db) : db_(db) {
        sqlite3_exec(db_, "PRAGMA legacy_alter_table = ON", nullptr, nullptr, nullptr);
    }
    ~AlteracaoLegada() {
        sqlite3_exec(db_, "PRAGMA legacy_alter_table = OFF", nullptr, nullptr, nullptr);
    }
    AlteracaoLegada(const AlteracaoLegada&) = delete;
    AlteracaoLegada& operator=(const AlteracaoLegada&) = delete;

  private:
    sqlite3* db_;
};

std::string nomeTemporario(sqlite3* db, const std::string& tabela, const std::string& caminho) {
    std::string nome = "MSysNova_" + tabela;
    for (int n = 2; existeObjeto(db, nome, caminho); ++n) {
        nome = "MSysNova" + std::to_string(n) + "_" + tabela;
    }
    return nome;
}

bool temAutoincremento(const definicao::Tabela& t) {
    return std::any_of(t.elementos.begin(), t.elementos.end(), [](const definicao::Elemento& e) {
        return std::any_of(e.resto.begin(), e.resto.end(),
                           [](const lexico::Token& k) { return k.eh("AUTOINCREMENT"); });
    });
}

std::string nomeGatilho(long long id, bool manual) {
    return "MSysContador" + std::to_string(id) + (manual ? "Manual" : "");
}

}  // namespace

void executar(Database::Impl& base, const std::string& sql) {
    executar(base.db(), sql, base.caminho());
}

bool existeObjeto(sqlite3* db, std::string_view nome, const std::string& caminho) {
    return linhas::existe(db, "SELECT 1 FROM sqlite_master WHERE name = ?1 COLLATE NOCASE", {nome},
                          caminho, kOrigem);
}

Alteracao::Alteracao(Database::Impl& base) : base_(base) {
    executar(base_.db(), "SAVEPOINT vekta_definicao", base_.caminho());
}

Alteracao::~Alteracao() {
    if (!confirmada_ && base_.aberto()) {
        sqlite3_exec(base_.db(), "ROLLBACK TO vekta_definicao; RELEASE vekta_definicao", nullptr,
                     nullptr, nullptr);
    }
}

void Alteracao::confirmar() {
    executar(base_.db(), "RELEASE vekta_definicao", base_.caminho());
    confirmada_ = true;
}

std::optional<ObjetoLocal> procurarLocal(sqlite3* db, std::string_view nome,
                                         const std::string& caminho) {
    std::optional<ObjetoLocal> achado;
    linhas::paraCada(
        db,
        "SELECT name, type FROM sqlite_master WHERE type IN ('table','view') "
        "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
        {}, caminho, kOrigem, [&](sqlite3_stmt* s) {
            std::string nomeLido = linhas::texto(s, 0);
            if (!achado && texto::iguaisSemCaixa(nomeLido, nome)) {
                achado = ObjetoLocal{std::move(nomeLido), linhas::texto(s, 1) == "table"};
            }
        });
    return achado;
}

std::optional<std::string> tabelaLocal(sqlite3* db, std::string_view nome,
                                       const std::string& caminho) {
    auto local = procurarLocal(db, nome, caminho);
    if (!local || !local->tabela) return std::nullopt;
    return std::move(local->nome);
}

std::vector<std::string> tabelasLocais(sqlite3* db, const std::string& caminho) {
    std::vector<std::string> nomes;
    linhas::paraCada(db,
                     "SELECT name FROM sqlite_master WHERE type = 'table' "
                     "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid",
                     {}, caminho, kOrigem,
                     [&](sqlite3_stmt* s) { nomes.push_back(linhas::texto(s, 0)); });
    return nomes;
}

bool ehVinculo(sqlite3* db, std::string_view nome, const std::string& caminho) {
    const auto links = catalogo::lerLinks(db, caminho);
    return std::any_of(links.begin(), links.end(), [&](const catalogo::Link& l) {
        return texto::iguaisSemCaixa(l.nome, nome);
    });
}

bool nomeOcupado(sqlite3* db, std::string_view nome, const std::string& caminho) {
    if (procurarLocal(db, nome, caminho) || ehVinculo(db, nome, caminho)) return true;
    const auto consultas = catalogo::lerConsultas(db, caminho);
    return std::any_of(consultas.begin(), consultas.end(),
                       [&](const QueryDef& q) { return texto::iguaisSemCaixa(q.Name, nome); });
}

std::vector<Coluna> colunas(sqlite3* db, const std::string& tabela, const std::string& caminho) {
    std::vector<Coluna> lista;
    // table_info: cid, name, type, notnull, dflt_value, pk
    linhas::paraCada(db, "PRAGMA table_info(" + sqlite::citar(tabela) + ")", {}, caminho, kOrigem,
                     [&](sqlite3_stmt* s) {
                         Coluna c;
                         c.nome = linhas::texto(s, 1);
                         c.tipo = linhas::texto(s, 2);
                         c.exigido = sqlite3_column_int(s, 3) != 0;
                         if (sqlite3_column_type(s, 4) != SQLITE_NULL)
                             c.padrao = linhas::texto(s, 4);
                         c.chave = sqlite3_column_int(s, 5);
                         lista.push_back(std::move(c));
                     });
    return lista;
}

std::optional<std::string> aliasDoRowid(const std::vector<Coluna>& lista) {
    const auto chaves =
        std::count_if(lista.begin(), lista.end(), [](const Coluna& c) { return c.chave > 0; });
    for (const auto& c : lista) {
        if (chaves == 1 && c.chave > 0 && texto::iguaisSemCaixa(c.tipo, "INTEGER")) return c.nome;
    }
    return std::nullopt;
}

const Coluna* procurarColuna(const std::vector<Coluna>& lista, std::string_view nome) {
    for (const auto& c : lista) {
        if (texto::iguaisSemCaixa(c.nome, nome)) return &c;
    }
    return nullptr;
}

std::vector<IndiceLocal> indices(sqlite3* db, const std::string& tabela,
                                 const std::string& caminho) {
    const auto catalogados = catalogo::lerIndices(db, caminho);
    const auto aplicarCatalogo = [&](IndiceLocal& indice, std::string_view chave) {
        for (const auto& c : catalogados) {
            if (!texto::iguaisSemCaixa(c.indiceSqlite, chave)) continue;
            if (!c.indice.empty()) indice.nome = c.indice;
            indice.primario = indice.primario || c.primario;
            indice.ignorarNulos = c.ignorarNulos;
        }
    };
    struct Lido {
        std::string nome;
        bool unico;
        std::string origem;
    };
    std::vector<Lido> lidos;
    // index_list: seq, name, unique, origin ('c', 'u', 'pk'), partial; newest first
    linhas::paraCada(db, "PRAGMA index_list(" + sqlite::citar(tabela) + ")", {}, caminho, kOrigem,
                     [&](sqlite3_stmt* s) {
                         lidos.push_back({linhas::texto(s, 1), sqlite3_column_int(s, 2) != 0,
                                          linhas::texto(s, 3)});
                     });
    std::vector<IndiceLocal> lista;
    bool temChave = false;
    for (auto it = lidos.rbegin(); it != lidos.rend(); ++it) {
        IndiceLocal indice;
        indice.nomeSqlite = it->nome;
        indice.unico = it->unico;
        indice.origem = it->origem == "pk" ? 'p' : it->origem == "u" ? 'u' : 'c';
        indice.primario = indice.origem == 'p';
        indice.nome = indice.primario ? kNomePrimario : it->nome;
        aplicarCatalogo(indice, indice.origem == 'p' ? tabela : it->nome);
        linhas::paraCada(db, "PRAGMA index_info(" + sqlite::citar(it->nome) + ")", {}, caminho,
                         kOrigem,
                         [&](sqlite3_stmt* s) { indice.campos.push_back(linhas::texto(s, 2)); });
        temChave = temChave || indice.origem == 'p';
        lista.push_back(std::move(indice));
    }
    if (!temChave) {
        // An INTEGER PRIMARY KEY is the rowid itself and SQLite lists no index for it.
        auto cols = colunas(db, tabela, caminho);
        std::erase_if(cols, [](const Coluna& c) { return c.chave == 0; });
        if (!cols.empty()) {
            std::sort(cols.begin(), cols.end(),
                      [](const Coluna& a, const Coluna& b) { return a.chave < b.chave; });
            IndiceLocal chave;
            chave.nome = kNomePrimario;
            chave.origem = 'p';
            chave.primario = chave.unico = true;
            for (auto& c : cols) chave.campos.push_back(std::move(c.nome));
            aplicarCatalogo(chave, tabela);
            lista.insert(lista.begin(), std::move(chave));
        }
    }
    return lista;
}

const IndiceLocal* procurarIndice(const std::vector<IndiceLocal>& lista, std::string_view nome) {
    for (const auto& i : lista) {
        if (texto::iguaisSemCaixa(i.nome, nome)) return &i;
    }
    return nullptr;
}

bool temRowid(sqlite3* db, const std::string& tabela) {
    const std::string sql = "SELECT rowid FROM " + sqlite::citar(tabela);
    sqlite3_stmt* s = nullptr;
    const bool tem = sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK;
    sqlite3_finalize(s);
    return tem;
}

definicao::Tabela definicaoAtual(sqlite3* db, const std::string& tabela,
                                 const std::string& caminho) {
    std::string sql;
    linhas::paraCada(db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1",
                     {tabela}, caminho, kOrigem,
                     [&](sqlite3_stmt* s) { sql = linhas::texto(s, 0); });
    definicao::Criacao criacao;
    const auto tokens = lexico::separar(sql);
    if (!tokens || definicao::lerCriacao(*tokens, criacao) != definicao::Leitura::Lida) {
        lancarFalha(codigo::kErroGeral,
                    "Não foi possível ler a definição da tabela '" + tabela + "'.", kOrigem);
    }
    return std::move(criacao.tabela);
}

void reconstruir(Database::Impl& base, const std::string& tabela, const definicao::Tabela& nova) {
    sqlite3* db = base.db();
    const std::string& caminho = base.caminho();

    // What goes with the table and must be made again: its indexes and triggers.
    std::vector<std::string> anexos;
    linhas::paraCada(db,
                     "SELECT sql FROM sqlite_master WHERE tbl_name = ?1 COLLATE NOCASE AND type IN "
                     "('index', 'trigger') AND sql IS NOT NULL ORDER BY type = 'trigger', rowid",
                     {tabela}, caminho, kOrigem,
                     [&](sqlite3_stmt* s) { anexos.push_back(linhas::texto(s, 0)); });
    // SQLite numbers the indexes of UNIQUE constraints by their place in the definition, so a
    // catalog row of one follows it by its fields.
    struct Unico {
        catalogo::IndiceCatalogo linha;
        std::vector<std::string> campos;
    };
    std::vector<Unico> unicos;
    const auto catalogados = catalogo::lerIndices(db, caminho);
    for (auto& indice : indices(db, tabela, caminho)) {
        if (indice.origem != 'u') continue;
        for (const auto& c : catalogados) {
            if (texto::iguaisSemCaixa(c.indiceSqlite, indice.nomeSqlite)) {
                unicos.push_back({c, std::move(indice.campos)});
            }
        }
    }
    std::optional<std::string> sequencia;
    if (temAutoincremento(nova) && catalogo::existeTabela(db, "sqlite_sequence", caminho)) {
        linhas::paraCada(db, "SELECT seq FROM sqlite_sequence WHERE name = ?1 COLLATE NOCASE",
                         {tabela}, caminho, kOrigem,
                         [&](sqlite3_stmt* s) { sequencia = linhas::texto(s, 0); });
    }

    std::string lista;
    for (const auto& c : colunas(db, tabela, caminho)) {
        lista += (lista.empty() ? "" : ", ") + sqlite::citar(c.nome);
    }
    const std::string temporaria = nomeTemporario(db, tabela, caminho);
    executar(db, nova.sql(temporaria), caminho);
    // The rowids stay: they are the rows' order for every reader that gives none.
    const bool comRowid = !nova.semRowid() && !aliasDoRowid(colunas(db, temporaria, caminho));
    const std::string campos = (comRowid ? "rowid, " : "") + lista;
    executar(db,
             "INSERT INTO " + sqlite::citar(temporaria) + " (" + campos + ") SELECT " + campos +
                 " FROM " + sqlite::citar(tabela),
             caminho);
    executar(db, "DROP TABLE " + sqlite::citar(tabela), caminho);
    {
        AlteracaoLegada legada(db);
        executar(db,
                 "ALTER TABLE " + sqlite::citar(temporaria) + " RENAME TO " + sqlite::citar(tabela),
                 caminho);
    }
    for (const auto& sql : anexos) executar(db, sql, caminho);

    if (sequencia) {
        linhas::executar(db,
                         "UPDATE sqlite_sequence SET seq = max(seq, CAST(?2 AS INTEGER)) "
                         "WHERE name = ?1 COLLATE NOCASE",
                         {tabela, *sequencia}, caminho, kOrigem);
        linhas::executar(db,
                         "INSERT INTO sqlite_sequence (name, seq) SELECT ?1, CAST(?2 AS INTEGER) "
                         "WHERE NOT EXISTS (SELECT 1 FROM sqlite_sequence WHERE name = ?1 "
                         "COLLATE NOCASE)",
                         {tabela, *sequencia}, caminho, kOrigem);
    }
    if (unicos.empty()) return;
    for (const auto& u : unicos) catalogo::apagarIndice(db, u.linha.indiceSqlite, caminho);
    const auto depois = indices(db, tabela, caminho);
    for (auto& u : unicos) {
        for (const auto& indice : depois) {
            if (indice.origem != 'u' || indice.campos != u.campos) continue;
            u.linha.indiceSqlite = indice.nomeSqlite;
            catalogo::gravarIndice(db, u.linha, caminho);
            break;
        }
    }
}

void criarContador(Database::Impl& base, const std::string& tabela, const std::string& campo,
                   long long semente, long long passo) {
    sqlite3* db = base.db();
    const std::string& caminho = base.caminho();
    // The counter keeps the number before the seed; a seed and step that put it past 64 bits
    // would wrap around into numbers given out again.
    long long antesDaSemente = 0;
    if (__builtin_sub_overflow(semente, passo, &antesDaSemente)) {
        const auto falha = erro::estouro();
        lancarFalha(falha.numero(), falha.descricao(), kOrigem);
    }
    const long long id = catalogo::criarContador(db, tabela, campo, antesDaSemente, passo, caminho);
    const std::string t = sqlite::citar(tabela);
    const std::string c = sqlite::citar(campo);
    const std::string n = std::to_string(id);
    const std::string p = std::to_string(passo);
    const char* adiante = passo > 0 ? "max" : "min";
    const std::string ultimo = "(SELECT Ultimo FROM MSysContadores WHERE Id = " + n + ")";
    // Numbers already there are never given again; rows without one are numbered in order.
    executar(db,
             std::string("UPDATE MSysContadores SET Ultimo = ") + adiante +
                 "(Ultimo, coalesce((SELECT " + adiante + "(" + c + ") FROM " + t +
                 "), Ultimo)) WHERE Id = " + n,
             caminho);
    executar(db,
             "UPDATE " + t + " SET " + c + " = " + ultimo + " + " + p +
                 " * n.k FROM (SELECT rowid AS r, row_number() OVER (ORDER BY rowid) AS k FROM " +
                 t + " WHERE " + c + " IS NULL) AS n WHERE " + t + ".rowid = n.r",
             caminho);
    const std::string numerados = std::to_string(sqlite3_changes64(db));
    executar(
        db,
        "UPDATE MSysContadores SET Ultimo = Ultimo + " + p + " * " + numerados + " WHERE Id = " + n,
        caminho);
    executar(db,
             "CREATE TRIGGER " + sqlite::citar(nomeGatilho(id, false)) + " AFTER INSERT ON " + t +
                 " FOR EACH ROW WHEN NEW." + c + " IS NULL BEGIN UPDATE MSysContadores SET " +
                 "Ultimo = Ultimo + Passo WHERE Id = " + n + "; UPDATE " + t + " SET " + c + " = " +
                 ultimo + " WHERE rowid = NEW.rowid; END",
             caminho);
    executar(db,
             "CREATE TRIGGER " + sqlite::citar(nomeGatilho(id, true)) + " AFTER INSERT ON " + t +
                 " FOR EACH ROW WHEN NEW." + c + " IS NOT NULL BEGIN UPDATE MSysContadores SET " +
                 "Ultimo = NEW." + c + " WHERE Id = " + n + " AND Ultimo " +
                 (passo > 0 ? "<" : ">") + " NEW." + c + "; END",
             caminho);
}

void removerContador(Database::Impl& base, const std::string& tabela, const std::string& campo) {
    sqlite3* db = base.db();
    const std::string& caminho = base.caminho();
    for (const auto& c : catalogo::lerContadores(db, tabela, caminho)) {
        if (!texto::iguaisSemCaixa(c.campo, campo)) continue;
        for (const bool manual : {false, true}) {
            executar(db, "DROP TRIGGER IF EXISTS " + sqlite::citar(nomeGatilho(c.id, manual)),
                     caminho);
        }
        catalogo::apagarContador(db, c.id, caminho);
    }
}

bool temContador(Database::Impl& base, const std::string& tabela, const std::string& campo) {
    const auto lista = catalogo::lerContadores(base.db(), tabela, base.caminho());
    return std::any_of(lista.begin(), lista.end(), [&](const catalogo::Contador& c) {
        return texto::iguaisSemCaixa(c.campo, campo);
    });
}

}  // namespace vekta::engine::esquema
