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
#include "engine/Lexico.h"
#include "platform/Texto.h"

namespace vekta::engine::dialeto {
namespace {

constexpr const char* kOrigem = "DAO.Database";

using lexico::Classe;
using lexico::Peca;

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
    for (std::size_t i = 0; i < s.size(); ++i) maiuscula[i] = texto::maiusculaAscii(s[i]);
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
    const std::string primeira = lexico::primeiraPalavra(sql);
    return std::find(std::begin(kDiretas), std::end(kDiretas), primeira) != std::end(kDiretas);
}

[[noreturn]] void erroDeSintaxe(std::string descricao) {
    lancarFalha(codigo::kSintaxe, std::move(descricao), kOrigem);
}

class Reescrita {
  public:
    explicit Reescrita(std::string_view sql) : sql_(sql), leitor_(sql, lexico::Dialeto::Access) {
        saida_.reserve(sql.size() + 16);
        quadros_.reserve(8);
        quadros_.emplace_back();
    }

    std::string executar();

  private:
    using Sinal = FormaDaInstrucao::Sinal;

    Quadro& quadro() { return quadros_.back(); }
    bool nivelZero() const { return quadros_.size() == 1; }

    // What follows the piece just read, past spaces and comments.
    Peca seguinte() const {
        lexico::Leitor adiante = leitor_;
        return adiante.significativa();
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

    void literal(const Peca& p);
    void nomeDelimitado(const Peca& p);
    void dataEntreCerquilhas(const Peca& p);
    void palavra(std::string_view texto);
    void logico(bool verdade);
    void simbolo(std::string_view t);

    std::string montar();

    std::string_view sql_;
    lexico::Leitor leitor_;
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

// 'text' stays as written; "text" is a text in the Access dialect: written again in apostrophes.
void Reescrita::literal(const Peca& p) {
    if (p.aberta) {
        erroDeSintaxe("Erro de sintaxe na seqüência de caracteres na expressão de consulta '" +
                      std::string(sql_.substr(p.inicio)) + "'.");
    }
    const std::string_view fonte = leitor_.texto(p);
    conferir(Sinal::Outro);
    if (fonte.front() != '"') {
        operando(fonte);
        return;
    }
    std::string t = "'";
    for (std::size_t j = 1; j + 1 < fonte.size(); ++j) {
        const char c = fonte[j];
        if (c == '"') ++j;  // doubled inside
        if (c == '\'') t += '\'';
        t += c;
    }
    t += '\'';
    operando(t);
}

void Reescrita::nomeDelimitado(const Peca& p) {
    if (p.aberta) {
        erroDeSintaxe("Erro de sintaxe na expressão de consulta '" +
                      std::string(sql_.substr(p.inicio)) + "'.");
    }
    conferir(Sinal::Nome);
    operando(leitor_.texto(p));
}

void Reescrita::dataEntreCerquilhas(const Peca& p) {
    const auto data = p.aberta
                          ? std::nullopt
                          : funcoes::dataDeLiteral(sql_.substr(p.inicio + 1, p.fim - p.inicio - 2));
    if (!data) {
        erroDeSintaxe("Erro de sintaxe na data na expressão de consulta '" +
                      std::string(leitor_.texto(p)) + "'.");
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, data->serial() < 0 ? "(%.17g)" : "%.17g", data->serial());
    conferir(Sinal::Outro);
    operando(buf);
}

// TRUE is 1 and FALSE 0 as values; beside = or <> the comparison tests for non-zero or zero.
void Reescrita::logico(bool verdade) {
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
    const Peca p = seguinte();
    const std::string_view t = leitor_.texto(p);
    const bool comparado =
        p.classe == Classe::Simbolo && (t == "=" || t == "==" || t == "<>" || t == "!=");
    if (comparado) {
        operando("0");
        inverterProxima_ = verdade;
        return;
    }
    operando(verdade ? "1" : "0");
}

void Reescrita::palavra(std::string_view texto) {
    const Palavra* p = procurarPalavra(texto);
    if (forma_.antesDoFrom()) {
        // DELETE * FROM T and DELETE T.* FROM T: SQLite knows only DELETE FROM T.
        conferir(Sinal::Palavra, p);
        if (!forma_.antesDoFrom()) fronteira(texto);
        return;
    }
    if (p == nullptr) {
        conferir(Sinal::Nome);
        operando(texto);
        return;
    }
    if (fimSignificativo_ == 0 && quadros_.size() == 1) {
        forma_.comecar(p->texto);
        fronteira(texto);
        return;
    }
    const auto chamada = [this] {
        const Peca s = seguinte();
        return s.classe == Classe::Simbolo && sql_[s.inicio] == '(';
    };
    switch (p->tipo) {
        case Tipo::Logico:
            logico(p->texto == "TRUE");
            break;
        case Tipo::IsNull:
            conferir(Sinal::Outro);
            if (chamada()) {
                marcarInicio();
                emitir("(");
                proximoIsNull_ = true;
            } else {
                operando("[" + std::string(texto) + "]");
            }
            break;
        case Tipo::Lado:
            conferir(Sinal::Palavra, p);
            if (chamada())
                operando(p->texto == "LEFT" ? "ACC_LEFT" : "ACC_RIGHT");
            else
                fronteira(texto);
            break;
        case Tipo::FuncaoOuFronteira: {
            const bool ehChamada = chamada();
            conferir(ehChamada ? Sinal::Nome : Sinal::Palavra, p);
            if (ehChamada)
                operando(texto);
            else
                fronteira(texto);
            break;
        }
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
}

void Reescrita::simbolo(std::string_view t) {
    if (t.size() == 2) {
        conferir(Sinal::Outro);
        if (t == "||")
            binario(kConcatenacao, {}, t);
        else if (t == "<<" || t == ">>")
            binario(kComparacao, {}, t);
        else
            comparacao(t);  // <> <= >= != ==
        return;
    }
    const char c = t.front();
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
            binario(a.nivel, a.funcao, t);
        } else if (c == '+' || c == '-') {
            prefixo(kUnario, t);
        } else {
            emitir(t);  // "SELECT *", "COUNT(*)", "T.*"
        }
        return;
    }
    switch (c) {
        case '=':
            if (forma_.esperaAtribuicao() && nivelZero()) {
                conferir(Sinal::Igual);
                fronteira(t);  // an assignment, not a comparison
            } else {
                conferir(Sinal::Outro);
                comparacao(t);
            }
            break;
        case '<':
        case '>':
        case '|':
            conferir(Sinal::Outro);
            if (c == '|')
                binario(kComparacao, {}, t);
            else
                comparacao(t);
            break;
        case '~':
            conferir(Sinal::Outro);
            prefixo(kUnario, t);
            break;
        case '(':
            conferir(Sinal::Abre);
            abrir(t, proximoIsNull_, false);
            proximoIsNull_ = false;
            break;
        case ')':
            conferir(Sinal::Fecha);
            fechar(t);
            break;
        case ',':
            conferir(Sinal::Virgula);
            fronteira(t);
            break;
        case ';':
            conferir(Sinal::Outro);
            fronteira(t);
            break;
        case '.':
        case '!':
            conferir(Sinal::Ponto);
            emitir(t);
            anteriorOperando_ = false;
            break;
        default:
            conferir(Sinal::Outro);
            emitir(t);
            break;
    }
}

std::string Reescrita::executar() {
    for (Peca p = leitor_.proxima(); p.classe != Classe::Fim; p = leitor_.proxima()) {
        const std::string_view t = leitor_.texto(p);
        if (p.classe == Classe::Espaco || p.classe == Classe::Comentario) {
            saida_.append(t);
            continue;
        }
        // The * or T.* of DELETE T.* FROM T goes, the words are followed up to FROM.
        if (forma_.antesDoFrom() && p.classe != Classe::Palavra) continue;
        switch (p.classe) {
            case Classe::Literal:
                literal(p);
                break;
            case Classe::Nome:
                nomeDelimitado(p);
                break;
            case Classe::Data:
                dataEntreCerquilhas(p);
                break;
            case Classe::Numero:
            case Classe::Parametro:  // SQLite's: one operand with its name or number
                conferir(Sinal::Outro);
                operando(t);
                break;
            case Classe::Palavra:
                palavra(t);
                break;
            default:
                simbolo(t);
                break;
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
