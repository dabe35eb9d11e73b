#include "platform/ValorNumerico.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace vekta {
namespace {

bool digito(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

double inteiroNaBase(std::string_view algarismos, int base) {
    std::int64_t v = 0;
    for (const char ch : algarismos) {
        const int d = digito(ch) ? ch - '0'
                      : (base == 16 && std::isxdigit(static_cast<unsigned char>(ch)))
                          ? std::toupper(static_cast<unsigned char>(ch)) - 'A' + 10
                          : base;
        if (d >= base) break;
        v = v * base + d;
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
    // D is the old double-precision exponent mark; strtod only knows E.
    if (i < limpo.size() &&
        (limpo[i] == 'E' || limpo[i] == 'e' || limpo[i] == 'D' || limpo[i] == 'd')) {
        std::size_t j = i + 1;
        std::string expoente = "e";
        if (j < limpo.size() && (limpo[j] == '+' || limpo[j] == '-')) expoente += limpo[j++];
        const std::size_t inicio = j;
        while (j < limpo.size() && digito(limpo[j])) expoente += limpo[j++];
        if (j > inicio) numero += expoente;
    }
    return std::strtod(numero.c_str(), nullptr);
}

}  // namespace vekta
