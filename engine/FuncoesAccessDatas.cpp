// Date functions of the Access dialect. Dates come in as OLE day numbers or as texts (day
// first, or ISO as other tools write them) and go out as OLE day numbers. The clock is the
// platform's, so tests can fix it. DATEDIFF counts the boundaries crossed (months between
// 31/01 and 01/02 is 1) and DATEADD clamps to the end of a shorter month, as the original
// engine does; weeks start on Sunday unless a first day is given.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "detail/FuncoesAccess.h"
#include "platform/ErroExecucao.h"
#include "platform/Servicos.h"
#include "platform/Texto.h"

namespace vekta::engine::funcoes {
namespace {

enum class Intervalo {
    Ano,
    Trimestre,
    Mes,
    DiaDoAno,
    Dia,
    DiaDaSemana,
    Semana,
    Hora,
    Minuto,
    Segundo
};

Intervalo intervalo(const Chamada& c, int i) {
    static constexpr struct {
        std::string_view texto;
        Intervalo intervalo;
    } kIntervalos[] = {
        {"yyyy", Intervalo::Ano},   {"q", Intervalo::Trimestre}, {"m", Intervalo::Mes},
        {"y", Intervalo::DiaDoAno}, {"d", Intervalo::Dia},       {"w", Intervalo::DiaDaSemana},
        {"ww", Intervalo::Semana},  {"h", Intervalo::Hora},      {"n", Intervalo::Minuto},
        {"s", Intervalo::Segundo},
    };
    const std::string t = c.textoDe(i);
    for (const auto& k : kIntervalos) {
        if (texto::iguaisSemCaixa(t, k.texto)) return k.intervalo;
    }
    throw erro::argumentoInvalido();
}

int primeiroDia(const Chamada& c, int i) {
    if (c.quantidade() <= i) return 1;
    const std::int64_t d = c.inteiroArredondado(i);
    if (d < 0 || d > 7) throw erro::argumentoInvalido();
    return d == 0 ? 1 : static_cast<int>(d);  // 0: the system's setting, Sunday here
}

std::int64_t divisaoPiso(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

DataHora somarMeses(const Momento& m, std::int64_t meses) {
    const std::int64_t total = m.c.ano * 12LL + (m.c.mes - 1) + meses;
    if (total < 100 * 12LL || total > 9999 * 12LL + 11) throw erro::argumentoInvalido();
    ComponentesData c = m.c;
    c.ano = static_cast<int>(total / 12);
    c.mes = static_cast<int>(total % 12) + 1;
    static constexpr int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (c.ano % 4 == 0 && c.ano % 100 != 0) || c.ano % 400 == 0;
    c.dia = std::min(c.dia, kDias[c.mes - 1] + (c.mes == 2 && bissexto ? 1 : 0));
    return DataHora::deComponentes(c);
}

// Counts in the interval's units from the start of the epoch, so that a difference counts
// the boundaries crossed.
std::int64_t marco(Intervalo i, const Momento& m, int primeiro) {
    switch (i) {
        case Intervalo::Ano:
            return m.c.ano;
        case Intervalo::Trimestre:
            return m.c.ano * 4LL + (m.c.mes - 1) / 3;
        case Intervalo::Mes:
            return m.c.ano * 12LL + m.c.mes - 1;
        case Intervalo::Semana:
            // The first day of m's week: week starts are all 7 days apart.
            return divisaoPiso(m.dia - (diaDaSemana(m.dia, primeiro) - 1), 7);
        case Intervalo::Hora:
            return divisaoPiso(m.dia * 86400LL + m.segundos, 3600);
        case Intervalo::Minuto:
            return divisaoPiso(m.dia * 86400LL + m.segundos, 60);
        case Intervalo::Segundo:
            return m.dia * 86400LL + m.segundos;
        default:
            return m.dia;
    }
}

void cvdate(const Chamada& c) {
    if (c.nulo(0)) {
        c.resultadoNulo();  // CVDate takes a null, CDate does not
        return;
    }
    c.resultado(c.data(0));
}

void cdate(const Chamada& c) { c.resultado(c.data(0)); }

void datevalue(const Chamada& c) {
    const Momento m = momento(c.data(0));
    c.resultado(static_cast<double>(m.dia));
}

void timevalue(const Chamada& c) { c.resultado(deMomento(0, momento(c.data(0)).segundos)); }

// The run time's DateSerial takes 16-bit whole numbers: anything wider is an overflow before
// the date is even looked at.
std::int64_t argumentoInteiro16(const Chamada& c, int i) {
    const std::int64_t v = c.inteiroArredondado(i);
    if (v < INT16_MIN || v > INT16_MAX) throw erro::estouro();
    return v;
}

// DateSerial lets months and days overflow into the next year or month; years 0-29 are
// 2000-2029 and 30-99 are 1930-1999.
void dateserial(const Chamada& c) {
    std::int64_t ano = argumentoInteiro16(c, 0);
    const std::int64_t mes = argumentoInteiro16(c, 1);
    const std::int64_t dia = argumentoInteiro16(c, 2);
    if (ano >= 0 && ano < 30) ano += 2000;
    if (ano >= 30 && ano < 100) ano += 1900;
    const std::int64_t meses = ano * 12 + mes - 1;
    if (meses < 100 * 12LL || meses > 9999 * 12LL + 11) throw erro::argumentoInvalido();
    const double primeiro =
        DataHora::deComponentes({static_cast<int>(meses / 12), static_cast<int>(meses % 12) + 1, 1})
            .serial();
    const double serial = primeiro + static_cast<double>(dia - 1);
    if (serial < -657434.0 || serial > 2958465.0) throw erro::argumentoInvalido();
    c.resultado(serial);
}

void isdate(const Chamada& c) { c.resultado(c.texto(0) && dataDeTexto(c.bruto(0)).has_value()); }

void now(const Chamada& c) { c.resultado(servicos().agora()); }

void date(const Chamada& c) { c.resultado(static_cast<double>(momento(servicos().agora()).dia)); }

void time(const Chamada& c) { c.resultado(deMomento(0, momento(servicos().agora()).segundos)); }

template <int ComponentesData::*Campo>
void componente(const Chamada& c) {
    c.resultado(std::int64_t{momento(c.data(0)).c.*Campo});
}

void weekday(const Chamada& c) {
    c.resultado(std::int64_t{diaDaSemana(momento(c.data(0)).dia, primeiroDia(c, 1))});
}

void datepart(const Chamada& c) {
    const Intervalo i = intervalo(c, 0);
    const Momento m = momento(c.data(1));
    const int primeiro = primeiroDia(c, 2);
    std::int64_t r = 0;
    switch (i) {
        case Intervalo::Ano:
            r = m.c.ano;
            break;
        case Intervalo::Trimestre:
            r = (m.c.mes - 1) / 3 + 1;
            break;
        case Intervalo::Mes:
            r = m.c.mes;
            break;
        case Intervalo::DiaDoAno:
            r = diaDoAno(m.c);
            break;
        case Intervalo::Dia:
            r = m.c.dia;
            break;
        case Intervalo::DiaDaSemana:
            r = diaDaSemana(m.dia, primeiro);
            break;
        case Intervalo::Semana:
            r = semanaDoAno(m, primeiro);
            break;
        case Intervalo::Hora:
            r = m.c.hora;
            break;
        case Intervalo::Minuto:
            r = m.c.minuto;
            break;
        case Intervalo::Segundo:
            r = m.c.segundo;
            break;
    }
    c.resultado(r);
}

void dateadd(const Chamada& c) {
    const Intervalo i = intervalo(c, 0);
    const double bruto = c.numero(1);
    if (std::fabs(bruto) > 1e10) throw erro::argumentoInvalido();
    const auto n = static_cast<std::int64_t>(std::trunc(bruto));  // the fraction is dropped
    const Momento m = momento(c.data(2));
    const auto deslocar = [&](std::int64_t dias, std::int64_t segundos) {
        const std::int64_t total = (m.dia + dias) * 86400 + m.segundos + segundos;
        if (total < -657434LL * 86400 || total >= 2958466LL * 86400)
            throw erro::argumentoInvalido();
        return deMomento(static_cast<long>(total / 86400), static_cast<long>(total % 86400));
    };
    switch (i) {
        case Intervalo::Ano:
            c.resultado(somarMeses(m, n * 12));
            break;
        case Intervalo::Trimestre:
            c.resultado(somarMeses(m, n * 3));
            break;
        case Intervalo::Mes:
            c.resultado(somarMeses(m, n));
            break;
        case Intervalo::Semana:
            c.resultado(deslocar(n * 7, 0));
            break;
        case Intervalo::Hora:
            c.resultado(deslocar(0, n * 3600));
            break;
        case Intervalo::Minuto:
            c.resultado(deslocar(0, n * 60));
            break;
        case Intervalo::Segundo:
            c.resultado(deslocar(0, n));
            break;
        default:
            c.resultado(deslocar(n, 0));
            break;
    }
}

void datediff(const Chamada& c) {
    const Intervalo i = intervalo(c, 0);
    const Momento a = momento(c.data(1));
    const Momento b = momento(c.data(2));
    if (i == Intervalo::DiaDaSemana) {
        c.resultado(static_cast<std::int64_t>((b.dia - a.dia) / 7));  // whole weeks, truncated
        return;
    }
    const int primeiro = primeiroDia(c, 3);
    c.resultado(marco(i, b, primeiro) - marco(i, a, primeiro));
}

constexpr Funcao kFuncoes[] = {
    funcaoComNulos<cvdate>("CVDATE", 1),
    funcaoComNulos<cdate>("CDATE", 1),
    funcao<datevalue>("DATEVALUE", 1),
    funcao<timevalue>("TIMEVALUE", 1),
    funcao<dateserial>("DATESERIAL", 3),
    funcaoComNulos<isdate>("ISDATE", 1),
    funcaoComNulos<now>("NOW", 0, false),
    // SQLite's own date() and time() keep their forms with arguments.
    funcaoComNulos<date>("DATE", 0, false),
    funcaoComNulos<time>("TIME", 0, false),
    funcao<componente<&ComponentesData::ano>>("YEAR", 1),
    funcao<componente<&ComponentesData::mes>>("MONTH", 1),
    funcao<componente<&ComponentesData::dia>>("DAY", 1),
    funcao<componente<&ComponentesData::hora>>("HOUR", 1),
    funcao<componente<&ComponentesData::minuto>>("MINUTE", 1),
    funcao<componente<&ComponentesData::segundo>>("SECOND", 1),
    funcao<weekday>("WEEKDAY", 1),
    funcao<weekday>("WEEKDAY", 2),
    funcao<datepart>("DATEPART", 2),
    funcao<datepart>("DATEPART", 3),
    funcao<dateadd>("DATEADD", 3),
    funcao<datediff>("DATEDIFF", 3),
    funcao<datediff>("DATEDIFF", 4),
};

}  // namespace

std::span<const Funcao> funcoesDatas() { return kFuncoes; }

}  // namespace vekta::engine::funcoes
