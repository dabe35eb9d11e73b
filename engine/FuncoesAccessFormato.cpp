// FORMAT of the Access dialect in the Brazilian regional settings: named formats ("Short
// Date", "Standard", "Currency" as "R$ 1.234,50", ...) and user patterns for dates (dd, mm,
// mmmm in Portuguese, yyyy, q, w, ww, hh:nn:ss, AM/PM, ...) and numbers (0, #, thousands and
// decimal separators, %, E+00, sections for negatives and zero). A pattern with a digit
// placeholder (0 or #) formats a number, any other a date. A text that cannot be read as the
// pattern's kind comes back unchanged, as the original engine gives it.
//
// A pattern that is one unpadded number ("q", "m", "w", "ww", ...) gives that number, not
// its text: the original engine compares such a text with a number by its value
// (FORMAT(d,'Q') <= 2), which SQLite would not do with a text.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "detail/FuncoesAccess.h"
#include "platform/ErroExecucao.h"
#include "platform/Texto.h"
#include "platform/ValorNumerico.h"

namespace vekta::engine::funcoes {
namespace {

// Month names in lowercase Portuguese, indexed by month minus one; "mmm" keeps the first three
// characters through texto::esquerda and "mmmm" the whole name.
constexpr const char* kMeses[] = {"janeiro",  "fevereiro", "março",    "abril",
                                  "maio",     "junho",     "julho",    "agosto",
                                  "setembro", "outubro",   "novembro", "dezembro"};
// Weekday names starting from Sunday, indexed by diaDaSemana minus one, so that call must give 1
// for domingo through 7 for sábado.
constexpr const char* kDiasDaSemana[] = {"domingo",      "segunda-feira", "terça-feira",
                                         "quarta-feira", "quinta-feira",  "sexta-feira",
                                         "sábado"};

// Pads to at least two digits but never cuts: 5 gives "05" and 123 gives "123"; the 16-byte buffer
// holds any int.
std::string doisDigitos(int v) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

// Setting bit 0x20 turns an ASCII capital into its lowercase letter, so letra must be given in
// lowercase: 'D' and 'd' both match 'd'.
bool ehLetra(char c, char letra) { return (c | 0x20) == letra; }

// The literal at p[i] when it is one: a quoted run or an escaped character. Advances i.
bool literalCitado(std::string_view p, std::size_t& i, std::string& saida) {
    // A quoted run copies everything up to the next quote; with no closing quote it takes the rest
    // of the pattern. For "\"de\" yyyy" at i = 0, fim is 3, "de" is appended and i becomes 4.
    if (p[i] == '"') {
        const auto fim = p.find('"', i + 1);
        const auto ate = fim == std::string_view::npos ? p.size() : fim;
        saida += p.substr(i + 1, ate - i - 1);
        // Only skips past a closing quote that exists; otherwise i lands on the end and the
        // caller's loop stops.
        i = ate == p.size() ? ate : ate + 1;
        return true;
    }
    // A backslash as the last character is not a literal here, so the caller reads it as an
    // ordinary character.
    if (p[i] == '\\' && i + 1 < p.size()) {
        saida += p[i + 1];
        i += 2;
        return true;
    }
    return false;
}

// Dates.

enum class Parte {
    Literal,
    Geral,
    Dia,
    Semana,
    DiaDaSemana,
    Mes,
    Trimestre,
    Ano,
    DiaDoAno,
    Hora,
    Minuto,
    Segundo,
    HoraLonga,
    AmPm
};

struct Peca {
    Peca(Parte p, int l = 1, std::string t = {}) : parte(p), largura(l), texto(std::move(t)) {}
    Parte parte;
    int largura;
    std::string texto;  // a literal; for AM/PM the two markers "AM|PM" as written
};

// Splits a date pattern into pieces, taking a run of one letter in either case as one token whose
// length is the width: "dd/mm/yyyy" gives Dia 2, "/", Mes 2, "/", Ano 4.
std::vector<Peca> lerPadraoData(std::string_view p) {
    std::vector<Peca> pecas;
    // Neighbouring literal text is merged into one Literal piece instead of one piece per
    // character.
    const auto literal = [&pecas](std::string_view t) {
        if (pecas.empty() || pecas.back().parte != Parte::Literal)
            pecas.push_back({Parte::Literal});
        pecas.back().texto += t;
    };
    std::size_t i = 0;
    while (i < p.size()) {
        std::string citado;
        if (literalCitado(p, i, citado)) {
            literal(citado);
            continue;
        }
        // The markers are tried before letter runs so that "A/P" or "AMPM" are not read as the
        // letters a, m and p.
        static constexpr std::string_view kAmPm[] = {"AM/PM", "A/P", "AMPM"};
        bool ampm = false;
        for (std::string_view m : kAmPm) {
            if (texto::iguaisSemCaixa(p.substr(i, m.size()), m)) {
                const std::string escrito(p.substr(i, m.size()));
                // The markers keep the case as written ("am/pm" gives "am|pm", "A/P" gives "A|P"),
                // while any spelling of "AMPM" gives "AM|PM".
                std::string marcas = m == "A/P" ? escrito.substr(0, 1) + "|" + escrito.substr(2, 1)
                                     : m == "AMPM"
                                         ? std::string("AM|PM")
                                         : escrito.substr(0, 2) + "|" + escrito.substr(3, 2);
                pecas.push_back({Parte::AmPm, 1, marcas});
                i += m.size();
                ampm = true;
                break;
            }
        }
        if (ampm) continue;
        const char c = p[i];
        std::size_t n = 1;
        // Only a letter starts a run; any other character is taken alone with n equal to 1.
        while (i + n < p.size() && ehLetra(p[i + n], c | 0x20) &&
               std::isalpha(static_cast<unsigned char>(c))) {
            ++n;
        }
        const int k = static_cast<int>(n);
        switch (c | 0x20) {
            // c and q reset n to 1, so "cc" gives two full values and "qq" two quarter numbers.
            case 'c':
                pecas.push_back({Parte::Geral});
                n = 1;
                break;
            case 'd':
                // Widths above 6 act as 6: 1 and 2 give the day number, 3 the short weekday, 4 the
                // full weekday, 5 the short date and 6 the long date.
                pecas.push_back({Parte::Dia, std::min(k, 6)});
                break;
            case 'w':
                // A single w gives the weekday number, any longer run the week of the year.
                pecas.push_back({k == 1 ? Parte::DiaDaSemana : Parte::Semana});
                break;
            case 'm':
                // mmm and longer give names; widths 1 and 2 may become minutes in the pass below.
                pecas.push_back({Parte::Mes, std::min(k, 4)});
                break;
            case 'q':
                pecas.push_back({Parte::Trimestre});
                n = 1;
                break;
            case 'y':
                // A lone y is the day of the year; yy and yyy give two digits, yyyy and longer
                // four.
                if (k == 1)
                    pecas.push_back({Parte::DiaDoAno});
                else
                    pecas.push_back({Parte::Ano, k >= 4 ? 4 : 2});
                break;
            case 'h':
                pecas.push_back({Parte::Hora, std::min(k, 2)});
                break;
            case 'n':
                pecas.push_back({Parte::Minuto, std::min(k, 2)});
                break;
            case 's':
                pecas.push_back({Parte::Segundo, std::min(k, 2)});
                break;
            case 't':
                // Runs of five or more t give the long time; shorter runs such as "tt" are copied
                // as written.
                if (k >= 5)
                    pecas.push_back({Parte::HoraLonga});
                else
                    literal(p.substr(i, n));
                break;
            default:
                n = 1;
                // Letters with no meaning here are also copied one at a time, since n is reset to
                // 1.
                literal(p.substr(i, 1));  // "/" and ":" are the Brazilian separators themselves
                break;
        }
        i += n;
    }
    // m and mm right after an hour or right before seconds are minutes.
    for (std::size_t k = 0; k < pecas.size(); ++k) {
        // Only numeric months can be minutes; mmm and mmmm always stay months.
        if (pecas[k].parte != Parte::Mes || pecas[k].largura > 2) continue;
        std::size_t a = k;
        while (a > 0 && pecas[a - 1].parte == Parte::Literal) --a;
        std::size_t b = k + 1;
        while (b < pecas.size() && pecas[b].parte == Parte::Literal) ++b;
        // Literals in between are skipped, so "hh:mm" and "mm:ss" give minutes while "dd/mm hh"
        // keeps a month, its next non-literal piece being an hour.
        if ((a > 0 && pecas[a - 1].parte == Parte::Hora) ||
            (b < pecas.size() && pecas[b].parte == Parte::Segundo)) {
            pecas[k].parte = Parte::Minuto;
        }
    }
    return pecas;
}

// The year is not padded: day 3, month 2 and year 987 give "03/02/987".
std::string dataCurta(const ComponentesData& c) {
    return doisDigitos(c.dia) + "/" + doisDigitos(c.mes) + "/" + std::to_string(c.ano);
}

std::string horaLonga(const ComponentesData& c) {
    return doisDigitos(c.hora) + ":" + doisDigitos(c.minuto) + ":" + doisDigitos(c.segundo);
}

std::string numeroOuDois(int v, int largura) {
    return largura >= 2 ? doisDigitos(v) : std::to_string(v);
}

// Builds the text by walking the pieces in order; the day and seconds counts from momento decide
// what the general format shows, the components give the parts.
std::string formatarData(const std::vector<Peca>& pecas, const DataHora& d) {
    const Momento m = momento(d);
    const ComponentesData& c = m.c;
    bool dozeHoras = false;
    // One AM/PM piece anywhere switches every hour piece to the 12-hour clock, including hours
    // written before the marker.
    for (const auto& p : pecas) dozeHoras = dozeHoras || p.parte == Parte::AmPm;
    std::string r;
    for (const auto& p : pecas) {
        switch (p.parte) {
            case Parte::Literal:
                r += p.texto;
                break;
            case Parte::Geral:
                if (m.dia != 0) r += dataCurta(c);
                // A zero day count leaves out the date and a zero seconds count the time; the
                // space goes in only when both are written.
                if (m.segundos != 0 || m.dia == 0) r += (m.dia != 0 ? " " : "") + horaLonga(c);
                break;
            case Parte::Dia:
                if (p.largura <= 2)
                    r += numeroOuDois(c.dia, p.largura);
                else if (p.largura == 3)
                    r += texto::esquerda(kDiasDaSemana[diaDaSemana(m.dia) - 1], 3);
                else if (p.largura == 4)
                    r += kDiasDaSemana[diaDaSemana(m.dia) - 1];
                else if (p.largura == 5)
                    r += dataCurta(c);
                else
                    r += std::string(kDiasDaSemana[diaDaSemana(m.dia) - 1]) + ", " +
                         std::to_string(c.dia) + " de " + kMeses[c.mes - 1] + " de " +
                         std::to_string(c.ano);
                break;
            case Parte::DiaDaSemana:
                r += std::to_string(diaDaSemana(m.dia));
                break;
            case Parte::Semana:
                r += std::to_string(semanaDoAno(m));
                break;
            case Parte::Mes:
                if (p.largura <= 2)
                    r += numeroOuDois(c.mes, p.largura);
                else if (p.largura == 3)
                    r += texto::esquerda(kMeses[c.mes - 1], 3);
                else
                    r += kMeses[c.mes - 1];
                break;
            case Parte::Trimestre:
                // Months 1 to 3 give 1, and month 11 gives (10 / 3) + 1 = 4.
                r += std::to_string((c.mes - 1) / 3 + 1);
                break;
            case Parte::Ano:
                // yy keeps the last two digits with a pad, so year 2007 gives "07".
                r += p.largura == 2 ? doisDigitos(c.ano % 100) : std::to_string(c.ano);
                break;
            case Parte::DiaDoAno:
                r += std::to_string(diaDoAno(c));
                break;
            case Parte::Hora: {
                // On the 12-hour clock hour 0 gives 12, 13 gives 1 and 12 stays 12.
                const int h = dozeHoras ? (c.hora % 12 == 0 ? 12 : c.hora % 12) : c.hora;
                r += numeroOuDois(h, p.largura);
                break;
            }
            case Parte::Minuto:
                r += numeroOuDois(c.minuto, p.largura);
                break;
            case Parte::Segundo:
                r += numeroOuDois(c.segundo, p.largura);
                break;
            case Parte::HoraLonga:
                r += horaLonga(c);
                break;
            case Parte::AmPm: {
                const auto barra = p.texto.find('|');
                // Hours 0 to 11 take the marker before the bar, 12 to 23 the one after it.
                r += c.hora < 12 ? p.texto.substr(0, barra) : p.texto.substr(barra + 1);
                break;
            }
        }
    }
    return r;
}

// The number a one-piece pattern stands for, when it is an unpadded number.
std::optional<std::int64_t> numeroDaPeca(const std::vector<Peca>& pecas, const DataHora& d) {
    // Only a pattern of one piece qualifies, so "q" gives a number while "q " or "dd" give text.
    if (pecas.size() != 1) return std::nullopt;
    const Peca& p = pecas.front();
    switch (p.parte) {
        case Parte::DiaDaSemana:
        case Parte::Semana:
        case Parte::Trimestre:
        case Parte::DiaDoAno:
            break;
        case Parte::Dia:
        case Parte::Mes:
        case Parte::Hora:
        case Parte::Minuto:
        case Parte::Segundo:
            // A width of 2 pads with a zero ("05"), so only the unpadded width 1 is read back as a
            // number.
            if (p.largura != 1) return std::nullopt;
            break;
        default:
            return std::nullopt;
    }
    // The piece's own text is parsed back: "q" in month 11 writes "4" and returns 4.
    return std::stoll(formatarData(pecas, d));
}

// Numbers.

struct SecaoNumero {
    // The section's text, walked again by formatarSecao to write the output; it views the caller's
    // pattern, which must outlive it.
    std::string_view padrao;
    int casasInteiras = 0;   // digit placeholders before the point
    int zerosInteiros = 0;   // of them, from the first 0 on: digits always written
    int minimoDecimais = 0;  // up to the last 0 after the point
    // Counts every placeholder after the point, 0 or #.
    int maximoDecimais = 0;
    // Set by a comma after some integer placeholder and before the point.
    bool agrupar = false;
    bool porcento = false;
    int zerosExpoente = -1;  // -1: not scientific
};

// For "#,##0.00": four integer places, the first 0 at index 3 so one forced digit, grouping on,
// and two decimals both minimum and maximum; "0.0#" gives minimum 1 and maximum 2.
SecaoNumero lerSecao(std::string_view p) {
    SecaoNumero s{p};
    bool depoisDoPonto = false;
    bool expoente = false;
    int primeiroZero = -1;
    std::size_t i = 0;
    while (i < p.size()) {
        std::string ignorado;
        // Quoted and escaped characters are skipped, so a 0 inside quotes is not a placeholder.
        if (literalCitado(p, i, ignorado)) continue;
        const char c = p[i++];
        if (expoente) {
            // After E+ or E-, both 0 and # count toward the exponent width, which started at 0.
            if (c == '0' || c == '#') ++s.zerosExpoente;
        } else if (c == '0' || c == '#') {
            if (depoisDoPonto) {
                ++s.maximoDecimais;
                if (c == '0') s.minimoDecimais = s.maximoDecimais;
            } else {
                if (c == '0' && primeiroZero < 0) primeiroZero = s.casasInteiras;
                ++s.casasInteiras;
            }
        } else if (c == '.' && !depoisDoPonto) {
            depoisDoPonto = true;
        } else if (c == ',' && !depoisDoPonto && s.casasInteiras > 0) {
            s.agrupar = true;
        } else if (c == '%') {
            s.porcento = true;
        } else if ((c == 'E' || c == 'e') && i < p.size() && (p[i] == '+' || p[i] == '-')) {
            expoente = true;
            s.zerosExpoente = 0;
            ++i;
        }
    }
    // "##0" gives 3 - 2 = 1 forced digit; with no 0 at all ("#") a zero value writes no integer
    // digits.
    s.zerosInteiros = primeiroZero < 0 ? 0 : s.casasInteiras - primeiroZero;
    return s;
}

// Puts a dot before every group of three digits counted from the right: "1234567" gives
// "1.234.567", "1234" gives "1.234".
std::string agrupado(const std::string& digitos) {
    std::string r;
    for (std::size_t i = 0; i < digitos.size(); ++i) {
        if (i > 0 && (digitos.size() - i) % 3 == 0) r += '.';
        r += digitos[i];
    }
    return r;
}

std::string formatarSecao(const SecaoNumero& s, double v) {
    const DecimalQuinze valor = decompor(v);
    // A percent section shifts the digits two places, and the % itself is later copied as written.
    const int escala = s.porcento ? 2 : 0;
    int expoente = 0;
    if (s.zerosExpoente >= 0 && v != 0)
        expoente = valor.expoente + escala - std::max(s.casasInteiras, 1) + 1;
    std::string inteiros, fracao;
    digitosArredondados(valor, escala - expoente, s.maximoDecimais, inteiros, fracao);
    // When rounding gives more integer digits than placeholders, as when 9.996 rounds to 10.00
    // under "0.00E+00", the exponent grows by one and the digits are redone.
    if (s.zerosExpoente >= 0 && static_cast<int>(inteiros.size()) > std::max(s.casasInteiras, 1)) {
        ++expoente;  // rounding carried into one more digit
        digitosArredondados(valor, escala - expoente, s.maximoDecimais, inteiros, fracao);
    }
    // Trailing zeros beyond the 0 placeholders are dropped: with "0.0#" a fraction "50" becomes
    // "5", but "0.00" keeps "50".
    while (static_cast<int>(fracao.size()) > s.minimoDecimais && !fracao.empty() &&
           fracao.back() == '0') {
        fracao.pop_back();
    }
    // Forced digits are padded in front: "000" with "7" gives "007".
    if (static_cast<int>(inteiros.size()) < s.zerosInteiros) {
        inteiros.insert(0, s.zerosInteiros - inteiros.size(), '0');
    }
    // The digits fill the integer placeholders from the right; the first placeholder takes
    // whatever does not fit. Without integer placeholders (".00") they go before the point.
    std::vector<std::string> porCasa(s.casasInteiras);
    const std::string semCasa = s.casasInteiras == 0 ? inteiros : std::string();
    if (s.agrupar && s.casasInteiras > 0) {
        // With grouping the whole grouped number goes into the first placeholder and the others
        // stay empty.
        porCasa.front() = agrupado(inteiros);
    } else if (s.casasInteiras > 0) {
        int k = s.casasInteiras - 1;
        for (int d = static_cast<int>(inteiros.size()) - 1; d >= 0; --d) {
            // Digits fill the placeholders from the right and any extra pile into the first: "00"
            // with "1234" gives "123" and "4".
            porCasa[std::max(k, 0)].insert(0, 1, inteiros[d]);
            --k;
        }
    }
    std::string r;
    int casa = 0;
    int decimal = 0;
    bool depoisDoPonto = false;
    const std::string_view p = s.padrao;
    for (std::size_t i = 0; i < p.size();) {
        if (literalCitado(p, i, r)) continue;
        const char c = p[i++];
        if (c == '0' || c == '#') {
            if (!depoisDoPonto) {
                if (casa < s.casasInteiras) r += porCasa[casa++];
            } else if (decimal < s.maximoDecimais) {
                // Decimal placeholders past the trimmed fraction write nothing, which is how #
                // drops its digits.
                if (decimal < static_cast<int>(fracao.size())) r += fracao[decimal];
                ++decimal;
            }
        } else if (c == '.' && !depoisDoPonto) {
            depoisDoPonto = true;
            r += semCasa;
            // The pattern's point is written as a comma, the Brazilian decimal separator.
            r += ',';
        } else if (c == ',' && !depoisDoPonto) {
            // a thousands separator: written by the grouping
        } else if ((c == 'E' || c == 'e') && i < p.size() && (p[i] == '+' || p[i] == '-')) {
            // The exponent placeholders are skipped and the exponent written in their place: a
            // negative exponent always gets '-', a positive one '+' only under E+, so 3 gives
            // "E+03" with "0.00E+00" and "E03" with "0.00E-00".
            const char sinal = p[i++];
            while (i < p.size() && (p[i] == '0' || p[i] == '#')) ++i;
            r += c;
            if (expoente < 0)
                r += '-';
            else if (sinal == '+')
                r += '+';
            std::string e = std::to_string(std::abs(expoente));
            if (static_cast<int>(e.size()) < s.zerosExpoente)
                e.insert(0, s.zerosExpoente - e.size(), '0');
            r += e;
        } else {
            r += c;
        }
    }
    return r;
}

// Sections: positive;negative;zero. A negative value in a pattern without its own section
// takes a minus sign in front.
std::string formatarNumero(std::string_view padrao, double v) {
    // Splits on semicolons outside quotes; the negative section gets -v and writes its own sign,
    // so "-R$ #,##0.00" with -5 gives "-R$ 5,00".
    std::vector<std::string_view> secoes;
    std::size_t inicio = 0, i = 0;
    while (i < padrao.size()) {
        std::string ignorado;
        if (literalCitado(padrao, i, ignorado)) continue;
        if (padrao[i] == ';') {
            secoes.push_back(padrao.substr(inicio, i - inicio));
            inicio = i + 1;
        }
        ++i;
    }
    secoes.push_back(padrao.substr(inicio));
    if (v < 0 && secoes.size() >= 2 && !secoes[1].empty())
        return formatarSecao(lerSecao(secoes[1]), -v);
    // The zero section applies to an exact zero only; an empty second or third section falls back
    // to the first.
    if (v == 0 && secoes.size() >= 3 && !secoes[2].empty())
        return formatarSecao(lerSecao(secoes[2]), v);
    const std::string r = formatarSecao(lerSecao(secoes[0]), std::fabs(v));
    return v < 0 ? "-" + r : r;
}

// Named formats.

struct Nomeado {
    std::string_view nome;
    std::string_view padrao;
    bool data;
};

// Each name maps to a pattern of this file's own language and its kind: "Short Date" is ddddd and
// "Currency" turns 1234.5 into "R$ 1.234,50".
constexpr Nomeado kNomeados[] = {
    {"General Date", "c", true},        {"Long Date", "dddddd", true},
    {"Medium Date", "dd-mmm-yy", true}, {"Short Date", "ddddd", true},
    {"Long Time", "ttttt", true},       {"Medium Time", "hh:nn AMPM", true},
    {"Short Time", "hh:nn", true},      {"Currency", "R$ #,##0.00;-R$ #,##0.00", false},
    {"Fixed", "0.00", false},           {"Standard", "#,##0.00", false},
    {"Percent", "0.00%", false},        {"Scientific", "0.00E+00", false},
};

struct Logico {
    std::string_view nome, verdade, falso;
};

// Any nonzero number gives the first text and zero the second.
constexpr Logico kLogicos[] = {
    {"Yes/No", "Sim", "Não"},
    {"True/False", "Verdadeiro", "Falso"},
    {"On/Off", "Ativado", "Desativado"},
};

// Decides between number and date patterns; a 0 or # inside quotes does not count.
bool temMarcadorDeDigito(std::string_view p) {
    for (std::size_t i = 0; i < p.size();) {
        std::string ignorado;
        if (literalCitado(p, i, ignorado)) continue;
        if (p[i] == '0' || p[i] == '#') return true;
        ++i;
    }
    return false;
}

// A text argument is read as a date or a number; when it cannot be read the argument itself comes
// back, while other values go through c.data or c.numero.
void formatar(const Chamada& c, std::string_view padrao, bool data) {
    if (data) {
        std::optional<DataHora> d;
        if (c.texto(0)) {
            d = dataDeTexto(c.bruto(0));
        } else {
            d = c.data(0);
        }
        if (!d) {
            c.resultadoArgumento(0);
            return;
        }
        const auto pecas = lerPadraoData(padrao);
        // A one-number pattern returns an integer so comparisons with numbers work by value.
        if (const auto n = numeroDaPeca(pecas, *d)) {
            c.resultado(*n);
        } else {
            c.resultado(formatarData(pecas, *d));
        }
        return;
    }
    const std::optional<double> v = c.texto(0) ? numeroDeTexto(c.bruto(0)) : c.numero(0);
    if (!v) {
        c.resultadoArgumento(0);
        return;
    }
    c.resultado(formatarNumero(padrao, *v));
}

// SQLite keeps an infinity in a REAL column (9e999 is stored as one); the run time has no
// such number and calls it an overflow, whatever the pattern.
void recusarInfinito(const Chamada& c) {
    // Only a non-text, non-integer value is checked, so texts and integers never raise here.
    if (!c.texto(0) && !c.inteiro(0) && !std::isfinite(c.numero(0))) throw erro::estouro();
}

// Checks named formats, then the logical ones, then "General Number", then ">", all without regard
// to case; any other pattern is a number pattern when it has a digit placeholder.
void format2(const Chamada& c) {
    recusarInfinito(c);
    const std::string padrao = c.textoDe(1);
    for (const auto& n : kNomeados) {
        if (texto::iguaisSemCaixa(padrao, n.nome)) return formatar(c, n.padrao, n.data);
    }
    for (const auto& l : kLogicos) {
        if (!texto::iguaisSemCaixa(padrao, l.nome)) continue;
        // A text that does not read as a number comes back unchanged; one that does is judged by
        // its numeric value.
        if (c.texto(0) && !numeroDeTexto(c.bruto(0))) return c.resultadoArgumento(0);
        return c.resultado(c.numero(0) != 0 ? l.verdade : l.falso);
    }
    if (texto::iguaisSemCaixa(padrao, "General Number")) {
        if (c.texto(0) && !numeroDeTexto(c.bruto(0))) return c.resultadoArgumento(0);
        return c.resultado(textoDeNumero(c.numero(0)));
    }
    // Only a pattern that is exactly ">" upper-cases the value.
    if (padrao == ">") return c.resultado(texto::maiusculas(c.textoDe(0)));
    formatar(c, padrao, !temMarcadorDeDigito(padrao));
}

// A text comes back as it is; any other value comes back as its text form.
void format1(const Chamada& c) {
    recusarInfinito(c);
    if (c.texto(0)) {
        c.resultadoArgumento(0);
    } else {
        c.resultado(c.textoDe(0));
    }
}

// FORMAT is registered twice, once with one argument and once with two.
constexpr Funcao kFuncoes[] = {
    funcao<format1>("FORMAT", 1),
    funcao<format2>("FORMAT", 2),
};

}  // namespace

std::span<const Funcao> funcoesFormato() { return kFuncoes; }

}  // namespace vekta::engine::funcoes
