#include "engine/Lexico.h"

#include "platform/Texto.h"

namespace vekta::engine::lexico {
namespace {

// The end of a piece quoted with abre at i, closed by fecha and, but for [...], with the quote
// doubled inside; npos when it is never closed.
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

}  // namespace

// Everything but spaces, words, numbers and the symbols that start nothing longer.
Peca Leitor::outra() {
    const std::size_t n = sql_.size();
    Peca p;
    p.inicio = i_;
    const char c = sql_[i_];
    const char d = i_ + 1 < n ? sql_[i_ + 1] : '\0';
    std::size_t fim = i_ + 1;
    if (c == '-' && d == '-') {
        fim = sql_.find('\n', i_);
        p.classe = Classe::Comentario;
    } else if (c == '/' && d == '*') {
        fim = sql_.find("*/", i_ + 2);
        if (fim != std::string_view::npos) fim += 2;
        p.classe = Classe::Comentario;
        p.aberta = fim == std::string_view::npos;
    } else if (c == '\'' || ((c == 'x' || c == 'X') && d == '\'')) {
        fim = fimDeAspas(sql_, c == '\'' ? i_ : i_ + 1, '\'');
        p.classe = Classe::Literal;
        p.aberta = fim == std::string_view::npos;
    } else if (c == '"' || c == '`' || c == '[') {
        fim = fimDeAspas(sql_, i_, c == '[' ? ']' : c);
        p.classe = c == '"' && dialeto_ == Dialeto::Access ? Classe::Literal : Classe::Nome;
        p.aberta = fim == std::string_view::npos;
    } else if (c == '#' && dialeto_ == Dialeto::Access) {
        fim = sql_.find('#', i_ + 1);
        if (fim != std::string_view::npos) ++fim;
        p.classe = Classe::Data;
        p.aberta = fim == std::string_view::npos;
    } else if (c == '.' && digito(d)) {
        fim = detail::fimDeNumero(sql_, i_);
        p.classe = Classe::Numero;
    } else if (c == '?' || c == ':' || c == '@' || c == '$') {
        while (fim < n && parteDeNome(sql_[fim])) ++fim;
        p.classe = Classe::Parametro;
    } else {
        // <= >= <> != == || << >>
        const bool duplo = (c == '<' && (d == '=' || d == '>' || d == '<')) ||
                           (c == '>' && (d == '=' || d == '>')) ||
                           ((c == '!' || c == '=') && d == '=') || (c == '|' && d == '|');
        if (duplo) fim = i_ + 2;
        p.classe = Classe::Simbolo;
    }
    if (fim == std::string_view::npos) fim = n;
    p.fim = i_ = fim;
    return p;
}

Peca Leitor::significativa() {
    while (true) {
        const Peca p = proxima();
        if (p.classe != Classe::Espaco && p.classe != Classe::Comentario) return p;
    }
}

std::string primeiraPalavra(std::string_view sql) {
    Leitor leitor(sql);
    Peca p = leitor.significativa();
    while (p.classe == Classe::Simbolo && sql[p.inicio] == '(') p = leitor.significativa();
    if (p.classe != Classe::Palavra) return {};
    return texto::maiusculasAscii(leitor.texto(p));
}

// SQLite's keywords are ASCII: a word of the same length in bytes can equal one only letter by
// ASCII letter, never through a character whose upper case is an ASCII letter (the dotless i).
bool Token::eh(std::string_view palavra) const {
    return classe == Classe::Palavra && fonte.size() == palavra.size() &&
           texto::iguaisSemCaixa(fonte, palavra);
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
    Leitor leitor(sql);
    bool espaco = false;
    for (Peca p = leitor.proxima(); p.classe != Classe::Fim; p = leitor.proxima()) {
        if (p.aberta) return std::nullopt;
        if (p.classe == Classe::Espaco || p.classe == Classe::Comentario) {
            espaco = true;
            continue;
        }
        tokens.push_back({p.classe, std::string(leitor.texto(p)), espaco && !tokens.empty()});
        espaco = false;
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
