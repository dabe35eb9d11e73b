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

double arredondadoComoFormat(double v) {
    if (!std::isfinite(v)) return v;
    // A whole number of at most 15 digits is its own text at 15 digits (the usual shelf-life).
    if (std::fabs(v) < 1e15 && std::trunc(v) == v) return v;
    // 15 significant digits: 14 after the point of the scientific form.
    char buf[40];
    const auto fim = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14).ptr;
    double quinzeDigitos = v;
    std::from_chars(buf, fim, quinzeDigitos);
    return std::round(quinzeDigitos);
}

}  // namespace vekta
