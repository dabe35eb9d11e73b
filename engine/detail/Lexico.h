// Private to the engine: the words of a data-definition statement, as the Access dialect and
// SQLite write them. Every token keeps its source form and whether a space stood before it, so
// a definition put back together reads as it was written (SQLite reports a column's default
// value as its source text). Comments are dropped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vekta::engine::lexico {

enum class Classe { Palavra, Nome, Literal, Numero, Simbolo };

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
