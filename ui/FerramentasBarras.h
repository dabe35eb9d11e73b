// Building a window's tool bars and menus on its command-bar model: the two standard set-ups,
// one routine per kind of command control, the state routines that walk a bar's controls, and
// the colour legend under the pop-up "Legenda" (id 250). Nothing here guards its calls: a
// missing legend pop-up or a colour that is not a number fails towards the caller.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/BarrasComando.h"

namespace vekta {

inline constexpr std::int32_t kIdLegenda = 250;

// The main window's command bars, which the other windows copy their look from.
BarrasComando*& BarrasPrincipais();
// The shared icon sets: command icons and the pictures of the notifications.
const ConjuntoIcones& IconesBarra();
const ConjuntoIcones& IconesNotificacao();
// The screen's font names, as the platform lists them (the Qt side fills it in).
std::function<std::vector<std::string>()>& FontesDaTela();

void CopiarTemaPrincipal(BarrasComando& barras);
void AtribuirIconesBarra(BarrasComando& barras);

void PrepararBarraPadrao(BarrasComando& barras, bool exibicao);
void PrepararBarraFormatacao(BarrasComando& barras);

ControleBarra& AdicionarBotao(BarraComando& barra, std::int32_t id, const std::string& legenda,
                              const std::string& descricao, bool visivel, bool grupo);
ControleBarra& AdicionarRotulo(BarraComando& barra, std::int32_t id, const std::string& legenda,
                               bool visivel, bool grupo, bool direita);
ControleBarra& AdicionarPopup(BarraComando& barra, std::int32_t id, const std::string& legenda,
                              const std::string& descricao, bool visivel, bool grupo);
ControleBarra& AdicionarBotaoDividido(BarraComando& barra, std::int32_t id,
                                      const std::string& legenda, const std::string& descricao,
                                      bool visivel, bool grupo);
ControleBarra& AdicionarCaixaMarcacao(BarraComando& barra, std::int32_t id,
                                      const std::string& legenda, const std::string& descricao,
                                      bool visivel, bool marcado, bool grupo, bool direita);
ControleBarra& AdicionarLegenda(BarraComando& barra, bool visivel);

ControleBarra& AdicionarRotuloSubmenu(ControleBarra& popup, std::int32_t id,
                                      const std::string& legenda, bool grupo);
ControleBarra& AdicionarPopupSubmenu(ControleBarra& popup, std::int32_t id,
                                     const std::string& legenda, const std::string& descricao,
                                     bool visivel, bool grupo);
ControleBarra& AdicionarBotaoSubmenu(ControleBarra& popup, std::int32_t id,
                                     const std::string& legenda, const std::string& descricao,
                                     bool visivel, bool grupo, const std::string& parametro);
ControleBarra& AdicionarOpcaoSubmenu(ControleBarra& popup, std::int32_t id,
                                     const std::string& legenda, bool marcado, bool grupo,
                                     bool chaveItem);
ControleBarra& AdicionarCaixaMarcacaoSubmenu(ControleBarra& popup, std::int32_t id,
                                             const std::string& legenda, bool marcado, bool grupo,
                                             bool chaveItem);
ControleBarra& AdicionarEditSubmenu(ControleBarra& popup, std::int32_t id,
                                    const std::string& legenda, bool visivel, std::int32_t largura,
                                    std::int32_t ajuste, const std::string& texto, bool grupo);

// The state routines visit positions 1 to count - 1: a bar's last control is never touched.
void MarcarProximoControle(BarraComando& barra, std::int16_t& posicao);
std::int16_t PrimeiroVisivel(BarraComando& barra, std::int16_t& inicio);
std::int16_t PrimeiroHabilitado(BarraComando& barra, std::int16_t& inicio);
void MostrarControlesBarra(BarraComando& barra, bool visivel);
void AtualizarEstadoBotoes(BarraComando& barra, std::int16_t ativo);

// cor is the decimal text of a 0x00BBGGRR colour; fundo a colour name ("White" when empty).
void AdicionarItemLegenda(BarraComando& barra, const std::string& texto, const std::string& cor,
                          bool negrito, bool italico, bool sublinhado, bool separador,
                          const std::string& fundo);
// The markup of one legend entry, as AdicionarItemLegenda captions it.
std::string MarcacaoItemLegenda(const std::string& texto, const std::string& cor, bool negrito,
                                bool italico, bool sublinhado, const std::string& fundo);

}  // namespace vekta
