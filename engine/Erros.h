// The engine's error numbers and texts, and its error list: after every failure the list holds
// the detailed errors of that failure (for a linked server the server's own errors first).
#pragma once

#include <string>
#include <vector>

namespace vekta::engine {

struct ErroItem {
    long Number = 0;
    std::string Description;
};

namespace codigo {
inline constexpr long kSemRegistroAtual = 3021;
inline constexpr long kChaveDuplicada = 3022;
inline constexpr long kArquivoNaoEncontrado = 3024;
inline constexpr long kSenhaInvalida = 3031;
inline constexpr long kErroDisco = 3043;
inline constexpr long kArquivoEmUso = 3045;
inline constexpr long kBaseCorrompida = 3049;
inline constexpr long kTabelaExiste = 3010;
inline constexpr long kObjetoExiste = 3012;
inline constexpr long kSintaxe = 3075;
inline constexpr long kTabelaNaoEncontrada = 3078;
inline constexpr long kBaseExiste = 3204;
inline constexpr long kBloqueado = 3260;
inline constexpr long kItemNaoEncontrado = 3265;
inline constexpr long kFormatoNaoReconhecido = 3343;
inline constexpr long kAbertoExclusivo = 3356;
inline constexpr long kOperacaoInvalida = 3219;
inline constexpr long kCampoDesconhecido = 3061;  // too few parameters: an unknown name
inline constexpr long kErroOdbc = 3146;
inline constexpr long kErroGeral = 3001;  // SQLite's own message, no closer number
inline constexpr long kSomenteLeitura = 3027;
inline constexpr long kSemPermissao = 3051;     // the file exists but cannot be opened
inline constexpr long kObjetoInvalido = 3420;   // a database or recordset already closed
inline constexpr long kConexaoPerdida = 10054;  // the server connection lost after login

// What SQLite refuses, in the original engine's numbers.
inline constexpr long kDiscoCheio = 3026;
inline constexpr long kCaminhoInvalido = 3044;  // a new database's folder
inline constexpr long kExecutarSelecao = 3065;  // Execute given a SELECT
inline constexpr long kExpressaoComplexa = 3071;
inline constexpr long kCampoAmbiguo = 3079;
inline constexpr long kFuncaoIndefinida = 3085;
inline constexpr long kInstrucaoInvalida = 3129;  // nothing but spaces or a comment
inline constexpr long kSintaxeInsert = 3134;
inline constexpr long kTextoAposInstrucao = 3142;
inline constexpr long kSintaxeUpdate = 3144;
inline constexpr long kRegistroRelacionado = 3201;  // a foreign key
inline constexpr long kCampoObrigatorio = 3314;     // null in a NOT NULL field
inline constexpr long kRegraValidacao = 3317;       // a CHECK constraint
inline constexpr long kValoresECampos = 3346;       // INSERT: values and fields differ in count
inline constexpr long kTiposIncompativeis = 3464;   // type mismatch in a criteria expression

// Data definition and the object model.
inline constexpr long kSenhaCompartilhada = 3621;  // password change on a shared open
inline constexpr long kNomeInvalido = 3125;
inline constexpr long kConexaoOdbc = 3151;
inline constexpr long kCampoPequeno = 3163;   // the data does not fit the field
inline constexpr long kCampoRepetido = 3191;  // field defined more than once
inline constexpr long kTabelaEmUso = 3211;
inline constexpr long kOperacaoNaoSuportada = 3251;  // not for this kind of recordset
inline constexpr long kIndiceNulo = 3058;            // null in a primary or no-null index
inline constexpr long kCampoIndexado = 3280;         // the field is part of an index
inline constexpr long kChavePrimariaExiste = 3283;
inline constexpr long kIndiceExiste = 3284;
inline constexpr long kSintaxeRestricao = 3289;
inline constexpr long kSintaxeCreateTable = 3290;
inline constexpr long kSintaxeCreateIndex = 3291;
inline constexpr long kSintaxeCampo = 3292;  // a field definition (no type, an unknown type)
inline constexpr long kSintaxeAlterTable = 3293;
inline constexpr long kSintaxeDrop = 3295;
inline constexpr long kTabelaOuRestricao = 3371;  // no such table (ALTER, indexes)
inline constexpr long kIndiceNaoExiste = 3372;
inline constexpr long kIndiceNomeRepetido = 3375;
inline constexpr long kTabelaNaoExiste = 3376;  // DROP TABLE
inline constexpr long kCampoExiste = 3380;
inline constexpr long kCampoNaoExiste = 3381;
inline constexpr long kDdlEmVinculo = 3611;  // data definition on a linked table
inline constexpr long kNaoEhIndice = 3800;
inline constexpr long kSemIndiceAtual = 3019;
}  // namespace codigo

}  // namespace vekta::engine
