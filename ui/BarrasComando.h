// The command-bar model of a window: bars holding ordered controls (numbered from 1), each with
// its kind, command id, caption and the settings the family's routines use. Plain data with no
// drawing; a Qt view (VisaoBarrasComando) displays it and is told to refresh through the
// callbacks. Positions outside a bar fail with the run time's error 5, as the collections do.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vekta {

// Kind codes of the command-bar component; the last three are created by class name.
enum class TipoControle : int {
    Botao = 1,
    Popup = 2,
    BotaoDividido = 4,
    CaixaCombinacao = 5,
    CaixaEdicao = 6,
    Rotulo = 8,
    CaixaMarcacao = 9,
    Galeria = 10,
    Opcao = 11,
    PopupCor = 101,        // "CXTPControlPopupColor"
    SeletorCor = 102,      // "CXTPControlColorSelector"
    RotuloMarcacao = 103,  // "CXTPControlMarkupLabel"
};

inline constexpr std::int32_t kEstiloIcone = 2;
inline constexpr std::int32_t kEstiloIconeELegenda = 3;
inline constexpr std::int32_t kAlinharDireita = 1;  // layout flag: at the bar's right end

struct ItemGaleria {
    std::int32_t id = 0;
    std::string legenda;
    bool rotulo = false;  // a heading between items, not a choice
};

struct ItensGaleria {
    int larguraItem = 0;
    int alturaItem = 0;
    std::vector<ItemGaleria> itens;
};

class BarraComando;

class ControleBarra {
  public:
    ControleBarra(TipoControle tipo, std::int32_t id, std::string legenda);
    ~ControleBarra();

    TipoControle tipo;
    std::int32_t id;
    std::string legenda;
    std::string descricao;  // the tool tip text
    bool visivel = true;
    bool habilitado = true;
    bool marcado = false;
    bool iniciaGrupo = false;
    std::int32_t estilo = 0;
    std::int32_t sinalizadores = 0;
    std::string parametro;   // carried for the command's handler
    bool chaveItem = false;  // the caller's further switch of check and option items

    // Edit boxes, combo boxes and galleries (sizes in pixels).
    int largura = 0;
    int altura = 0;
    std::string texto;
    std::string dicaTecla;
    std::shared_ptr<const ItensGaleria> itens;

    // Pop-ups, split buttons and combo boxes drop down a bar of their own, made on first use.
    BarraComando& barraSuspensa();
    bool temBarraSuspensa() const { return suspensa_ != nullptr; }

  private:
    std::unique_ptr<BarraComando> suspensa_;
};

class BarraComando {
  public:
    explicit BarraComando(std::string titulo = {}, int posicao = 0);

    std::string titulo;
    int posicao;  // docking position code of the component (0 top, 5 and 8 pop-up bars)
    bool visivel = true;
    // Display switches and docking flags of a tool bar: the component's, kept for its callers.
    bool primeiraChaveExibicao = true;
    bool segundaChaveExibicao = true;
    int encaixe = 0;
    int larguraIcone = 0;
    int alturaIcone = 0;

    int contar() const { return static_cast<int>(controles_.size()); }
    // The control at a position counted from 1.
    ControleBarra& controle(int posicao);
    const ControleBarra& controle(int posicao) const;
    // The first control with this command id, or nullptr.
    ControleBarra* procurar(std::int32_t id);
    ControleBarra& adicionar(TipoControle tipo, std::int32_t id, std::string legenda);

    // Tells the view that the bar's controls changed.
    void alterada() const {
        if (aoAlterar) aoAlterar();
    }
    std::function<void()> aoAlterar;

  private:
    std::vector<std::unique_ptr<ControleBarra>> controles_;
};

// Icons keyed by command id: freedesktop icon names, resolved by the view.
using ConjuntoIcones = std::map<std::int32_t, std::string>;

struct DicasFerramenta {
    int estilo = 0;
    bool tituloEDescricao = true;
    int codigoIcone = 0;
    bool imagem = true;
    int codigoImagem = 0;
    int margens[4] = {2, 2, 2, 2};  // left, top, right, bottom
    int larguraMaxima = 180;
};

// The command-bar control of a window.
class BarrasComando {
  public:
    BarrasComando();

    BarraComando& barraMenu() { return menu_; }  // the active menu bar
    const BarraComando& barraMenu() const { return menu_; }
    int contarBarras() const { return static_cast<int>(barras_.size()); }
    BarraComando& barra(int indice);  // tool bars, from 1
    BarraComando& adicionarBarra(std::string titulo, int posicao);

    std::int32_t temaVisual = 0;  // the paint code of the current theme
    std::string fonte;
    double tamanhoFonte = 0;
    bool italico = false;
    DicasFerramenta dicas;
    const ConjuntoIcones* icones = nullptr;

    // Recalculates the layout: the view redraws from the model.
    void recalcular() const {
        if (aoRecalcular) aoRecalcular();
    }
    std::function<void()> aoRecalcular;
    // A control's command ran (the view calls it; the window decides what follows).
    std::function<void(ControleBarra&)> aoExecutar;

  private:
    BarraComando menu_;
    std::vector<std::unique_ptr<BarraComando>> barras_;
};

}  // namespace vekta
