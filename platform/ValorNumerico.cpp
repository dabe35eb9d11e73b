#include "platform/ValorNumerico.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace vekta {
namespace {

bool digito(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A whole number past 64 bits gives an infinity, as a decimal one past a double does: the
// caller's overflow, never a value that wrapped around.
double inteiroNaBase(std::string_view algarismos, int base) {
    std::int64_t v = 0;
    for (const char ch : algarismos) {
        const int d = digito(ch) ? ch - '0'
                      : (base == 16 && std::isxdigit(static_cast<unsigned char>(ch)))
                          ? std::toupper(static_cast<unsigned char>(ch)) - 'A' + 10
                          : base;
        if (d >= base) break;
        if (__builtin_mul_overflow(v, base, &v) || __builtin_add_overflow(v, d, &v))
            return std::numeric_limits<double>::infinity();
    }
    return static_cast<double>(v);
}

}  // namespace

double valorNumerico(std::string_view texto) {
    std::string limpo;
    limpo.reserve(texto.size());
    for (const char ch : texto) {
        if (ch != ' ' && ch != '\t' && ch != '\n' && ch != '\r') limpo += ch;
    }
    if (limpo.size() > 2 && limpo[0] == '&') {
        const char prefixo = static_cast<char>(std::toupper(static_cast<unsigned char>(limpo[1])));
        if (prefixo == 'H') return inteiroNaBase(std::string_view(limpo).substr(2), 16);
        if (prefixo == 'O') return inteiroNaBase(std::string_view(limpo).substr(2), 8);
    }
    std::size_t i = 0;
    std::string numero;
    if (i < limpo.size() && (limpo[i] == '+' || limpo[i] == '-')) numero += limpo[i++];
    bool ponto = false;
    for (; i < limpo.size(); ++i) {
        const char ch = limpo[i];
        if (digito(ch)) {
            numero += ch;
        } else if (ch == '.' && !ponto) {
            ponto = true;
            numero += ch;
        } else {
            break;
        }
    }
    // D is the old double-precision exponent mark; the conversion below only knows E.
    if (i < limpo.size() &&
        (limpo[i] == 'E' || limpo[i] == 'e' || limpo[i] == 'D' || limpo[i] == 'd')) {
        std::size_t j = i + 1;
        std::string expoente = "e";
        if (j < limpo.size() && (limpo[j] == '+' || limpo[j] == '-')) expoente += limpo[j++];
        const std::size_t inicio = j;
        while (j < limpo.size() && digito(limpo[j])) expoente += limpo[j++];
        if (j > inicio) numero += expoente;
    }
    // from_chars reads the point whatever the process's locale (the window runs under the
    // user's, where strtod would stop at a point).
    const char* inicio = numero.data();
    if (!numero.empty() && numero[0] == '+') ++inicio;
    double valor = 0;
    const auto [fim, erro] = std::from_chars(inicio, numero.data() + numero.size(), valor);
    if (erro == std::errc::result_out_of_range) {
        // Too small comes back as zero, too large as an infinity the caller calls overflow.
        const bool pequeno = numero.find("e-") != std::string::npos;
        const double sinal = numero[0] == '-' ? -1.0 : 1.0;
        return pequeno ? sinal * 0.0 : sinal * std::numeric_limits<double>::infinity();
    }
    (void)fim;
    return valor;
}

DecimalQuinze decompor(double v) {
    // to_chars, not printf: the window's process runs in the user's locale, whose decimal
    // separator printf would write.
    char buf[64];
    const auto fim =
        std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14).ptr;
    const std::string_view t(buf, static_cast<std::size_t>(fim - buf));
    const auto e = t.find('e');
    DecimalQuinze d;
    for (char c : t.substr(0, e)) {
        if (c != '.') d.digitos += c;
    }
    std::from_chars(t.data() + e + 1 + (t[e + 1] == '+'), t.data() + t.size(), d.expoente);
    return d;
}

void digitosArredondados(const DecimalQuinze& valor, int deslocamento, int decimais,
                         std::string& inteiros, std::string& fracao) {
    std::string digitos = valor.digitos;
    const int pontoEm = valor.expoente + 1 + deslocamento;  // digits before the decimal point
    if (pontoEm > 0) {
        if (pontoEm > static_cast<int>(digitos.size()))
            digitos.append(pontoEm - digitos.size(), '0');
        inteiros = digitos.substr(0, pontoEm);
        fracao = digitos.substr(pontoEm);
    } else {
        inteiros.clear();
        fracao = std::string(-pontoEm, '0') + digitos;
    }
    if (static_cast<int>(fracao.size()) < decimais) {
        fracao.append(decimais - fracao.size(), '0');  // 1E+20 has no decimals of its own
    } else if (static_cast<int>(fracao.size()) > decimais) {
        const bool sobe = fracao[decimais] >= '5';
        fracao.resize(decimais);
        if (sobe) {
            std::string todos = inteiros + fracao;
            int k = static_cast<int>(todos.size()) - 1;
            while (k >= 0 && todos[k] == '9') todos[k--] = '0';
            if (k < 0)
                todos.insert(0, 1, '1');
            else
                ++todos[k];
            inteiros = todos.substr(0, todos.size() - fracao.size());
            fracao = todos.substr(todos.size() - fracao.size());
        }
    }
    const auto primeiro = inteiros.find_first_not_of('0');
    inteiros = primeiro == std::string::npos ? std::string() : inteiros.substr(primeiro);
}

double arredondadoComoFormat(double v) {
    if (!std::isfinite(v)) return v;
    // A whole number of at most 15 digits is its own text at 15 digits (the usual shelf-life).
    if (std::fabs(v) < 1e15 && std::trunc(v) == v) return v;
    std::string inteiros, fracao;
    digitosArredondados(decompor(v), 0, 0, inteiros, fracao);
    double inteiro = 0;
    std::from_chars(inteiros.data(), inteiros.data() + inteiros.size(), inteiro);
    return std::signbit(v) ? -inteiro : inteiro;
}

}  // namespace vekta
