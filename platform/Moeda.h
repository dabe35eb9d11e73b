// Currency: a signed 64-bit count of ten-thousandths, with exact decimal text conversions
// in the Brazilian form (comma as decimal separator).
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vekta {

class Moeda {
  public:
    static constexpr std::int64_t kEscala = 10000;

    constexpr Moeda() = default;
    static constexpr Moeda deBruto(std::int64_t decimosMilesimos) {
        return Moeda(decimosMilesimos);
    }
    // Rounds half away from zero to four decimals; throws ErroExecucao 6 when out of range.
    static Moeda deDouble(double valor);
    // "1234,56", "-0,5", "1.234,56", "1234.56" (a point alone is a decimal point). Empty for
    // a text that is no number; throws ErroExecucao 6 for a number out of range.
    static std::optional<Moeda> deTexto(std::string_view texto);

    constexpr std::int64_t bruto() const { return valor_; }
    double paraDouble() const { return static_cast<double>(valor_) / kEscala; }
    // Brazilian text: no thousands separator, comma and only the decimals needed ("39,9").
    std::string paraTexto() const;

    // The value multiplied by 100 and rounded half away from zero to a whole number.
    std::int64_t centesimosInteiros() const;

    constexpr auto operator<=>(const Moeda&) const = default;

  private:
    constexpr explicit Moeda(std::int64_t v) : valor_(v) {}
    std::int64_t valor_ = 0;
};

}  // namespace vekta
