#include "ui/Temas.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <initializer_list>

#include "data/Camada_BaseDados.h"
#include "platform/ErroExecucao.h"
#include "platform/Servicos.h"
#include "platform/Texto.h"
#include "platform/mod_Arquivos.h"
#include "ui/EstiloBiblioteca.h"

namespace vekta {
namespace {

constexpr char k2007[] = "Office2007.dll";
constexpr char k2010[] = "Office2010.dll";
constexpr char k2013[] = "Office2013.dll";

constexpr std::array<TemaCatalogo, 13> kCatalogo{{
    {2890, "Azul 2007", k2007, "Office2007Blue.ini", 6, 0},
    {2891, "Prata 2007", k2007, "Office2007Silver.ini", 6, 0},
    {2892, "Preto 2007", k2007, "Office2007Black.ini", 6, 0},
    {2893, "Aqua 2007", k2007, "Office2007Aqua.ini", 6, 0},
    {2895, "Azul 2010", k2010, "Office2010Blue.ini", 6, 1},
    {2896, "Prata 2010", k2010, "Office2010Silver.ini", 6, 1},
    {2897, "Preto 2010", k2010, "Office2010Black.ini", 6, 1},
    {2899, "Branco 2013", k2013, "Office2013White.ini", 12, 1},
    {2900, "", "", "", 3, 1},
    {2901, "", "", "", 0, 1},
    {2902, "Azul 2003", "", "", 1, 1},
    {2903, "Azul 2003", "", "", 2, 1},
    {0, "", "", "", 2, 0},  // any other id
}};

constexpr std::int32_t kTimeOut = 270;

bool entre(std::int32_t valor, std::initializer_list<std::int32_t> lista) {
    return std::find(lista.begin(), lista.end(), valor) != lista.end();
}

bool bibliotecaPresente(const char* arquivo) { return ArquivoExiste(CaminhoBiblioteca(arquivo)); }

// A whole number as the statement may carry it: digits, after a minus sign at most (the
// master user is -1).
bool numeroInteiro(const std::string& s) {
    const std::size_t inicio = !s.empty() && s.front() == '-' ? 1 : 0;
    return s.size() > inicio &&
           std::all_of(s.begin() + static_cast<std::ptrdiff_t>(inicio), s.end(),
                       [](unsigned char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

const TemaCatalogo& TemaDoCatalogo(std::int32_t tema) {
    for (const auto& t : kCatalogo) {
        if (t.id == tema) return t;
    }
    return kCatalogo.back();
}

Cor& CorLinhaImpar() {
    static Cor cor = 0;
    return cor;
}

bool& UsarFonteTema() {
    static bool usar = false;
    return usar;
}

std::string& FonteTema() {
    static std::string fonte = "Segoe UI";
    return fonte;
}

std::int16_t& TamanhoFonteTema() {
    static std::int16_t tamanho = 8;
    return tamanho;
}

void GarantirFontePadrao() {
    if (FonteTema().empty()) FonteTema() = "Segoe UI";
    if (TamanhoFonteTema() == 0) TamanhoFonteTema() = 8;
}

void AplicarTema(std::int32_t& tema, BarrasComando& barras) {
    if (tema == 0) tema = bibliotecaPresente(k2013) ? kTemaBranco2013 : kTemaAzul2003;

    // Our command bars have no ribbon, so the application button's style has nowhere to go.
    const TemaCatalogo& pedido = TemaDoCatalogo(tema);
    std::string biblioteca = pedido.biblioteca;
    std::int32_t pintura = pedido.pintura;
    if (!biblioteca.empty() && !bibliotecaPresente(pedido.biblioteca)) {
        biblioteca.clear();
        tema = kTemaAzul2003;
        pintura = 1;
    }
    if (!biblioteca.empty()) CarregarRecursosEstilo(CaminhoBiblioteca(biblioteca), pedido.ini);

    // From the theme as it was settled above (the fallback when the library is missing).
    if (entre(tema, {2892, 2897})) {
        CorLinhaImpar() = 15066597;
    } else if (entre(tema, {2891, 2893, 2896, 2899})) {
        CorLinhaImpar() = 15658218;
    } else {
        CorLinhaImpar() = 16575196;
    }

    GarantirFontePadrao();
    barras.temaVisual = pintura;
    if (UsarFonteTema()) {
        barras.fonte = FonteTema();
        barras.tamanhoFonte = TamanhoFonteTema();
        barras.italico = false;
    }
    barras.dicas.estilo = 0;
    barras.dicas.tituloEDescricao = true;
    barras.dicas.codigoIcone = 0;
    barras.dicas.imagem = true;
    barras.dicas.codigoImagem = 10;
    std::fill(std::begin(barras.dicas.margens), std::end(barras.dicas.margens), 2);
    barras.dicas.larguraMaxima = 180;
    barras.recalcular();
}

std::int32_t LerTemaFuncionario(const std::string& codigo, bool padrao) {
    const std::string numero = codigo.empty() ? "0" : codigo;
    // The code goes into the statement as it stands, so only a whole number may reach it.
    if (!numeroInteiro(numero)) {
        throw erro::tiposIncompativeis("mod_Formulario_Menu.LerTemaFuncionario");
    }
    std::int32_t tema = 0;
    {
        auto rs = BaseDados().CONSULTA_Carregar(
            "SELECT TemaVekta FROM Tabela_Fun WHERE Codigo = " + numero, false, true, kTimeOut);
        if (rs && !rs->Eof()) {
            const Variant valor = rs->Value("TemaVekta");
            if (!valor.paraTextoOu("").empty()) tema = valor.paraLong();
        }
    }
    return tema == 0 && padrao ? kTemaBranco2013 : tema;
}

void GravarTemaFuncionario(std::int32_t codigo, std::int32_t tema) {
    std::string sql = "UPDATE Tabela_Fun SET TemaVekta = " + std::to_string(tema) +
                      " WHERE Codigo = " + std::to_string(codigo);
    BaseDados().COMANDO_Executar(sql, true, false, true, kTimeOut);
}

void CarregarTemaFuncionario(std::int32_t codigoFuncionario, std::int32_t& temaFuncionario,
                             BarrasComando& barras) {
    std::int32_t pedido = LerTemaFuncionario(std::to_string(codigoFuncionario), false);
    bool padrao = false;
    if (pedido == 0) {
        padrao = true;
        pedido = kTemaBranco2013;
    }
    if (pedido == temaFuncionario || pedido <= 0) return;
    temaFuncionario = pedido;
    AplicarTema(temaFuncionario, barras);
    if (temaFuncionario == pedido) return;
    servicos().mostrarMensagem("Não foi possível carregar o tema " +
                                   std::string(padrao ? "PADRÃO" : "CONFIGURADO") + " [" +
                                   NomeTema(pedido) + "], não foi encontrado o aquivo " +
                                   ArquivoTema(pedido) + " na pasta DLLs, foi carregado o tema [" +
                                   NomeTema(temaFuncionario) + "] que estava disponível.",
                               caixa::kExclamacao | caixa::kOk);
}

std::string NomeTema(std::int32_t tema) { return TemaDoCatalogo(tema).nome; }

std::string ArquivoTema(std::int32_t tema) { return TemaDoCatalogo(tema).biblioteca; }

void MontarMenuTemas(ControleBarra& popup) {
    BarraComando& barra = popup.barraSuspensa();
    const auto oferecer = [&barra](std::initializer_list<std::int32_t> temas) {
        for (const std::int32_t t : temas) barra.adicionar(TipoControle::Botao, t, NomeTema(t));
    };
    oferecer({2903});
    if (bibliotecaPresente(k2013)) oferecer({2899});
    if (bibliotecaPresente(k2010)) oferecer({2897, 2896, 2895});
    if (bibliotecaPresente(k2007)) oferecer({2892, 2891, 2890, 2893});
    barra.alterada();
}

std::string CorLinhaImparHex() {
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(CorLinhaImpar()));
    const std::string h = hex;
    return texto::direita(h, 2) + texto::meio(h, 3, 2) + texto::esquerda(h, 2);
}

CodigosTema CodigosDoTema(std::int32_t tema) {
    if (entre(tema, {2890, 2891, 2892, 2893, 2895, 2896, 2897})) return {6, 12, 65535};
    if (tema == kTemaBranco2013) return {12, 14, 2048};
    if (tema == kTemaAzul2003) return {4, 0, 1};
    if (tema == 2903) return {5, 0, 65535};
    return {1, 0, 1};
}

Cor CorFundoTema(std::int32_t tema) { return tema == kTemaBranco2013 ? kCorBranca : kCorFaceBotao; }

}  // namespace vekta
