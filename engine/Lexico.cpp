#include "detail/Lexico.h"

#include <cctype>

namespace vekta::engine::lexico {
namespace {

bool letraDeNome(unsigned char c) { return std::isalnum(c) || c == '_' || c == '$' || c >= 0x80; }

// The end of a quoted piece that starts at i with the quote q and doubles it inside.
std::size_t fimDeAspas(std::string_view sql, std::size_t i, char fecha) {
    for (std::size_t j = i + 1; j < sql.size(); ++j) {
        if (sql[j] != fecha) continue;
        if (fecha != ']' && j + 1 < sql.size() && sql[j + 1] == fecha) {
            ++j;
            continue;
        }
        return j + 1;
    }
    return std::string_view::npos;
}

std::size_t fimDeNumero(std::string_view sql, std::size_t i) {
    auto digito = [&](std::size_t j) {
        return j < sql.size() && std::isdigit(static_cast<unsigned char>(sql[j]));
    };
    if (sql.substr(i, 2) == "0x" || sql.substr(i, 2) == "0X") {
        i += 2;
        while (i < sql.size() && std::isxdigit(static_cast<unsigned char>(sql[i]))) ++i;
        return i;
    }
    while (digito(i)) ++i;
    if (i < sql.size() && sql[i] == '.') {
        ++i;
        while (digito(i)) ++i;
    }
    if (i < sql.size() && (sql[i] == 'e' || sql[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < sql.size() && (sql[j] == '+' || sql[j] == '-')) ++j;
        if (digito(j)) {
            i = j;
            while (digito(i)) ++i;
        }
    }
    return i;
}

}  // namespace

bool Token::eh(std::string_view palavra) const {
    if (classe != Classe::Palavra || fonte.size() != palavra.size()) return false;
    for (std::size_t i = 0; i < fonte.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(fonte[i])) !=
            std::toupper(static_cast<unsigned char>(palavra[i]))) {
            return false;
        }
    }
    return true;
}

std::string Token::valor() const {
    if (classe != Classe::Nome && classe != Classe::Literal) return fonte;
    if (fonte.size() < 2) return fonte;
    const char fecha = fonte.back();
    std::string v;
    for (std::size_t i = 1; i + 1 < fonte.size(); ++i) {
        v += fonte[i];
        if (fecha != ']' && fonte[i] == fecha) ++i;  // a doubled quote stands for one
    }
    return v;
}

std::optional<Tokens> separar(std::string_view sql) {
    Tokens tokens;
    bool espaco = false;
    std::size_t i = 0;
    while (i < sql.size()) {
        const auto c = static_cast<unsigned char>(sql[i]);
        if (std::isspace(c)) {
            espaco = true;
            ++i;
            continue;
        }
        if (sql.substr(i, 2) == "--") {
            const auto fim = sql.find('\n', i);
            i = fim == std::string_view::npos ? sql.size() : fim + 1;
            espaco = true;
            continue;
        }
        if (sql.substr(i, 2) == "/*") {
            const auto fim = sql.find("*/", i + 2);
            if (fim == std::string_view::npos) return std::nullopt;
            i = fim + 2;
            espaco = true;
            continue;
        }
        Token t;
        t.espacoAntes = espaco && !tokens.empty();
        espaco = false;
        std::size_t fim = i + 1;
        if (c == '\'' || ((c == 'x' || c == 'X') && i + 1 < sql.size() && sql[i + 1] == '\'')) {
            fim = fimDeAspas(sql, c == '\'' ? i : i + 1, '\'');
            t.classe = Classe::Literal;
        } else if (c == '"' || c == '`' || c == '[') {
            fim = fimDeAspas(sql, i, c == '[' ? ']' : static_cast<char>(c));
            t.classe = Classe::Nome;
        } else if (std::isdigit(c) || (c == '.' && i + 1 < sql.size() &&
                                       std::isdigit(static_cast<unsigned char>(sql[i + 1])))) {
            fim = fimDeNumero(sql, i);
            t.classe = Classe::Numero;
        } else if (letraDeNome(c)) {
            fim = i;
            while (fim < sql.size() && letraDeNome(static_cast<unsigned char>(sql[fim]))) ++fim;
            t.classe = Classe::Palavra;
        } else {
            static constexpr std::string_view kDuplos[] = {
                "<=", ">=", "<>", "!=", "==", "||", "<<", ">>"};
            for (const auto d : kDuplos) {
                if (sql.substr(i, 2) == d) fim = i + 2;
            }
            t.classe = Classe::Simbolo;
        }
        if (fim == std::string_view::npos) return std::nullopt;
        t.fonte = std::string(sql.substr(i, fim - i));
        tokens.push_back(std::move(t));
        i = fim;
    }
    return tokens;
}

std::string juntar(const Tokens& tokens, std::size_t inicio, std::size_t fim) {
    std::string saida;
    fim = std::min(fim, tokens.size());
    for (std::size_t i = inicio; i < fim; ++i) {
        if (i > inicio && tokens[i].espacoAntes) saida += ' ';
        saida += tokens[i].fonte;
    }
    return saida;
}

std::size_t fechamento(const Tokens& tokens, std::size_t abre) {
    int nivel = 0;
    for (std::size_t i = abre; i < tokens.size(); ++i) {
        if (tokens[i].simbolo('(')) ++nivel;
        if (tokens[i].simbolo(')') && --nivel == 0) return i;
    }
    return std::string::npos;
}

std::vector<Tokens> porVirgulas(const Tokens& tokens, std::size_t inicio, std::size_t fim) {
    std::vector<Tokens> partes(1);
    int nivel = 0;
    for (std::size_t i = inicio; i < fim; ++i) {
        const Token& t = tokens[i];
        if (t.simbolo('(')) ++nivel;
        if (t.simbolo(')')) --nivel;
        if (nivel == 0 && t.simbolo(',')) {
            partes.emplace_back();
            continue;
        }
        partes.back().push_back(t);
    }
    for (auto& p : partes) {
        if (!p.empty()) p.front().espacoAntes = false;
    }
    return partes;
}

Token palavra(std::string texto, bool espacoAntes) {
    return Token{Classe::Palavra, std::move(texto), espacoAntes};
}

Token simbolo(char c, bool espacoAntes) {
    return Token{Classe::Simbolo, std::string(1, c), espacoAntes};
}

}  // namespace vekta::engine::lexico
