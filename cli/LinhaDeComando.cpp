/*
 * Reads the command line with CLI11 into a Pedido. The top-level app gets Portuguese labels, a
 * version flag and a footer that lists the settings file, the log and the environment variables.
 * The subcommand "exportar" binds its options to an OpcoesExportar, and a hidden top-level option
 * fills capturarTela. A parse error, help and version included, becomes pedido.sair. Otherwise
 * pedido.exportar is set only when the subcommand was given. A Pedido with neither set means the
 * window.
 */
#include "cli/LinhaDeComando.h"

#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/ClassINI.h"
#include "cli/Portugues.h"
#include "platform/Ambiente.h"
#include "platform/Servicos.h"
#include "platform/Texto.h"

namespace vekta::cli {
namespace {

// Minor and revision are zero-padded: maior 1, menor 2, revisao 3 gives "exporta-balanca
// 1.02.003".
std::string textoVersao() {
    const Versao v = versaoPrograma();
    char texto[48];
    std::snprintf(texto, sizeof texto, "exporta-balanca %d.%02d.%03d", v.maior, v.menor, v.revisao);
    return texto;
}

std::string variaveis() {
    std::string lista;
    for (const auto& v : ambiente::documentadas()) {
        char linha[160];
        // Each name is padded to 24 columns, so the help texts line up; snprintf cuts a line
        // longer than the 160-byte buffer.
        std::snprintf(linha, sizeof linha, "  %-24s%s\n", v.nome, v.ajuda);
        lista += linha;
    }
    return lista;
}

std::string rodape() {
    // Built on each call, so the footer shows the settings path that INI() reports at that moment.
    return "Sem comando, abre a janela de exportação (é preciso uma sessão gráfica).\n"
           "\n"
           "Configurações: " +
           INI().GetIniFileName("vekta.ini") +
           ", seção [Balanca]; sem ele, o do sistema ($XDG_CONFIG_DIRS/vekta/vekta.ini,\n"
           "normalmente /etc/xdg/vekta/vekta.ini).\n"
           "Registro das exportações: $XDG_STATE_HOME/vekta/exporta-balanca.log (normalmente\n"
           "~/.local/state/vekta/).\n"
           "\n"
           "Variáveis de ambiente:\n" +
           variaveis() +
           "\n"
           "Status de saída: 0 sucesso (também quando nenhum produto se qualifica e quando\n"
           "--verificar não acha problema), 1 falha ou recusa, 2 uso incorreto.\n"
           "Página de manual: man exporta-balanca.";
}

}  // namespace

Pedido lerLinhaDeComando(int argc, char** argv) {
    CLI::App app{
        "Exporta os produtos do VEKTA para a balança Filizola (CADTXT.TXT e SETORTXT.TXT)."};
    app.name("exporta-balanca");
    // Must come before any option is added, since it sets the group that later options inherit.
    usarPortugues(app);
    // CLI11 reports --version by throwing from parse, so it ends in the catch below with status 0.
    app.set_version_flag("--version", textoVersao(), "Mostra a versão do programa e sai");
    app.footer(rodape());

    OpcoesExportar opcoes;
    // The options below write into opcoes during parse; pedido gets a copy only after parsing
    // succeeds.
    auto* exportar = app.add_subcommand(
        "exportar",
        "Exporta os produtos de vekta.mdb, no diretório de trabalho, sem abrir a janela.");
    exportar->group("Comandos");
    exportar->set_help_flag("-h,--help", "Mostra esta ajuda e sai");
    exportar->add_option("--produtos", opcoes.produtos, "Caminho completo do arquivo de produtos")
        ->option_text("CAMINHO");
    exportar->add_option("--setores", opcoes.setores, "Caminho completo do arquivo de setores")
        ->option_text("CAMINHO");
    // A line break or a tab in the legend would split or shift every line of the sector file.
    const CLI::Validator semControle(
        [](std::string& valor) -> std::string {
            // CLI11 takes an empty string as acceptance and any other as the error message;
            // traduzir passes that message through as it is.
            return texto::temControle(valor) ? "a legenda não pode ter caracteres de "
                                               "controle (quebra de linha, tabulação...)"
                                             : std::string();
        },
        "TEXTO");
    exportar->add_option("--legenda", opcoes.legenda, "Legenda do setor (até 12 caracteres)")
        ->check(semControle)
        ->option_text("TEXTO");
    exportar->add_option("--programa", opcoes.programa, "Programa da balança")
        ->check(CLI::IsMember({"dos", "windows"}))
        ->option_text("dos|windows");
    exportar->add_option("--descricao", opcoes.descricao, "Descrição usada nos produtos")
        ->check(CLI::IsMember({"completa", "reduzida"}))
        ->option_text("completa|reduzida");
    exportar
        ->add_option("--base", opcoes.base,
                     "Arquivo da base de dados (padrão: vekta.mdb no diretório de trabalho)")
        ->option_text("CAMINHO");
    // From zero up to 86400 seconds, one day.
    exportar
        ->add_option(
            "--esperar", opcoes.esperar,
            "Enquanto a base estiver em uso exclusivo por outro programa, tenta de novo até passar "
            "esse tempo")
        ->check(CLI::Range(0.0, 86400.0))
        ->option_text("SEGUNDOS");
    // The flag's handle is kept so that --gravar can exclude it: both together are a usage fault,
    // with status 2.
    auto* verificar = exportar->add_flag(
        "--verificar", opcoes.verificar,
        "Não grava nada: lista cada produto cujos valores não cabem nos campos da balança");
    exportar->add_flag("--quieto", opcoes.quieto,
                       "Nada é escrito em caso de sucesso (as falhas continuam)");
    exportar->add_flag("--gravar", opcoes.gravar, "Grava as opções usadas nas configurações")
        ->excludes(verificar);
    // For the documentation's screenshots, not for the operator: left out of the help.
    Pedido pedido;
    // The empty group leaves the option out of the help listing while it still parses.
    app.add_option("--capturar-tela", pedido.capturarTela,
                   "Abre a janela, grava uma imagem PNG dela no ARQUIVO e sai")
        ->group("");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version leave with 0; every usage fault with 2, its message in Portuguese.
        pedido.sair = app.exit(e) == 0 ? 0 : 2;
        // Returned with only sair set, so the caller acts on no command.
        return pedido;
    }
    // The subcommand object is true only when "exportar" appeared; without it, opcoes is ignored
    // even if it was changed.
    if (*exportar) pedido.exportar = opcoes;
    return pedido;
}

}  // namespace vekta::cli
