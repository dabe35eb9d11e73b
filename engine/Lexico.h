// The one reader of SQL text: the Access dialect's rewrite, the data-definition statements, the
// first word of a statement and the script splitter all cut a statement into the same pieces,
// with SQLite's rules for comments, quotes, numbers and names. Character classes are ASCII
// (never the locale's); every byte from 0x80 up is part of a name, as SQLite has it.
//
// Only what "..." means depends on the dialect: a text in the Access dialect (where #...# is a
// date, too), a quoted name in SQLite's and the ANSI dialect.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vekta::engine::lexico {

enum class Dialeto : std::uint8_t { Sqlite, Access };

enum class Classe : std::uint8_t {
    Palavra,    // a bare word: a keyword or a name
    Nome,       // a quoted name: [a b], `a b`, and "a b" outside the Access dialect
    Literal,    // 'text', X'blob', and "text" in the Access dialect
    Numero,     // with whatever name characters follow it ("0x1F", "1e5", "12abc")
    Data,       // #12/25/2020#, in the Access dialect only
    Parametro,  // ?, ?1, :nome, @nome, $nome
    Simbolo,    // one character, or one of <= >= <> != == || << >>
    Espaco,
    Comentario,  // -- up to the line's end (the line break is not in it), /* ... */
    Fim,
};

// Spaces (ASCII, not the locale's), the characters that start a name and those that go on.
namespace detail {
enum : std::uint8_t {
    kEspaco = 1,
    kInicioDeNome = 2,
    kParteDeNome = 4,
    kDigito = 8,
    kSozinho = 16,  // a symbol that starts nothing longer
};
inline constexpr std::array<std::uint8_t, 256> kClasses = [] {
    std::array<std::uint8_t, 256> t{};
    for (int c : {' ', '\t', '\n', '\r', '\v', '\f'}) t[c] = kEspaco;
    for (int c = 0; c < 256; ++c) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c >= 0x80) {
            t[c] = kInicioDeNome | kParteDeNome;
        }
        if (c >= '0' && c <= '9') t[c] = kDigito | kParteDeNome;
    }
    t['$'] = kParteDeNome;
    for (int c : {',', '(', ')', ';', '+', '*', '&', '%', '^', '\\', '~'}) t[c] = kSozinho;
    return t;
}();
inline bool em(char c, std::uint8_t k) {
    return (kClasses[static_cast<unsigned char>(c)] & k) != 0;
}
}  // namespace detail

inline bool espaco(char c) { return detail::em(c, detail::kEspaco); }
inline bool inicioDeNome(char c) { return detail::em(c, detail::kInicioDeNome); }
inline bool parteDeNome(char c) { return detail::em(c, detail::kParteDeNome); }
inline bool digito(char c) { return detail::em(c, detail::kDigito); }

namespace detail {
inline bool hexadecimal(char c) {
    return digito(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// SQLite's number: 0x and hexadecimal digits, or digits with a fraction and an exponent; the
// name characters that follow belong to it too (SQLite reads "12abc" as one bad token, not as a
// number and a name).
inline std::size_t fimDeNumero(std::string_view sql, std::size_t i) {
    const std::size_t n = sql.size();
    if (sql[i] == '0' && i + 2 < n && (sql[i + 1] == 'x' || sql[i + 1] == 'X') &&
        hexadecimal(sql[i + 2])) {
        i += 2;
        while (i < n && hexadecimal(sql[i])) ++i;
    } else {
        while (i < n && digito(sql[i])) ++i;
        if (i < n && sql[i] == '.') {
            ++i;
            while (i < n && digito(sql[i])) ++i;
        }
        if (i < n && (sql[i] == 'e' || sql[i] == 'E')) {
            std::size_t j = i + 1;
            if (j < n && (sql[j] == '+' || sql[j] == '-')) ++j;
            if (j < n && digito(sql[j])) {
                i = j;
                while (i < n && digito(sql[i])) ++i;
            }
        }
    }
    while (i < n && parteDeNome(sql[i])) ++i;
    return i;
}

}  // namespace detail

// One piece of the text, [inicio, fim). A literal, quoted name, date or comment that the text
// never closes is aberta and runs to the end; what to make of it is the reader's affair
// (SQLite takes an open /* as a comment to the end, an open quote as an error).
struct Peca {
    Classe classe = Classe::Fim;
    std::size_t inicio = 0;
    std::size_t fim = 0;
    bool aberta = false;
};

// Reads a statement piece by piece, spaces and comments included, without copying it.
class Leitor {
  public:
    explicit Leitor(std::string_view sql, Dialeto dialeto = Dialeto::Sqlite)
        : sql_(sql), dialeto_(dialeto) {}

    // Classe::Fim at the end, as often as it is asked.
    Peca proxima();
    // The next piece that is neither a space nor a comment.
    Peca significativa();

    std::string_view texto(const Peca& p) const {
        return {sql_.data() + p.inicio, p.fim - p.inicio};
    }

  private:
    Peca outra();

    std::string_view sql_;
    std::size_t i_ = 0;
    Dialeto dialeto_;
};

// Spaces, words, numbers and most symbols inline: the rewrite reads every statement through
// here, and they are most of what it meets.
inline Peca Leitor::proxima() {
    const std::size_t n = sql_.size();
    if (i_ >= n) return {Classe::Fim, n, n, false};
    const char c = sql_[i_];
    std::size_t fim = i_ + 1;
    Classe classe;
    if (espaco(c)) {
        while (fim < n && espaco(sql_[fim])) ++fim;
        classe = Classe::Espaco;
    } else if (inicioDeNome(c) && !((c == 'x' || c == 'X') && fim < n && sql_[fim] == '\'')) {
        while (fim < n && parteDeNome(sql_[fim])) ++fim;
        classe = Classe::Palavra;
    } else if (digito(c)) {
        fim = detail::fimDeNumero(sql_, i_);
        classe = Classe::Numero;
    } else if (detail::em(c, detail::kSozinho)) {
        classe = Classe::Simbolo;
    } else {
        return outra();
    }
    const Peca p{classe, i_, fim, false};
    i_ = fim;
    return p;
}

// The first word of a statement, upper-cased (ASCII), past spaces, comments and '('; empty when
// the statement starts with anything else.
std::string primeiraPalavra(std::string_view sql);

// The pieces of a data-definition statement, as SQLite writes them. Every token keeps its
// source form and whether a space stood before it, so a definition put back together reads as
// it was written (SQLite reports a column's default value as its source text). Comments are
// dropped.
struct Token {
    Classe classe = Classe::Simbolo;
    std::string fonte;  // as written: quotes, brackets and all
    bool espacoAntes = false;

    // A bare word equal to palavra (ASCII, without regard to case).
    bool eh(std::string_view palavra) const;
    bool simbolo(char c) const {
        return classe == Classe::Simbolo && fonte.size() == 1 && fonte[0] == c;
    }
    // The name a word or a quoted name stands for; a text literal's contents.
    std::string valor() const;
};

using Tokens = std::vector<Token>;

// Nothing (std::nullopt) when a literal, a quoted name or a comment is not closed.
std::optional<Tokens> separar(std::string_view sql);

// The tokens put back together with the spaces they had.
std::string juntar(const Tokens& tokens, std::size_t inicio = 0,
                   std::size_t fim = std::string::npos);

// The position of the parenthesis that closes the one at abre; npos when it is never closed.
std::size_t fechamento(const Tokens& tokens, std::size_t abre);

// The pieces between inicio and fim separated by commas outside parentheses.
std::vector<Tokens> porVirgulas(const Tokens& tokens, std::size_t inicio, std::size_t fim);

Token palavra(std::string texto, bool espacoAntes = true);
Token simbolo(char c, bool espacoAntes = false);

}  // namespace vekta::engine::lexico
