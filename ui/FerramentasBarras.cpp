#include "ui/FerramentasBarras.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <limits>

#include "platform/ErroExecucao.h"
#include "platform/Variant.h"
#include "ui/Temas.h"

namespace vekta {
namespace {

bool entre(std::int32_t valor, std::initializer_list<std::int32_t> lista) {
    return std::find(lista.begin(), lista.end(), valor) != lista.end();
}

// The common settings of the Adicionar routines: "grupo" only ever turns begins-group on.
ControleBarra& novo(BarraComando& barra, TipoControle tipo, std::int32_t id,
                    const std::string& legenda, bool visivel, bool grupo) {
    ControleBarra& c = barra.adicionar(tipo, id, legenda);
    c.visivel = visivel;
    if (grupo) c.iniciaGrupo = true;
    barra.alterada();
    return c;
}

ControleBarra& comDescricao(ControleBarra& c, const std::string& descricao,
                            std::int32_t estilo = 0) {
    c.descricao = descricao;
    if (estilo != 0) c.estilo = estilo;
    return c;
}

ControleBarra& marcavel(BarraComando& barra, TipoControle tipo, std::int32_t id,
                        const std::string& legenda, bool marcado, bool grupo, bool chaveItem) {
    ControleBarra& c = novo(barra, tipo, id, legenda, true, grupo);
    c.marcado = marcado;
    c.chaveItem = chaveItem;
    return c;
}

std::int16_t idCurto(std::int32_t id) {
    if (id < std::numeric_limits<std::int16_t>::min() ||
        id > std::numeric_limits<std::int16_t>::max()) {
        throw erro::estouro();
    }
    return static_cast<std::int16_t>(id);
}

template <typename Criterio>
std::int16_t primeiro(BarraComando& barra, std::int16_t& inicio, Criterio criterio) {
    if (inicio <= 0) inicio = 1;
    for (int i = inicio; i <= barra.contar() - 1; ++i) {
        const ControleBarra& c = barra.controle(i);
        if (criterio(c)) return idCurto(c.id);
    }
    return 0;
}

ControleBarra& popupLegenda(BarraComando& barra) {
    ControleBarra* legenda = barra.procurar(kIdLegenda);
    if (legenda == nullptr) {
        throw erro::objetoNaoDefinido();
    }
    return *legenda;
}

std::shared_ptr<const ItensGaleria> itensFontes() {
    auto g = std::make_shared<ItensGaleria>();
    g->larguraItem = 0;
    g->alturaItem = 20;
    int id = 1;
    for (const char* nome : {"Arial", "MS Sans Serif", "Tahoma", "Times New Roman", "Verdana"}) {
        g->itens.push_back({id++, nome, false});
    }
    g->itens.push_back({0, "Todas as fontes", true});
    if (FontesDaTela()) {
        // The screen's numbering starts again at 1, repeating the ids of the first five.
        int i = 1;
        for (const auto& nome : FontesDaTela()()) g->itens.push_back({i++, nome, false});
    }
    return g;
}

std::shared_ptr<const ItensGaleria> itensTamanhos() {
    auto g = std::make_shared<ItensGaleria>();
    g->alturaItem = 17;
    for (int t : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72}) {
        g->itens.push_back({t, std::to_string(t), false});
    }
    return g;
}

// A combo box whose drop-down is a "Combo Popup" bar holding one gallery of the same id.
void caixaComGaleria(BarraComando& barra, std::int32_t id, const std::string& legenda, int largura,
                     const std::string& texto, const std::string& dicaTecla,
                     std::shared_ptr<const ItensGaleria> itens, int larguraGaleria,
                     int alturaGaleria) {
    ControleBarra& caixa = barra.adicionar(TipoControle::CaixaCombinacao, id, legenda);
    caixa.largura = largura;
    caixa.texto = texto;
    caixa.dicaTecla = dicaTecla;
    caixa.itens = itens;
    BarraComando& suspensa = caixa.barraSuspensa();
    suspensa.titulo = "Combo Popup";
    suspensa.posicao = 8;
    ControleBarra& galeria = suspensa.adicionar(TipoControle::Galeria, id, {});
    galeria.largura = larguraGaleria;
    galeria.altura = alturaGaleria;
    galeria.itens = std::move(itens);
}

BarraComando& configuracaoComum(BarrasComando& barras, bool exibicao) {
    barras.dicas.estilo = 8;
    barras.dicas.tituloEDescricao = true;
    barras.dicas.codigoIcone = 2;
    std::fill(std::begin(barras.dicas.margens), std::end(barras.dicas.margens), 2);
    barras.dicas.larguraMaxima = 500;
    CopiarTemaPrincipal(barras);
    AtribuirIconesBarra(barras);
    barras.barraMenu().visivel = false;
    BarraComando& padrao = barras.adicionarBarra("Standard", 0);
    padrao.primeiraChaveExibicao = exibicao;
    padrao.larguraIcone = 16;
    padrao.alturaIcone = 16;
    padrao.encaixe = 96;
    padrao.segundaChaveExibicao = false;
    return padrao;
}

}  // namespace

BarrasComando*& BarrasPrincipais() {
    static BarrasComando* principais = nullptr;
    return principais;
}

const ConjuntoIcones& IconesBarra() {
    static const ConjuntoIcones icones = {
        {193, "format-text-bold"},      {194, "format-text-italic"},
        {195, "format-text-underline"}, {196, "format-justify-left"},
        {197, "format-justify-center"}, {198, "format-justify-right"},
        {201, "format-text-color"},     {202, "format-text-strikethrough"},
        {203, "insert-image"},          {kIdLegenda, "help-about"},
    };
    return icones;
}

const ConjuntoIcones& IconesNotificacao() {
    static const ConjuntoIcones icones = {{600, "window-close"},
                                          {601, "dialog-information"},
                                          {701, "dialog-warning"},
                                          {702, "dialog-error"}};
    return icones;
}

std::function<std::vector<std::string>()>& FontesDaTela() {
    static std::function<std::vector<std::string>()> fontes;
    return fontes;
}

void CopiarTemaPrincipal(BarrasComando& barras) {
    // Without a main window there is no look to copy; the bars keep their own.
    const BarrasComando* principais = BarrasPrincipais();
    if (principais == nullptr) return;
    barras.temaVisual = principais->temaVisual;
    if (UsarFonteTema()) {
        GarantirFontePadrao();
        barras.fonte = FonteTema();
        barras.tamanhoFonte = TamanhoFonteTema();
        barras.italico = false;
    }
}

void AtribuirIconesBarra(BarrasComando& barras) { barras.icones = &IconesBarra(); }

void PrepararBarraPadrao(BarrasComando& barras, bool exibicao) {
    configuracaoComum(barras, exibicao);
    barras.recalcular();
}

void PrepararBarraFormatacao(BarrasComando& barras) {
    BarraComando& barra = configuracaoComum(barras, false);
    caixaComGaleria(barra, 199, "Fonte", 130, "MS Sans Serif", "FF", itensFontes(), 240, 508);
    caixaComGaleria(barra, 200, "Tamanho da fonte", 50, "10", "FS", itensTamanhos(), 42, 272);
    AdicionarBotao(barra, 193, "Negrito", "Negrito", true, true);
    AdicionarBotao(barra, 194, "Itálico", "Itálico", true, false);
    AdicionarBotao(barra, 195, "Sublinhado", "Sublinhado", true, false);
    AdicionarBotao(barra, 202, "Tachado", "Tachado", true, false);
    AdicionarBotao(barra, 196, "Alinhar à esquerda", "Alinhar à esquerda", true, true);
    AdicionarBotao(barra, 197, "Centralizar", "Centralizar", true, false);
    AdicionarBotao(barra, 198, "Alinhar à direita", "Alinhar à direita", true, false);
    ControleBarra& cor = barra.adicionar(TipoControle::PopupCor, 201, "Cor da fonte");
    cor.estilo = kEstiloIcone;
    cor.iniciaGrupo = true;
    BarraComando& cores = cor.barraSuspensa();
    cores.titulo = "Color Popup";
    cores.posicao = 5;
    cores.adicionar(TipoControle::SeletorCor, 201, {});
    AdicionarBotao(barra, 203, "Imagem", "Inserir uma imagem", true, true);
    barras.recalcular();
}

ControleBarra& AdicionarBotao(BarraComando& barra, std::int32_t id, const std::string& legenda,
                              const std::string& descricao, bool visivel, bool grupo) {
    return comDescricao(novo(barra, TipoControle::Botao, id, legenda, visivel, grupo), descricao);
}

ControleBarra& AdicionarRotulo(BarraComando& barra, std::int32_t id, const std::string& legenda,
                               bool visivel, bool grupo, bool direita) {
    ControleBarra& c = novo(barra, TipoControle::Rotulo, id, legenda, visivel, grupo);
    if (direita) c.sinalizadores = kAlinharDireita;
    return c;
}

ControleBarra& AdicionarPopup(BarraComando& barra, std::int32_t id, const std::string& legenda,
                              const std::string& descricao, bool visivel, bool grupo) {
    return comDescricao(novo(barra, TipoControle::Popup, id, legenda, visivel, grupo), descricao,
                        kEstiloIconeELegenda);
}

ControleBarra& AdicionarBotaoDividido(BarraComando& barra, std::int32_t id,
                                      const std::string& legenda, const std::string& descricao,
                                      bool visivel, bool grupo) {
    return comDescricao(novo(barra, TipoControle::BotaoDividido, id, legenda, visivel, grupo),
                        descricao, kEstiloIconeELegenda);
}

ControleBarra& AdicionarCaixaMarcacao(BarraComando& barra, std::int32_t id,
                                      const std::string& legenda, const std::string& descricao,
                                      bool visivel, bool marcado, bool grupo, bool direita) {
    ControleBarra& c = comDescricao(
        novo(barra, TipoControle::CaixaMarcacao, id, legenda, visivel, grupo), descricao);
    c.marcado = marcado;
    if (direita) c.sinalizadores = kAlinharDireita;
    return c;
}

ControleBarra& AdicionarLegenda(BarraComando& barra, bool visivel) {
    ControleBarra& c = AdicionarPopup(barra, kIdLegenda, "Legenda", "Legenda", visivel, true);
    c.sinalizadores = kAlinharDireita;
    return c;
}

ControleBarra& AdicionarRotuloSubmenu(ControleBarra& popup, std::int32_t id,
                                      const std::string& legenda, bool grupo) {
    return novo(popup.barraSuspensa(), TipoControle::Rotulo, id, legenda, true, grupo);
}

ControleBarra& AdicionarPopupSubmenu(ControleBarra& popup, std::int32_t id,
                                     const std::string& legenda, const std::string& descricao,
                                     bool visivel, bool grupo) {
    return comDescricao(
        novo(popup.barraSuspensa(), TipoControle::Popup, id, legenda, visivel, grupo), descricao);
}

ControleBarra& AdicionarBotaoSubmenu(ControleBarra& popup, std::int32_t id,
                                     const std::string& legenda, const std::string& descricao,
                                     bool visivel, bool grupo, const std::string& parametro) {
    ControleBarra& c =
        AdicionarBotao(popup.barraSuspensa(), id, legenda, descricao, visivel, grupo);
    c.parametro = parametro;
    return c;
}

ControleBarra& AdicionarOpcaoSubmenu(ControleBarra& popup, std::int32_t id,
                                     const std::string& legenda, bool marcado, bool grupo,
                                     bool chaveItem) {
    return marcavel(popup.barraSuspensa(), TipoControle::Opcao, id, legenda, marcado, grupo,
                    chaveItem);
}

ControleBarra& AdicionarCaixaMarcacaoSubmenu(ControleBarra& popup, std::int32_t id,
                                             const std::string& legenda, bool marcado, bool grupo,
                                             bool chaveItem) {
    return marcavel(popup.barraSuspensa(), TipoControle::CaixaMarcacao, id, legenda, marcado, grupo,
                    chaveItem);
}

ControleBarra& AdicionarEditSubmenu(ControleBarra& popup, std::int32_t id,
                                    const std::string& legenda, bool visivel, std::int32_t largura,
                                    std::int32_t ajuste, const std::string& texto, bool grupo) {
    ControleBarra& c =
        novo(popup.barraSuspensa(), TipoControle::CaixaEdicao, id, legenda, visivel, grupo);
    c.largura = largura;
    c.altura = ajuste;  // the component's second numeric setting of an edit box
    c.texto = texto;
    return c;
}

void MarcarProximoControle(BarraComando& barra, std::int16_t& posicao) {
    ++posicao;
    for (int i = 1; i <= barra.contar() - 1; ++i) barra.controle(i).marcado = i == posicao;
    barra.alterada();
}

std::int16_t PrimeiroVisivel(BarraComando& barra, std::int16_t& inicio) {
    return primeiro(barra, inicio, [](const ControleBarra& c) { return c.visivel; });
}

std::int16_t PrimeiroHabilitado(BarraComando& barra, std::int16_t& inicio) {
    return primeiro(barra, inicio, [](const ControleBarra& c) { return c.habilitado; });
}

void MostrarControlesBarra(BarraComando& barra, bool visivel) {
    for (int i = 2; i <= barra.contar() - 1; ++i) {
        ControleBarra& c = barra.controle(i);
        if (c.id != 503 && c.id != 508) c.visivel = visivel;
    }
    if (barra.contar() >= 1) barra.controle(1).marcado = false;
    for (const std::int32_t id : {87, 237, 238}) {
        if (ControleBarra* c = barra.procurar(id)) c->visivel = true;
    }
    barra.alterada();
}

void AtualizarEstadoBotoes(BarraComando& barra, std::int16_t ativo) {
    // Commands that leave the bar as it is.
    if (entre(ativo, {4,   12,  15,  16,  17,  18,  19,  21,  22,  24,  51,  66,  67,  74,  75,
                      76,  77,  78,  79,  81,  82,  83,  84,  89,  92,  96,  97,  98,  99,  103,
                      104, 106, 107, 108, 110, 111, 118, 119, 120, 121, 132, 133, 151, 160, 171,
                      205, 221, 222, 231, 237, 238, 257, 258, 259, 260, 261, 264, 503, 508})) {
        return;
    }
    for (int i = 1; i <= barra.contar() - 1; ++i) {
        ControleBarra& c = barra.controle(i);
        const std::int32_t id = c.id;
        if (entre(id, {70, 71, 93, 94, 95, 125, 72, 503, 508}) || id == ativo) continue;
        if (id == 73) {
            c.habilitado = entre(ativo, {70, 71, 72, 93, 94, 95, 125});
        } else if (id == 74) {
            c.habilitado = entre(ativo, {71, 72, 73, 93, 94, 95, 125});
        } else if (id == 87 || id == kIdLegenda) {
            c.habilitado = true;
        } else if (id == 237 || id == 238) {
            c.habilitado = !entre(ativo, {72, 73, 95});
        } else {
            c.habilitado = entre(ativo, {71, 93, 94, 125});
        }
    }
    barra.alterada();
}

std::string MarcacaoItemLegenda(const std::string& texto, const std::string& cor, bool negrito,
                                bool italico, bool sublinhado, const std::string& fundo) {
    const std::int32_t c = Variant(cor).paraLong();
    char rgb[8];
    std::snprintf(rgb, sizeof rgb, "%02X%02X%02X", static_cast<unsigned>(c & 255),
                  static_cast<unsigned>((c & 65280) / 256),
                  static_cast<unsigned>((c & 16711680) / 65536));
    std::string m =
        "<Border Padding='4' Background='" + (fundo.empty() ? std::string("White") : fundo) + "'>" +
        "<StackPanel TextBlock.FontFamily='Tahoma'>" + "<TextBlock Padding='5, 0, 5, 1'";
    if (!sublinhado) m += " Foreground='#00" + std::string(rgb) + "'";
    m += ">";
    if (negrito) m += "<Bold>";
    if (italico) m += "<Italic>";
    if (sublinhado) m += "<Underline>";
    m += texto;
    if (sublinhado) m += "</Underline>";
    if (italico) m += "</Italic>";
    if (negrito) m += "</Bold>";
    return m + "</TextBlock>" + "</StackPanel>" + "</Border>";
}

void AdicionarItemLegenda(BarraComando& barra, const std::string& texto, const std::string& cor,
                          bool negrito, bool italico, bool sublinhado, bool separador,
                          const std::string& fundo) {
    BarraComando& itens = popupLegenda(barra).barraSuspensa();
    if (separador) {
        itens.adicionar(TipoControle::RotuloMarcacao, 0,
                        "<Border Padding='5' Height='1' Background='#00C5C5C5'></Border>");
        itens.adicionar(TipoControle::RotuloMarcacao, 0,
                        "<Border Padding='5' Height='1' Background='#00F5F5F5'></Border>");
    }
    itens.adicionar(TipoControle::RotuloMarcacao, 0,
                    MarcacaoItemLegenda(texto, cor, negrito, italico, sublinhado, fundo));
    itens.alterada();
}

}  // namespace vekta
