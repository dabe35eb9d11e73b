/*
 * Character-wise text helpers over UTF-8 strings, all stepping through one decoder, decodificar:
 * tamanho, deslocamento (and through it inicio, esquerda, direita, meio and campoFixo),
 * upper-casing and the Windows-1252 conversions. An invalid byte therefore counts as one
 * character, U+FFFD, everywhere. Runs of ASCII bytes are copied in bulk before the slower
 * decoding. Upper case of other characters comes from ICU's u_toupper. utf8Valido repeats the
 * decoder's byte rules without building code points.
 */
#include "platform/Texto.h"

#include <unicode/uchar.h>

#include <array>
#include <cstdint>

namespace vekta::texto {
namespace {

// byteCp1252 has no byte for this value, so each invalid input byte ends up as "?" in
// Windows-1252.
constexpr char32_t kInvalido = 0xFFFD;

bool controle(char c) {
    const auto b = static_cast<unsigned char>(c);
    // Only C0 codes and DEL; bytes from 0x80 up are never controls here, so they are left alone
    // inside UTF-8 sequences.
    return b < 0x20 || b == 0x7F;
}

// Decodes one code point at s[i], advancing i. A byte that does not begin a complete,
// shortest-form sequence of a Unicode scalar value is one character on its own, U+FFFD: text
// that comes from a database, a settings file or a command line as stray bytes then counts,
// cuts and converts the same way everywhere, one "?" for each such byte.
char32_t decodificar(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = 0;
    char32_t cp = 0;
    // The range the second byte must fall in rules out overlong forms, surrogates and code
    // points above U+10FFFF.
    unsigned char menor = 0x80, maior = 0xBF;
    // C0 and C1 are refused as lead bytes because they could only start overlong two-byte forms.
    // Example: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        extra = 2;
        cp = b0 & 0x0F;
        if (b0 == 0xE0) menor = 0xA0;
        if (b0 == 0xED) maior = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        extra = 3;
        cp = b0 & 0x07;
        if (b0 == 0xF0) menor = 0x90;
        if (b0 == 0xF4) maior = 0x8F;
    } else {
        ++i;
        return kInvalido;
    }
    // Fewer bytes remain than the sequence needs. Only the lead is consumed, so a sequence cut at
    // the end of the text gives one U+FFFD for each of its bytes.
    if (s.size() - i <= static_cast<std::size_t>(extra)) {
        ++i;
        return kInvalido;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        const bool cabe = k == 1 ? (b >= menor && b <= maior) : (b & 0xC0) == 0x80;
        if (!cabe) {
            // Only the lead is consumed, and the byte that did not fit is decoded again on the
            // next call, so a valid character right after a broken sequence is kept.
            ++i;
            return kInvalido;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// Writes 1 to 4 bytes by range; for example, 0xE9 becomes C3 A9.
void codificar(std::string& saida, char32_t cp) {
    if (cp < 0x80) {
        saida += static_cast<char>(cp);
    } else if (cp < 0x800) {
        saida += static_cast<char>(0xC0 | (cp >> 6));
        saida += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        saida += static_cast<char>(0xE0 | (cp >> 12));
        saida += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        saida += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        saida += static_cast<char>(0xF0 | (cp >> 18));
        saida += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        saida += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        saida += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// The length of the run of ASCII bytes at s[i]: the bulk of any text here, and the same bytes
// in UTF-8, in Windows-1252 and, but for the letters' case, in upper case.
std::size_t trechoAscii(std::string_view s, std::size_t i) {
    std::size_t fim = i;
    while (fim < s.size() && static_cast<unsigned char>(s[fim]) < 0x80) ++fim;
    return fim - i;
}

// Byte offset of the n-th character (0-based), or s.size().
std::size_t deslocamento(std::string_view s, std::size_t n) {
    std::size_t i = 0;
    // Each step passes one character, valid or not, the same way tamanho counts; an n past the end
    // stops at s.size().
    while (n > 0 && i < s.size()) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
        } else {
            decodificar(s, i);
        }
        --n;
    }
    return i;
}

// Windows-1252 bytes 0x80..0x9F; 0 marks the five unassigned positions.
constexpr std::array<char16_t, 32> kCp1252Alto = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char byteCp1252(char32_t cp) {
    // Bytes 0x00-0x7F and 0xA0-0xFF are the same numbers as the code points. Code points
    // 0x80-0x9F, and anything not in the table, give "?".
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (std::size_t k = 0; k < kCp1252Alto.size(); ++k) {
        if (kCp1252Alto[k] != 0 && kCp1252Alto[k] == cp) return static_cast<char>(0x80 + k);
    }
    return '?';
}

}  // namespace

std::size_t tamanho(std::string_view s) {
    std::size_t n = 0;
    std::size_t i = 0;
    // The same stepping as deslocamento, so the last character counted ends exactly at s.size().
    while (i < s.size()) {
        if (static_cast<unsigned char>(s[i]) < 0x80) {
            ++i;
        } else {
            decodificar(s, i);
        }
        ++n;
    }
    return n;
}

std::string_view inicio(std::string_view s, std::size_t n) {
    return s.substr(0, deslocamento(s, n));
}

std::string esquerda(std::string_view s, std::size_t n) { return std::string(inicio(s, n)); }

std::string direita(std::string_view s, std::size_t n) {
    const std::size_t total = tamanho(s);
    // An n at or past the length returns the whole text. Otherwise the first total - n characters
    // are skipped, e.g. direita("ação", 2) skips 2 and gives "ão".
    if (n >= total) return std::string(s);
    return std::string(s.substr(deslocamento(s, total - n)));
}

std::string meio(std::string_view s, std::size_t inicio, std::size_t n) {
    // A start of 0 is taken as 1. A start past the end gives an empty string, because deslocamento
    // stops at s.size().
    if (inicio == 0) inicio = 1;
    const std::size_t a = deslocamento(s, inicio - 1);
    const std::string_view resto = s.substr(a);
    if (n == std::string_view::npos) return std::string(resto);
    return std::string(resto.substr(0, deslocamento(resto, n)));
}

std::string campoFixo(std::string_view s, std::size_t n) {
    // Cutting and padding both count characters, so "é" in a field of 3 gives "é" plus two spaces,
    // 4 bytes.
    std::string r = esquerda(s, n);
    const std::size_t t = tamanho(r);
    if (t < n) r.append(n - t, ' ');
    return r;
}

bool temControle(std::string_view s) {
    for (const char c : s) {
        if (controle(c)) return true;
    }
    return false;
}

std::string controlesComoEspaco(std::string_view s) {
    std::string r(s);
    // Never part of a multi-byte sequence in UTF-8, so a byte-wise pass is character-wise.
    for (char& c : r) {
        if (controle(c)) c = ' ';
    }
    return r;
}

std::string maiusculas(std::string_view s) {
    std::string saida;
    saida.reserve(s.size());
    acrescentarMaiusculas(saida, s);
    return saida;
}

void acrescentarMaiusculas(std::string& saida, std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const std::size_t desde = saida.size();
        // Each round copies one ASCII run and upper-cases only the bytes just appended (from desde
        // on). It then decodes one other character and writes its ICU upper case; an invalid byte
        // is written as U+FFFD.
        const std::size_t ascii = trechoAscii(s, i);
        saida.append(s.substr(i, ascii));
        for (std::size_t k = desde; k < saida.size(); ++k) {
            saida[k] = maiusculaAscii(saida[k]);
        }
        i += ascii;
        // The ASCII run reached the end; otherwise s[i] is now a non-ASCII byte for decodificar.
        if (i == s.size()) break;
        const char32_t cp = decodificar(s, i);
        codificar(saida, static_cast<char32_t>(u_toupper(static_cast<UChar32>(cp))));
    }
}

char maiusculaAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string maiusculasAscii(std::string_view s) {
    std::string saida(s);
    for (char& c : saida) c = maiusculaAscii(c);
    return saida;
}

std::string_view aparar(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::string substituir(std::string_view s, std::string_view de, std::string_view para) {
    // An empty de would match at every position without moving forward, so s comes back unchanged.
    if (de.empty()) return std::string(s);
    std::string r;
    std::size_t i = 0;
    while (true) {
        const std::size_t p = s.find(de, i);
        if (p == std::string_view::npos) break;
        r.append(s.substr(i, p - i));
        r.append(para);
        // The search resumes after the match, so matches never overlap: substituir("aaa", "aa",
        // "b") gives "ba".
        i = p + de.size();
    }
    r.append(s.substr(i));
    return r;
}

bool iguaisSemCaixa(std::string_view a, std::string_view b) {
    // With equal lengths and only ASCII bytes, the texts are compared byte by byte. Any non-ASCII
    // byte, or different lengths, falls back to comparing the full upper-case forms, since upper
    // case can change a character's byte length.
    if (a.size() == b.size()) {
        bool iguais = true;
        for (std::size_t i = 0; i < a.size() && iguais; ++i) {
            if (static_cast<unsigned char>(a[i]) >= 0x80 ||
                static_cast<unsigned char>(b[i]) >= 0x80) {
                return maiusculas(a) == maiusculas(b);
            }
            iguais = maiusculaAscii(a[i]) == maiusculaAscii(b[i]);
        }
        return iguais;
    }
    return maiusculas(a) == maiusculas(b);
}

std::string apostrofesDobrados(std::string_view s) { return substituir(s, "'", "''"); }

std::string literalSql(std::string_view s) { return "'" + apostrofesDobrados(s) + "'"; }

bool comecaComSemCaixa(std::string_view s, std::string_view prefixo) {
    // Takes as many characters of s as prefixo has, so an s shorter than the prefix is compared
    // whole and only matches if it is equal.
    const std::string inicio = esquerda(s, tamanho(prefixo));
    return iguaisSemCaixa(inicio, prefixo);
}

void acrescentarCp1252(std::string& destino, std::string_view utf8) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t ascii = trechoAscii(utf8, i);
        destino.append(utf8.substr(i, ascii));
        i += ascii;
        // Each non-ASCII character, or invalid byte, gives exactly one byte: "?" when it has no
        // Windows-1252 form.
        if (i < utf8.size()) destino += byteCp1252(decodificar(utf8, i));
    }
}

std::string paraCp1252(std::string_view utf8) {
    std::string r;
    r.reserve(utf8.size());
    acrescentarCp1252(r, utf8);
    return r;
}

std::string deCp1252(std::string_view bytes) {
    std::string r;
    r.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes 0x00-0x7F and 0xA0-0xFF map to the same code points. The unassigned bytes of
        // 0x80-0x9F become the C1 control of the same number.
        if (b < 0x80 || b >= 0xA0) {
            codificar(r, b);
        } else {
            const char16_t cp = kCp1252Alto[b - 0x80];
            codificar(r, cp != 0 ? cp : b);
        }
    }
    return r;
}

std::optional<std::string> paraCp1252Exato(std::string_view utf8) {
    std::string r;
    r.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const char32_t cp = decodificar(utf8, i);
        // U+0080 to U+009F are handled here because byteCp1252 would give "?" for them and the
        // call would fail.
        if (cp >= 0x80 && cp < 0xA0) {
            // Only the unassigned positions stand for themselves; the other C1 controls have no
            // byte.
            if (kCp1252Alto[cp - 0x80] != 0) return std::nullopt;
            r += static_cast<char>(cp);
            continue;
        }
        const char b = byteCp1252(cp);
        // A "?" from byteCp1252 means there is no byte, unless the character really is "?". An
        // invalid UTF-8 byte decodes to U+FFFD and so also gives no result.
        if (b == '?' && cp != U'?') return std::nullopt;
        r += b;
    }
    return r;
}

bool utf8Valido(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        // The range the first continuation byte may take: narrower after some lead bytes, as
        // that is where overlong forms, surrogates and code points past U+10FFFF begin.
        unsigned char menor = 0x80, maior = 0xBF;
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            extra = 1;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            extra = 2;
            if (b0 == 0xE0) menor = 0xA0;
            if (b0 == 0xED) maior = 0x9F;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            extra = 3;
            if (b0 == 0xF0) menor = 0x90;
            if (b0 == 0xF4) maior = 0x8F;
        } else {
            return false;
        }
        // Not enough bytes left for the sequence: a sequence cut at the end makes the text
        // invalid.
        if (bytes.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(bytes[i + k]);
            if (k == 1 ? (b < menor || b > maior) : (b & 0xC0) != 0x80) return false;
        }
        i += extra + 1;
    }
    return true;
}

}  // namespace vekta::texto
