/*
 * Converts Moeda values to and from double and Brazilian decimal text, working on the raw count of
 * ten-thousandths. Parsing and printing use unsigned magnitudes with overflow checks, so the int64
 * minimum is handled like any other value.
 */
#include "platform/Moeda.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/ErroExecucao.h"

namespace vekta {

Moeda Moeda::deDouble(double valor) {
    const double escalado = std::round(valor * kEscala);
    // std::round rounds halves away from zero; 9.2e18 lies below the int64 maximum of about
    // 9.22e18, so the cast that follows is defined.
    if (!std::isfinite(escalado) || std::fabs(escalado) >= 9.2e18) {
        throw erro::estouro();
    }
    return Moeda(static_cast<std::int64_t>(escalado));
}

std::optional<Moeda> Moeda::deTexto(std::string_view texto) {
    while (!texto.empty() && texto.front() == ' ') texto.remove_prefix(1);
    while (!texto.empty() && texto.back() == ' ') texto.remove_suffix(1);
    if (texto.empty()) return std::nullopt;
    bool negativo = false;
    if (texto.front() == '-' || texto.front() == '+') {
        negativo = texto.front() == '-';
        texto.remove_prefix(1);
    }
    const bool temVirgula = texto.find(',') != std::string_view::npos;
    // Any comma makes it the decimal separator and points before it thousands separators:
    // "1.234,5" is 1234.5, but "1.234" is 1.234.
    const char separadorDecimal = temVirgula ? ',' : '.';
    // The magnitude in ten-thousandths; the negative side reaches one further.
    const std::uint64_t limite =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negativo ? 1 : 0);
    std::uint64_t inteiro = 0;
    std::uint64_t fracao = 0;
    int casas = 0;
    bool naFracao = false;
    bool algumDigito = false;
    bool estourou = false;
    for (char c : texto) {
        // A second decimal separator, or a point after the comma, takes the last branch and makes
        // the text no number.
        if (c == separadorDecimal && !naFracao) {
            naFracao = true;
        } else if (c == '.' && temVirgula && !naFracao) {
            continue;  // thousands separator
        } else if (c >= '0' && c <= '9') {
            algumDigito = true;
            if (naFracao) {
                if (casas < 4) {
                    fracao = fracao * 10 + static_cast<std::uint64_t>(c - '0');
                    ++casas;
                } else if (casas == 4) {
                    // Only the fifth decimal decides and later ones are ignored: "0,99995" gives
                    // fracao 10000, which carries into a whole 1 when added below.
                    if (c >= '5') ++fracao;  // round the fifth decimal half away from zero
                    casas = 5;
                }
            } else if (!estourou) {
                // Past the range the text is still read to the end: a letter further on makes
                // it no number at all rather than a number too large.
                estourou =
                    __builtin_mul_overflow(inteiro, 10u, &inteiro) ||
                    __builtin_add_overflow(inteiro, static_cast<unsigned>(c - '0'), &inteiro);
            }
        } else {
            return std::nullopt;
        }
    }
    if (!algumDigito) return std::nullopt;
    // Pads short fractions: "0,5" has fracao 5, scaled to 5000.
    for (int i = std::min(casas, 4); i < 4; ++i) fracao *= 10;
    std::uint64_t bruto = 0;
    if (estourou || __builtin_mul_overflow(inteiro, static_cast<std::uint64_t>(kEscala), &bruto) ||
        __builtin_add_overflow(bruto, fracao, &bruto) || bruto > limite) {
        throw erro::estouro();
    }
    // 0 - bruto wraps in unsigned arithmetic, so a magnitude of 2^63, allowed only for negatives,
    // converts to the int64 minimum.
    return Moeda(negativo ? static_cast<std::int64_t>(0 - bruto)
                          : static_cast<std::int64_t>(bruto));
}

std::string Moeda::paraTexto() const {
    const std::uint64_t absoluto =
        valor_ < 0 ? 0 - static_cast<std::uint64_t>(valor_) : static_cast<std::uint64_t>(valor_);
    std::string texto = std::to_string(absoluto / kEscala);
    std::uint64_t fracao = absoluto % kEscala;
    if (fracao != 0) {
        // Adding kEscala pads to four digits before the leading 1 is cut: 500 gives "10500", then
        // "0500", then "05"; 399000 prints as "39,9".
        std::string casas = std::to_string(fracao + kEscala).substr(1);
        while (!casas.empty() && casas.back() == '0') casas.pop_back();
        texto += ',' + casas;
    }
    return valor_ < 0 ? "-" + texto : texto;
}

std::int64_t Moeda::centesimosInteiros() const {
    // Division truncates toward zero and the remainder takes the value's sign, so the two tests
    // round both sides away from zero: 12350 gives 124, -12350 gives -124, 12349 gives 123.
    const std::int64_t q = valor_ / 100;
    const std::int64_t r = valor_ % 100;
    if (r >= 50) return q + 1;
    if (r <= -50) return q - 1;
    return q;
}

}  // namespace vekta
