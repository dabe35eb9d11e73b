// The command-bar model and its routines, without a display: the state routines as tables of
// cases over a bar, the controls each Adicionar routine makes, the formatting tool bar, and the
// legend's markup with its rich-text form.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ErroExecucao.h"
#include "ui/FerramentasBarras.h"
#include "ui/Marcacao.h"

namespace vekta {
namespace {

// Builds a bar of buttons in the order given, with captions such as "C70", addressed from position
// 1.
BarraComando barraCom(const std::vector<std::int32_t>& ids) {
    BarraComando barra;
    for (const auto id : ids) barra.adicionar(TipoControle::Botao, id, "C" + std::to_string(id));
    return barra;
}

// One character per control: 'T' true, 'F' false.
template <typename Campo>
std::string estado(const BarraComando& barra, Campo campo) {
    // Reads one bool member of every control from position 1 to contar(), so the string's index
    // plus one is the control's position.
    std::string r;
    for (int i = 1; i <= barra.contar(); ++i) r += barra.controle(i).*campo ? 'T' : 'F';
    return r;
}

// The 16 positions hold ids 70 to 74 (the fifth is 74), then 87, 250, 237, 238, 503, 508, 93, 125,
// 100, 5 and 74 again. The duplicate 74 in the last place is never visited.
TEST(EstadoBotoes, EnablesTheBarsControlsForTheActiveCommand) {
    const std::vector<std::int32_t> ids = {70,  71,  72,  73, 74,  87,  250, 237,
                                           238, 503, 508, 93, 125, 100, 5,   74};
    // '=' keeps the control as it was; the last control is never visited.
    const struct {
        // Takes an int16 command id. 95, 1, 4 and 264 are not on the bar, and they still decide
        // what happens.
        std::int16_t ativo;
        const char* esperado;
    } casos[] = {
        {70, "===TFTTTT====FF="},
        {71, "===TTTTTT====TT="},
        {72, "===TTTTFF====FF="},
        {73, "====TTTFF====FF="},
        {93, "===TTTTTT====TT="},
        {95, "===TTTTFF====FF="},
        {125, "===TTTTTT====TT="},
        {100, "===FFTTTT=====F="},
        {1, "===FFTTTT====FF="},
        // listed commands leave the whole bar alone
        {74, "================"},
        {4, "================"},
        {503, "================"},
        {264, "================"},
    };
    for (const auto& c : casos) {
        // Running every case from both starting states is what tells an untouched control apart
        // from one that was set.
        for (const bool inicial : {false, true}) {
            SCOPED_TRACE(std::to_string(c.ativo) + (inicial ? " from enabled" : " from disabled"));
            BarraComando barra = barraCom(ids);
            for (int i = 1; i <= barra.contar(); ++i) barra.controle(i).habilitado = inicial;
            AtualizarEstadoBotoes(barra, c.ativo);
            std::string esperado = c.esperado;
            for (char& e : esperado) {
                // Each '=' becomes the starting state, so that one expected string serves both
                // runs.
                if (e == '=') e = inicial ? 'T' : 'F';
            }
            EXPECT_EQ(estado(barra, &ControleBarra::habilitado), esperado);
        }
    }
}

// The position passed by reference is advanced by one. The control at the new position is ticked
// and the others in front of the last are cleared, so -5 becomes -4 and nothing is ticked.
TEST(EstadoBotoes, MarcarProximoControleTicksOnlyTheNextPosition) {
    const struct {
        std::int16_t posicao;
        std::int16_t nova;
        const char* marcados;
    } casos[] = {{0, 1, "TFFT"}, {1, 2, "FTFT"}, {2, 3, "FFTT"}, {3, 4, "FFFT"}, {-5, -4, "FFFT"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.posicao);
        BarraComando barra = barraCom({1, 2, 3, 4});
        // Starting the last control ticked shows that moving to position 4 neither ticks it nor
        // clears it.
        barra.controle(4).marcado = true;  // the last control keeps whatever it had
        std::int16_t posicao = c.posicao;
        MarcarProximoControle(barra, posicao);
        EXPECT_EQ(posicao, c.nova);
        EXPECT_EQ(estado(barra, &ControleBarra::marcado), c.marcados);
    }
}

TEST(EstadoBotoes, FirstVisibleAndFirstEnabledSearchFromTheStart) {
    using Busca = std::int16_t (*)(BarraComando&, std::int16_t&);
    const struct {
        const char* nome;
        Busca busca;
        // A member pointer, so that one table of cases can drive either flag.
        bool ControleBarra::*campo;
    } buscas[] = {{"visível", &PrimeiroVisivel, &ControleBarra::visivel},
                  {"habilitado", &PrimeiroHabilitado, &ControleBarra::habilitado}};
    // A start below 1 is raised to 1 and written back, as in 0 or -3 becoming 1. The search runs
    // from the start up to the control before last and returns 0 when nothing is set there. A
    // found control does not move the start: "TFTT" from 2 returns 30 and leaves the start at 2.
    const struct {
        const char* ligados;  // per control of ids 10, 20, 30, 40
        std::int16_t inicio;
        std::int16_t id;
        std::int16_t inicioDepois;
    } casos[] = {
        {"FTTT", 0, 20, 1}, {"TTTT", -3, 10, 1},
        {"TFTT", 2, 30, 2}, {"TTFT", 3, 0, 3},  // the last control is not searched
        {"FFFF", 1, 0, 1},  {"TTTT", 9, 0, 9},
    };
    for (const auto& b : buscas) {
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(b.nome) + " " + c.ligados + " from " +
                         std::to_string(c.inicio));
            BarraComando barra = barraCom({10, 20, 30, 40});
            for (int i = 1; i <= 4; ++i) barra.controle(i).*b.campo = c.ligados[i - 1] == 'T';
            std::int16_t inicio = c.inicio;
            EXPECT_EQ(b.busca(barra, inicio), c.id);
            EXPECT_EQ(inicio, c.inicioDepois);
        }
    }
}

// Position 1 is skipped, and so are 503 and 508 wherever they sit. 87, 237, 238 and the last
// control end up shown whatever flag is given.
TEST(EstadoBotoes, MostrarControlesBarraSkipsTheFirstTheLastAndTheFixedOnes) {
    for (const bool mostrar : {false, true}) {
        SCOPED_TRACE(mostrar);
        BarraComando barra = barraCom({10, 503, 20, 508, 87, 237, 30, 238});
        // Ticked beforehand, so that the check at the end proves the call clears the first
        // control's tick.
        barra.controle(1).marcado = true;
        // Every control starts in the opposite state to the flag, so any control left as it was
        // can be told apart from one that was set.
        for (int i = 1; i <= barra.contar(); ++i) barra.controle(i).visivel = !mostrar;
        MostrarControlesBarra(barra, mostrar);
        const char flag = mostrar ? 'T' : 'F', antes = mostrar ? 'F' : 'T';
        // 87, 237 and 238 are shown at the end wherever they are, the last control too.
        const std::string esperado = {antes, antes, flag, antes, 'T', 'T', flag, 'T'};
        EXPECT_EQ(estado(barra, &ControleBarra::visivel), esperado);
        EXPECT_FALSE(barra.controle(1).marcado);
    }
}

// The first six routines add to the bar itself. The four submenu routines add to the drop-down of
// the popup made first.
TEST(AdicionarControles, EachRoutineMakesItsKindWithItsSettings) {
    BarraComando barra;
    // Made before the table because every submenu case adds to this popup's drop-down.
    ControleBarra& popup = AdicionarPopup(barra, 300, "Menu", "Abre", false, true);
    struct Caso {
        const char* nome;
        std::function<ControleBarra&()> adicionar;
        TipoControle tipo;
        std::int32_t estilo;
        std::int32_t sinalizadores;
        bool visivel, marcado, grupo;
    };
    // Each lambda adds its control when it is called in the loop below. The expected style and
    // flags columns are the values each routine sets by itself.
    const Caso casos[] = {
        {"botão",
         [&]() -> ControleBarra& { return AdicionarBotao(barra, 1, "B", "d", true, false); },
         TipoControle::Botao, 0, 0, true, false, false},
        {"rótulo à direita",
         [&]() -> ControleBarra& { return AdicionarRotulo(barra, 2, "R", false, true, true); },
         TipoControle::Rotulo, 0, kAlinharDireita, false, false, true},
        {"dividido",
         [&]() -> ControleBarra& { return AdicionarBotaoDividido(barra, 3, "S", "d", true, true); },
         TipoControle::BotaoDividido, kEstiloIconeELegenda, 0, true, false, true},
        {"caixa de marcação",
         [&]() -> ControleBarra& {
             return AdicionarCaixaMarcacao(barra, 4, "M", "d", true, true, false, true);
         },
         TipoControle::CaixaMarcacao, 0, kAlinharDireita, true, true, false},
        {"legenda", [&]() -> ControleBarra& { return AdicionarLegenda(barra, false); },
         TipoControle::Popup, kEstiloIconeELegenda, kAlinharDireita, false, false, true},
        {"rótulo de submenu",
         [&]() -> ControleBarra& { return AdicionarRotuloSubmenu(popup, 5, "r", true); },
         TipoControle::Rotulo, 0, 0, true, false, true},
        {"opção de submenu",
         [&]() -> ControleBarra& {
             return AdicionarOpcaoSubmenu(popup, 6, "o", true, false, true);
         },
         TipoControle::Opcao, 0, 0, true, true, false},
        {"marcação de submenu",
         [&]() -> ControleBarra& {
             return AdicionarCaixaMarcacaoSubmenu(popup, 7, "c", false, true, false);
         },
         TipoControle::CaixaMarcacao, 0, 0, true, false, true},
        {"popup de submenu",
         [&]() -> ControleBarra& {
             return AdicionarPopupSubmenu(popup, 8, "p", "d", false, false);
         },
         TipoControle::Popup, 0, 0, false, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The reference points into the bar's storage and is checked right away, before the next
        // routine adds more controls.
        const ControleBarra& controle = c.adicionar();
        EXPECT_EQ(controle.tipo, c.tipo);
        EXPECT_EQ(controle.estilo, c.estilo);
        EXPECT_EQ(controle.sinalizadores, c.sinalizadores);
        EXPECT_EQ(controle.visivel, c.visivel);
        EXPECT_EQ(controle.marcado, c.marcado);
        EXPECT_EQ(controle.iniciaGrupo, c.grupo);
    }
    // The legend is found by its fixed id, and it carries "Legenda" as both caption and
    // description.
    const ControleBarra* legenda = barra.procurar(kIdLegenda);
    ASSERT_NE(legenda, nullptr);
    EXPECT_EQ(legenda->legenda, "Legenda");
    EXPECT_EQ(legenda->descricao, "Legenda");

    ControleBarra& botao =
        AdicionarBotaoSubmenu(popup, 9, "b", "desc", true, false, "abrir:clientes");
    EXPECT_EQ(&popup.barraSuspensa().controle(popup.barraSuspensa().contar()), &botao);
    EXPECT_EQ(botao.parametro, "abrir:clientes");
    ControleBarra& edicao = AdicionarEditSubmenu(popup, 10, "e", true, 120, 3, "texto", true);
    EXPECT_EQ(edicao.tipo, TipoControle::CaixaEdicao);
    EXPECT_EQ(edicao.largura, 120);
    EXPECT_EQ(edicao.texto, "texto");
    // The drop-down holds six entries (four from the table, the button and the edit box). The bar
    // also holds six: the popup, the button, the label, the split button, the check box and the
    // legend.
    EXPECT_EQ(popup.barraSuspensa().contar(), 6);
    EXPECT_EQ(barra.contar(), 6);
}

// Positions start at 1. 0, -1 and one past the count (3 on a bar of two) each throw
// kChamadaInvalida.
TEST(AdicionarControles, PositionsOutsideTheBarFail) {
    BarraComando barra = barraCom({1, 2});
    for (const int posicao : {0, 3, -1}) {
        SCOPED_TRACE(posicao);
        try {
            barra.controle(posicao);
            ADD_FAILURE();
        } catch (const ErroExecucao& e) {
            EXPECT_EQ(e.numero(), erro::kChamadaInvalida);
        }
    }
}

// Points the screen-font source and the main bars at fixed values, so that the gallery contents
// and the copied look can be predicted. TearDown resets both globals for the tests that follow.
class BarraFormatacao : public ::testing::Test {
  protected:
    void SetUp() override {
        FontesDaTela() = [] { return std::vector<std::string>{"DejaVu Sans", "Liberation Serif"}; };
        // 12 is a value set here only so that the test can see it copied into the formatting bars.
        principais_.temaVisual = 12;
        BarrasPrincipais() = &principais_;
    }
    void TearDown() override {
        FontesDaTela() = nullptr;
        BarrasPrincipais() = nullptr;
    }
    BarrasComando principais_;
    BarrasComando barras_;
};

// The formatting bars take the main bars' look, the shared icons, a hidden menu bar, 500-pixel
// tips and a single "Standard" toolbar with 16-pixel icons.
TEST_F(BarraFormatacao, HoldsTheFormattingControlsInOrder) {
    PrepararBarraFormatacao(barras_);
    EXPECT_EQ(barras_.temaVisual, 12) << "the main window's look";
    EXPECT_EQ(barras_.icones, &IconesBarra());
    EXPECT_FALSE(barras_.barraMenu().visivel);
    EXPECT_EQ(barras_.dicas.larguraMaxima, 500);
    ASSERT_EQ(barras_.contarBarras(), 1);
    BarraComando& barra = barras_.barra(1);
    EXPECT_EQ(barra.titulo, "Standard");
    EXPECT_EQ(barra.larguraIcone, 16);
    EXPECT_FALSE(barra.primeiraChaveExibicao);

    const struct {
        std::int32_t id;
        const char* legenda;
        TipoControle tipo;
        bool grupo;
    } esperados[] = {
        {199, "Fonte", TipoControle::CaixaCombinacao, false},
        {200, "Tamanho da fonte", TipoControle::CaixaCombinacao, false},
        {193, "Negrito", TipoControle::Botao, true},
        {194, "Itálico", TipoControle::Botao, false},
        {195, "Sublinhado", TipoControle::Botao, false},
        {202, "Tachado", TipoControle::Botao, false},
        {196, "Alinhar à esquerda", TipoControle::Botao, true},
        {197, "Centralizar", TipoControle::Botao, false},
        {198, "Alinhar à direita", TipoControle::Botao, false},
        {201, "Cor da fonte", TipoControle::PopupCor, true},
        {203, "Imagem", TipoControle::Botao, true},
    };
    // Eleven controls are expected. The rows marked true start a new group: the bold, left-align,
    // colour and image buttons.
    ASSERT_EQ(barra.contar(), static_cast<int>(std::size(esperados)));
    for (int i = 1; i <= barra.contar(); ++i) {
        const auto& e = esperados[i - 1];
        const ControleBarra& c = barra.controle(i);
        SCOPED_TRACE(e.legenda);
        EXPECT_EQ(c.id, e.id);
        EXPECT_EQ(c.legenda, e.legenda);
        EXPECT_EQ(c.tipo, e.tipo);
        EXPECT_EQ(c.iniciaGrupo, e.grupo);
    }
    EXPECT_EQ(barra.controle(11).descricao, "Inserir uma imagem");

    const ControleBarra& fonte = barra.controle(1);
    EXPECT_EQ(fonte.largura, 130);
    EXPECT_EQ(fonte.texto, "MS Sans Serif");
    EXPECT_EQ(fonte.dicaTecla, "FF");
    ASSERT_TRUE(fonte.temBarraSuspensa());
    // The cast is there only to call barraSuspensa on a control held through a const reference.
    const ControleBarra& galeria = const_cast<ControleBarra&>(fonte).barraSuspensa().controle(1);
    EXPECT_EQ(galeria.tipo, TipoControle::Galeria);
    EXPECT_EQ(galeria.largura, 240);
    EXPECT_EQ(galeria.altura, 508);
    std::vector<std::string> nomes;
    std::vector<std::int32_t> ids;
    for (const auto& item : galeria.itens->itens) {
        nomes.push_back(item.legenda);
        ids.push_back(item.id);
    }
    EXPECT_EQ(nomes, (std::vector<std::string>{"Arial", "MS Sans Serif", "Tahoma",
                                               "Times New Roman", "Verdana", "Todas as fontes",
                                               "DejaVu Sans", "Liberation Serif"}));
    // Five fixed fonts numbered 1 to 5, then the "Todas as fontes" entry with id 0, then the
    // screen fonts numbered again from 1.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 0, 1, 2}));

    std::vector<std::string> tamanhos;
    for (const auto& item : barra.controle(2).itens->itens) tamanhos.push_back(item.legenda);
    EXPECT_EQ(tamanhos, (std::vector<std::string>{"8", "9", "10", "11", "12", "14", "16", "18",
                                                  "20", "22", "24", "26", "28", "36", "48", "72"}));
    // The size list is the 16 listed point sizes, and 10 is shown in the box at start.
    EXPECT_EQ(barra.controle(2).texto, "10");
    ControleBarra& cor = barra.controle(10);
    // The colour popup's drop-down has the title "Color Popup" and starts with a colour picker.
    EXPECT_EQ(cor.barraSuspensa().titulo, "Color Popup");
    EXPECT_EQ(cor.barraSuspensa().controle(1).tipo, TipoControle::SeletorCor);
}

// The standard bar takes the display flag it is given and has no controls of its own.
TEST_F(BarraFormatacao, StandardBarKeepsItsDisplayFlag) {
    PrepararBarraPadrao(barras_, true);
    ASSERT_EQ(barras_.contarBarras(), 1);
    EXPECT_TRUE(barras_.barra(1).primeiraChaveExibicao);
    EXPECT_EQ(barras_.barra(1).contar(), 0);
}

TEST(Legenda, MarkupOfAnEntry) {
    // Colour 255 is written as Foreground '#00FF0000'. An empty background becomes White, and bold
    // wraps the text.
    EXPECT_EQ(MarcacaoItemLegenda("Legenda", "255", true, false, false, ""),
              "<Border Padding='4' Background='White'><StackPanel "
              "TextBlock.FontFamily='Tahoma'><TextBlock "
              "Padding='5, 0, 5, 1' "
              "Foreground='#00FF0000'><Bold>Legenda</Bold></TextBlock></StackPanel></Border>");
    // Here colour 0, with a named background and all three styles, gives no Foreground attribute.
    // The styles nest as Bold, then Italic, then Underline.
    EXPECT_EQ(
        MarcacaoItemLegenda("x", "0", true, true, true, "Yellow"),
        "<Border Padding='4' Background='Yellow'><StackPanel "
        "TextBlock.FontFamily='Tahoma'><TextBlock "
        "Padding='5, 0, 5, 1'><Bold><Italic><Underline>x</Underline></Italic></Bold></TextBlock>"
        "</StackPanel></Border>");
    // The colour is read with its low byte as red and written as #00 followed by RRGGBB. 16711680
    // (0xFF0000) gives 0000FF, and 13603685 (0xCF9365) gives 6593CF.
    const struct {
        const char* cor;
        const char* texto;
    } cores[] = {{"5", "050000"},
                 {"0", "000000"},
                 {"16711680", "0000FF"},
                 {"65280", "00FF00"},
                 {"13603685", "6593CF"}};
    for (const auto& c : cores) {
        SCOPED_TRACE(c.cor);
        EXPECT_NE(MarcacaoItemLegenda("t", c.cor, false, false, false, "")
                      .find(std::string("Foreground='#00") + c.texto + "'>t<"),
                  std::string::npos);
    }
}

// An entry needs the legend popup to exist; without it the call throws. After the legend is added,
// two entries give four rows.
TEST(Legenda, EntriesGoUnderTheLegendPopUp) {
    BarraComando barra;
    EXPECT_THROW(AdicionarItemLegenda(barra, "a", "0", false, false, false, false, ""),
                 ErroExecucao);

    AdicionarLegenda(barra, true);
    AdicionarItemLegenda(barra, "Vencido", "255", true, false, false, false, "");
    AdicionarItemLegenda(barra, "Pago", "32768", false, false, false, true, "");
    BarraComando& itens = barra.procurar(kIdLegenda)->barraSuspensa();
    ASSERT_EQ(itens.contar(), 4);
    // Rows 2 and 3 are one-pixel border lines with two different grey backgrounds. All four rows
    // are markup labels.
    EXPECT_EQ(itens.controle(2).legenda,
              "<Border Padding='5' Height='1' Background='#00C5C5C5'></Border>");
    EXPECT_EQ(itens.controle(3).legenda,
              "<Border Padding='5' Height='1' Background='#00F5F5F5'></Border>");
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(itens.controle(i).tipo, TipoControle::RotuloMarcacao);

    try {
        // A colour that is not a number throws kTiposIncompativeis.
        AdicionarItemLegenda(barra, "x", "vermelho", false, false, false, false, "");
        ADD_FAILURE();
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), erro::kTiposIncompativeis);
    }
}

TEST(Legenda, MarkupBecomesRichText) {
    // The Border becomes a full-width table with the padding as cellpadding. Foreground
    // '#00FF0000' becomes color #FF0000, and the ampersand is escaped.
    EXPECT_EQ(MarcacaoParaHtml(MarcacaoItemLegenda("Sal & pimenta", "255", true, true, false, "")),
              "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"4\" bgcolor=\"White\"><tr><td>"
              "<div style=\"font-family: 'Tahoma'\"><span style=\"color: #FF0000\"><b><i>Sal &amp; "
              "pimenta"
              "</i></b></span></div></td></tr></table>");
    // A one-pixel border becomes a table row of height 1, with a 5px vertical margin. The leading
    // 00 is dropped from the colour.
    EXPECT_EQ(
        MarcacaoParaHtml("<Border Padding='5' Height='1' Background='#00C5C5C5'></Border>"),
        "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" style=\"margin: 5px 0px\"><tr>"
        "<td height=\"1\" bgcolor=\"#C5C5C5\"></td></tr></table>");
    // Unknown tags are dropped and their text is kept.
    EXPECT_EQ(MarcacaoParaHtml("a <Desconhecido X='1'>b</Desconhecido> c"), "a b c");
}

}  // namespace
}  // namespace vekta
