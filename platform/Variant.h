// A value as the data layer passes it around: the database null, a boolean, an integer, a
// double, a currency value, a date or a text. Conversions follow the run time's rules in the
// Brazilian regional settings and fail with the run time's numbers (13 type mismatch,
// 94 invalid use of null, 6 overflow).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/DataHora.h"
#include "platform/Moeda.h"

namespace vekta {

struct Nulo {
    bool operator==(const Nulo&) const = default;
};

class Variant {
  public:
    using Dados = std::variant<Nulo, bool, std::int64_t, double, Moeda, DataHora, std::string>;

    Variant() = default;
    Variant(Nulo) {}
    Variant(bool v) : dados_(v) {}
    Variant(int v) : dados_(std::int64_t{v}) {}
    Variant(long v) : dados_(std::int64_t{v}) {}
    Variant(long long v) : dados_(static_cast<std::int64_t>(v)) {}
    Variant(double v) : dados_(v) {}
    Variant(Moeda v) : dados_(v) {}
    Variant(DataHora v) : dados_(v) {}
    Variant(std::string v) : dados_(std::move(v)) {}
    Variant(const char* v) : dados_(std::string(v)) {}

    // Holds the text t from now on, in the storage of the text held before if there was one.
    void atribuirTexto(std::string_view t);

    bool nulo() const { return std::holds_alternative<Nulo>(dados_); }
    bool texto() const { return std::holds_alternative<std::string>(dados_); }
    bool numerico() const;
    const Dados& dados() const { return dados_; }

    // Text form as the run time writes it: decimal comma, dates dd/mm/yyyy, booleans
    // "Verdadeiro"/"Falso". Null gives error 94.
    std::string paraTexto() const;
    // Null becomes the given text.
    std::string paraTextoOu(std::string_view seNulo) const;
    Moeda paraMoeda() const;
    double paraDouble() const;
    // Rounds half to even like the run time's CLng; error 6 outside the 32-bit range.
    std::int32_t paraLong() const;
    std::int16_t paraInteger() const;
    bool paraBool() const;
    // The value as a date when it is one or reads as one (the run time's IsDate).
    std::optional<DataHora> comoData() const;

    bool operator==(const Variant&) const = default;

  private:
    Dados dados_;
};

}  // namespace vekta
