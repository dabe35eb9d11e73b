// exporta-balanca: hands the shop's product catalogue to the weighing scales. With the command
// "exportar" it runs on the terminal; without one it opens the export window.
#include "app/IniciarJanela.h"
#include "cli/LinhaDeComando.h"

int main(int argc, char** argv) {
    const auto pedido = vekta::cli::lerLinhaDeComando(argc, argv);
    if (pedido.sair) return *pedido.sair;
    if (pedido.exportar) return vekta::cli::executarExportar(*pedido.exportar);
    return vekta::AbrirJanela(argv[0], pedido.capturarTela);
}
