// The text conversions and value parsers on arbitrary bytes: the whole input is the text, and
// its first bytes are also read as the numbers (a double, a 64-bit integer, character counts).
// No crash and no undefined behaviour anywhere; where a conversion has an inverse, the round
// trip gives back what went in.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "platform/DataHora.h"
#include "platform/ErroExecucao.h"
#include "platform/Moeda.h"
#include "platform/Texto.h"
#include "platform/ValorNumerico.h"
#include "platform/Variant.h"
#include "tests/fuzz/Apoio.h"

namespace {

using namespace vekta;
using fuzz::exigir;

// A conversion may refuse a value only with the run time's own answers: overflow, an invalid
// argument, a type mismatch or a Null where a value is needed. Anything else escaping is a fault.
void conversaoRecusada(const ErroExecucao& e, std::string_view caso) {
    exigir(e.numero() == erro::kEstouro || e.numero() == erro::kChamadaInvalida ||
               e.numero() == erro::kTiposIncompativeis || e.numero() == erro::kUsoInvalidoNulo,
           "a conversion fails only with error 5, 6, 13 or 94", caso);
}

// Day -657434 is 01/01/100 and 2958465 is 31/12/9999; a time of day keeps a serial within one
// unit of its day.
bool serialNoIntervalo(double d) { return d > -657435.0 && d < 2958466.0; }

void textos(const std::string& s, std::size_t n) {
    const std::string cp1252 = texto::paraCp1252(s);
    std::string acrescentado = "x";
    texto::acrescentarCp1252(acrescentado, s);
    exigir(acrescentado == "x" + cp1252, "acrescentarCp1252 = paraCp1252", s);

    // Bytes -> text -> bytes is exact for every byte string.
    const std::string lido = texto::deCp1252(s);
    exigir(fuzz::utf8Valido(lido), "deCp1252 gives UTF-8", s);
    // The five bytes that Windows-1252 leaves unassigned have no form of their own to go back to.
    std::string semNaoAtribuidos = s;
    for (char& c : semNaoAtribuidos) {
        const auto b = static_cast<unsigned char>(c);
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) c = '?';
    }
    exigir(texto::paraCp1252(lido) == semNaoAtribuidos, "paraCp1252(deCp1252(b)) = b", s);
    const auto exato = texto::paraCp1252Exato(lido);
    exigir(exato && *exato == s, "paraCp1252Exato(deCp1252(b)) = b", s);

    (void)texto::aparar(s);
    (void)texto::substituir(s, texto::esquerda(s, n % 4), texto::direita(s, n % 3));
    (void)texto::comecaComSemCaixa(s, texto::esquerda(s, n));
    (void)texto::iguaisSemCaixa(s, texto::maiusculas(s));
    const std::string maiusculas = texto::maiusculas(s);
    const std::string campo = texto::campoFixo(s, n);
    const std::string esquerda = texto::esquerda(s, n);
    const std::string direita = texto::direita(s, n);
    const std::string meio = texto::meio(s, n + 1);
    (void)texto::meio(s, n, n / 2);

    if (!fuzz::utf8Valido(s)) return;
    const std::size_t total = texto::tamanho(s);
    exigir(texto::tamanho(maiusculas) == total, "maiusculas keeps the length", s);
    exigir(texto::tamanho(campo) == n, "campoFixo has the width asked for", s);
    exigir(esquerda + meio == s, "esquerda(s, n) + meio(s, n + 1) = s", s);
    exigir(texto::tamanho(direita) == std::min(n, total) && s.ends_with(direita),
           "direita is the tail", s);
    if (const auto bytes = texto::paraCp1252Exato(s)) {
        exigir(texto::deCp1252(*bytes) == s, "deCp1252(paraCp1252Exato(s)) = s", s);
    }
}

void numeros(const std::string& s, double d, std::int64_t i) {
    (void)valorNumerico(s);
    if (std::isfinite(d)) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.17g", d);
        exigir(valorNumerico(buf) == d, "valorNumerico reads back %.17g", buf);
    }

    std::optional<Moeda> m;
    try {
        m = Moeda::deTexto(s);
    } catch (const ErroExecucao& e) {
        exigir(e.numero() == erro::kEstouro, "Moeda::deTexto fails only with overflow", s);
    }
    if (m) {
        exigir(Moeda::deTexto(m->paraTexto()) == m, "Moeda text round trip", s);
        (void)m->centesimosInteiros();
    }
    const Moeda bruta = Moeda::deBruto(i);
    exigir(Moeda::deTexto(bruta.paraTexto()) == bruta, "Moeda::deBruto text round trip",
           bruta.paraTexto());
    (void)bruta.centesimosInteiros();
    try {
        (void)Moeda::deDouble(d);
    } catch (const ErroExecucao& e) {
        exigir(e.numero() == erro::kEstouro, "Moeda::deDouble fails only with overflow", s);
    }
}

void datas(const std::string& s, double d) {
    for (const auto& lida : {DataHora::deTextoBrasileiro(s), DataHora::deTextoIso(s)}) {
        if (!lida) continue;
        try {
            const auto c = lida->componentes();
            const std::string t = lida->paraTexto();
            const auto relida = DataHora::deTextoBrasileiro(t);
            exigir(relida.has_value(), "paraTexto reads back", t);
            const auto c2 = relida->componentes();
            exigir(c.ano == c2.ano && c.mes == c2.mes && c.dia == c2.dia && c.hora == c2.hora &&
                       c.minuto == c2.minuto && c.segundo == c2.segundo,
                   "date text round trip", t);
            (void)lida->diaDaSemana();
            (void)lida->semHora();
        } catch (const ErroExecucao& e) {
            conversaoRecusada(e, s);
        }
    }
    // Every serial of the run time's dates is taken, and nothing else.
    const std::string caso = std::to_string(d);
    try {
        const DataHora serial = DataHora::deSerial(d);
        exigir(serialNoIntervalo(d), "deSerial refuses a serial past 01/01/100..31/12/9999", caso);
        const auto c = serial.componentes();
        exigir(c.ano >= 100 && c.ano <= 9999, "deSerial gives a year of 100..9999", caso);
        (void)serial.paraTexto();
        (void)serial.diaDaSemana();
        (void)serial.semHora();
    } catch (const ErroExecucao& e) {
        exigir(e.numero() == erro::kEstouro && !serialNoIntervalo(d),
               "deSerial fails only with overflow, only outside its dates", caso);
    }
}

void variantes(const std::string& s, double d, std::int64_t i) {
    // A serial outside the run time's dates makes no date (datas() holds deSerial to that).
    const DataHora data = serialNoIntervalo(d) ? DataHora::deSerial(d) : DataHora();
    const Variant valores[] = {
        Variant(),  Variant(i % 2 == 0),        Variant(static_cast<long long>(i)),
        Variant(d), Variant(Moeda::deBruto(i)), Variant(data),
        Variant(s)};
    for (const Variant& v : valores) {
        const auto tentar = [&s](auto&& f) {
            try {
                f();
            } catch (const ErroExecucao& e) {
                conversaoRecusada(e, s);
            }
        };
        tentar([&] { (void)v.paraTexto(); });
        tentar([&] { (void)v.paraTextoOu(""); });
        tentar([&] { (void)v.paraMoeda(); });
        tentar([&] { (void)v.paraDouble(); });
        tentar([&] { (void)v.paraLong(); });
        tentar([&] { (void)v.paraInteger(); });
        tentar([&] { (void)v.paraBool(); });
        tentar([&] { (void)v.comoData(); });
        (void)v.numerico();
    }
    if (i >= INT32_MIN && i <= INT32_MAX) {
        exigir(Variant(static_cast<long long>(i)).paraLong() == i, "CLng of a 32-bit integer",
               std::to_string(i));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string s(reinterpret_cast<const char*>(dados), tamanho);
    std::uint8_t bytes[8] = {};
    std::memcpy(bytes, dados, std::min<std::size_t>(tamanho, sizeof bytes));
    double d;
    std::int64_t i;
    std::memcpy(&d, bytes, sizeof d);
    std::memcpy(&i, bytes, sizeof i);
    const std::size_t n = tamanho > 0 ? dados[0] % 40 : 0;

    textos(s, n);
    numeros(s, d, i);
    datas(s, d);
    variantes(s, d, i);
    return 0;
}
