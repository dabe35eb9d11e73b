/*
 * Converts between calendar dates and OLE day serials, and parses and prints date text.
 * diasDeCivil and civilDeDias map civil dates to day counts from 01/01/1970 and back, and
 * kDiasEpocaOle shifts those counts to the 30/12/1899 epoch. lerNumeros and montar share the
 * reading of numbers and of the optional time for both text formats. Parsed values reach a
 * DataHora only through deComponentes, which checks them with dataValida, so text and parts obey
 * the same ranges.
 */
#include "platform/DataHora.h"

#include <cmath>
#include <cstdio>

#include "platform/ErroExecucao.h"

namespace vekta {
namespace {

// Days from 1970-01-01 in the proleptic Gregorian calendar (H. Hinnant's algorithm).
long diasDeCivil(long y, unsigned m, unsigned d) {
    // Counting years from March puts the leap day at the end of the year; e.g. 01/01/1970 becomes
    // year 1969 with day of year 306, and the function returns 0.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long>(doe) - 719468;
}

// Inverse of diasDeCivil: the same March-based year, then back to January-based months; z = 0
// gives 1970, 1, 1.
void civilDeDias(long z, int& y, int& m, int& d) {
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long yy = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yy + (m <= 2));
}

constexpr long kDiasEpocaOle = -25569;  // 30/12/1899 counted from 01/01/1970

bool dataValida(int ano, int mes, int dia) {
    // Years below 100 are refused, so a two-digit year as in "25/12/20" is no date; February has a
    // 29th day only in Gregorian leap years (2000 yes, 1900 no).
    if (ano < 100 || ano > 9999 || mes < 1 || mes > 12 || dia < 1) return false;
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (ano % 4 == 0 && ano % 100 != 0) || ano % 400 == 0;
    return dia <= kDias[mes - 1] + (mes == 2 && bissexto ? 1 : 0);
}

// Reads up to three unsigned numbers separated by `sep`; returns how many were read.
int lerNumeros(std::string_view& texto, char sep, int (&saida)[3]) {
    int n = 0;
    while (n < 3) {
        std::size_t i = 0;
        long valor = 0;
        // At most six digits per number keep valor within int; a seventh digit stays in texto, so
        // the next character is no separator and the read stops there.
        while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9' && i < 6) {
            valor = valor * 10 + (texto[i] - '0');
            ++i;
        }
        if (i == 0) break;
        saida[n++] = static_cast<int>(valor);
        texto.remove_prefix(i);
        // No separator is taken after the third number: "25/12/2020 14:05" leaves " 14:05" for the
        // caller.
        if (n < 3 && !texto.empty() && texto.front() == sep) {
            texto.remove_prefix(1);
        } else {
            break;
        }
    }
    return n;
}

std::optional<DataHora> montar(int ano, int mes, int dia, std::string_view resto) {
    while (!resto.empty() && (resto.front() == ' ' || resto.front() == 'T')) resto.remove_prefix(1);
    int hms[3] = {0, 0, 0};
    // An empty rest means midnight.
    if (!resto.empty()) {
        const int n = lerNumeros(resto, ':', hms);
        // Hours and minutes are both required: "14" fails, while "14:05" gets 0 seconds.
        if (n < 2) return std::nullopt;
        if (!resto.empty() && resto.front() == '.') {  // fractions of a second are dropped
            resto.remove_prefix(1);
            while (!resto.empty() && resto.front() >= '0' && resto.front() <= '9')
                resto.remove_prefix(1);
        }
        while (!resto.empty() && resto.back() == ' ') resto.remove_suffix(1);
        if (!resto.empty() || hms[0] > 23 || hms[1] > 59 || hms[2] > 59) return std::nullopt;
    }
    if (!dataValida(ano, mes, dia)) return std::nullopt;
    return DataHora::deComponentes({ano, mes, dia, hms[0], hms[1], hms[2]});
}

std::string_view aparar(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
}

}  // namespace

DataHora DataHora::deSerial(double serial) {
    // Day -657434 is 01/01/100 and 2958465 is 31/12/9999; before the epoch the fraction counts
    // forward from midnight, so the whole of a day's time lies within one unit of its number.
    if (!(serial > -657435.0 && serial < 2958466.0)) throw erro::estouro();
    return DataHora(serial);
}

DataHora DataHora::deComponentes(const ComponentesData& c) {
    if (!dataValida(c.ano, c.mes, c.dia) || c.hora < 0 || c.hora > 23 || c.minuto < 0 ||
        c.minuto > 59 || c.segundo < 0 || c.segundo > 59) {
        throw erro::argumentoInvalido();
    }
    const long dias =
        diasDeCivil(c.ano, static_cast<unsigned>(c.mes), static_cast<unsigned>(c.dia)) -
        kDiasEpocaOle;
    const double fracao = (c.hora * 3600.0 + c.minuto * 60.0 + c.segundo) / 86400.0;
    // Before the epoch the fraction is subtracted, so 29/12/1899 06:00 becomes -1.25: day -1 plus
    // a quarter counted forward from midnight.
    return DataHora(dias >= 0 ? dias + fracao : dias - fracao);
}

std::optional<DataHora> DataHora::deTextoBrasileiro(std::string_view texto) {
    texto = aparar(texto);
    int dma[3] = {0, 0, 0};
    std::string_view resto = texto;
    const int n = lerNumeros(resto, '/', dma);
    // One number followed by a colon is a time alone, and the whole of texto goes to montar:
    // "14:05" becomes about 0.5868.
    if (n == 1 && !resto.empty() && resto.front() == ':') {
        // a time alone: the day is the epoch, as the run time does
        auto hora = montar(1899, 12, 30, texto);
        return hora;
    }
    if (n != 3) return std::nullopt;
    if (!resto.empty() && resto.front() != ' ') return std::nullopt;
    return montar(dma[2], dma[1], dma[0], resto);
}

std::optional<DataHora> DataHora::deTextoIso(std::string_view texto) {
    texto = aparar(texto);
    int amd[3] = {0, 0, 0};
    std::string_view resto = texto;
    if (lerNumeros(resto, '-', amd) != 3) return std::nullopt;
    if (!resto.empty() && resto.front() != ' ' && resto.front() != 'T') return std::nullopt;
    return montar(amd[0], amd[1], amd[2], resto);
}

ComponentesData DataHora::componentes() const {
    const double parteDia = std::trunc(serial_);
    // Time of day counts forward from midnight even for negative serials.
    long segundos = std::lround(std::fabs(serial_ - parteDia) * 86400.0);
    long dias = static_cast<long>(parteDia);
    // E.g. 0.9999999 rounds to 86400 seconds, so it reads as 31/12/1899 at midnight.
    if (segundos >= 86400) {  // rounding carried into the next day
        segundos -= 86400;
        dias += serial_ >= 0 ? 1 : -1;
    }
    ComponentesData c;
    civilDeDias(dias + kDiasEpocaOle, c.ano, c.mes, c.dia);
    c.hora = static_cast<int>(segundos / 3600);
    c.minuto = static_cast<int>(segundos / 60 % 60);
    c.segundo = static_cast<int>(segundos % 60);
    return c;
}

DataHora DataHora::semHora() const {
    // Going through componentes drops the time with the same rounding the text uses: 0.9999999
    // becomes 1.0, and -1.25 becomes -1.0.
    auto c = componentes();
    c.hora = c.minuto = c.segundo = 0;
    return deComponentes(c);
}

int DataHora::diaDaSemana() const {
    const long dias = static_cast<long>(std::trunc(serial_));
    // 30/12/1899 was a Saturday (7).
    const long r = ((dias % 7) + 7) % 7;
    return static_cast<int>((r + 6) % 7) + 1;
}

std::string DataHora::paraTexto() const {
    const auto c = componentes();
    char buf[32];
    // A value exactly at midnight prints as a date alone, like a date without time; year 100
    // prints as 0100.
    if (c.hora == 0 && c.minuto == 0 && c.segundo == 0) {
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", c.dia, c.mes, c.ano);
    } else {
        std::snprintf(buf, sizeof buf, "%02d/%02d/%04d %02d:%02d:%02d", c.dia, c.mes, c.ano, c.hora,
                      c.minuto, c.segundo);
    }
    return buf;
}

}  // namespace vekta
