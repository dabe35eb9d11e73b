// Private to the engine: a table's CREATE TABLE statement as a list of column definitions and
// table constraints, for the changes SQLite cannot make in place (a column's type or default,
// dropping a primary key or a UNIQUE constraint): the engine edits the definition and rebuilds
// the table from it. Whatever it does not edit is written back as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Lexico.h"

namespace vekta::engine::definicao {

struct Elemento {
    std::string coluna;    // the column's name; empty for a table constraint
    lexico::Token nome;    // the name as written
    lexico::Tokens tipo;   // the declared type, "TEXT(50)"
    lexico::Tokens resto;  // the column's constraints, or the whole table constraint

    bool ehColuna() const { return !coluna.empty(); }
    // The element as it goes between the parentheses of a CREATE TABLE.
    std::string sql() const;
    // NOT NULL among the column's constraints.
    bool exigido() const;
    void definirExigido(bool exigido);
    // Replaces the DEFAULT clause; none removes it. expressao is SQL.
    void definirPadrao(const std::optional<std::string>& expressao);
    // The kind of the table constraint ("PRIMARY", "UNIQUE", ...), after its CONSTRAINT name.
    std::string tipoRestricao() const;
    // The name of a CONSTRAINT clause of that kind (a table constraint, or one of the column's).
    std::optional<std::string> nomeRestricao(std::string_view tipo) const;
    // Drops the column constraints of that kind ("PRIMARY", "UNIQUE", "WITH"); true when any.
    bool removerRestricoes(std::string_view tipo);
    bool temRestricao(std::string_view tipo) const;
    // The fields a constraint covers: the column itself, or the table constraint's list.
    std::vector<std::string> campos() const;
};

struct Tabela {
    std::vector<Elemento> elementos;
    lexico::Tokens opcoes;  // after the closing parenthesis: WITHOUT ROWID, STRICT

    Elemento* coluna(std::string_view nome);
    bool semRowid() const;
    std::string sql(std::string_view nomeTabela) const;

    // Drops the PRIMARY KEY, wherever it is written; true when there was one.
    bool removerChavePrimaria();
    // Drops the UNIQUE constraint over exactly these columns; true when there was one.
    bool removerUnico(const std::vector<std::string>& campos);
};

// "CREATE [TEMP] TABLE [IF NOT EXISTS] name (...) [options]".
struct Criacao {
    std::string nome;
    bool temporaria = false;
    bool seNaoExiste = false;
    Tabela tabela;
};

enum class Leitura { Lida, OutraForma, Invalida };

// The same field names in the same order, without regard to case.
bool mesmosCampos(const std::vector<std::string>& a, const std::vector<std::string>& b);

// Reads a CREATE TABLE. OutraForma: a form the engine leaves to SQLite (AS SELECT, a schema
// name); Invalida: a malformed definition.
Leitura lerCriacao(const lexico::Tokens& tokens, Criacao& criacao);
// Reads one column definition "name type constraints".
std::optional<Elemento> lerColuna(const lexico::Tokens& tokens);
// The columns of "(a, b DESC)" from tokens[abre]; nothing when it is not such a list.
std::optional<std::vector<std::string>> lerListaDeCampos(const lexico::Tokens& tokens,
                                                         std::size_t abre, std::size_t& fim);

}  // namespace vekta::engine::definicao
