// Date-and-time values as OLE automation day numbers: days since 30/12/1899, the time of
// day as the fraction (for days before the epoch the fraction still counts forward from
// midnight). This is also how the embedded engine stores dates, so literals compare alike.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace vekta {

struct ComponentesData {
    int ano = 1899, mes = 12, dia = 30;
    int hora = 0, minuto = 0, segundo = 0;
};

class DataHora {
  public:
    constexpr DataHora() = default;
    // Throws ErroExecucao 6 (overflow) outside the run time's dates, 01/01/100 to 31/12/9999
    // (a stored REAL can hold any double, an infinity too).
    static DataHora deSerial(double serial);
    // Throws ErroExecucao 5 for a date that does not exist.
    static DataHora deComponentes(const ComponentesData& c);
    // Day/month/year with an optional time ("25/12/2020", "25/12/2020 14:05:09", "14:05").
    static std::optional<DataHora> deTextoBrasileiro(std::string_view texto);
    // ISO-8601 ("2020-12-25", "2020-12-25 14:05:09", "2020-12-25T14:05:09").
    static std::optional<DataHora> deTextoIso(std::string_view texto);

    constexpr double serial() const { return serial_; }
    ComponentesData componentes() const;
    DataHora semHora() const;
    // Sunday = 1 ... Saturday = 7.
    int diaDaSemana() const;
    // "dd/mm/yyyy", with " hh:mm:ss" when the value has a time of day.
    std::string paraTexto() const;

    constexpr auto operator<=>(const DataHora&) const = default;

  private:
    constexpr explicit DataHora(double s) : serial_(s) {}
    double serial_ = 0;
};

}  // namespace vekta
