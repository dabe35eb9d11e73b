// What the harnesses share: a property that does not hold stops the run with the case printed
// (libFuzzer then keeps the input), UTF-8 validity for the properties that only hold on well-
// formed text, and a private folder for the files a harness works on.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace vekta::fuzz {

[[noreturn]] inline void falhar(std::string_view propriedade, std::string_view caso) {
    std::fprintf(stderr,
                 "\npropriedade violada: %.*s\ncaso: ", static_cast<int>(propriedade.size()),
                 propriedade.data());
    for (unsigned char c : caso) {
        if (c >= 32 && c < 127 && c != '\\') {
            std::fputc(c, stderr);
        } else {
            std::fprintf(stderr, "\\x%02X", c);
        }
    }
    std::fputc('\n', stderr);
    std::abort();
}

inline void exigir(bool condicao, std::string_view propriedade, std::string_view caso) {
    if (!condicao) falhar(propriedade, caso);
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF. Written apart from
// texto::utf8Valido on purpose: the harnesses check the conversions against it, and an oracle
// that shared the product's code would share its faults.
inline bool utf8Valido(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            ++i;
            continue;
        }
        int extra;
        char32_t cp;
        char32_t minimo;
        if ((b & 0xE0) == 0xC0) {
            extra = 1, cp = b & 0x1F, minimo = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2, cp = b & 0x0F, minimo = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3, cp = b & 0x07, minimo = 0x10000;
        } else {
            return false;
        }
        if (i + extra >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += extra + 1;
    }
    return true;
}

// A folder of the process's own under the temporary folder, removed at exit. libFuzzer ends a
// crashing run without running exit handlers; what is left then is a few small files.
class PastaFuzz {
  public:
    static const std::filesystem::path& caminho() {
        static PastaFuzz pasta;
        return pasta.caminho_;
    }

  private:
    PastaFuzz() {
        std::string modelo =
            (std::filesystem::temp_directory_path() / "vekta-fuzz-XXXXXX").string();
        if (::mkdtemp(modelo.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        caminho_ = modelo;
    }
    ~PastaFuzz() {
        std::error_code ec;
        std::filesystem::remove_all(caminho_, ec);
    }
    std::filesystem::path caminho_;
};

}  // namespace vekta::fuzz
