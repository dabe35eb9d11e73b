// Lists filled from queries on a real database file into the window's list control, and the
// focus change that never complains.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <stdexcept>
#include <string>
#include <vector>

#include "employees/ListaColunas.h"
#include "employees/mod_Cust_Modulo.h"
#include "tests/employees/BaseFuncionarios.h"

namespace vekta {
namespace {

class Lista : public teste::BaseFuncionarios {
  protected:
    void SetUp() override {
        // Employee 20 has a NULL name, which the list must show as empty text.
        abrir({"INSERT INTO TABELA_FUN (CODIGO, NOME) VALUES (10, 'Ana')",
               "INSERT INTO TABELA_FUN (CODIGO, NOME) VALUES (20, NULL)",
               "INSERT INTO TABELA_FUN (CODIGO, NOME) VALUES (30, 'Caio')"});
    }

    // Each row's columns joined by "|".
    std::vector<std::string> linhas() const {
        std::vector<std::string> r;
        for (int i = 0; i < lista_.topLevelItemCount(); ++i) {
            std::string linha;
            for (int c = 0; c < lista_.columnCount(); ++c) {
                linha += (c > 0 ? "|" : "") + lista_.topLevelItem(i)->text(c).toStdString();
            }
            r.push_back(linha);
        }
        return r;
    }

    ListaColunas lista_;
};

// The old item is cleared first. The first item is shown as " (" + its text + ")" and carries the
// key -1. It then becomes the selected index 0. The pointer record shows one switch on and one
// switch off.
TEST_F(Lista, FillsNamesWithTheirKeysAfterTheFirstItem) {
    lista_.AddItem("antigo");
    CarregarLista(lista_, "TABELA_FUN ORDER BY CODIGO", "NOME", "CODIGO", "Funcionários", "Todos");
    EXPECT_EQ(linhas(), (std::vector<std::string>{" (Todos)|-1", "Ana|10", "|20", "Caio|30"}));
    EXPECT_EQ(lista_.ListIndex(), 0);
    EXPECT_EQ(servicos_.ponteiros, (std::vector<bool>{true, false}));
    EXPECT_TRUE(servicos_.mensagens.empty());
}

// With no key field and no first item, each row fills one item with no key, nothing is selected,
// and rows keep the ORDER BY of the source.
TEST_F(Lista, WithoutKeyOrFirstItemEachRowIsOneItem) {
    lista_.ColDelim(";");
    CarregarLista(lista_, "TABELA_FUN ORDER BY CODIGO DESC", "NOME", "", "Funcionários", "");
    EXPECT_EQ(linhas(), (std::vector<std::string>{"Caio", "", "Ana"}));
    EXPECT_EQ(lista_.ListIndex(), -1);
}

// Both failures produce a single critical message that names the engine's error number and the
// list's label. The pointer is still switched back off.
TEST_F(Lista, AFailureIsReportedAndKeepsWhatWasAdded) {
    struct Caso {
        std::string origem, campo;
        std::vector<std::string> itens;
        std::string mensagem;
    };
    const Caso casos[] = {
        // the query itself fails: the list is not even cleared
        {"TABELA_NENHUMA",
         "NOME",
         {"antigo"},
         "Ocorreu o erro 3078 e a lista de Produtos não foi carregada completamente."},
        // the second row fails while it is read
        {"TABELA_FUN",
         "CDBL(IIF(CODIGO = 20, 'x', CODIGO))",
         {" (Todos)", "10"},
         "Ocorreu o erro 3464 e a lista de Produtos não foi carregada completamente."},
    };
    for (const Caso& c : casos) {
        lista_.Clear();
        lista_.AddItem("antigo");
        servicos_.mensagens.clear();
        servicos_.ponteiros.clear();
        CarregarLista(lista_, c.origem, c.campo, "", "Produtos", "Todos");
        EXPECT_EQ(linhas(), c.itens) << c.campo;
        ASSERT_EQ(servicos_.mensagens.size(), 1u);
        EXPECT_EQ(servicos_.mensagens[0].texto, c.mensagem);
        EXPECT_EQ(servicos_.mensagens[0].flags, caixa::kCritico);
        EXPECT_EQ(servicos_.ponteiros, (std::vector<bool>{true, false}));
    }
}

// Showing and activating the window, and waiting until it is active, lets hasFocus report true.
// Otherwise the focus checks could not tell a refused move from no window focus.
TEST(FocarSePossivel, MovesTheFocusOnlyToAnEnabledVisibleControl) {
    QWidget janela;
    auto* layout = new QVBoxLayout(&janela);
    auto* primeiro = new QLineEdit;
    auto* desabilitado = new QLineEdit;
    auto* oculto = new QLineEdit;
    auto* livre = new QLineEdit;
    for (QLineEdit* e : {primeiro, desabilitado, oculto, livre}) layout->addWidget(e);
    desabilitado->setEnabled(false);
    janela.show();
    // Hiding after show makes isVisible false while the control keeps its place in the layout.
    oculto->hide();
    QApplication::setActiveWindow(&janela);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    primeiro->setFocus();
    ASSERT_TRUE(primeiro->hasFocus());

    FocarSePossivel(desabilitado);
    FocarSePossivel(oculto);
    // A null pointer is ignored.
    FocarSePossivel(static_cast<QLineEdit*>(nullptr));
    EXPECT_TRUE(primeiro->hasFocus());
    FocarSePossivel(livre);
    EXPECT_TRUE(livre->hasFocus());
}

// A control whose properties cannot be read, as some controls of other suites behave.
struct ControleSemPropriedades {
    bool habilitado = false;
    bool falhaAoFocar = false;
    int focos = 0;
    bool isEnabled() const { return habilitado; }
    // Throws to stand for a control whose visibility cannot be read.
    bool isVisible() const { throw std::runtime_error("sem propriedade"); }
    void setFocus() {
        ++focos;
        if (falhaAoFocar) throw std::runtime_error("sem foco");
    }
};

// Even with isEnabled false, the throw from isVisible makes FocarSePossivel try setFocus. An
// exception from setFocus itself is swallowed, and focos counts the attempts.
TEST(FocarSePossivel, TriesTheFocusWhenAPropertyCannotBeRead) {
    ControleSemPropriedades controle;
    FocarSePossivel(&controle);
    EXPECT_EQ(controle.focos, 1);
    controle.falhaAoFocar = true;
    EXPECT_NO_THROW(FocarSePossivel(&controle));
    EXPECT_EQ(controle.focos, 2);
}

}  // namespace
}  // namespace vekta
