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
inline constexpr long kErroGeral = 3001;          // SQLite's own message, no closer number
inline constexpr long kSomenteLeitura = 3027;
inline constexpr long kSemPermissao = 3051;       // the file exists but cannot be opened
inline constexpr long kObjetoInvalido = 3420;     // a database or recordset already closed
}  // namespace codigo

}  // namespace vekta::engine
