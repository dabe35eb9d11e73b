// Shared customisation routines of the product family: the employee password check and the
// master path, the encoding the database keeps passwords in, the employee's display name, list
// filling, permissions of the logged-in employee, and a few general utilities.
#pragma once

#include <cstdint>
#include <string>

#include "employees/FuncionarioAtual.h"
#include "platform/Variant.h"

namespace vekta {

class Camada_BaseDados;

// True when a promotion holds today. DiasPromocao holds up to seven "1"/"0" flags from Sunday
// to Saturday; missing days count as valid. The argument is replaced by the normalised
// seven-character string.
bool fDiaSemanaPromoValido(Variant& DiasPromocao);

// --- passwords ---

struct ResultadoSenha {
    bool Valido = false;
    bool SenhaAuxiliar = false;  // matched Senha followed by SENHA_AUXILIAR
    std::int32_t Codigo = 0;     // -1 for the master user
    std::string Nome;
    bool Gerente = false;
    bool Vendedor = false;
    bool SemTraco = false;  // matched only once trailing "-" were taken off

    bool operator==(const ResultadoSenha&) const = default;
};

// Checks a typed password against the managers and administrative staff of TABELA_FUN.
// codigo -1 is the master user; codigo > 0 only that employee; otherwise any employee. Trailing
// "-" are taken off senha one at a time while nothing matches (the caller's text changes too).
// Failures of the queries reach the caller.
ResultadoSenha ConferirSenhaFuncionario(std::int32_t codigo, std::string& senha);

// True for the day's master code or for the configuration password. A non-blank senha that is
// not the day's code is left encoded.
bool ConferirSenhaMestre(std::string& senha);

// The encoded master password of TABELA_CONFIG; empty (after a message) without a record.
std::string SenhaConfiguracao();

// The family's password encoding: each character's Windows-1252 code shifted up (codificar) or
// down by an amount for odd and one for even positions; encoding upper-cases first. A
// character without a Windows-1252 code, or whose shifted code leaves 0-255, is refused with
// failure 5.
std::string CodificarSenha(const std::string& texto, bool codificar);

// True when codigo is the master user's (-1) and texto is today's day code.
bool ConferirCodigoDoDia(std::int32_t codigo, const std::string& texto);

// An SQL expression giving the employee's nickname, or the name when there is none, over the
// table or alias given (Tabela_Fun when blank); with an alternative expression when both are
// empty. base may be null: the program's data layer object then.
std::string Func_Nome_Apelido_Func(Camada_BaseDados* base, const std::string& tabela,
                                   const std::string& alternativa);

// --- lists ---

// What CarregarLista needs of a list control: a list of text items whose columns are
// separated by ColDelim within each item.
class ControleLista {
  public:
    virtual ~ControleLista() = default;
    virtual void Clear() = 0;
    virtual std::string ColDelim() const = 0;
    virtual void AddItem(const std::string& item) = 0;
    virtual void ListIndex(int indice) = 0;
};

// Fills lista with "SELECT campo[, chave] FROM origem": one item per row, the key after the
// list's column separator when chave is given, preceded by " (primeiroItem)" with key -1 when a
// first item is asked for. origem, campo and chave are SQL written by the program. A failure
// is reported naming nomeLista; the items added before it stay.
void CarregarLista(ControleLista& lista, const std::string& origem, const std::string& campo,
                   const std::string& chave, const std::string& nomeLista,
                   const std::string& primeiroItem);

// --- permissions ---

// Whether the employee holds the permission; see ClassPermissoes::Permissoes. The logged-in
// employee with full access holds every code from 1010000 to 9030500 without a look at the
// table, unless semAtalho.
bool Permissao(std::int32_t codigo, const RegistroFuncionario& funcionario, bool Escrita,
               bool Valor, bool semAtalho = false);

// Appends to lista (comma-separated) the business units of TABELA_UNIDADE_NEGOCIO the
// logged-in employee may use in the module, counting them in contador.
void UnidadesPermitidas(std::string& lista, std::int16_t& contador, std::int16_t modulo);

// Forgets the permissions cached for the last employee asked about.
void LiberarCachePermissoes();

// --- utilities ---

// Returns after the given seconds, letting pending events run meanwhile.
void Esperar(double segundos);

// Gives the control the focus when it is enabled and visible; nothing is ever reported.
template <typename Controle>
void FocarSePossivel(Controle* controle) noexcept {
    if (controle == nullptr) return;
    try {
        bool focar = true;
        try {
            // Both properties are read, and one that cannot be read still lets the focus move.
            const bool habilitado = controle->isEnabled();
            const bool visivel = controle->isVisible();
            focar = habilitado && visivel;
        } catch (...) {
            focar = true;
        }
        if (focar) controle->setFocus();
    } catch (...) {
    }
}

// The system's library folder, ending with the path separator.
std::string DiretorioSistema();

// The UTF-8 bytes of a Portuguese text: the accented letters of the language become their two
// bytes, line breaks are dropped, every other character stays its single Windows-1252 byte.
// The result is bytes to be written as they are, not text. With marcaOrdem, the UTF-8 byte
// order mark comes first.
std::string ConverterUtf8(const std::string& texto, bool marcaOrdem);

}  // namespace vekta
