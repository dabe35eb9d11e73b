// Private to the engine: the one way a failure leaves it (lancarFalha), and the failures of data
// definition, of the object model and of seeking, with the original engine's numbers and its
// Portuguese texts.
#pragma once

#include <string>
#include <string_view>

namespace vekta::engine {

// Every failure of the engine ends here: the error list (DBEngine::Errors) becomes this one
// failure, then it throws ErroExecucao with the same number and text and the given source.
[[noreturn]] void lancarFalha(long numero, std::string descricao,
                              std::string origem = "DAO.DBEngine");

}  // namespace vekta::engine

namespace vekta::engine::falha {

inline constexpr const char* kOrigemBase = "DAO.Database";

// Texts that a failure raised here shares with one translated from SQLite's message.
inline constexpr const char* kTextoTabelaOuRestricao =
    "Não é possível encontrar a tabela ou restrição.";
inline constexpr const char* kTextoCampoRepetido =
    "Não é possível definir o campo mais de uma vez.";
inline constexpr const char* kTextoTiposIncompativeis =
    "Tipo de dados incompatível na expressão de critério.";
inline constexpr const char* kTextoErroDisco = "Erro de disco ou de rede.";
std::string textoTabelaNaoEncontrada(std::string_view tabela);
std::string textoTabelaJaExiste(std::string_view tabela);
std::string textoObjetoExiste(std::string_view nome);

[[noreturn]] void tabelaJaExiste(std::string_view tabela);
[[noreturn]] void tabelaNaoExiste(std::string_view tabela);
[[noreturn]] void tabelaOuRestricao();
[[noreturn]] void tabelaEmUso(std::string_view tabela);
[[noreturn]] void tabelaNaoEncontrada(std::string_view tabela, const char* origem);
[[noreturn]] void itemNaoEncontrado(const char* origem);
[[noreturn]] void objetoExiste(std::string_view nome);
[[noreturn]] void nomeInvalido(std::string_view nome);
[[noreturn]] void ddlEmVinculo();

[[noreturn]] void campoExiste(std::string_view campo, std::string_view tabela);
[[noreturn]] void campoNaoExiste(std::string_view campo, std::string_view tabela);
[[noreturn]] void campoRepetido();
[[noreturn]] void campoIndexado();
[[noreturn]] void campoPequeno();

[[noreturn]] void indiceNomeRepetido(std::string_view tabela, std::string_view indice);
[[noreturn]] void indiceExiste();
[[noreturn]] void indiceNaoExiste(std::string_view indice, std::string_view tabela);
[[noreturn]] void chavePrimariaExiste();
[[noreturn]] void indiceNulo();

// numero: one of the codigo::kSintaxe... numbers.
[[noreturn]] void sintaxe(long numero);

[[noreturn]] void operacaoNaoSuportada();
[[noreturn]] void naoEhIndice(std::string_view indice);
[[noreturn]] void semIndiceAtual();
[[noreturn]] void argumentoInvalido(const char* origem);
[[noreturn]] void operacaoInvalida(const char* origem);
// A database or recordset used after it was closed.
[[noreturn]] void objetoInvalido(const char* origem);

[[noreturn]] void conexaoOdbc(std::string_view consulta);
[[noreturn]] void senhaInvalida(const char* origem = kOrigemBase);
[[noreturn]] void baseExiste(std::string_view caminho, const char* origem);
[[noreturn]] void senhaCompartilhada();

}  // namespace vekta::engine::falha
