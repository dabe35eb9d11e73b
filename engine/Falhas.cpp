/*
 * Builds the engine's Portuguese error messages and throws them through lancarFalha, each with a
 * number from codigo and an origin label, which is kOrigemBase unless the caller or the function
 * gives another. Every void function here ends in falhar and so never returns. The texto*
 * functions only build the text, so a caller can reuse the same wording without throwing. Names,
 * paths and fields are wrapped in single quotes by citado before they go into a message.
 */
#include "detail/Falhas.h"

#include "engine/Erros.h"

namespace vekta::engine::falha {
namespace {

// Marked noreturn so that callers, including the switch in sintaxe that has no breaks, can end
// without a return; lancarFalha must therefore never return.
[[noreturn]] void falhar(long numero, std::string texto, const char* origem = kOrigemBase) {
    lancarFalha(numero, std::move(texto), origem);
}

// Adds quotes around the name as given, with no escaping: a name that holds a quote shows it
// unchanged.
std::string citado(std::string_view nome) { return "'" + std::string(nome) + "'"; }

}  // namespace

// Kept separate from tabelaNaoEncontrada so the message can be built without throwing.
std::string textoTabelaNaoEncontrada(std::string_view tabela) {
    return "O mecanismo de banco de dados não pôde encontrar a tabela ou consulta de entrada " +
           citado(tabela) +
           ". Certifique-se de que ela existe e que seu nome está digitado "
           "corretamente.";
}

std::string textoTabelaJaExiste(std::string_view tabela) {
    return "A tabela " + citado(tabela) + " já existe.";
}

std::string textoObjetoExiste(std::string_view nome) {
    return "O objeto " + citado(nome) + " já existe.";
}

// Uses the default origin, unlike tabelaNaoEncontrada, which passes its caller's origin through.
void tabelaJaExiste(std::string_view tabela) {
    falhar(codigo::kTabelaExiste, textoTabelaJaExiste(tabela));
}

void tabelaNaoExiste(std::string_view tabela) {
    falhar(codigo::kTabelaNaoExiste, "A tabela " + citado(tabela) + " não existe.");
}

void tabelaOuRestricao() { falhar(codigo::kTabelaOuRestricao, kTextoTabelaOuRestricao); }

void tabelaEmUso(std::string_view tabela) {
    falhar(codigo::kTabelaEmUso, "O mecanismo de banco de dados não pôde bloquear a tabela " +
                                     citado(tabela) +
                                     " porque ela já está em uso por outra pessoa ou processo.");
}

void tabelaNaoEncontrada(std::string_view tabela, const char* origem) {
    falhar(codigo::kTabelaNaoEncontrada, textoTabelaNaoEncontrada(tabela), origem);
}

void itemNaoEncontrado(const char* origem) {
    falhar(codigo::kItemNaoEncontrado, "Item não encontrado nesta coleção.", origem);
}

void objetoExiste(std::string_view nome) { falhar(codigo::kObjetoExiste, textoObjetoExiste(nome)); }

void nomeInvalido(std::string_view nome) {
    falhar(codigo::kNomeInvalido,
           citado(nome) +
               " não é um nome válido. Certifique-se de que ele não inclua caracteres inválidos "
               "ou pontuação e que não seja longo demais.");
}

void ddlEmVinculo() {
    falhar(codigo::kDdlEmVinculo,
           "Não é possível executar instruções de definição de dados em fontes de dados "
           "vinculadas.");
}

void campoExiste(std::string_view campo, std::string_view tabela) {
    falhar(codigo::kCampoExiste,
           "O campo " + citado(campo) + " já existe na tabela " + citado(tabela) + ".");
}

void campoNaoExiste(std::string_view campo, std::string_view tabela) {
    falhar(codigo::kCampoNaoExiste,
           "Não há campo chamado " + citado(campo) + " na tabela " + citado(tabela) + ".");
}

void campoRepetido() { falhar(codigo::kCampoRepetido, kTextoCampoRepetido); }

void campoIndexado() {
    falhar(codigo::kCampoIndexado,
           "Não é possível excluir um campo que faz parte de um índice ou que é necessário ao "
           "sistema.");
}

void campoPequeno() {
    falhar(codigo::kCampoPequeno,
           "O campo é pequeno demais para aceitar a quantidade de dados que você tentou "
           "adicionar. Tente inserir ou colar menos dados.");
}

void indiceNomeRepetido(std::string_view tabela, std::string_view indice) {
    falhar(codigo::kIndiceNomeRepetido,
           "A tabela " + citado(tabela) + " já tem um índice chamado " + citado(indice) + ".");
}

// Carries its own fixed origin label instead of the default, as operacaoNaoSuportada, naoEhIndice
// and semIndiceAtual do.
void indiceExiste() { falhar(codigo::kIndiceExiste, "O índice já existe.", "DAO.Index"); }

void indiceNaoExiste(std::string_view indice, std::string_view tabela) {
    falhar(codigo::kIndiceNaoExiste,
           "Não existe o índice " + citado(indice) + " na tabela " + citado(tabela) + ".");
}

void chavePrimariaExiste() { falhar(codigo::kChavePrimariaExiste, "A chave primária já existe."); }

void indiceNulo() {
    falhar(codigo::kIndiceNulo, "O índice ou a chave primária não pode conter um valor Nulo.");
}

// Picks the message by number, and each case throws without falling through. Any number not listed
// is reported as kSintaxeDrop, not as the number given: sintaxe(codigo::kSintaxeCampo) throws with
// that code and the field-definition text, while sintaxe(0) throws kSintaxeDrop.
void sintaxe(long numero) {
    switch (numero) {
        case codigo::kSintaxeRestricao:
            falhar(numero, "Erro de sintaxe na cláusula CONSTRAINT.");
        case codigo::kSintaxeCreateTable:
            falhar(numero, "Erro de sintaxe na instrução CREATE TABLE.");
        case codigo::kSintaxeCreateIndex:
            falhar(numero, "Erro de sintaxe na instrução CREATE INDEX.");
        case codigo::kSintaxeCampo:
            falhar(numero, "Erro de sintaxe na definição de campo.");
        case codigo::kSintaxeAlterTable:
            falhar(numero, "Erro de sintaxe na instrução ALTER TABLE.");
        default:
            falhar(codigo::kSintaxeDrop, "Erro de sintaxe na instrução DROP TABLE ou DROP INDEX.");
    }
}

void operacaoNaoSuportada() {
    falhar(codigo::kOperacaoNaoSuportada, "A operação não é suportada para este tipo de objeto.",
           "DAO.Recordset");
}

void naoEhIndice(std::string_view indice) {
    falhar(codigo::kNaoEhIndice, citado(indice) + " não é um índice nesta tabela.",
           "DAO.Recordset");
}

void semIndiceAtual() {
    falhar(codigo::kSemIndiceAtual, "Operação inválida sem um índice atual.", "DAO.Recordset");
}

// Reported under the general code kErroGeral, not a code of its own.
void argumentoInvalido(const char* origem) {
    falhar(codigo::kErroGeral, "Argumento inválido.", origem);
}

void operacaoInvalida(const char* origem) {
    falhar(codigo::kOperacaoInvalida, "Operação inválida.", origem);
}

void objetoInvalido(const char* origem) {
    falhar(codigo::kObjetoInvalido, "Objeto inválido ou não mais definido.", origem);
}

void conexaoOdbc(std::string_view consulta) {
    // The connect string names the server and may carry a password: never in a message.
    falhar(codigo::kConexaoOdbc, "Falha na conexão ODBC da consulta " + citado(consulta) + ".",
           "DAO.QueryDef");
}

void senhaInvalida(const char* origem) {
    falhar(codigo::kSenhaInvalida, "Senha inválida.", origem);
}

// The path is quoted exactly as the caller passes it.
void baseExiste(std::string_view caminho, const char* origem) {
    falhar(codigo::kBaseExiste, "O banco de dados " + citado(caminho) + " já existe.", origem);
}

void senhaCompartilhada() {
    falhar(codigo::kSenhaCompartilhada,
           "Não é possível alterar a senha em um banco de dados aberto compartilhado.");
}

}  // namespace vekta::engine::falha
