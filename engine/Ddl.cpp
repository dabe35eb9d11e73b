/*
 * Takes CREATE, DROP and ALTER statements written in the Access dialect and carries them out on
 * SQLite, keeping the engine's catalog in step. executar splits the statement into tokens and
 * dispatches to criarTabela, criarIndice, apagar or alterarTabela; a false answer lets the caller
 * hand the statement to SQLite unchanged. Column types pass through traduzirColuna, which adds
 * affinity and NOCASE words and turns autonumbers into counters that are created once the column
 * exists. Each change runs in a lambda given to esquema::alterar. A change SQLite cannot make in
 * place rebuilds the table from its current definition, and expressaoPadrao turns a DefaultValue
 * text into an SQL expression.
 */
#include "detail/Ddl.h"

#include <algorithm>
#include <charconv>

#include "detail/Catalogo.h"
#include "detail/Esquema.h"
#include "detail/Linhas.h"
#include "detail/TipoDeclarado.h"
#include "engine/Lexico.h"
#include "engine/Tipos.h"
#include "platform/Texto.h"

namespace vekta::engine::ddl {
namespace {

using lexico::Classe;
using lexico::Tokens;
constexpr const char* kOrigem = "DAO.Database";

// Walks the words of a statement.
class Leitor {
  public:
    // erroSintaxe is the number that every syntax failure of this reader reports, so CREATE INDEX,
    // DROP and ALTER TABLE each fail with their own number.
    Leitor(const Tokens& t, long erroSintaxe) : t_(t), erro_(erroSintaxe) {}

    bool fim() const { return i_ >= t_.size(); }
    // Consumes the token only when it matches, which makes it the test for optional words.
    bool palavra(std::string_view p) {
        if (fim() || !t_[i_].eh(p)) return false;
        ++i_;
        return true;
    }
    void exigir(std::string_view p) {
        if (!palavra(p)) falha::sintaxe(erro_);
    }
    std::string nome() {
        // A keyword is accepted as a name, so a table called Update can still be named; valor()
        // removes the delimiters of a bracketed or quoted name.
        if (fim() || (t_[i_].classe != Classe::Palavra && t_[i_].classe != Classe::Nome)) {
            falha::sintaxe(erro_);
        }
        return t_[i_++].valor();
    }
    void exigirFim() const {
        if (!fim()) falha::sintaxe(erro_);
    }
    // "(a, b DESC)": the field names, and the list as written for SQLite.
    std::vector<std::string> campos(std::string& escrito) {
        std::size_t fecha = 0;
        // lerListaDeCampos sets fecha to the index of the closing parenthesis; the tokens from i_
        // through fecha are joined as written, and reading goes on after it.
        auto lista = definicao::lerListaDeCampos(t_, i_, fecha);
        if (!lista || lista->empty()) falha::sintaxe(erro_);
        escrito = lexico::juntar(t_, i_, fecha + 1);
        i_ = fecha + 1;
        return std::move(*lista);
    }
    // Returns a copy of the tokens not yet read, which is what a column definition is parsed from.
    Tokens resto() const { return Tokens(t_.begin() + static_cast<long>(i_), t_.end()); }

  private:
    const Tokens& t_;
    long erro_;
    std::size_t i_ = 0;
};

// A seed or step missing from the declaration keeps its default of 1.
struct Contador {
    std::string campo;
    long long semente = 1;
    long long passo = 1;
};

// "COUNTER(seed, step)".
void lerSementeEPasso(const Tokens& tipo, Contador& k) {
    std::vector<long long> numeros;
    bool negativo = false;
    // Index 0 is the type word itself. A '-' negates the next number, so COUNTER(100, -5) gives
    // seed 100 and step -5.
    for (std::size_t i = 1; i < tipo.size(); ++i) {
        if (tipo[i].simbolo('-')) negativo = true;
        if (tipo[i].classe != Classe::Numero) continue;
        long long n = 0;
        std::from_chars(tipo[i].fonte.data(), tipo[i].fonte.data() + tipo[i].fonte.size(), n);
        numeros.push_back(negativo ? -n : n);
        negativo = false;
    }
    if (!numeros.empty()) k.semente = numeros[0];
    // A step of 0 is ignored, so the counter still moves by 1.
    if (numeros.size() > 1 && numeros[1] != 0) k.passo = numeros[1];
}

// Text compares without regard to case, as in the original engine (in =, ORDER BY, unique
// indexes, seek). NOCASE is SQLite's own, so other tools still read the file; it folds only
// the letters A to Z.
void compararSemCaixa(definicao::Elemento& e) {
    // An explicit COLLATE in the definition is left as written.
    if (e.temRestricao("COLLATE")) return;
    e.resto.push_back(lexico::palavra("COLLATE"));
    e.resto.push_back(lexico::palavra("NOCASE"));
}

// The Access type word of a column as SQLite must see it. The word stays, so that the engine
// reads the type back; where SQLite would give it the wrong affinity (MEMO would turn the text
// '0123' into the number 123) a word that fixes it follows. An autonumber becomes COUNTER and
// answers its counter. A column without a type, or with a word the original engine does not
// know, is refused as that engine refuses it (3292): SQLite would take it and make a column
// whose type nobody asked for.
std::optional<Contador> traduzirColuna(definicao::Elemento& e) {
    e.removerRestricoes("WITH");  // WITH COMPRESSION: how the original engine stores text
    // A column with no type, or with a type the original engine does not know, fails with the
    // field syntax error.
    if (e.tipo.empty() || !tipoDoOriginal(lexico::juntar(e.tipo))) {
        falha::sintaxe(codigo::kSintaxeCampo);
    }
    // COUNTER(10, 2) leaves the bare type word COUNTER and returns a Contador with seed 10 and
    // step 2 for the caller to create.
    if (e.tipo[0].eh("COUNTER") || e.tipo[0].eh("AUTOINCREMENT")) {
        Contador k{e.coluna};
        lerSementeEPasso(e.tipo, k);
        e.tipo = {lexico::palavra("COUNTER", false)};
        e.definirExigido(false);  // the number comes right after the row is in
        return k;
    }
    const std::string declarado = lexico::juntar(e.tipo);
    const int tipo = tipoDeclarado(declarado).tipo;
    const Afinidade tem = afinidade(declarado);
    // SQLite gives text affinity only to type words containing CHAR, CLOB or TEXT. MEMO therefore
    // becomes "MEMO TEXT", with the new word placed after the type word so that the type word
    // still comes first.
    if ((tipo == dbText || tipo == dbMemo) && tem != Afinidade::Texto) {
        e.tipo.insert(e.tipo.begin() + 1, lexico::palavra("TEXT"));
    }
    if (tipo == dbText || tipo == dbMemo) compararSemCaixa(e);
    // A binary type without blob affinity gets BLOB after its type word in the same way, so stored
    // bytes are not converted.
    if (tipo == dbLongBinary && tem != Afinidade::Blob) {
        e.tipo.insert(e.tipo.begin() + 1, lexico::palavra("BLOB"));
    }
    return std::nullopt;
}

std::string tabelaLocalOuFalha(Database::Impl& base, std::string_view nome) {
    // Returns the table's name as stored. A linked table fails with the DDL-on-link error, and any
    // other name fails as a missing table or constraint.
    if (auto t = esquema::tabelaLocal(base.db(), nome, base.caminho())) return std::move(*t);
    if (esquema::ehVinculo(base.db(), nome, base.caminho())) falha::ddlEmVinculo();
    falha::tabelaOuRestricao();
}

// --- CREATE TABLE

bool criarTabela(Database::Impl& base, const Tokens& t) {
    definicao::Criacao c;
    switch (definicao::lerCriacao(t, c)) {
        case definicao::Leitura::OutraForma:
            // A form that lerCriacao does not take is returned to the caller for SQLite to run.
            return false;
        case definicao::Leitura::Invalida:
            falha::sintaxe(codigo::kSintaxeCreateTable);
        case definicao::Leitura::Lida:
            break;
    }
    // Temporary tables go to SQLite as written, without translation or catalog rows.
    if (c.temporaria) return false;
    if (esquema::nomeOcupado(base.db(), c.nome, base.caminho())) {
        // With IF NOT EXISTS, a name in use ends the statement successfully with nothing changed.
        if (c.seNaoExiste) return true;
        falha::tabelaJaExiste(c.nome);
    }
    std::vector<Contador> contadores;
    // Keys named in a CONSTRAINT clause; origem is 'p' or 'u', the same letters esquema::indices
    // gives SQLite's own key indexes.
    struct Nomeada {
        std::string nome;
        std::vector<std::string> campos;
        char origem;
    };
    std::vector<Nomeada> nomeadas;
    for (auto& e : c.tabela.elementos) {
        if (e.ehColuna()) {
            // Columns are translated before c.tabela.sql runs, so the CREATE TABLE text carries
            // the translated types.
            if (auto k = traduzirColuna(e)) contadores.push_back(std::move(*k));
        }
        if (auto n = e.nomeRestricao("PRIMARY")) nomeadas.push_back({*n, e.campos(), 'p'});
        if (auto n = e.nomeRestricao("UNIQUE")) nomeadas.push_back({*n, e.campos(), 'u'});
    }
    sqlite3* db = base.db();
    const std::string& caminho = base.caminho();
    esquema::alterar(base, c.nome, [&] {
        // Rows left by a table of that name that some other tool dropped are not this one's.
        catalogo::esquecerTabela(db, c.nome, caminho);
        // Counters are created only after the table exists, since they refer to its columns.
        esquema::executar(base, c.tabela.sql(c.nome));
        for (const auto& k : contadores) {
            esquema::criarContador(base, c.nome, k.campo, k.semente, k.passo);
        }
        // A key named in its CONSTRAINT clause is an index of that name.
        if (nomeadas.empty()) return;
        // The index list is read after creation so that it includes the indexes SQLite made for
        // the PRIMARY KEY and UNIQUE constraints.
        const auto indices = esquema::indices(db, c.nome, caminho);
        for (const auto& n : nomeadas) {
            for (const auto& i : indices) {
                // A named key is tied to the first index with the same origin and the same fields.
                if (i.origem != n.origem || !definicao::mesmosCampos(i.campos, n.campos)) continue;
                const bool primaria = n.origem == 'p';
                // A primary key's catalog row is keyed by the table's name, the same key
                // removerIndice deletes when the primary key is dropped.
                catalogo::gravarIndice(
                    db, {primaria ? c.nome : i.nomeSqlite, c.nome, n.nome, primaria, false},
                    caminho);
                break;
            }
        }
    });
    return true;
}

// --- indexes

struct NovoIndice {
    std::string tabela;
    std::string nome;
    std::vector<std::string> campos;
    std::string camposEscritos;  // "(a, b DESC)"
    bool unico = false;
    bool primario = false;
    bool semNulos = false;
    bool ignorarNulos = false;
    bool seNaoExiste = false;
};

// SQLite's index names are one per file, the engine's one per table: the engine's name is
// used when it is free, else one made of the table's.
std::string nomeSqliteLivre(Database::Impl& base, const std::string& tabela,
                            const std::string& indice) {
    // For example, index Idx on table T is stored as Idx when that name is free, otherwise as
    // T__Idx, then T__Idx2, T__Idx3 and so on.
    if (!esquema::existeObjeto(base.db(), indice, base.caminho())) return indice;
    std::string nome = tabela + "__" + indice;
    for (int n = 2; esquema::existeObjeto(base.db(), nome, base.caminho()); ++n)
        nome = tabela + "__" + indice + std::to_string(n);
    return nome;
}

void criarIndice(Database::Impl& base, NovoIndice novo) {
    sqlite3* db = base.db();
    const std::string& caminho = base.caminho();
    const std::string tabela = tabelaLocalOuFalha(base, novo.tabela);
    const auto indices = esquema::indices(db, tabela, caminho);
    // The duplicate check uses the engine's per-table names; IF NOT EXISTS turns a duplicate into
    // a silent success.
    if (esquema::procurarIndice(indices, novo.nome) != nullptr) {
        if (novo.seNaoExiste) return;
        falha::indiceNomeRepetido(tabela, novo.nome);
    }
    // A table can have only one primary key.
    if (novo.primario && std::any_of(indices.begin(), indices.end(),
                                     [](const esquema::IndiceLocal& i) { return i.primario; })) {
        falha::chavePrimariaExiste();
    }
    const auto cols = esquema::colunas(db, tabela, caminho);
    std::string algumNulo;
    // Each field must exist, and together they build a test such as "a" IS NULL OR "b" IS NULL.
    for (const auto& campo : novo.campos) {
        if (esquema::procurarColuna(cols, campo) == nullptr) falha::itemNaoEncontrado("DAO.Fields");
        algumNulo += (algumNulo.empty() ? "" : " OR ") + sqlite::citar(campo) + " IS NULL";
    }
    // A primary key or DISALLOW NULL is refused when any existing row has a null in any of its
    // fields.
    if ((novo.primario || novo.semNulos) &&
        linhas::existe(
            db, "SELECT 1 FROM " + sqlite::citar(tabela) + " WHERE " + algumNulo + " LIMIT 1", {},
            caminho, kOrigem)) {
        falha::indiceNulo();
    }
    const std::string nomeSqlite = nomeSqliteLivre(base, tabela, novo.nome);
    esquema::alterar(base, tabela, [&] {
        // A primary key is made as a UNIQUE index; only the catalog row marks it as primary.
        esquema::executar(base, std::string("CREATE ") +
                                    (novo.unico || novo.primario ? "UNIQUE " : "") + "INDEX " +
                                    sqlite::citar(nomeSqlite) + " ON " + sqlite::citar(tabela) +
                                    " " + novo.camposEscritos);
        // A row left by an index that some other tool dropped must not name this one.
        catalogo::apagarIndice(db, nomeSqlite, caminho);
        // A catalog row is written only when it has something to say: a SQLite name that differs
        // from the engine's, a primary key, or IGNORE NULL.
        if (nomeSqlite != novo.nome || novo.primario || novo.ignorarNulos) {
            catalogo::gravarIndice(
                db, {nomeSqlite, tabela, novo.nome, novo.primario, novo.ignorarNulos}, caminho);
        }
    });
}

bool criarIndice(Database::Impl& base, const Tokens& t) {
    // Reads CREATE [UNIQUE] INDEX [IF NOT EXISTS] name ON table (fields) with at most one of WITH
    // PRIMARY, WITH DISALLOW NULL or WITH IGNORE NULL, and nothing after it.
    Leitor l(t, codigo::kSintaxeCreateIndex);
    NovoIndice novo;
    l.exigir("CREATE");
    novo.unico = l.palavra("UNIQUE");
    l.exigir("INDEX");
    if (l.palavra("IF")) {
        l.exigir("NOT");
        l.exigir("EXISTS");
        novo.seNaoExiste = true;
    }
    novo.nome = l.nome();
    l.exigir("ON");
    novo.tabela = l.nome();
    novo.campos = l.campos(novo.camposEscritos);
    if (l.palavra("WITH")) {
        if (l.palavra("PRIMARY")) {
            novo.primario = true;
        } else if (l.palavra("DISALLOW")) {
            l.exigir("NULL");
            novo.semNulos = true;
        } else {
            l.exigir("IGNORE");
            l.exigir("NULL");
            novo.ignorarNulos = true;
        }
    }
    l.exigirFim();
    criarIndice(base, std::move(novo));
    return true;
}

// Drops an index. A primary key or UNIQUE constraint is part of the table in SQLite: the
// table is rebuilt without it. A primary key that was the rowid numbered new rows by itself;
// an autonumber goes on doing that.
void removerIndice(Database::Impl& base, const std::string& tabela,
                   const esquema::IndiceLocal& indice) {
    sqlite3* db = base.db();
    const std::string& caminho = base.caminho();
    // An index made by CREATE INDEX (origin 'c') is simply dropped by its SQLite name.
    if (indice.origem == 'c') {
        esquema::executar(base, "DROP INDEX " + sqlite::citar(indice.nomeSqlite));
        catalogo::apagarIndice(db, indice.nomeSqlite, caminho);
        return;
    }
    auto def = esquema::definicaoAtual(db, tabela, caminho);
    if (indice.origem == 'p') {
        // The rowid alias is found before the rebuild, because once the key is removed the column
        // no longer shows as one; a WITHOUT ROWID table has none.
        const auto alias = def.semRowid()
                               ? std::nullopt
                               : esquema::aliasDoRowid(esquema::colunas(db, tabela, caminho));
        def.removerChavePrimaria();
        esquema::reconstruir(base, tabela, def);
        catalogo::apagarIndice(db, tabela, caminho);
        // The autonumber is added only when the column has no counter yet, so an existing seed and
        // step are kept.
        if (alias && !esquema::temContador(base, tabela, *alias)) {
            esquema::criarContador(base, tabela, *alias, 1, 1);
        }
        return;
    }
    catalogo::apagarIndice(db, indice.nomeSqlite, caminho);
    // A UNIQUE constraint loses its catalog row and is removed from the definition; when no
    // constraint with those fields is found, the index counts as missing.
    if (!def.removerUnico(indice.campos)) falha::indiceNaoExiste(indice.nome, tabela);
    esquema::reconstruir(base, tabela, def);
}

void removerIndice(Database::Impl& base, std::string_view tabelaPedida, std::string_view nome) {
    const std::string tabela = tabelaLocalOuFalha(base, tabelaPedida);
    const auto indices = esquema::indices(base.db(), tabela, base.caminho());
    // The index is looked up by the engine's name within the table.
    const auto* indice = esquema::procurarIndice(indices, nome);
    if (indice == nullptr) falha::indiceNaoExiste(nome, tabela);
    esquema::alterar(base, tabela, [&] { removerIndice(base, tabela, *indice); });
}

// --- DROP

bool apagar(Database::Impl& base, const Tokens& t) {
    Leitor l(t, codigo::kSintaxeDrop);
    l.exigir("DROP");
    if (l.palavra("INDEX")) {
        const std::string indice = l.nome();
        // "DROP INDEX x" without ON is SQLite's form and goes to SQLite as written.
        if (l.fim()) return false;  // SQLite's own form: the index's SQLite name
        l.exigir("ON");
        const std::string tabela = l.nome();
        l.exigirFim();
        removerIndice(base, tabela, indice);
        return true;
    }
    if (!l.palavra("TABLE")) return false;  // views, triggers: SQLite's own
    bool seExiste = false;
    if (l.palavra("IF")) {
        l.exigir("EXISTS");
        seExiste = true;
    }
    const std::string nome = l.nome();
    l.exigirFim();
    sqlite3* db = base.db();
    const std::string& caminho = base.caminho();
    const auto local = esquema::tabelaLocal(db, nome, caminho);
    if (!local) {
        // A linked table has no SQLite table behind it; dropping it only forgets its catalog rows.
        if (esquema::ehVinculo(db, nome, caminho)) {
            // Dropping a linked table drops the link.
            esquema::alterar(base, nome, [&] { catalogo::esquecerTabela(db, nome, caminho); });
            return true;
        }
        if (seExiste) return true;
        falha::tabelaNaoExiste(nome);
    }
    esquema::alterar(base, *local, [&] {
        // The table is dropped and its catalog rows forgotten in the same lambda.
        esquema::executar(base, "DROP TABLE " + sqlite::citar(*local));
        catalogo::esquecerTabela(db, *local, caminho);
    });
    return true;
}

// --- ALTER TABLE

void adicionarColuna(Database::Impl& base, const std::string& tabela, const Tokens& definicao) {
    auto e = definicao::lerColuna(definicao);
    if (!e) falha::sintaxe(codigo::kSintaxeAlterTable);
    const auto colunas = esquema::colunas(base.db(), tabela, base.caminho());
    // The duplicate check runs before traduzirColuna, so the name-taken error comes before any
    // type error.
    if (esquema::procurarColuna(colunas, e->coluna) != nullptr) {
        falha::campoExiste(e->coluna, tabela);
    }
    const auto contador = traduzirColuna(*e);
    esquema::alterar(base, tabela, [&] {
        esquema::executar(base, "ALTER TABLE " + sqlite::citar(tabela) + " ADD COLUMN " + e->sql());
        // The counter is created only after ADD COLUMN, when the column exists.
        if (contador) {
            esquema::criarContador(base, tabela, contador->campo, contador->semente,
                                   contador->passo);
        }
    });
}

// The original engine refuses to drop a field that an index uses (3280); so does this one,
// rather than dropping the index with it.
void removerColuna(Database::Impl& base, const std::string& tabela, const std::string& campo) {
    const auto cols = esquema::colunas(base.db(), tabela, base.caminho());
    const auto* coluna = esquema::procurarColuna(cols, campo);
    if (coluna == nullptr) falha::campoNaoExiste(campo, tabela);
    // Field names compare without regard to case across every index, so dropping "Name" is refused
    // when an index uses "NAME".
    for (const auto& indice : esquema::indices(base.db(), tabela, base.caminho())) {
        for (const auto& c : indice.campos) {
            if (texto::iguaisSemCaixa(c, campo)) falha::campoIndexado();
        }
    }
    // The name as stored is used, not as typed.
    const std::string nome = coluna->nome;
    esquema::alterar(base, tabela, [&] {
        // The counter goes before the column, and the catalog forgets the field afterwards.
        esquema::removerContador(base, tabela, nome);
        esquema::executar(
            base, "ALTER TABLE " + sqlite::citar(tabela) + " DROP COLUMN " + sqlite::citar(nome));
        catalogo::esquecerCampo(base.db(), tabela, nome, base.caminho());
    });
}

// A new type (and NOT NULL or NULL) for a field. SQLite cannot change a column: the table is
// rebuilt. Text that would no longer fit is not cut: the change is refused (3163).
void alterarColuna(Database::Impl& base, const std::string& tabela, const Tokens& definicao) {
    auto nova = definicao::lerColuna(definicao);
    if (!nova || nova->tipo.empty()) falha::sintaxe(codigo::kSintaxeAlterTable);
    // NOT NULL and NULL are read first and then stripped. Any other clause left over, or an
    // autonumber type, is a syntax error, since an existing field cannot become a counter.
    const bool exigir = nova->exigido();
    const bool liberar = nova->temRestricao("NULL");
    nova->removerRestricoes("NOT");
    nova->removerRestricoes("NULL");
    if (!nova->resto.empty() || traduzirColuna(*nova)) falha::sintaxe(codigo::kSintaxeAlterTable);

    sqlite3* db = base.db();
    const std::string& caminho = base.caminho();
    auto def = esquema::definicaoAtual(db, tabela, caminho);
    auto* coluna = def.coluna(nova->coluna);
    if (coluna == nullptr) falha::campoNaoExiste(nova->coluna, tabela);
    const std::string campo = coluna->coluna;
    const auto tipo = tipoDeclarado(lexico::juntar(nova->tipo));
    // For example, TEXT(10) is refused when any row holds a value longer than 10 characters.
    if (tipo.tipo == dbText && linhas::existe(db,
                                              "SELECT 1 FROM " + sqlite::citar(tabela) +
                                                  " WHERE length(" + sqlite::citar(campo) + ") > " +
                                                  std::to_string(tipo.tamanho) + " LIMIT 1",
                                              {}, caminho, kOrigem)) {
        falha::campoPequeno();
    }
    // The new type words include whatever traduzirColuna added, such as TEXT or BLOB.
    coluna->tipo = nova->tipo;
    if (tipo.tipo == dbText || tipo.tipo == dbMemo) compararSemCaixa(*coluna);
    if (exigir) coluna->definirExigido(true);
    // When both NOT NULL and NULL are given, NULL is applied last and wins.
    if (liberar) coluna->definirExigido(false);
    esquema::alterar(base, tabela, [&] {
        // The counter goes first because the new type replaces the autonumber.
        esquema::removerContador(base, tabela, campo);  // no longer an autonumber
        esquema::reconstruir(base, tabela, def);
    });
}

bool alterarTabela(Database::Impl& base, const Tokens& t) {
    Leitor l(t, codigo::kSintaxeAlterTable);
    l.exigir("ALTER");
    l.exigir("TABLE");
    const std::string pedida = l.nome();
    // Renames pass the table name as written; the rename functions look it up themselves.
    if (l.palavra("RENAME")) {
        if (l.palavra("TO")) {
            const std::string nova = l.nome();
            l.exigirFim();
            renomearTabela(base, pedida, nova);
        } else {
            l.palavra("COLUMN");
            const std::string campo = l.nome();
            l.exigir("TO");
            const std::string nova = l.nome();
            l.exigirFim();
            renomearCampo(base, pedida, campo, nova);
        }
        return true;
    }
    const std::string tabela = tabelaLocalOuFalha(base, pedida);
    if (l.palavra("ADD")) {
        // ADD CONSTRAINT name PRIMARY KEY or UNIQUE (fields) creates a named index through the
        // same path as CREATE INDEX.
        if (l.palavra("CONSTRAINT")) {
            NovoIndice novo;
            novo.tabela = tabela;
            novo.nome = l.nome();
            if (l.palavra("PRIMARY")) {
                l.exigir("KEY");
                novo.primario = true;
            } else {
                l.exigir("UNIQUE");
                novo.unico = true;
            }
            novo.campos = l.campos(novo.camposEscritos);
            l.exigirFim();
            criarIndice(base, std::move(novo));
            return true;
        }
        // The word COLUMN is optional in ADD, DROP and ALTER.
        l.palavra("COLUMN");
        adicionarColuna(base, tabela, l.resto());
        return true;
    }
    if (l.palavra("DROP")) {
        if (l.palavra("CONSTRAINT")) {
            const std::string indice = l.nome();
            l.exigirFim();
            removerIndice(base, tabela, indice);
            return true;
        }
        l.palavra("COLUMN");
        const std::string campo = l.nome();
        l.exigirFim();
        removerColuna(base, tabela, campo);
        return true;
    }
    // Anything other than RENAME, ADD or DROP must be ALTER [COLUMN], or it is a syntax error.
    l.exigir("ALTER");
    l.palavra("COLUMN");
    alterarColuna(base, tabela, l.resto());
    return true;
}

bool ehNumero(const Tokens& t) {
    // A single number token with an optional sign: "-5" qualifies, while "5 6" and "x" do not.
    const std::size_t i = !t.empty() && (t[0].simbolo('-') || t[0].simbolo('+')) ? 1 : 0;
    return t.size() == i + 1 && t[i].classe == Classe::Numero;
}

}  // namespace

bool executar(Database::Impl& base, std::string_view sql) {
    const std::string palavra = lexico::primeiraPalavra(sql);
    // Only these three first words are looked at; any other statement returns false.
    if (palavra != "CREATE" && palavra != "DROP" && palavra != "ALTER") return false;
    auto tokens = lexico::separar(sql);
    if (!tokens) return false;  // an unclosed literal: SQLite says what is wrong
    Tokens& t = *tokens;
    while (!t.empty() && t.back().simbolo(';')) t.pop_back();
    // The first token must itself be the keyword; otherwise the statement is handed back to
    // SQLite.
    if (t.size() < 2 || !t[0].eh(palavra)) return false;
    if (palavra == "CREATE") {
        if (t[1].eh("INDEX") || (t[1].eh("UNIQUE") && t.size() > 2 && t[2].eh("INDEX"))) {
            return criarIndice(base, t);
        }
        if (t[1].eh("TABLE") || t[1].eh("TEMP") || t[1].eh("TEMPORARY"))
            return criarTabela(base, t);
        return false;
    }
    if (palavra == "DROP") return apagar(base, t);
    // Only ALTER TABLE is handled here; any other ALTER goes to SQLite.
    return t[1].eh("TABLE") && alterarTabela(base, t);
}

std::optional<std::string> expressaoPadrao(std::string_view valor) {
    std::string_view v = texto::aparar(valor);
    // A leading '=' is ignored, so "=Now()" and "Now()" give the same expression.
    if (!v.empty() && v.front() == '=') v = texto::aparar(v.substr(1));  // "=Now()"
    // An empty text returns no expression, meaning no default.
    if (v.empty()) return std::nullopt;
    // A quoted value is unquoted through the token and re-quoted as an SQL literal: "abc" gives
    // 'abc'.
    if (v.size() >= 2 && (v.front() == '\'' || v.front() == '"') && v.back() == v.front()) {
        lexico::Token citado{Classe::Literal, std::string(v), false};
        return texto::literalSql(citado.valor());
    }
    // A signed or plain number is used verbatim as a numeric default.
    if (const auto t = lexico::separar(v); t && ehNumero(*t)) return std::string(v);
    struct Palavra {
        std::string_view palavra;
        std::string_view sql;
    };
    // Dates are stored as day numbers: local julianday less a fixed offset, with DATE() dropping
    // the time of day.
    static constexpr Palavra kPalavras[] = {
        {"NULL", "NULL"},
        {"TRUE", "1"},
        {"YES", "1"},
        {"ON", "1"},
        {"FALSE", "0"},
        {"NO", "0"},
        {"OFF", "0"},
        {"NOW()", "(julianday('now', 'localtime') - 2415018.5)"},
        {"DATE()", "(julianday(date('now', 'localtime')) - 2415018.5)"},
    };
    for (const auto& p : kPalavras) {
        // Words match without regard to case, so "true" and "Yes" both give 1.
        if (texto::iguaisSemCaixa(v, p.palavra)) return std::string(p.sql);
    }
    // Any other word becomes a text literal: Hello gives 'Hello'.
    return texto::literalSql(v);
}

}  // namespace vekta::engine::ddl
