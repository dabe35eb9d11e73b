/*
 * Turns the stored settings and a front end's optional choices into the parameters of one export
 * run. Each choice a front end makes is written back into the settings in stored text, so a later
 * save keeps what ran. ProgramaConfigurado and DescricaoConfigurada read that text, and the two
 * private helpers write it back: an enum written by them and read again comes out the same.
 */
#include "app/ParametrosConfigurados.h"

#include <cmath>

#include "platform/Texto.h"
#include "platform/ValorNumerico.h"

namespace vekta {
namespace {

constexpr char kLegendaPadrao[] = "GERAL";

const char* textoPrograma(ProgramaBalanca programa) {
    return programa == ProgramaBalanca::Windows ? "WINDOWS" : "DOS";
}

const char* textoDescricao(TipoDescricao descricao) {
    return descricao == TipoDescricao::Reduzida ? "1" : "0";
}

}  // namespace

ProgramaBalanca ProgramaConfigurado(std::string_view programa) {
    return programa == "WINDOWS" ? ProgramaBalanca::Windows : ProgramaBalanca::Dos;
}

TipoDescricao DescricaoConfigurada(std::string_view descricao) {
    // The list index is an Integer: the run time rounds the number half to even into it.
    const double indice = std::nearbyint(valorNumerico(descricao));
    // Worked through: a stored "1.5" rounds to 2 and means the complete description, while "1.4"
    // rounds to 1 and means the reduced one.
    return indice == 1.0 ? TipoDescricao::Reduzida : TipoDescricao::Completa;
}

ParametrosExportacao ParametrosConfigurados(ConfiguracaoBalanca& configuracao,
                                            const EscolhasExportacao& escolhas) {
    if (escolhas.caminhoProdutos) configuracao.Caminho = *escolhas.caminhoProdutos;
    if (escolhas.caminhoSetores) configuracao.Setor = *escolhas.caminhoSetores;
    if (escolhas.legendaSetor) configuracao.LegendaSetor = *escolhas.legendaSetor;
    // Trimming is only the test: a legend of blanks alone becomes "GERAL", and any other legend is
    // kept exactly as given, spaces included.
    if (texto::aparar(configuracao.LegendaSetor).empty())
        configuracao.LegendaSetor = kLegendaPadrao;
    // value_or evaluates its argument, so the stored text is parsed even when the front end chose;
    // parsing changes nothing, so this only costs the call.
    const ProgramaBalanca programa =
        escolhas.programa.value_or(ProgramaConfigurado(configuracao.Programa));
    const TipoDescricao descricao =
        escolhas.descricao.value_or(DescricaoConfigurada(configuracao.Descricao));
    // Writing both settings back normalises them: a stored "windows" in lower case was read as DOS
    // and is stored as "DOS" from now on.
    configuracao.Programa = textoPrograma(programa);
    configuracao.Descricao = textoDescricao(descricao);

    ParametrosExportacao parametros;
    parametros.caminhoProdutos = configuracao.Caminho;
    parametros.caminhoSetores = configuracao.Setor;
    parametros.legendaSetor = configuracao.LegendaSetor;
    parametros.programa = programa;
    parametros.descricao = descricao;
    parametros.senhaBase = SenhaBaseConfigurada();
    return parametros;
}

}  // namespace vekta
