#include "engine/DialetoAccess.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/DBEngine.h"
#include "engine/FuncoesAccess.h"
#include "engine/Sqlite.h"
#include "platform/ErroExecucao.h"

namespace vekta::engine::dialeto {
namespace {

constexpr const char* kOrigem = "DAO.Database";

// The original engine's operator levels, loosest first. The operators that SQLite does not
// have, or has with other rules, become calls; a call's left operand starts where the last
// looser operator (or a clause word, a comma, a parenthesis) left off.
enum Nivel : std::uint8_t {
    kFronteira = 0,
    kOu,
    kE,
    kNao,
    kComparacao,
    kConcatenacao,
    kAditivo,
    kResto,
    kDivisaoInteira,
    kMultiplicativo,
    kUnario,
    kPotencia,
    kNiveis
};

// One level of parentheses (or a CASE ... END).
struct Quadro {
    std::array<std::size_t, kNiveis> inicio{};
    std::uint16_t inicioPendente = 0xFFFF;  // levels whose operand starts at the next token
    std::array<std::uint8_t, kNiveis> abertas{};
    std::uint8_t nAbertas = 0;
    bool isNull = false;  // ISNULL(x) is written ((x) IS NULL)
    bool caso = false;
};

enum class Tipo : std::uint8_t {
    Fronteira,
    Binario,
    Prefixo,
    Resto,
    Logico,
    IsNull,
    Lado,      // LEFT and RIGHT: SQLite's join words, Access's functions
    FuncaoOuFronteira,  // ASC: a function before "(", a sort order otherwise
    Caso,
    Fim,
};

struct Palavra {
    std::string_view texto;
    Tipo tipo;
    Nivel nivel = kFronteira;
};

// In order, for the binary search.
constexpr Palavra kPalavras[] = {
    {"ALL", Tipo::Fronteira},        {"AND", Tipo::Binario, kE},
    {"AS", Tipo::Fronteira},         {"ASC", Tipo::FuncaoOuFronteira},
    {"BETWEEN", Tipo::Binario, kComparacao}, {"BY", Tipo::Fronteira},
    {"CASE", Tipo::Caso},            {"COLLATE", Tipo::Fronteira},
    {"CROSS", Tipo::Fronteira},      {"DEFAULT", Tipo::Fronteira},
    {"DELETE", Tipo::Fronteira},
    {"DESC", Tipo::Fronteira},       {"DISTINCT", Tipo::Fronteira},
    {"DISTINCTROW", Tipo::Fronteira}, {"ELSE", Tipo::Fronteira},
    {"END", Tipo::Fim},              {"ESCAPE", Tipo::Binario, kComparacao},
    {"EXCEPT", Tipo::Fronteira},     {"EXISTS", Tipo::Fronteira},
    {"FALSE", Tipo::Logico},         {"FROM", Tipo::Fronteira},
    {"FULL", Tipo::Fronteira},       {"GLOB", Tipo::Binario, kComparacao},
    {"GROUP", Tipo::Fronteira},      {"HAVING", Tipo::Fronteira},
    {"IN", Tipo::Binario, kComparacao}, {"INNER", Tipo::Fronteira},
    {"INSERT", Tipo::Fronteira},     {"INTERSECT", Tipo::Fronteira},
    {"INTO", Tipo::Fronteira},       {"IS", Tipo::Binario, kComparacao},
    {"ISNULL", Tipo::IsNull},        {"JOIN", Tipo::Fronteira},
    {"LEFT", Tipo::Lado},            {"LIKE", Tipo::Binario, kComparacao},
    {"LIMIT", Tipo::Fronteira},      {"MATCH", Tipo::Binario, kComparacao},
    {"MOD", Tipo::Resto},            {"NATURAL", Tipo::Fronteira},
    {"NOT", Tipo::Prefixo, kNao},    {"OFFSET", Tipo::Fronteira},
    {"ON", Tipo::Fronteira},         {"OR", Tipo::Binario, kOu},
    {"ORDER", Tipo::Fronteira},      {"OUTER", Tipo::Fronteira},
    {"REGEXP", Tipo::Binario, kComparacao}, {"RIGHT", Tipo::Lado},
    {"SELECT", Tipo::Fronteira},     {"SET", Tipo::Fronteira},
    {"THEN", Tipo::Fronteira},       {"TRUE", Tipo::Logico},
    {"UNION", Tipo::Fronteira},      {"UPDATE", Tipo::Fronteira},
    {"USING", Tipo::Fronteira},      {"VALUES", Tipo::Fronteira},
    {"WHEN", Tipo::Fronteira},       {"WHERE", Tipo::Fronteira},
    {"WITH", Tipo::Fronteira},
};
static_assert(std::is_sorted(std::begin(kPalavras), std::end(kPalavras),
                             [](const Palavra& a, const Palavra& b) { return a.texto < b.texto; }));

const Palavra* procurarPalavra(std::string_view s) {
    char maiuscula[16];
    if (s.size() > sizeof maiuscula) return nullptr;
    for (std::size_t i = 0; i < s.size(); ++i) {
        maiuscula[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[i])));
    }
    const std::string_view chave(maiuscula, s.size());
    const auto it = std::lower_bound(std::begin(kPalavras), std::end(kPalavras), chave,
                                     [](const Palavra& p, std::string_view k) { return p.texto < k; });
    return it != std::end(kPalavras) && it->texto == chave ? it : nullptr;
}

bool palavraIgual(const Palavra* p, std::string_view texto) { return p != nullptr && p->texto == texto; }

bool inicioDeNome(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
bool parteDeNome(char c) {
    return inicioDeNome(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '$';
}
bool digito(char c) { return c >= '0' && c <= '9'; }

// Statements the dialect leaves alone.
bool passaDireto(std::string_view sql) {
    static constexpr std::string_view kDiretas[] = {
        "CREATE", "ALTER",    "DROP",      "PRAGMA",  "BEGIN",   "COMMIT",  "END",     "ROLLBACK",
        "SAVEPOINT", "RELEASE", "VACUUM", "ANALYZE", "REINDEX", "ATTACH", "DETACH", "EXPLAIN"};
    const std::string primeira = sqlite::primeiraPalavra(sql);
    return std::find(std::begin(kDiretas), std::end(kDiretas), primeira) != std::end(kDiretas);
}

[[noreturn]] void erroDeSintaxe(std::string descricao) {
    DBEngine::instancia().falhar(codigo::kSintaxe, std::move(descricao), kOrigem);
}

// A date literal between # signs, in the original engine's order: month/day/year (day first
// when the first number cannot be a month), or ISO; a time may follow, or stand alone.
std::optional<double> dataDoLiteral(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    if (auto iso = DataHora::deTextoIso(t)) return iso->serial();
    int tarde = -1;  // AM/PM
    if (t.size() > 2 && (t.back() == 'M' || t.back() == 'm')) {
        const char ap = static_cast<char>(std::toupper(static_cast<unsigned char>(t[t.size() - 2])));
        if (ap == 'A' || ap == 'P') {
            tarde = ap == 'P';
            t.remove_suffix(2);
            while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
        }
    }
    int numeros[6] = {};
    char separadores[6] = {};
    int n = 0;
    std::size_t i = 0;
    while (i < t.size() && n < 6) {
        if (!digito(t[i])) return std::nullopt;
        int v = 0;
        for (int k = 0; i < t.size() && digito(t[i]) && k < 5; ++k) v = v * 10 + (t[i++] - '0');
        numeros[n] = v;
        separadores[n++] = i < t.size() ? t[i] : '\0';
        if (i < t.size()) ++i;
        while (i < t.size() && t[i] == ' ') ++i;
    }
    if (i < t.size()) return std::nullopt;
    ComponentesData c;
    int h = 0;
    if (n >= 3 && (separadores[0] == '/' || separadores[0] == '-')) {
        int mes = numeros[0], dia = numeros[1], ano = numeros[2];
        if (mes > 12) std::swap(mes, dia);
        if (ano < 30) ano += 2000;
        else if (ano < 100) ano += 1900;
        c.ano = ano;
        c.mes = mes;
        c.dia = dia;
        h = 3;
    } else if (!(n >= 2 && separadores[0] == ':')) {
        return std::nullopt;
    }
    if (n > h) {
        if (n - h < 2) return std::nullopt;
        c.hora = numeros[h];
        c.minuto = numeros[h + 1];
        c.segundo = n - h > 2 ? numeros[h + 2] : 0;
        if (tarde >= 0) {
            if (c.hora < 1 || c.hora > 12) return std::nullopt;
            c.hora = c.hora % 12 + (tarde ? 12 : 0);
        }
    }
    try {
        return DataHora::deComponentes(c).serial();
    } catch (const ErroExecucao&) {
        return std::nullopt;
    }
}

class Reescrita {
  public:
    explicit Reescrita(std::string_view sql) : sql_(sql) {
        saida_.reserve(sql.size() + sql.size() / 4 + 16);
        quadros_.reserve(8);
        quadros_.emplace_back();
    }

    std::string executar();

  private:
    enum class Forma : std::uint8_t {
        Livre,
        InsertInicio, InsertInto, InsertTabela, InsertColunas, InsertColuna, InsertVirgula,
        InsertFim,
        UpdateInicio, UpdateAlvo, UpdateIgual, UpdateValor,
        DeleteInicio,
    };
    enum class Sinal : std::uint8_t { Nome, Palavra, Abre, Fecha, Virgula, Igual, Ponto, Outro };

    Quadro& quadro() { return quadros_.back(); }
    bool nivelZero() const { return quadros_.size() == 1; }

    // The next character that is not a space, or '\0'.
    char proximo(std::size_t i) const {
        while (i < sql_.size() && std::isspace(static_cast<unsigned char>(sql_[i]))) ++i;
        return i < sql_.size() ? sql_[i] : '\0';
    }
    std::string_view depois(std::size_t i) const {
        while (i < sql_.size() && std::isspace(static_cast<unsigned char>(sql_[i]))) ++i;
        return sql_.substr(i);
    }

    void conferir(Sinal s, const Palavra* p = nullptr);
    [[noreturn]] void falharForma() const;

    void marcarInicio() {
        Quadro& q = quadro();
        if (q.inicioPendente == 0) return;
        for (int n = 0; n < kNiveis; ++n) {
            if (q.inicioPendente & (1u << n)) q.inicio[n] = saida_.size();
        }
        q.inicioPendente = 0;
    }
    void emitir(std::string_view t) {
        saida_ += t;
        fimSignificativo_ = saida_.size();
        comparacaoEm_ = std::string::npos;
    }
    void operando(std::string_view t) {
        marcarInicio();
        emitir(t);
        anteriorOperando_ = true;
    }
    void fecharAte(Nivel nivel) {
        Quadro& q = quadro();
        while (q.nAbertas > 0 && q.abertas[q.nAbertas - 1] >= nivel) {
            saida_.insert(fimSignificativo_, 1, ')');
            ++fimSignificativo_;
            --q.nAbertas;
        }
    }
    void fronteira(std::string_view t) {
        fecharAte(kFronteira);
        emitir(t);
        quadro().inicioPendente = 0xFFFF;
        anteriorOperando_ = false;
    }
    void binario(Nivel nivel, std::string_view funcao, std::string_view t) {
        fecharAte(nivel);
        Quadro& q = quadro();
        if (!funcao.empty()) {
            saida_.insert(q.inicio[nivel], std::string(funcao) + "(");
            q.abertas[q.nAbertas++] = nivel;
            emitir(",");
        } else {
            emitir(t);
        }
        q.inicioPendente = static_cast<std::uint16_t>(0xFFFF << (nivel + 1));
        anteriorOperando_ = false;
    }
    void prefixo(Nivel nivel, std::string_view t) {
        marcarInicio();
        emitir(t);
        quadro().inicioPendente = static_cast<std::uint16_t>(0xFFFF << (nivel + 1));
        anteriorOperando_ = false;
    }
    void abrir(std::string_view t, bool isNull, bool caso) {
        marcarInicio();
        emitir(t);
        quadros_.emplace_back();
        quadro().isNull = isNull;
        quadro().caso = caso;
        anteriorOperando_ = false;
    }
    void fechar(std::string_view t) {
        fecharAte(kFronteira);
        if (quadros_.size() > 1) {
            if (quadro().isNull) t = ") IS NULL)";
            quadros_.pop_back();
        }
        emitir(t);
        anteriorOperando_ = true;
    }
    void comparacao(std::string_view t) {
        const bool igual = t == "=" || t == "==";
        const bool logica = igual || t == "<>" || t == "!=";
        if (inverterProxima_ && logica) t = igual ? "<>" : "=";  // TRUE = F is F <> 0
        inverterProxima_ = false;
        binario(kComparacao, {}, t);
        if (logica) {
            comparacaoEm_ = saida_.size() - t.size();
            comparacaoTamanho_ = t.size();
            comparacaoIgual_ = t == "=" || t == "==";
        }
    }

    std::size_t literal(std::size_t i);
    std::size_t textoEntreAspas(std::size_t i);
    std::size_t nomeDelimitado(std::size_t i, char fim);
    std::size_t dataEntreCerquilhas(std::size_t i);
    std::size_t numero(std::size_t i);
    std::size_t palavra(std::size_t i);
    void logico(bool verdade, std::size_t seguinte);
    std::size_t simbolo(std::size_t i);

    std::string_view sql_;
    std::string saida_;
    std::vector<Quadro> quadros_;
    bool anteriorOperando_ = false;
    std::size_t fimSignificativo_ = 0;
    // The comparison just written, so that a TRUE or FALSE after it can turn it around.
    std::size_t comparacaoEm_ = std::string::npos;
    std::size_t comparacaoTamanho_ = 0;
    bool comparacaoIgual_ = false;
    bool inverterProxima_ = false;
    bool proximoIsNull_ = false;
    Forma forma_ = Forma::Livre;
};

// What may follow the table of an INSERT: VALUES, SELECT, and SQLite's WITH and DEFAULT VALUES.
bool fonteDeLinhas(const Palavra* p) {
    return palavraIgual(p, "VALUES") || palavraIgual(p, "SELECT") || palavraIgual(p, "WITH") ||
           palavraIgual(p, "DEFAULT");
}

// The shape the original engine requires of INSERT INTO and UPDATE: a table, a list of plain
// column names, VALUES or SELECT; SET with "column = value" pairs. What lies inside the
// expressions is left to SQLite, whose failures are expression failures (3075).
void Reescrita::conferir(Sinal s, const Palavra* p) {
    // SQLite takes most keywords as column names too ("BY"); only the clause words are not.
    const bool clausula = palavraIgual(p, "SELECT") || palavraIgual(p, "VALUES") ||
                          palavraIgual(p, "WHERE") || palavraIgual(p, "SET") ||
                          palavraIgual(p, "FROM") || palavraIgual(p, "WITH");
    const bool nome = s == Sinal::Nome || (s == Sinal::Palavra && !clausula);
    switch (forma_) {
        case Forma::Livre:
            return;
        case Forma::InsertInicio:
            if (palavraIgual(p, "INTO")) forma_ = Forma::InsertInto;
            else if (!nome) falharForma();  // INSERT OR REPLACE INTO
            return;
        case Forma::InsertInto:
            if (!nome) falharForma();
            forma_ = Forma::InsertTabela;
            return;
        case Forma::InsertTabela:
            if (s == Sinal::Ponto) forma_ = Forma::InsertInto;
            else if (s == Sinal::Abre) forma_ = Forma::InsertColunas;
            else if (fonteDeLinhas(p)) forma_ = Forma::Livre;
            else falharForma();
            return;
        case Forma::InsertColunas:
        case Forma::InsertVirgula:
            if (forma_ == Forma::InsertColunas && palavraIgual(p, "SELECT")) forma_ = Forma::Livre;
            else if (nome) forma_ = Forma::InsertColuna;
            else falharForma();
            return;
        case Forma::InsertColuna:
            if (s == Sinal::Virgula) forma_ = Forma::InsertVirgula;
            else if (s == Sinal::Ponto) forma_ = Forma::InsertVirgula;
            else if (s == Sinal::Fecha) forma_ = Forma::InsertFim;
            else falharForma();
            return;
        case Forma::InsertFim:
            if (fonteDeLinhas(p)) forma_ = Forma::Livre;
            else falharForma();
            return;
        case Forma::UpdateInicio:
            if (palavraIgual(p, "SET") && nivelZero()) forma_ = Forma::UpdateAlvo;
            return;
        case Forma::UpdateAlvo:
            if (!nome) falharForma();
            forma_ = Forma::UpdateIgual;
            return;
        case Forma::UpdateIgual:
            if (s == Sinal::Ponto) forma_ = Forma::UpdateAlvo;
            else if (s == Sinal::Igual) forma_ = Forma::UpdateValor;
            else falharForma();
            return;
        case Forma::UpdateValor:
            if (nivelZero() && s == Sinal::Virgula) forma_ = Forma::UpdateAlvo;
            else if (nivelZero() && palavraIgual(p, "WHERE")) forma_ = Forma::Livre;
            return;
        case Forma::DeleteInicio:
            return;
    }
}

void Reescrita::falharForma() const {
    const bool insert = forma_ <= Forma::InsertFim;
    DBEngine::instancia().falhar(insert ? 3134 : 3144,
                                 insert ? "Erro de sintaxe na instrução INSERT INTO."
                                        : "Erro de sintaxe na instrução UPDATE.",
                                 kOrigem);
}

std::size_t Reescrita::literal(std::size_t i) {
    std::size_t j = i + 1;
    while (true) {
        j = sql_.find('\'', j);
        if (j == std::string_view::npos) {
            erroDeSintaxe("Erro de sintaxe na seqüência de caracteres na expressão de consulta '" +
                          std::string(sql_.substr(i)) + "'.");
        }
        if (j + 1 < sql_.size() && sql_[j + 1] == '\'') {
            j += 2;
            continue;
        }
        break;
    }
    conferir(Sinal::Outro);
    operando(sql_.substr(i, j + 1 - i));
    return j + 1;
}

// "..." is a text in the Access dialect: written again in apostrophes.
std::size_t Reescrita::textoEntreAspas(std::size_t i) {
    std::string t = "'";
    std::size_t j = i + 1;
    while (true) {
        if (j >= sql_.size()) {
            erroDeSintaxe("Erro de sintaxe na seqüência de caracteres na expressão de consulta '" +
                          std::string(sql_.substr(i)) + "'.");
        }
        const char c = sql_[j++];
        if (c == '"') {
            if (j < sql_.size() && sql_[j] == '"') {
                t += '"';
                ++j;
                continue;
            }
            break;
        }
        if (c == '\'') t += '\'';
        t += c;
    }
    t += '\'';
    conferir(Sinal::Outro);
    operando(t);
    return j;
}

std::size_t Reescrita::nomeDelimitado(std::size_t i, char fim) {
    const auto j = sql_.find(fim, i + 1);
    if (j == std::string_view::npos) {
        erroDeSintaxe("Erro de sintaxe na expressão de consulta '" + std::string(sql_.substr(i)) + "'.");
    }
    conferir(Sinal::Nome);
    operando(sql_.substr(i, j + 1 - i));
    return j + 1;
}

std::size_t Reescrita::dataEntreCerquilhas(std::size_t i) {
    const auto j = sql_.find('#', i + 1);
    const auto serial = j == std::string_view::npos ? std::nullopt
                                                     : dataDoLiteral(sql_.substr(i + 1, j - i - 1));
    if (!serial) {
        erroDeSintaxe("Erro de sintaxe na data na expressão de consulta '" +
                      std::string(sql_.substr(i, j == std::string_view::npos ? j : j + 1 - i)) + "'.");
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, *serial < 0 ? "(%.17g)" : "%.17g", *serial);
    conferir(Sinal::Outro);
    operando(buf);
    return j + 1;
}

std::size_t Reescrita::numero(std::size_t i) {
    std::size_t j = i;
    while (j < sql_.size() && (digito(sql_[j]) || sql_[j] == '.')) ++j;
    if (j < sql_.size() && (sql_[j] == 'e' || sql_[j] == 'E')) {
        std::size_t k = j + 1;
        if (k < sql_.size() && (sql_[k] == '+' || sql_[k] == '-')) ++k;
        if (k < sql_.size() && digito(sql_[k])) {
            j = k;
            while (j < sql_.size() && digito(sql_[j])) ++j;
        }
    }
    while (j < sql_.size() && parteDeNome(sql_[j])) ++j;  // 0x1F and the like: SQLite decides
    conferir(Sinal::Outro);
    operando(sql_.substr(i, j - i));
    return j;
}

// TRUE is 1 and FALSE 0 as values; beside = or <> the comparison tests for non-zero or zero.
void Reescrita::logico(bool verdade, std::size_t seguinte) {
    conferir(Sinal::Outro);
    if (comparacaoEm_ != std::string::npos) {
        if (verdade) {
            const std::string_view oposto = comparacaoIgual_ ? "<>" : "=";
            saida_.replace(comparacaoEm_, comparacaoTamanho_, oposto);
            fimSignificativo_ = saida_.size();
        }
        operando("0");
        return;
    }
    const std::string_view resto = depois(seguinte);
    const bool comparado = resto.substr(0, 1) == "=" || resto.substr(0, 2) == "<>" ||
                           resto.substr(0, 2) == "!=";
    if (comparado) {
        operando("0");
        inverterProxima_ = verdade;
        return;
    }
    operando(verdade ? "1" : "0");
}

std::size_t Reescrita::palavra(std::size_t i) {
    std::size_t j = i;
    while (j < sql_.size() && parteDeNome(sql_[j])) ++j;
    const std::string_view texto = sql_.substr(i, j - i);
    const Palavra* p = procurarPalavra(texto);
    const bool chamada = proximo(j) == '(';
    if (p == nullptr) {
        conferir(Sinal::Nome);
        operando(texto);
        return j;
    }
    if (forma_ == Forma::DeleteInicio) {
        // DELETE * FROM T and DELETE T.* FROM T: SQLite knows only DELETE FROM T.
        if (palavraIgual(p, "FROM")) {
            forma_ = Forma::Livre;
            fronteira(texto);
        }
        return j;
    }
    if (fimSignificativo_ == 0 && quadros_.size() == 1) {
        if (p->texto == "INSERT") forma_ = Forma::InsertInicio;
        else if (p->texto == "UPDATE") forma_ = Forma::UpdateInicio;
        else if (p->texto == "DELETE") forma_ = Forma::DeleteInicio;
        if (forma_ != Forma::Livre) {
            fronteira(texto);
            return j;
        }
    }
    switch (p->tipo) {
        case Tipo::Logico:
            logico(p->texto == "TRUE", j);
            break;
        case Tipo::IsNull:
            conferir(Sinal::Outro);
            if (chamada) {
                marcarInicio();
                emitir("(");
                proximoIsNull_ = true;
            } else {
                operando("[" + std::string(texto) + "]");
            }
            break;
        case Tipo::Lado:
            conferir(Sinal::Palavra, p);
            if (chamada) operando(p->texto == "LEFT" ? "ACC_LEFT" : "ACC_RIGHT");
            else fronteira(texto);
            break;
        case Tipo::FuncaoOuFronteira:
            conferir(chamada ? Sinal::Nome : Sinal::Palavra, p);
            if (chamada) operando(texto);
            else fronteira(texto);
            break;
        case Tipo::Resto:
            conferir(Sinal::Outro);
            if (anteriorOperando_) binario(kResto, "ACC_RESTO", texto);
            else operando(texto);
            break;
        case Tipo::Binario:
            conferir(Sinal::Palavra, p);
            binario(p->nivel, {}, texto);
            break;
        case Tipo::Prefixo:
            conferir(Sinal::Palavra, p);
            prefixo(p->nivel, texto);
            break;
        case Tipo::Caso:
            conferir(Sinal::Palavra, p);
            abrir(texto, false, true);
            break;
        case Tipo::Fim:
            conferir(Sinal::Palavra, p);
            if (quadro().caso) fechar(texto);
            else fronteira(texto);
            break;
        case Tipo::Fronteira:
            conferir(Sinal::Palavra, p);
            fronteira(texto);
            break;
    }
    return j;
}

std::size_t Reescrita::simbolo(std::size_t i) {
    const char c = sql_[i];
    const std::string_view dois = sql_.substr(i, 2);
    if (dois == "<>" || dois == "<=" || dois == ">=" || dois == "!=" || dois == "==") {
        conferir(Sinal::Outro);
        comparacao(dois);
        return i + 2;
    }
    if (dois == "||") {
        conferir(Sinal::Outro);
        binario(kConcatenacao, {}, dois);
        return i + 2;
    }
    if (dois == "<<" || dois == ">>") {
        conferir(Sinal::Outro);
        binario(kComparacao, {}, dois);
        return i + 2;
    }
    const std::string_view um = sql_.substr(i, 1);
    struct Aritmetico {
        char c;
        Nivel nivel;
        std::string_view funcao;
    };
    static constexpr Aritmetico kAritmeticos[] = {
        {'&', kConcatenacao, "ACC_CONCATENAR"}, {'+', kAditivo, "ACC_SOMAR"},
        {'-', kAditivo, "ACC_SUBTRAIR"},        {'*', kMultiplicativo, "ACC_MULTIPLICAR"},
        {'/', kMultiplicativo, "ACC_DIVIDIR"},  {'\\', kDivisaoInteira, "ACC_DIVIDIR_INTEIRO"},
        {'^', kPotencia, "ACC_POTENCIA"},       {'%', kMultiplicativo, {}},
    };
    for (const auto& a : kAritmeticos) {
        if (a.c != c) continue;
        conferir(Sinal::Outro);
        if (anteriorOperando_) {
            binario(a.nivel, a.funcao, um);
        } else if (c == '+' || c == '-') {
            prefixo(kUnario, um);
        } else {
            emitir(um);  // "SELECT *", "COUNT(*)", "T.*"
        }
        return i + 1;
    }
    switch (c) {
        case '=':
            if (forma_ == Forma::UpdateIgual && nivelZero()) {
                conferir(Sinal::Igual);
                fronteira(um);  // an assignment, not a comparison
            } else {
                conferir(Sinal::Outro);
                comparacao(um);
            }
            break;
        case '<':
        case '>':
        case '|':
            conferir(Sinal::Outro);
            if (c == '|') binario(kComparacao, {}, um);
            else comparacao(um);
            break;
        case '~':
            conferir(Sinal::Outro);
            prefixo(kUnario, um);
            break;
        case '(':
            conferir(Sinal::Abre);
            abrir(um, proximoIsNull_, false);
            proximoIsNull_ = false;
            break;
        case ')':
            conferir(Sinal::Fecha);
            fechar(um);
            break;
        case ',':
            conferir(Sinal::Virgula);
            fronteira(um);
            break;
        case ';':
            conferir(Sinal::Outro);
            fronteira(um);
            break;
        case '.':
        case '!':
            conferir(Sinal::Ponto);
            emitir(um);
            anteriorOperando_ = false;
            break;
        case ':':
        case '@':
        case '$':
        case '?': {
            // SQLite's parameters: one operand with the name or number that follows.
            std::size_t j = i + 1;
            while (j < sql_.size() && parteDeNome(sql_[j])) ++j;
            conferir(Sinal::Outro);
            operando(sql_.substr(i, j - i));
            return j;
        }
        default:
            conferir(Sinal::Outro);
            emitir(um);
            break;
    }
    return i + 1;
}

std::string Reescrita::executar() {
    std::size_t i = 0;
    const std::size_t n = sql_.size();
    while (i < n) {
        const char c = sql_[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            const std::size_t inicio = i;
            while (i < n && std::isspace(static_cast<unsigned char>(sql_[i]))) ++i;
            saida_.append(sql_.substr(inicio, i - inicio));
        } else if (c == '-' && i + 1 < n && sql_[i + 1] == '-') {
            const auto fim = sql_.find('\n', i);
            const std::size_t ate = fim == std::string_view::npos ? n : fim;
            saida_.append(sql_.substr(i, ate - i));
            i = ate;
        } else if (c == '/' && i + 1 < n && sql_[i + 1] == '*') {
            const auto fim = sql_.find("*/", i + 2);
            const std::size_t ate = fim == std::string_view::npos ? n : fim + 2;
            saida_.append(sql_.substr(i, ate - i));
            i = ate;
        } else if (forma_ == Forma::DeleteInicio && !inicioDeNome(c)) {
            i = c == '[' ? sql_.find(']', i) : i;  // the T.* or [T].* of DELETE T.* FROM T
            i = i == std::string_view::npos ? n : i + 1;
        } else if (c == '\'') {
            i = literal(i);
        } else if (c == '"') {
            i = textoEntreAspas(i);
        } else if (c == '[') {
            i = nomeDelimitado(i, ']');
        } else if (c == '`') {
            i = nomeDelimitado(i, '`');
        } else if (c == '#') {
            i = dataEntreCerquilhas(i);
        } else if (digito(c) || (c == '.' && i + 1 < n && digito(sql_[i + 1]))) {
            i = numero(i);
        } else if (inicioDeNome(c)) {
            i = palavra(i);
        } else {
            i = simbolo(i);
        }
    }
    while (true) {
        fecharAte(kFronteira);
        if (quadros_.size() == 1) break;
        quadros_.pop_back();
    }
    if (forma_ != Forma::Livre && forma_ != Forma::UpdateValor && forma_ != Forma::DeleteInicio) {
        falharForma();
    }
    return std::move(saida_);
}

}  // namespace

std::string reescrever(std::string_view sql) {
    if (passaDireto(sql)) return std::string(sql);
    return Reescrita(sql).executar();
}

void registrarFuncoes(sqlite3* db) {
    for (const auto grupo : {funcoes::funcoesNumeros(), funcoes::funcoesTexto(),
                             funcoes::funcoesDatas(), funcoes::funcoesFormato()}) {
        for (const auto& f : grupo) {
            const int flags = SQLITE_UTF8 | (f.deterministica
                                                 ? SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS
                                                 : 0);
            const int rc = sqlite3_create_function_v2(db, f.nome, f.argumentos, flags, nullptr,
                                                      f.adaptador, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) sqlite::falhar(db, rc, "", kOrigem);
        }
    }
}

}  // namespace vekta::engine::dialeto
