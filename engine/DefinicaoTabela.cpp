#include "detail/DefinicaoTabela.h"

#include <algorithm>

#include "detail/Sqlite.h"
#include "platform/Texto.h"

namespace vekta::engine::definicao {
namespace {

using lexico::Classe;
using lexico::Token;
using lexico::Tokens;

constexpr std::string_view kInicios[] = {"CONSTRAINT", "PRIMARY",   "NOT",     "NULL",
                                         "UNIQUE",     "CHECK",     "DEFAULT", "COLLATE",
                                         "REFERENCES", "GENERATED", "AS",      "WITH"};
constexpr std::string_view kRestricoesDeTabela[] = {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK",
                                                    "FOREIGN"};

bool algumaDe(const Token& t, const auto& palavras) {
    return std::any_of(std::begin(palavras), std::end(palavras),
                       [&](std::string_view p) { return t.eh(p); });
}

// Whether tokens[i] opens a column constraint. Some of the words also occur inside one:
// NOT NULL, DEFAULT NULL, ON DELETE SET NULL / SET DEFAULT, GENERATED ALWAYS AS.
bool iniciaRestricao(const Tokens& t, std::size_t i) {
    if (!algumaDe(t[i], kInicios)) return false;
    const Token* antes = i > 0 ? &t[i - 1] : nullptr;
    if (antes == nullptr) return true;
    if (t[i].eh("NULL")) return !antes->eh("NOT") && !antes->eh("SET") && !antes->eh("DEFAULT");
    if (t[i].eh("DEFAULT")) return !antes->eh("SET");
    if (t[i].eh("AS")) return !antes->eh("ALWAYS");
    return true;
}

struct Trecho {
    std::size_t inicio = 0;
    std::size_t fim = 0;
    std::string tipo;  // the constraint's first word after its CONSTRAINT name
    std::optional<std::string> nome;
};

// The column constraints one by one.
std::vector<Trecho> trechos(const Tokens& resto) {
    std::vector<Trecho> lista;
    int nivel = 0;
    for (std::size_t i = 0; i < resto.size(); ++i) {
        if (resto[i].simbolo('(')) ++nivel;
        if (resto[i].simbolo(')')) --nivel;
        if (nivel != 0 || !iniciaRestricao(resto, i)) continue;
        if (!lista.empty()) lista.back().fim = i;
        Trecho t;
        t.inicio = i;
        if (resto[i].eh("CONSTRAINT") && i + 2 < resto.size()) {
            t.nome = resto[i + 1].valor();
            i += 2;
        }
        t.tipo = texto::maiusculasAscii(resto[i].fonte);
        lista.push_back(std::move(t));
    }
    if (!lista.empty()) lista.back().fim = resto.size();
    return lista;
}

// The columns of a table constraint "... (a, b)".
std::vector<std::string> camposDaRestricao(const Tokens& resto) {
    for (std::size_t i = 0; i < resto.size(); ++i) {
        if (!resto[i].simbolo('(')) continue;
        std::size_t fim = 0;
        if (auto campos = lerListaDeCampos(resto, i, fim)) return *campos;
        break;
    }
    return {};
}

std::optional<Elemento> lerElemento(const Tokens& parte) {
    if (parte.empty()) return std::nullopt;
    if (algumaDe(parte.front(), kRestricoesDeTabela)) {
        Elemento e;
        e.resto = parte;
        return e;
    }
    return lerColuna(parte);
}

}  // namespace

bool mesmosCampos(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    return std::equal(
        a.begin(), a.end(), b.begin(), b.end(),
        [](const std::string& x, const std::string& y) { return texto::iguaisSemCaixa(x, y); });
}

std::vector<std::string> Elemento::campos() const {
    if (ehColuna()) return {coluna};
    return camposDaRestricao(resto);
}

std::string Elemento::sql() const {
    std::string s;
    if (ehColuna()) {
        s = nome.fonte;
        if (!tipo.empty()) s += " " + lexico::juntar(tipo);
        if (!resto.empty()) s += " ";
    }
    return s + lexico::juntar(resto);
}

bool Elemento::exigido() const {
    for (const auto& t : trechos(resto)) {
        if (t.tipo == "NOT" && t.inicio + 1 < t.fim && resto[t.fim - 1].eh("NULL")) return true;
    }
    return false;
}

void Elemento::definirExigido(bool valor) {
    if (valor == exigido()) return;
    if (valor) {
        resto.push_back(lexico::palavra("NOT"));
        resto.push_back(lexico::palavra("NULL"));
        return;
    }
    const auto lista = trechos(resto);
    for (auto it = lista.rbegin(); it != lista.rend(); ++it) {
        if (it->tipo == "NOT" && resto[it->fim - 1].eh("NULL")) {
            resto.erase(resto.begin() + static_cast<long>(it->inicio),
                        resto.begin() + static_cast<long>(it->fim));
        }
    }
}

void Elemento::definirPadrao(const std::optional<std::string>& expressao) {
    removerRestricoes("DEFAULT");
    if (!expressao) return;
    resto.push_back(lexico::palavra("DEFAULT"));
    resto.push_back(lexico::palavra(*expressao));
}

std::string Elemento::tipoRestricao() const {
    if (resto.empty()) return {};
    if (resto[0].eh("CONSTRAINT"))
        return resto.size() > 2 ? texto::maiusculasAscii(resto[2].fonte) : std::string();
    return texto::maiusculasAscii(resto[0].fonte);
}

std::optional<std::string> Elemento::nomeRestricao(std::string_view tipo) const {
    if (!ehColuna()) {
        if (tipoRestricao() == tipo && resto[0].eh("CONSTRAINT")) return resto[1].valor();
        return std::nullopt;
    }
    for (const auto& t : trechos(resto)) {
        if (t.tipo == tipo && t.nome) return t.nome;
    }
    return std::nullopt;
}

bool Elemento::removerRestricoes(std::string_view tipo) {
    const auto lista = trechos(resto);
    bool removeu = false;
    for (auto it = lista.rbegin(); it != lista.rend(); ++it) {
        if (it->tipo != tipo) continue;
        resto.erase(resto.begin() + static_cast<long>(it->inicio),
                    resto.begin() + static_cast<long>(it->fim));
        removeu = true;
    }
    return removeu;
}

bool Elemento::temRestricao(std::string_view tipo) const {
    const auto lista = trechos(resto);
    return std::any_of(lista.begin(), lista.end(), [&](const Trecho& t) { return t.tipo == tipo; });
}

Elemento* Tabela::coluna(std::string_view nome) {
    for (auto& e : elementos) {
        if (e.ehColuna() && texto::iguaisSemCaixa(e.coluna, nome)) return &e;
    }
    return nullptr;
}

bool Tabela::semRowid() const {
    for (std::size_t i = 0; i + 1 < opcoes.size(); ++i) {
        if (opcoes[i].eh("WITHOUT") && opcoes[i + 1].eh("ROWID")) return true;
    }
    return false;
}

std::string Tabela::sql(std::string_view nomeTabela) const {
    std::string s = "CREATE TABLE " + sqlite::citar(nomeTabela) + " (";
    for (std::size_t i = 0; i < elementos.size(); ++i) {
        if (i > 0) s += ", ";
        s += elementos[i].sql();
    }
    s += ")";
    if (!opcoes.empty()) s += " " + lexico::juntar(opcoes);
    return s;
}

bool Tabela::removerChavePrimaria() {
    bool removeu = false;
    for (auto it = elementos.begin(); it != elementos.end();) {
        if (!it->ehColuna() && it->tipoRestricao() == "PRIMARY") {
            it = elementos.erase(it);
            removeu = true;
            continue;
        }
        if (it->ehColuna()) removeu = it->removerRestricoes("PRIMARY") || removeu;
        ++it;
    }
    return removeu;
}

bool Tabela::removerUnico(const std::vector<std::string>& campos) {
    for (auto it = elementos.begin(); it != elementos.end(); ++it) {
        if (it->ehColuna()) {
            if (mesmosCampos({it->coluna}, campos) && it->removerRestricoes("UNIQUE")) return true;
        } else if (it->tipoRestricao() == "UNIQUE" && mesmosCampos(it->campos(), campos)) {
            elementos.erase(it);
            return true;
        }
    }
    return false;
}

Leitura lerCriacao(const Tokens& t, Criacao& criacao) {
    std::size_t i = 0;
    const auto proxima = [&](std::string_view palavra) {
        if (i < t.size() && t[i].eh(palavra)) {
            ++i;
            return true;
        }
        return false;
    };
    if (!proxima("CREATE")) return Leitura::Invalida;
    criacao.temporaria = proxima("TEMP") || proxima("TEMPORARY");
    if (!proxima("TABLE")) return Leitura::Invalida;
    if (proxima("IF")) {
        if (!proxima("NOT") || !proxima("EXISTS")) return Leitura::Invalida;
        criacao.seNaoExiste = true;
    }
    if (i >= t.size() || (t[i].classe != Classe::Palavra && t[i].classe != Classe::Nome)) {
        return Leitura::Invalida;
    }
    criacao.nome = t[i++].valor();
    if (i < t.size() && (t[i].simbolo('.') || t[i].eh("AS"))) return Leitura::OutraForma;
    if (i >= t.size() || !t[i].simbolo('(')) return Leitura::Invalida;
    const std::size_t fim = lexico::fechamento(t, i);
    if (fim == std::string::npos) return Leitura::Invalida;
    for (const auto& parte : lexico::porVirgulas(t, i + 1, fim)) {
        auto elemento = lerElemento(parte);
        if (!elemento) return Leitura::Invalida;
        criacao.tabela.elementos.push_back(std::move(*elemento));
    }
    for (std::size_t j = fim + 1; j < t.size(); ++j) {
        if (!t[j].simbolo(';')) criacao.tabela.opcoes.push_back(t[j]);
    }
    return Leitura::Lida;
}

std::optional<Elemento> lerColuna(const Tokens& parte) {
    if (parte.empty() || (parte[0].classe != Classe::Palavra && parte[0].classe != Classe::Nome)) {
        return std::nullopt;
    }
    Elemento e;
    e.nome = parte[0];
    e.nome.espacoAntes = false;
    e.coluna = parte[0].valor();
    if (e.coluna.empty()) return std::nullopt;
    std::size_t i = 1;
    while (i < parte.size() && parte[i].classe == Classe::Palavra && !iniciaRestricao(parte, i) &&
           !parte[i].eh("AUTOINCREMENT")) {
        e.tipo.push_back(parte[i++]);
    }
    if (!e.tipo.empty() && i < parte.size() && parte[i].simbolo('(')) {
        const std::size_t fim = lexico::fechamento(parte, i);
        if (fim == std::string::npos) return std::nullopt;
        e.tipo.insert(e.tipo.end(), parte.begin() + static_cast<long>(i),
                      parte.begin() + static_cast<long>(fim) + 1);
        i = fim + 1;
    }
    e.resto.assign(parte.begin() + static_cast<long>(i), parte.end());
    if (!e.resto.empty() && !iniciaRestricao(e.resto, 0)) return std::nullopt;
    return e;
}

std::optional<std::vector<std::string>> lerListaDeCampos(const Tokens& t, std::size_t abre,
                                                         std::size_t& fim) {
    if (abre >= t.size() || !t[abre].simbolo('(')) return std::nullopt;
    fim = lexico::fechamento(t, abre);
    if (fim == std::string::npos) return std::nullopt;
    std::vector<std::string> campos;
    for (const auto& parte : lexico::porVirgulas(t, abre + 1, fim)) {
        if (parte.empty() ||
            (parte[0].classe != Classe::Palavra && parte[0].classe != Classe::Nome)) {
            return std::nullopt;
        }
        for (std::size_t i = 1; i < parte.size(); ++i) {
            // Only an order or a collation may follow the name.
            if (!parte[i].eh("ASC") && !parte[i].eh("DESC") && !parte[i].eh("COLLATE") &&
                !(i > 1 && parte[i - 1].eh("COLLATE"))) {
                return std::nullopt;
            }
        }
        campos.push_back(parte[0].valor());
    }
    return campos;
}

}  // namespace vekta::engine::definicao
