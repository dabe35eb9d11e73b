// The arithmetic operators of the Access dialect (the rewrite turns "a + b" into
// ACC_SOMAR(a, b), and so on), the conversion functions and the other numeric functions.
#include <cmath>
#include <limits>

#include "detail/FuncoesAccess.h"
#include "platform/ErroExecucao.h"
#include "platform/Texto.h"
#include "platform/ValorNumerico.h"

namespace vekta::engine::funcoes {
namespace {

// The run time's doubles have no infinity: a result past the largest double, or an infinity
// SQLite kept in a REAL column, is an overflow.
double finito(double v) {
    if (!std::isfinite(v)) throw erro::estouro();
    return v;
}

// Whole numbers stay whole while they fit; anything else is done in double, as the original
// engine widens Long to Double.
template <typename OperacaoInteira, typename OperacaoReal>
void aritmetica(const Chamada& c, OperacaoInteira inteira, OperacaoReal real) {
    if (c.inteiro(0) && c.inteiro(1)) {
        std::int64_t r = 0;
        if (!inteira(c.valorInteiro(0), c.valorInteiro(1), &r)) {
            c.resultado(r);
            return;
        }
    }
    c.resultado(finito(real(c.numero(0), c.numero(1))));
}

// "+" adds numbers but joins two texts; a null on either side gives null.
void somar(const Chamada& c) {
    if (c.texto(0) && c.texto(1)) {
        std::string r(c.bruto(0));
        r += c.bruto(1);
        c.resultado(r);
        return;
    }
    aritmetica(
        c, [](auto a, auto b, auto* r) { return __builtin_add_overflow(a, b, r); },
        [](double a, double b) { return a + b; });
}

void subtrair(const Chamada& c) {
    aritmetica(
        c, [](auto a, auto b, auto* r) { return __builtin_sub_overflow(a, b, r); },
        [](double a, double b) { return a - b; });
}

void multiplicar(const Chamada& c) {
    aritmetica(
        c, [](auto a, auto b, auto* r) { return __builtin_mul_overflow(a, b, r); },
        [](double a, double b) { return a * b; });
}

void dividir(const Chamada& c) {
    const double a = c.numero(0);
    const double b = c.numero(1);
    if (b == 0) {
        if (a == 0) throw erro::estouro();  // 0 / 0 is an overflow for the run time
        throw erro::divisaoPorZero();
    }
    c.resultado(finito(a / b));
}

// "\" and MOD round both sides to whole numbers first, then truncate.
void dividirInteiro(const Chamada& c) {
    const std::int64_t a = c.inteiroArredondado(0);
    const std::int64_t b = c.inteiroArredondado(1);
    if (b == 0) throw erro::divisaoPorZero();
    if (b == -1) {
        // the one quotient of two 64-bit numbers that does not fit in one
        if (a == std::numeric_limits<std::int64_t>::min()) throw erro::estouro();
        c.resultado(-a);
        return;
    }
    c.resultado(a / b);
}

void resto(const Chamada& c) {
    const std::int64_t a = c.inteiroArredondado(0);
    const std::int64_t b = c.inteiroArredondado(1);
    if (b == 0) throw erro::divisaoPorZero();
    c.resultado(b == -1 ? std::int64_t{0} : a % b);
}

void potencia(const Chamada& c) {
    const double r = std::pow(c.numero(0), c.numero(1));
    if (std::isnan(r)) throw erro::argumentoInvalido();
    if (std::isinf(r)) throw erro::estouro();
    c.resultado(r);
}

// "&" treats a null as the empty text; only two nulls give null.
void concatenar(const Chamada& c) {
    if (c.nulo(0) && c.nulo(1)) {
        c.resultadoNulo();
        return;
    }
    std::string r = c.nulo(0) ? std::string() : c.textoDe(0);
    if (!c.nulo(1)) r += c.textoDe(1);
    c.resultado(r);
}

void cdbl(const Chamada& c) { c.resultado(finito(c.numero(0))); }

void csng(const Chamada& c) {
    const double v = c.numero(0);
    if (std::fabs(v) > std::numeric_limits<float>::max()) throw erro::estouro();
    c.resultado(static_cast<double>(static_cast<float>(v)));
}

// Currency keeps four decimals, rounded half to even as CCur does.
void ccur(const Chamada& c) {
    const double escalado = std::nearbyint(c.numero(0) * 10000.0);
    if (std::fabs(escalado) >= 9.2e18) throw erro::estouro();
    c.resultado(escalado / 10000.0);
}

template <std::int64_t Minimo, std::int64_t Maximo>
void inteiroNaFaixa(const Chamada& c) {
    const std::int64_t v = c.inteiroArredondado(0);
    if (v < Minimo || v > Maximo) throw erro::estouro();
    c.resultado(v);
}

void cstr(const Chamada& c) { c.resultado(c.textoDe(0)); }

void cbool(const Chamada& c) {
    if (c.texto(0)) {
        const std::string_view t = c.bruto(0);
        if (texto::iguaisSemCaixa(t, "Verdadeiro") || texto::iguaisSemCaixa(t, "True")) {
            c.resultado(true);
            return;
        }
        if (texto::iguaisSemCaixa(t, "Falso") || texto::iguaisSemCaixa(t, "False")) {
            c.resultado(false);
            return;
        }
    }
    c.resultado(c.numero(0) != 0);
}

// Val never fails on text, but a number beyond a double is the run time's overflow.
void val(const Chamada& c) {
    const double v = valorNumerico(c.textoDe(0));
    if (std::isinf(v)) throw erro::estouro();
    c.resultado(v);
}

double piso(double v) { return std::floor(v); }
double truncado(double v) { return std::trunc(v); }

template <double (*Arredondar)(double)>
void parteInteira(const Chamada& c) {
    if (c.inteiro(0)) {
        c.resultadoArgumento(0);
        return;
    }
    c.resultado(finito(Arredondar(c.numero(0))));
}

void sgn(const Chamada& c) {
    const double v = c.numero(0);
    c.resultado(std::int64_t{v > 0 ? 1 : (v < 0 ? -1 : 0)});
}

// Str writes the point, keeps a space for the sign of a positive number and, like the run
// time, no zero before the point: Str(0.5) is " .5".
void str(const Chamada& c) {
    const double v = c.numero(0);
    std::string t = c.inteiro(0) ? std::to_string(c.valorInteiro(0)) : textoDeNumero(v, '.');
    if (t.rfind("0.", 0) == 0) t.erase(0, 1);
    if (t.rfind("-0.", 0) == 0) t.erase(1, 1);
    if (t.front() != '-') t.insert(0, 1, ' ');
    c.resultado(t);
}

void isnumeric(const Chamada& c) {
    if (c.nulo(0)) {
        c.resultado(false);
        return;
    }
    c.resultado(!c.texto(0) || numeroDeTexto(c.bruto(0)).has_value());
}

// In a query Nz gives the empty text for a null when no replacement is given.
void nz(const Chamada& c) {
    if (!c.nulo(0)) {
        c.resultadoArgumento(0);
    } else if (c.quantidade() > 1) {
        c.resultadoArgumento(1);
    } else {
        c.resultado(std::string_view());
    }
}

void choose(const Chamada& c) {
    if (c.quantidade() < 2) throw erro::argumentoInvalido();
    if (c.nulo(0)) {
        c.resultadoNulo();
        return;
    }
    const std::int64_t i = c.inteiroArredondado(0);
    if (i < 1 || i >= c.quantidade()) {
        c.resultadoNulo();
        return;
    }
    c.resultadoArgumento(static_cast<int>(i));
}

constexpr Funcao kFuncoes[] = {
    funcao<somar>("ACC_SOMAR", 2),
    funcao<subtrair>("ACC_SUBTRAIR", 2),
    funcao<multiplicar>("ACC_MULTIPLICAR", 2),
    funcao<dividir>("ACC_DIVIDIR", 2),
    funcao<dividirInteiro>("ACC_DIVIDIR_INTEIRO", 2),
    funcao<resto>("ACC_RESTO", 2),
    funcao<potencia>("ACC_POTENCIA", 2),
    funcaoComNulos<concatenar>("ACC_CONCATENAR", 2),
    // The conversions refuse a null, as the run time does (94).
    funcaoComNulos<cdbl>("CDBL", 1),
    funcaoComNulos<csng>("CSNG", 1),
    funcaoComNulos<ccur>("CCUR", 1),
    funcaoComNulos<inteiroNaFaixa<INT32_MIN, INT32_MAX>>("CLNG", 1),
    funcaoComNulos<inteiroNaFaixa<INT16_MIN, INT16_MAX>>("CINT", 1),
    funcaoComNulos<inteiroNaFaixa<0, 255>>("CBYTE", 1),
    funcaoComNulos<cstr>("CSTR", 1),
    funcaoComNulos<cbool>("CBOOL", 1),
    funcaoComNulos<val>("VAL", 1),
    funcao<parteInteira<piso>>("INT", 1),
    funcao<parteInteira<truncado>>("FIX", 1),
    funcao<sgn>("SGN", 1),
    funcao<str>("STR", 1),
    funcaoComNulos<isnumeric>("ISNUMERIC", 1),
    funcaoComNulos<nz>("NZ", 1),
    funcaoComNulos<nz>("NZ", 2),
    funcaoComNulos<choose>("CHOOSE", -1),
};

}  // namespace

std::span<const Funcao> funcoesNumeros() { return kFuncoes; }

}  // namespace vekta::engine::funcoes
