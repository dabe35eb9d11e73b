/*
 * Implements Variant's conversions by visiting the held alternative of its std::variant. Text is
 * read as a number only after Moeda::deTexto accepts it, so every numeric conversion refuses the
 * same texts. paraLong builds on paraDouble, and paraInteger builds on paraLong, so their rounding
 * and range checks stack: paraInteger inherits the half-to-even rounding and then narrows to 16
 * bits. paraTexto, paraDouble and paraMoeda fail on null with error 94, and so do paraLong,
 * paraInteger and paraBool when they fall through to paraDouble.
 */
#include "platform/Variant.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/ErroExecucao.h"

namespace vekta {
namespace {

// The conversions between numbers and text never consult the process's locale: the window
// runs under the user's (Qt sets it), the command line under "C", and a value must read and
// write the same in both.
std::string doubleParaTexto(double v) {
    // Whole values below 1e15 print through long long, so 3.0 gives "3" with no point or exponent.
    // A NaN fails the equality and an infinity fails the bound, so both fall through to to_chars.
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
        return std::to_string(static_cast<long long>(v));
    }
    char buf[64];
    // Fifteen significant digits in the shorter of fixed or scientific form, so 0.1 + 0.2 gives
    // 0.3 rather than 0.30000000000000004. to_chars writes a point, which the loop below turns
    // into a comma.
    const auto fim = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15).ptr;
    std::string s(buf, fim);
    for (char& c : s) {
        if (c == '.') c = ',';
    }
    return s;
}

double textoParaDouble(const std::string& t) {
    // Moeda's reading decides what counts as numeric text, so a text it refuses is a type mismatch
    // here too, before any double is parsed.
    auto m = Moeda::deTexto(t);
    if (!m) throw erro::tiposIncompativeis();
    // Texts with more than four decimals keep their precision through the double conversion.
    std::string normal;
    const bool temVirgula = t.find(',') != std::string::npos;
    for (char c : t) {
        // With a comma present, points are thousands separators and are dropped: "1.234,5" becomes
        // "1234.5". Without a comma a point stays the decimal point. The plus sign goes because
        // from_chars does not accept a leading '+'.
        if (c == ' ' || c == '+' || (c == '.' && temVirgula)) continue;
        normal += (c == ',') ? '.' : c;
    }
    double valor = 0;
    std::from_chars(normal.data(), normal.data() + normal.size(), valor);
    return valor;
}

std::int64_t arredondarParaPar(double v) {
    const double r = std::nearbyint(v);  // default rounding mode: half to even
    // 9.2e18 stays under 2^63, so the cast below is defined. 2.5 gives 2 and 3.5 gives 4, while a
    // NaN or an infinity is an overflow.
    if (!std::isfinite(r) || std::fabs(r) > 9.2e18) throw erro::estouro();
    return static_cast<std::int64_t>(r);
}

}  // namespace

void Variant::atribuirTexto(std::string_view t) {
    // Reuses the held string's buffer instead of building a new alternative.
    if (auto* texto = std::get_if<std::string>(&dados_)) {
        texto->assign(t);
    } else {
        dados_ = std::string(t);
    }
}

bool Variant::numerico() const {
    return std::holds_alternative<std::int64_t>(dados_) || std::holds_alternative<double>(dados_) ||
           std::holds_alternative<Moeda>(dados_) || std::holds_alternative<bool>(dados_);
}

std::string Variant::paraTexto() const {
    struct Visitante {
        std::string operator()(Nulo) const { throw erro::usoInvalidoNulo(); }
        std::string operator()(bool b) const { return b ? "Verdadeiro" : "Falso"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(double d) const { return doubleParaTexto(d); }
        std::string operator()(Moeda m) const { return m.paraTexto(); }
        std::string operator()(DataHora d) const { return d.paraTexto(); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(Visitante{}, dados_);
}

std::string Variant::paraTextoOu(std::string_view seNulo) const {
    return nulo() ? std::string(seNulo) : paraTexto();
}

double Variant::paraDouble() const {
    struct Visitante {
        double operator()(Nulo) const { throw erro::usoInvalidoNulo(); }
        // True is -1, as the run time's booleans are.
        double operator()(bool b) const { return b ? -1.0 : 0.0; }
        double operator()(std::int64_t i) const { return static_cast<double>(i); }
        double operator()(double d) const { return d; }
        double operator()(Moeda m) const { return m.paraDouble(); }
        double operator()(DataHora d) const { return d.serial(); }
        double operator()(const std::string& s) const { return textoParaDouble(s); }
    };
    return std::visit(Visitante{}, dados_);
}

Moeda Variant::paraMoeda() const {
    struct Visitante {
        Moeda operator()(Nulo) const { throw erro::usoInvalidoNulo(); }
        Moeda operator()(bool b) const { return Moeda::deBruto(b ? -Moeda::kEscala : 0); }
        Moeda operator()(std::int64_t i) const {
            // Both bounds: the magnitude of the smallest 64-bit value has no 64-bit form.
            constexpr std::int64_t kLimite =
                std::numeric_limits<std::int64_t>::max() / Moeda::kEscala;
            // With |i| at most kLimite, i * kEscala fits in 64 bits.
            if (i > kLimite || i < -kLimite) throw erro::estouro();
            return Moeda::deBruto(i * Moeda::kEscala);
        }
        Moeda operator()(double d) const { return Moeda::deDouble(d); }
        Moeda operator()(Moeda m) const { return m; }
        Moeda operator()(DataHora d) const { return Moeda::deDouble(d.serial()); }
        Moeda operator()(const std::string& s) const {
            auto m = Moeda::deTexto(s);
            if (!m) throw erro::tiposIncompativeis();
            return *m;
        }
    };
    return std::visit(Visitante{}, dados_);
}

std::int32_t Variant::paraLong() const {
    std::int64_t v = 0;
    // An integer needs no rounding, and a currency value rounds through its double. Every other
    // alternative, text included, goes through paraDouble, so null gives 94 and unreadable text 13
    // before any range check. E.g. 2147483647.5 rounds to the even 2147483648 and overflows below.
    if (auto* i = std::get_if<std::int64_t>(&dados_)) {
        v = *i;
    } else if (auto* m = std::get_if<Moeda>(&dados_)) {
        v = arredondarParaPar(m->paraDouble());
    } else {
        v = arredondarParaPar(paraDouble());
    }
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max()) {
        throw erro::estouro();
    }
    return static_cast<std::int32_t>(v);
}

std::int16_t Variant::paraInteger() const {
    // Inherits paraLong's rounding and its order of errors: 32767.5 rounds to 32768 and fails
    // here, and 70000 passes paraLong and fails here.
    const std::int32_t v = paraLong();
    if (v < std::numeric_limits<std::int16_t>::min() ||
        v > std::numeric_limits<std::int16_t>::max()) {
        throw erro::estouro();
    }
    return static_cast<std::int16_t>(v);
}

bool Variant::paraBool() const {
    if (auto* b = std::get_if<bool>(&dados_)) return *b;
    if (auto* s = std::get_if<std::string>(&dados_)) {
        // Only these exact, case-sensitive spellings are read as words. Any other text, and null,
        // goes to paraDouble, so "1" is true and "abc" is a type mismatch.
        if (*s == "Verdadeiro" || *s == "True") return true;
        if (*s == "Falso" || *s == "False") return false;
    }
    return paraDouble() != 0.0;
}

std::optional<DataHora> Variant::comoData() const {
    if (auto* d = std::get_if<DataHora>(&dados_)) return *d;
    if (auto* s = std::get_if<std::string>(&dados_)) {
        // The dd/mm/yyyy reading is tried before ISO. A number is never taken as a date here.
        if (auto d = DataHora::deTextoBrasileiro(*s)) return d;
        return DataHora::deTextoIso(*s);
    }
    return std::nullopt;
}

}  // namespace vekta
