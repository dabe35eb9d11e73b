// The family's visual themes: the catalogue (ids 2890 to 2903), the theme state of the process,
// applying a theme to a window's command bars (default 2899 "Branco 2013", fallback 2902 when a
// style library is missing), and the theme stored per employee in Tabela_Fun. A missing
// library is not a failure; failures of the theme query or store reach the caller.
#pragma once

#include <cstdint>
#include <string>

#include "ui/BarrasComando.h"

namespace vekta {

using Cor = std::uint32_t;  // 0x00BBGGRR; system colours 0x800000xx

inline constexpr Cor kCorFaceBotao = 0x8000000F;
inline constexpr Cor kCorSombraBotao = 0x80000010;
inline constexpr Cor kCorBranca = 0xFFFFFF;

inline constexpr std::int32_t kTemaBranco2013 = 2899;  // the default
inline constexpr std::int32_t kTemaAzul2003 = 2902;    // the fallback without a style library

struct TemaCatalogo {
    std::int32_t id;
    const char* nome;
    const char* biblioteca;  // file under Dlls/, or empty
    const char* ini;         // style description inside it
    std::int32_t pintura;    // visual-theme code of the command bars
    std::int32_t botao;      // style of a ribbon's application button
};

// The catalogue's row for an id; any id outside it gets the last row (id 0).
const TemaCatalogo& TemaDoCatalogo(std::int32_t tema);

// Theme state of the process.
Cor& CorLinhaImpar();
bool& UsarFonteTema();
std::string& FonteTema();
std::int16_t& TamanhoFonteTema();

// tema: the current employee's theme, which the caller keeps; 0 is settled to the default here,
// and a theme whose library is missing to the fallback.
void AplicarTema(std::int32_t& tema, BarrasComando& barras);
// Reads the employee's stored theme and applies it when it differs from temaFuncionario, the
// theme the caller keeps for that employee.
void CarregarTemaFuncionario(std::int32_t codigoFuncionario, std::int32_t& temaFuncionario,
                             BarrasComando& barras);
// codigo must be a whole number in decimal digits: anything else fails with error 13 before
// any query is made.
std::int32_t LerTemaFuncionario(const std::string& codigo, bool padrao);
void GravarTemaFuncionario(std::int32_t codigo, std::int32_t tema);
std::string NomeTema(std::int32_t tema);
std::string ArquivoTema(std::int32_t tema);
void MontarMenuTemas(ControleBarra& popup);
void GarantirFontePadrao();
std::string CorLinhaImparHex();

// What the window styling takes from the current theme.
struct CodigosTema {
    std::int32_t aparencia;
    std::int32_t visual;
    std::int32_t opcao;
};
CodigosTema CodigosDoTema(std::int32_t tema);
// Fundo: white for 2899, the button face for every other theme.
Cor CorFundoTema(std::int32_t tema);

}  // namespace vekta
