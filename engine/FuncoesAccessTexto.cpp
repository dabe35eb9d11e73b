// Text functions of the Access dialect. Positions and lengths count characters, not bytes;
// comparisons are the original engine's text comparisons (without regard to case) unless a
// binary comparison is asked for. LIKE is replaced by the Access pattern language: * any
// run, ? one character, # one digit, [abc], [a-z] and [!abc] one character of a list.
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <vector>

#include "detail/FuncoesAccess.h"
#include "platform/ErroExecucao.h"
#include "platform/Texto.h"

namespace vekta::engine::funcoes {
namespace {

std::size_t naoNegativo(std::int64_t n) {
    if (n < 0) throw erro::argumentoInvalido();
    return static_cast<std::size_t>(n);
}

void mid(const Chamada& c) {
    const std::int64_t inicio = c.inteiroArredondado(1);
    if (inicio < 1) throw erro::argumentoInvalido();
    const std::size_t n =
        c.quantidade() > 2 ? naoNegativo(c.inteiroArredondado(2)) : std::string_view::npos;
    c.resultado(texto::meio(c.textoDe(0), static_cast<std::size_t>(inicio), n));
}

void left(const Chamada& c) {
    c.resultado(texto::esquerda(c.textoDe(0), naoNegativo(c.inteiroArredondado(1))));
}

void right(const Chamada& c) {
    c.resultado(texto::direita(c.textoDe(0), naoNegativo(c.inteiroArredondado(1))));
}

void len(const Chamada& c) { c.resultado(static_cast<std::int64_t>(texto::tamanho(c.textoDe(0)))); }

// InStr([inicio,] texto, procurado [, comparacao]): 0 when absent, the start itself for an
// empty search text, null when either text is null.
void instr(const Chamada& c) {
    const int base = c.quantidade() >= 3 ? 1 : 0;
    std::int64_t inicio = 1;
    if (base == 1) {
        inicio = c.inteiroArredondado(0);  // a null start fails with 94
        if (inicio < 1) throw erro::argumentoInvalido();
    }
    bool binaria = false;
    if (c.quantidade() == 4) {
        const std::int64_t comparacao = c.inteiroArredondado(3);
        if (comparacao < 0 || comparacao > 2) throw erro::argumentoInvalido();
        binaria = comparacao == 0;
    }
    if (c.nulo(base) || c.nulo(base + 1)) {
        c.resultadoNulo();
        return;
    }
    std::string onde = c.textoDe(base);
    std::string procurado = c.textoDe(base + 1);
    if (!binaria) {
        onde = texto::maiusculas(onde);
        procurado = texto::maiusculas(procurado);
    }
    const auto posicao = static_cast<std::size_t>(inicio);
    if (onde.empty() || posicao > texto::tamanho(onde)) {
        c.resultado(std::int64_t{0});
        return;
    }
    if (procurado.empty()) {
        c.resultado(inicio);
        return;
    }
    const std::size_t deslocamento = texto::esquerda(onde, posicao - 1).size();
    const auto achado = onde.find(procurado, deslocamento);
    c.resultado(achado == std::string::npos
                    ? std::int64_t{0}
                    : static_cast<std::int64_t>(texto::tamanho(onde.substr(0, achado)) + 1));
}

// The code of the first character in the ANSI code page, as Asc gives it.
void asc(const Chamada& c) {
    const std::string t = c.textoDe(0);
    if (t.empty()) throw erro::argumentoInvalido();
    const std::string ansi = texto::paraCp1252(texto::esquerda(t, 1));
    c.resultado(std::int64_t{static_cast<unsigned char>(ansi[0])});
}

void chr(const Chamada& c) {
    const std::int64_t codigo = c.inteiroArredondado(0);
    if (codigo < 0 || codigo > 255) throw erro::argumentoInvalido();
    c.resultado(texto::deCp1252(std::string(1, static_cast<char>(codigo))));
}

void ucase(const Chamada& c) { c.resultado(texto::maiusculas(c.textoDe(0))); }

// Calls f with every code point of a UTF-8 text; a malformed byte reads as U+FFFD.
template <typename F>
void porCodigo(std::string_view t, F f) {
    std::int32_t i = 0;
    const auto tamanho = static_cast<std::int32_t>(t.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(t.data());
    while (i < tamanho) {
        UChar32 cp = 0;
        U8_NEXT(bytes, i, tamanho, cp);
        f(cp < 0 ? 0xFFFD : cp);
    }
}

void lcase(const Chamada& c) {
    const std::string t = c.textoDe(0);
    std::string saida;
    saida.reserve(t.size());
    porCodigo(t, [&saida](UChar32 cp) {
        std::uint8_t buf[U8_MAX_LENGTH];
        std::int32_t n = 0;
        U8_APPEND_UNSAFE(buf, n, u_tolower(cp));
        saida.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
    });
    c.resultado(saida);
}

// The code points of a text, case-folded so that comparisons ignore case.
std::u32string dobrado(std::string_view t) {
    std::u32string r;
    r.reserve(t.size());
    porCodigo(
        t, [&r](UChar32 cp) { r += static_cast<char32_t>(u_foldCase(cp, U_FOLD_CASE_DEFAULT)); });
    return r;
}

struct Elemento {
    enum Tipo { Literal, Qualquer, Digito, Lista, Estrela };
    Elemento(Tipo t, char32_t ch = 0) : tipo(t), c(ch) {}
    Tipo tipo;
    char32_t c;
    bool negada = false;
    std::u32string faixas;  // pairs of first and last code point
};

std::vector<Elemento> lerPadrao(const std::u32string& p) {
    std::vector<Elemento> elementos;
    for (std::size_t i = 0; i < p.size(); ++i) {
        switch (p[i]) {
            case U'*':
                if (elementos.empty() || elementos.back().tipo != Elemento::Estrela) {
                    elementos.push_back({Elemento::Estrela});
                }
                break;
            case U'?':
                elementos.push_back({Elemento::Qualquer});
                break;
            case U'#':
                elementos.push_back({Elemento::Digito});
                break;
            case U'[': {
                Elemento e{Elemento::Lista};
                std::size_t j = i + 1;
                if (j < p.size() && p[j] == U'!') {
                    e.negada = true;
                    ++j;
                }
                for (; j < p.size() && p[j] != U']'; ++j) {
                    char32_t ultimo = p[j];
                    if (j + 2 < p.size() && p[j + 1] == U'-' && p[j + 2] != U']') {
                        ultimo = p[j + 2];
                        if (ultimo < p[j]) throw erro::argumentoInvalido();
                        e.faixas += p[j];
                        e.faixas += ultimo;
                        j += 2;
                        continue;
                    }
                    e.faixas += p[j];
                    e.faixas += ultimo;
                }
                if (j >= p.size()) throw erro::argumentoInvalido();  // "[" never closed
                i = j;
                elementos.push_back(std::move(e));
                break;
            }
            default:
                elementos.push_back({Elemento::Literal, p[i]});
                break;
        }
    }
    return elementos;
}

bool casaUm(const Elemento& e, char32_t c) {
    switch (e.tipo) {
        case Elemento::Literal:
            return e.c == c;
        case Elemento::Qualquer:
            return true;
        case Elemento::Digito:
            return c >= U'0' && c <= U'9';
        case Elemento::Lista: {
            bool dentro = false;
            for (std::size_t k = 0; k + 1 < e.faixas.size() && !dentro; k += 2) {
                dentro = c >= e.faixas[k] && c <= e.faixas[k + 1];
            }
            return dentro != e.negada;
        }
        case Elemento::Estrela:
            break;
    }
    return false;
}

// Every element but the star takes exactly one character, so going back to the last star
// is enough.
bool casa(const std::vector<Elemento>& padrao, const std::u32string& t) {
    std::size_t p = 0, i = 0;
    std::size_t estrela = std::string::npos, retomada = 0;
    while (i < t.size()) {
        if (p < padrao.size() && padrao[p].tipo == Elemento::Estrela) {
            estrela = p++;
            retomada = i;
        } else if (p < padrao.size() && casaUm(padrao[p], t[i])) {
            ++p;
            ++i;
        } else if (estrela != std::string::npos) {
            p = estrela + 1;
            i = ++retomada;
        } else {
            return false;
        }
    }
    while (p < padrao.size() && padrao[p].tipo == Elemento::Estrela) ++p;
    return p == padrao.size();
}

// SQLite calls like(padrao, texto) for "texto LIKE padrao". The matching costs the pattern's
// length times the text's, so the pattern keeps the bound of SQLite's own LIKE, in bytes.
void like(const Chamada& c) {
    const std::string padrao = c.textoDe(0);
    if (padrao.size() > static_cast<std::size_t>(c.limite(SQLITE_LIMIT_LIKE_PATTERN_LENGTH))) {
        c.resultadoFalhaSqlite(sqlite::kPadraoComplexo);
        return;
    }
    c.resultado(casa(lerPadrao(dobrado(padrao)), dobrado(c.textoDe(1))));
}

constexpr Funcao kFuncoes[] = {
    funcao<mid>("MID", 2),
    funcao<mid>("MID", 3),
    funcao<left>("ACC_LEFT", 2),
    funcao<right>("ACC_RIGHT", 2),
    funcao<len>("LEN", 1),
    funcaoComNulos<instr>("INSTR", 2),
    funcaoComNulos<instr>("INSTR", 3),
    funcaoComNulos<instr>("INSTR", 4),
    funcaoComNulos<asc>("ASC", 1),
    funcaoComNulos<chr>("CHR", 1),
    funcao<ucase>("UCASE", 1),
    funcao<lcase>("LCASE", 1),
    funcao<like>("LIKE", 2),
};

}  // namespace

std::span<const Funcao> funcoesTexto() { return kFuncoes; }

}  // namespace vekta::engine::funcoes
