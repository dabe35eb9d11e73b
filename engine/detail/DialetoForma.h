// Private to the engine: the shape the original engine requires of INSERT INTO and UPDATE,
// followed token by token while the Access dialect is rewritten. INSERT INTO takes a table, an
// optional list of plain column names, then VALUES or SELECT (and SQLite's WITH and DEFAULT
// VALUES); UPDATE takes SET with "column = value" pairs. A statement of another shape fails
// with 3134 or 3144; what lies inside the expressions is left to SQLite (3075).
#pragma once

#include <cstdint>
#include <string_view>

namespace vekta::engine::dialeto {

class FormaDaInstrucao {
  public:
    enum class Sinal : std::uint8_t { Nome, Palavra, Abre, Fecha, Virgula, Igual, Ponto, Outro };

    // The statement's first word, upper-cased; INSERT, UPDATE and DELETE are followed.
    void comecar(std::string_view palavra);
    // The next token. palavra is the upper-cased keyword of a Sinal::Palavra; nivelZero tells
    // whether the token stands outside every parenthesis.
    void sinal(Sinal s, std::string_view palavra, bool nivelZero);
    // The end of the statement: a shape left unfinished fails.
    void terminar() const;

    // Between DELETE and FROM, where Access writes * or T.* and SQLite nothing.
    bool antesDoFrom() const { return estado_ == Estado::DeleteInicio; }
    // The next "=" outside parentheses assigns a column of an UPDATE.
    bool esperaAtribuicao() const { return estado_ == Estado::UpdateIgual; }

  private:
    enum class Estado : std::uint8_t {
        Livre,
        InsertInicio,
        InsertInto,
        InsertTabela,
        InsertColunas,
        InsertColuna,
        InsertVirgula,
        InsertFim,
        UpdateInicio,
        UpdateAlvo,
        UpdateIgual,
        UpdateValor,
        DeleteInicio,
    };
    [[noreturn]] void falhar() const;

    Estado estado_ = Estado::Livre;
};

}  // namespace vekta::engine::dialeto
