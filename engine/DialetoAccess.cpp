#include "detail/DialetoAccess.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "detail/DialetoForma.h"
#include "detail/Falhas.h"
#include "detail/FuncoesAccess.h"
#include "detail/Sqlite.h"
#include "engine/Erros.h"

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
    std::size_t baseAbertas = 0;            // where this level's entries of abertas_ begin
    // A comparison whose right operand is being read: the next one takes it as its left
    // operand, as the original engine chains comparisons left to right.
    bool comparacaoAberta = false;
    bool isNull = false;  // ISNULL(x) is written ((x) IS NULL)
    bool caso = false;
};

// What is still open in the output: a call whose closing parenthesis is due, or a prefix
// operator whose operand is being read (it closes nothing, but no looser operator's call may
// be closed across it).
struct Aberta {
    Nivel nivel;
    bool prefixo;
};

// A text that goes in front of the output position it names. Calls are opened only once their
// left operand is known, so the name goes in afterwards; keeping the insertions aside and
// placing them once at the end keeps the rewrite linear in the statement's length.
struct Insercao {
    std::size_t posicao;
    std::string_view funcao;  // followed by "("; empty for a parenthesis alone
};

enum class Tipo : std::uint8_t {
    Fronteira,
    Binario,
    Prefixo,
    Resto,
    Logico,
    IsNull,
    Lado,               // LEFT and RIGHT: SQLite's join words, Access's functions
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
    {"ALL", Tipo::Fronteira},
    {"AND", Tipo::Binario, kE},
    {"AS", Tipo::Fronteira},
    {"ASC", Tipo::FuncaoOuFronteira},
    {"BETWEEN", Tipo::Binario, kComparacao},
    {"BY", Tipo::Fronteira},
    {"CASE", Tipo::Caso},
    {"COLLATE", Tipo::Fronteira},
    {"CROSS", Tipo::Fronteira},
    {"DEFAULT", Tipo::Fronteira},
    {"DELETE", Tipo::Fronteira},
    {"DESC", Tipo::Fronteira},
    {"DISTINCT", Tipo::Fronteira},
    {"DISTINCTROW", Tipo::Fronteira},
    {"ELSE", Tipo::Fronteira},
    {"END", Tipo::Fim},
    {"ESCAPE", Tipo::Binario, kComparacao},
    {"EXCEPT", Tipo::Fronteira},
    {"EXISTS", Tipo::Fronteira},
    {"FALSE", Tipo::Logico},
    {"FROM", Tipo::Fronteira},
    {"FULL", Tipo::Fronteira},
    {"GLOB", Tipo::Binario, kComparacao},
    {"GROUP", Tipo::Fronteira},
    {"HAVING", Tipo::Fronteira},
    {"IN", Tipo::Binario, kComparacao},
    {"INNER", Tipo::Fronteira},
    {"INSERT", Tipo::Fronteira},
    {"INTERSECT", Tipo::Fronteira},
    {"INTO", Tipo::Fronteira},
    {"IS", Tipo::Binario, kComparacao},
    {"ISNULL", Tipo::IsNull},
    {"JOIN", Tipo::Fronteira},
    {"LEFT", Tipo::Lado},
    {"LIKE", Tipo::Binario, kComparacao},
    {"LIMIT", Tipo::Fronteira},
    {"MATCH", Tipo::Binario, kComparacao},
    {"MOD", Tipo::Resto},
    {"NATURAL", Tipo::Fronteira},
    {"NOT", Tipo::Prefixo, kNao},
    {"OFFSET", Tipo::Fronteira},
    {"ON", Tipo::Fronteira},
    {"OR", Tipo::Binario, kOu},
    {"ORDER", Tipo::Fronteira},
    {"OUTER", Tipo::Fronteira},
    {"REGEXP", Tipo::Binario, kComparacao},
    {"RIGHT", Tipo::Lado},
    {"SELECT", Tipo::Fronteira},
    {"SET", Tipo::Fronteira},
    {"THEN", Tipo::Fronteira},
    {"TRUE", Tipo::Logico},
    {"UNION", Tipo::Fronteira},
    {"UPDATE", Tipo::Fronteira},
    {"USING", Tipo::Fronteira},
    {"VALUES", Tipo::Fronteira},
    {"WHEN", Tipo::Fronteira},
    {"WHERE", Tipo::Fronteira},
    {"WITH", Tipo::Fronteira},
};
static_assert(std::is_sorted(std::begin(kPalavras), std::end(kPalavras),
                             [](const Palavra& a, const Palavra& b) { return a.texto < b.texto; }));

// Character classes without the C library's locale lookups: the rewrite runs on every
// statement and reads every character once.
enum Classe : std::uint8_t { kEspaco = 1, kInicioDeNome = 2, kParteDeNome = 4, kDigito = 8 };

constexpr std::array<std::uint8_t, 256> kClasses = [] {
    std::array<std::uint8_t, 256> t{};
    for (int c : {' ', '\t', '\n', '\r', '\v', '\f'}) t[c] = kEspaco;
    for (int c = 0; c < 256; ++c) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80) {
            t[c] = kInicioDeNome | kParteDeNome;
        }
        if (c >= '0' && c <= '9') t[c] = kDigito | kParteDeNome;
    }
    t['$'] = kParteDeNome;
    return t;
}();

bool classe(char c, Classe k) { return (kClasses[static_cast<unsigned char>(c)] & k) != 0; }
bool espaco(char c) { return classe(c, kEspaco); }
bool inicioDeNome(char c) { return classe(c, kInicioDeNome); }
bool parteDeNome(char c) { return classe(c, kParteDeNome); }
bool digito(char c) { return classe(c, kDigito); }

// For each initial letter, the range of kPalavras that starts with it.
constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 26> kPorLetra = [] {
    std::array<std::pair<std::uint8_t, std::uint8_t>, 26> t{};
    for (std::size_t i = std::size(kPalavras); i-- > 0;) {
        auto& faixa = t[static_cast<std::size_t>(kPalavras[i].texto[0] - 'A')];
        if (faixa.second == 0) faixa.second = static_cast<std::uint8_t>(i + 1);
        faixa.first = static_cast<std::uint8_t>(i);
    }
    return t;
}();

const Palavra* procurarPalavra(std::string_view s) {
    char maiuscula[16];
    if (s.size() < 2 || s.size() > sizeof maiuscula) return nullptr;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        maiuscula[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    }
    if (maiuscula[0] < 'A' || maiuscula[0] > 'Z') return nullptr;
    const std::string_view chave(maiuscula, s.size());
    const auto [de, ate] = kPorLetra[static_cast<std::size_t>(maiuscula[0] - 'A')];
    for (std::size_t i = de; i < ate; ++i) {
        if (kPalavras[i].texto == chave) return &kPalavras[i];
    }
    return nullptr;
}

// Statements the dialect leaves alone.
bool passaDireto(std::string_view sql) {
    static constexpr std::string_view kDiretas[] = {
        "CREATE",    "ALTER",   "DROP",   "PRAGMA",  "BEGIN",   "COMMIT", "END",    "ROLLBACK",
        "SAVEPOINT", "RELEASE", "VACUUM", "ANALYZE", "REINDEX", "ATTACH", "DETACH", "EXPLAIN"};
    const std::string primeira = sqlite::primeiraPalavra(sql);
    return std::find(std::begin(kDiretas), std::end(kDiretas), primeira) != std::end(kDiretas);
}

[[noreturn]] void erroDeSintaxe(std::string descricao) {
    lancarFalha(codigo::kSintaxe, std::move(descricao), kOrigem);
}

class Reescrita {
  public:
    explicit Reescrita(std::string_view sql) : sql_(sql) {
        saida_.reserve(sql.size() + 16);
        quadros_.reserve(8);
        quadros_.emplace_back();
    }

    std::string executar();

  private:
    using Sinal = FormaDaInstrucao::Sinal;

    Quadro& quadro() { return quadros_.back(); }
    bool nivelZero() const { return quadros_.size() == 1; }

    // The next character that is not a space, or '\0'.
    char proximo(std::size_t i) const {
        while (i < sql_.size() && espaco(sql_[i])) ++i;
        return i < sql_.size() ? sql_[i] : '\0';
    }
    std::string_view depois(std::size_t i) const {
        while (i < sql_.size() && espaco(sql_[i])) ++i;
        return sql_.substr(i);
    }

    void conferir(Sinal s, const Palavra* p = nullptr) {
        forma_.sinal(s, p != nullptr ? p->texto : std::string_view(), nivelZero());
    }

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
    // A closing parenthesis goes right after the last token, before the spaces that follow
    // it; nothing recorded for an insertion lies in those spaces.
    void fecharParentese() {
        saida_.insert(fimSignificativo_, 1, ')');
        ++fimSignificativo_;
    }
    void fecharAte(Nivel nivel) {
        Quadro& q = quadro();
        if (nivel <= kComparacao) q.comparacaoAberta = false;
        while (abertas_.size() > q.baseAbertas && abertas_.back().nivel >= nivel) {
            if (!abertas_.back().prefixo) fecharParentese();
            abertas_.pop_back();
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
            insercoes_.push_back({q.inicio[nivel], funcao});
            abertas_.push_back({nivel, false});
            emitir(",");
        } else {
            emitir(t);
        }
        q.inicioPendente = static_cast<std::uint16_t>(0xFFFF << (nivel + 1));
        anteriorOperando_ = false;
    }
    // SQLite ranks = <> IS IN LIKE below < > <= >=; the original engine ranks them all alike,
    // left to right, so a comparison that follows another takes it whole as its left operand.
    void comparacaoEncadeada(std::string_view t) {
        fecharAte(static_cast<Nivel>(kComparacao + 1));
        Quadro& q = quadro();
        if (q.comparacaoAberta) {
            insercoes_.push_back({q.inicio[kComparacao], {}});
            fecharParentese();
        }
        binario(kComparacao, {}, t);
        quadro().comparacaoAberta = true;
    }
    void prefixo(Nivel nivel, std::string_view t) {
        marcarInicio();
        emitir(t);
        Quadro& q = quadro();
        if (nivel <= kComparacao) q.comparacaoAberta = false;
        q.inicioPendente = static_cast<std::uint16_t>(0xFFFF << (nivel + 1));
        abertas_.push_back({nivel, true});
        anteriorOperando_ = false;
    }
    void abrir(std::string_view t, bool isNull, bool caso) {
        marcarInicio();
        emitir(t);
        quadros_.emplace_back();
        quadro().baseAbertas = abertas_.size();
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
        comparacaoEncadeada(t);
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

    std::string montar();

    std::string_view sql_;
    std::string saida_;
    std::vector<Insercao> insercoes_;
    std::vector<Quadro> quadros_;
    std::vector<Aberta> abertas_;
    bool anteriorOperando_ = false;
    std::size_t fimSignificativo_ = 0;
    // The comparison just written, so that a TRUE or FALSE after it can turn it around.
    std::size_t comparacaoEm_ = std::string::npos;
    std::size_t comparacaoTamanho_ = 0;
    bool comparacaoIgual_ = false;
    bool inverterProxima_ = false;
    bool proximoIsNull_ = false;
    FormaDaInstrucao forma_;
};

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
        erroDeSintaxe("Erro de sintaxe na expressão de consulta '" + std::string(sql_.substr(i)) +
                      "'.");
    }
    conferir(Sinal::Nome);
    operando(sql_.substr(i, j + 1 - i));
    return j + 1;
}

std::size_t Reescrita::dataEntreCerquilhas(std::size_t i) {
    const auto j = sql_.find('#', i + 1);
    const auto data = j == std::string_view::npos
                          ? std::nullopt
                          : funcoes::dataDeLiteral(sql_.substr(i + 1, j - i - 1));
    if (!data) {
        erroDeSintaxe("Erro de sintaxe na data na expressão de consulta '" +
                      std::string(sql_.substr(i, j == std::string_view::npos ? j : j + 1 - i)) +
                      "'.");
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, data->serial() < 0 ? "(%.17g)" : "%.17g", data->serial());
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
    const bool comparado =
        resto.substr(0, 1) == "=" || resto.substr(0, 2) == "<>" || resto.substr(0, 2) == "!=";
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
    if (forma_.antesDoFrom()) {
        // DELETE * FROM T and DELETE T.* FROM T: SQLite knows only DELETE FROM T.
        conferir(Sinal::Palavra, p);
        if (!forma_.antesDoFrom()) fronteira(texto);
        return j;
    }
    if (p == nullptr) {
        conferir(Sinal::Nome);
        operando(texto);
        return j;
    }
    if (fimSignificativo_ == 0 && quadros_.size() == 1) {
        forma_.comecar(p->texto);
        fronteira(texto);
        return j;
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
            if (chamada)
                operando(p->texto == "LEFT" ? "ACC_LEFT" : "ACC_RIGHT");
            else
                fronteira(texto);
            break;
        case Tipo::FuncaoOuFronteira:
            conferir(chamada ? Sinal::Nome : Sinal::Palavra, p);
            if (chamada)
                operando(texto);
            else
                fronteira(texto);
            break;
        case Tipo::Resto:
            conferir(Sinal::Outro);
            if (anteriorOperando_)
                binario(kResto, "ACC_RESTO", texto);
            else
                operando(texto);
            break;
        case Tipo::Binario:
            conferir(Sinal::Palavra, p);
            // ESCAPE belongs to the LIKE before it; it starts no comparison of its own.
            if (p->nivel == kComparacao && p->texto != "ESCAPE")
                comparacaoEncadeada(texto);
            else
                binario(p->nivel, {}, texto);
            break;
        case Tipo::Prefixo:
            conferir(Sinal::Palavra, p);
            if (anteriorOperando_)
                emitir(texto);  // NOT LIKE, NOT IN, NOT BETWEEN: part of the comparison after it
            else
                prefixo(p->nivel, texto);
            break;
        case Tipo::Caso:
            conferir(Sinal::Palavra, p);
            abrir(texto, false, true);
            break;
        case Tipo::Fim:
            conferir(Sinal::Palavra, p);
            if (quadro().caso)
                fechar(texto);
            else
                fronteira(texto);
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
            if (forma_.esperaAtribuicao() && nivelZero()) {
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
            if (c == '|')
                binario(kComparacao, {}, um);
            else
                comparacao(um);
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
        if (espaco(c)) {
            const std::size_t inicio = i;
            while (i < n && espaco(sql_[i])) ++i;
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
        } else if (forma_.antesDoFrom() && !inicioDeNome(c)) {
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
    forma_.terminar();
    return montar();
}

// Of the insertions at one position the later one opened the outer call: it goes first.
std::string Reescrita::montar() {
    if (insercoes_.empty()) return std::move(saida_);
    std::vector<std::size_t> ordem(insercoes_.size());
    for (std::size_t k = 0; k < ordem.size(); ++k) ordem[k] = ordem.size() - 1 - k;
    std::stable_sort(ordem.begin(), ordem.end(), [this](std::size_t a, std::size_t b) {
        return insercoes_[a].posicao < insercoes_[b].posicao;
    });
    std::size_t tamanho = saida_.size();
    for (const auto& i : insercoes_) tamanho += i.funcao.size() + 1;
    std::string r;
    r.reserve(tamanho);
    std::size_t copiado = 0;
    for (const std::size_t k : ordem) {
        const Insercao& i = insercoes_[k];
        r.append(saida_, copiado, i.posicao - copiado);
        copiado = i.posicao;
        r += i.funcao;
        r += '(';
    }
    r.append(saida_, copiado, std::string::npos);
    return r;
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
            const int flags =
                SQLITE_UTF8 | (f.deterministica ? SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS : 0);
            const int rc = sqlite3_create_function_v2(db, f.nome, f.argumentos, flags, nullptr,
                                                      f.adaptador, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) sqlite::falhar(db, rc, "", kOrigem);
        }
    }
}

}  // namespace vekta::engine::dialeto
