#include "app/IniciarJanela.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "app/Principal.h"
#include "platform/Ambiente.h"
#include "platform/ServicosQt.h"
#include "ui/AparenciaQt.h"
#include "ui/frm_Deposito_Menu.h"

namespace vekta {

int AbrirJanela(char* programa, const std::string& capturarEm) {
    // Qt would abort deep inside its start-up; an operator on a terminal deserves a plain answer.
    if (!ambiente::haTela()) {
        std::fputs(
            "exporta-balanca: não há tela para abrir a janela (DISPLAY e WAYLAND_DISPLAY não estão "
            "definidas); para exportar sem janela use \"exporta-balanca exportar\" "
            "(veja \"exporta-balanca --help\").\n",
            stderr);
        return 1;
    }
    // Only the program's name reaches Qt: the command line has been read already.
    int argc = 1;
    char* argv[] = {programa, nullptr};
    QApplication aplicacao(argc, argv);
    InstalarTraducoesQt();
    InstalarAparenciaQt();
    ServicosQt servicosQt;
    ServicosInstalados instalados(servicosQt);

    int codigo = 0;
    {
        Principal janela;
        if (!janela.encerrado()) {
            janela.show();
            if (!capturarEm.empty()) {
                // Give the window server a moment to map and paint the window first.
                QTimer::singleShot(500, &janela, [&janela, &capturarEm] {
                    const bool gravada =
                        janela.grab().save(QString::fromStdString(capturarEm), "PNG");
                    if (!gravada)
                        std::fprintf(stderr, "exporta-balanca: não foi possível gravar %s\n",
                                     capturarEm.c_str());
                    QCoreApplication::exit(gravada ? 0 : 1);
                });
            }
            codigo = aplicacao.exec();
        }
        if (janela.encerrado()) codigo = janela.codigoSaida();
    }
    LiberarDepositoMenu();
    return codigo;
}

}  // namespace vekta
