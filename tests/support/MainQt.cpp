// main() of the test programs with widgets: one QApplication for every test, on the offscreen
// platform unless the environment chooses another, so that no window ever needs a display.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

#include "ui/frm_Deposito_Menu.h"

int main(int argc, char** argv) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::testing::InitGoogleTest(&argc, argv);
    QApplication aplicacao(argc, argv);
    const int resultado = RUN_ALL_TESTS();
    vekta::LiberarDepositoMenu();
    return resultado;
}
