// exporta-balanca: hands the shop's product catalogue to the weighing scales.
#include <CLI/CLI.hpp>

#include "app/IniciarJanela.h"
#include "cli/ComandoExportar.h"
#include "platform/Texto.h"

int main(int argc, char** argv) {
    CLI::App app{"Exporta os produtos do VEKTA para a balança Filizola (CADTXT.TXT e SETORTXT.TXT)."};
    app.name("exporta-balanca");
    app.footer("Sem comando, abre a janela de exportação.");

    vekta::cli::OpcoesExportar opcoes;
    auto* exportar = app.add_subcommand(
        "exportar", "Exporta os produtos de vekta.mdb, no diretório de trabalho, sem abrir a janela.");
    exportar->add_option("--produtos", opcoes.produtos, "Caminho completo do arquivo de produtos");
    exportar->add_option("--setores", opcoes.setores, "Caminho completo do arquivo de setores");
    // A line break or a tab in the legend would split or shift every line of the sector file.
    const CLI::Validator semControle(
        [](std::string& valor) -> std::string {
            return vekta::texto::temControle(valor) ? "a legenda não pode ter caracteres de "
                                                      "controle (quebra de linha, tabulação...)"
                                                    : std::string();
        },
        "TEXTO");
    exportar->add_option("--legenda", opcoes.legenda, "Legenda do setor (até 12 caracteres)")
        ->check(semControle);
    exportar->add_option("--programa", opcoes.programa, "Programa da balança")
        ->check(CLI::IsMember({"dos", "windows"}));
    exportar->add_option("--descricao", opcoes.descricao, "Descrição usada nos produtos")
        ->check(CLI::IsMember({"completa", "reduzida"}));
    exportar->add_flag("--gravar", opcoes.gravar, "Grava as opções usadas nas configurações");
    std::string captura;
    app.add_option("--capturar-tela", captura, "Abre a janela, grava uma imagem PNG dela no ARQUIVO e sai")
        ->option_text("ARQUIVO");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 prints its own message; every usage fault leaves with status 2.
        return app.exit(e) == 0 ? 0 : 2;
    }

    if (*exportar) return vekta::cli::executarExportar(opcoes);
    return vekta::AbrirJanela(argv[0], captura);
}
