// Permissions on a real TABELA_HABILITA: the one-employee cache, rows created with the caller's
// default, write-through, orders, the full-access shortcut and the business units.
#include <gtest/gtest.h>

#include <string>

#include "employees/ClassPermissoes.h"
#include "employees/mod_Cust_Modulo.h"
#include "platform/ErroExecucao.h"
#include "tests/employees/BaseFuncionarios.h"

namespace vekta {
namespace {

class Permissoes : public teste::BaseFuncionarios {
  protected:
    // Seeds four rows that several tests depend on: (100, 7) granted with order 3, (200, 7)
    // refused with no order, (100, 8) refused, and (300, 7) with order 5 but no HABILITADO. The
    // row count of "4" checked later assumes these four and nothing else.
    void SetUp() override {
        abrir(
            {"INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO, ORDEM) VALUES (100, 7, "
             "TRUE, 3)",
             "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (200, 7, FALSE)",
             "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (100, 8, FALSE)",
             "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, ORDEM) VALUES (300, 7, 5)"});
    }

    // HABILITADO of the row, as the table holds it now ("<none>" without a row).
    std::string habilitado(int codigo, int funcionario) {
        // Reads on a separate connection, so the result shows what ClassPermissoes wrote and not
        // its cache. A yes/no field comes back as "Verdadeiro" or "Falso".
        return lerPorFora(
            "SELECT HABILITADO FROM TABELA_HABILITA WHERE CODIGO = " + std::to_string(codigo) +
            " AND FUNCIONARIO = " + std::to_string(funcionario));
    }
    std::string linhas() { return lerPorFora("SELECT COUNT(*) FROM TABELA_HABILITA"); }

    ClassPermissoes permissoes_;
};

// Employee -1 gets true for any code, even 999, which has no row. Ordenacao returns the caller's
// default for it. Writes for it touch no rows, so the count stays at the four seeded rows.
TEST_F(Permissoes, TheMasterUserHoldsEverythingAndWritesNothing) {
    for (const bool escrita : {false, true}) {
        EXPECT_TRUE(permissoes_.Permissoes(200, -1, escrita, false));
        EXPECT_TRUE(permissoes_.Permissoes(999, -1, escrita, false));
        EXPECT_EQ(permissoes_.Ordenacao(100, -1, escrita, 42), 42);
    }
    EXPECT_EQ(linhas(), "4");
}

// When a row exists, its stored flag decides the answer and the default argument is ignored. That
// is why 200 and (100, 8) come out false even with a default of true.
TEST_F(Permissoes, ReadsTheStoredFlags) {
    EXPECT_TRUE(permissoes_.Permissoes(100, 7, false, false));
    EXPECT_FALSE(permissoes_.Permissoes(200, 7, false, true));
    EXPECT_FALSE(permissoes_.Permissoes(100, 8, false, true));
    // A row made for its order only has no flag: not granted, whatever the default.
    EXPECT_FALSE(permissoes_.Permissoes(300, 7, false, true));
    EXPECT_EQ(linhas(), "4");
}

// Codes 500 and 600 are created on read, and 700 is created on write. That takes the table from 4
// to 7 rows.
TEST_F(Permissoes, AMissingCodeIsCreatedWithTheDefault) {
    for (const bool padrao : {true, false}) {
        const int codigo = padrao ? 500 : 600;
        EXPECT_EQ(permissoes_.Permissoes(codigo, 7, false, padrao), padrao);
        EXPECT_EQ(habilitado(codigo, 7), padrao ? "Verdadeiro" : "Falso");
        // Asked again, the cached row answers and the default no longer matters.
        EXPECT_EQ(permissoes_.Permissoes(codigo, 7, false, !padrao), padrao);
    }
    // Writing a code that has no row creates it with the value written.
    EXPECT_TRUE(permissoes_.Permissoes(700, 7, true, true));
    EXPECT_EQ(habilitado(700, 7), "Verdadeiro");
    EXPECT_EQ(linhas(), "7");
}

// The first call loads employee 7's rows into the cache. The outside UPDATE is not seen until a
// question about employee 8 replaces the cache, and a later question about 7 reloads it from the
// table.
TEST_F(Permissoes, TheCacheHoldsOneEmployeeUntilAnotherIsAsked) {
    EXPECT_TRUE(permissoes_.Permissoes(100, 7, false, false));
    porFora("UPDATE TABELA_HABILITA SET HABILITADO = FALSE WHERE CODIGO = 100 AND FUNCIONARIO = 7");
    EXPECT_TRUE(permissoes_.Permissoes(100, 7, false, false));  // not read again
    EXPECT_FALSE(permissoes_.Permissoes(100, 8, false, true));  // another employee rebuilds it
    EXPECT_FALSE(permissoes_.Permissoes(100, 7, false, true));  // and now the change is seen
}

// A write is compared with the cached value. Writing false to (200, 7), whose cached value is
// already false, sends nothing, so the TRUE set from outside stays in the table and the call
// returns the cached false.
TEST_F(Permissoes, WritesGoThroughOnlyWhenTheValueChanges) {
    EXPECT_FALSE(permissoes_.Permissoes(200, 7, false, true));
    // The table changes behind the cache: writing the cached value issues no UPDATE.
    porFora("UPDATE TABELA_HABILITA SET HABILITADO = TRUE WHERE CODIGO = 200 AND FUNCIONARIO = 7");
    EXPECT_FALSE(permissoes_.Permissoes(200, 7, true, false));
    EXPECT_EQ(habilitado(200, 7), "Verdadeiro");
    // Another value is written, to the table and to the cache; other rows stay.
    EXPECT_TRUE(permissoes_.Permissoes(100, 7, true, true));
    EXPECT_FALSE(permissoes_.Permissoes(100, 7, true, false));
    EXPECT_EQ(habilitado(100, 7), "Falso");
    EXPECT_FALSE(permissoes_.Permissoes(100, 7, false, true));
    EXPECT_EQ(habilitado(100, 8), "Falso");
    EXPECT_EQ(linhas(), "4");
}

// Orders skip the cache, so each call reads ORDEM from the table. A NULL order or a missing row
// gives back the default. Only a write inserts a missing row, which adds the fifth row.
TEST_F(Permissoes, OrdersAreReadAndWrittenOnTheTable) {
    EXPECT_EQ(permissoes_.Ordenacao(100, 7, false, 9), 3);
    EXPECT_EQ(permissoes_.Ordenacao(200, 7, false, 9), 9);  // no order in the row
    EXPECT_EQ(permissoes_.Ordenacao(800, 7, false, 9), 9);  // no row: nothing written
    EXPECT_EQ(linhas(), "4");

    EXPECT_EQ(permissoes_.Ordenacao(800, 7, true, 4), 4);
    EXPECT_EQ(
        lerPorFora("SELECT ORDEM FROM TABELA_HABILITA WHERE CODIGO = 800 AND FUNCIONARIO = 7"),
        "4");
    EXPECT_EQ(permissoes_.Ordenacao(100, 7, true, 1), 1);
    EXPECT_EQ(permissoes_.Ordenacao(100, 7, false, 9), 1);
    // This change from outside shows up on the very next read, unlike the cached HABILITADO flags.
    porFora("UPDATE TABELA_HABILITA SET ORDEM = 6 WHERE CODIGO = 100 AND FUNCIONARIO = 7");
    EXPECT_EQ(permissoes_.Ordenacao(100, 7, false, 9), 6);  // never cached
    EXPECT_EQ(linhas(), "5");
}

TEST_F(Permissoes, FailuresReachTheCaller) {
    porFora("DROP TABLE TABELA_HABILITA");
    // The unary plus turns each captureless lambda into a plain function pointer. Without it the
    // two lambdas have different types and cannot form one initializer list.
    for (const auto& chamada : {+[](ClassPermissoes& p) { p.Permissoes(1, 7, false, true); },
                                +[](ClassPermissoes& p) { p.Ordenacao(1, 7, false, 0); }}) {
        try {
            chamada(permissoes_);
            ADD_FAILURE() << "no failure";
        } catch (const ErroExecucao& falha) {
            // Both methods pass the engine's error number on to the caller. No message box is
            // shown, as the empty mensagens confirms.
            EXPECT_EQ(falha.numero(), 3078);
        }
    }
    EXPECT_TRUE(servicos_.mensagens.empty());
}

// Employee 7 is cached before the table is dropped. The failed insert for 500 leaves no entry
// behind, so after the table is recreated, the default false is the one written and stored.
TEST_F(Permissoes, ADefaultIsCachedOnlyOnceItsRowIsWritten) {
    EXPECT_TRUE(permissoes_.Permissoes(100, 7, false, false));  // employee 7 is cached
    porFora("DROP TABLE TABELA_HABILITA");
    EXPECT_THROW(permissoes_.Permissoes(500, 7, false, true), ErroExecucao);
    // Asked again, the code is still unknown: no answer from the failed default.
    EXPECT_THROW(permissoes_.Permissoes(500, 7, false, true), ErroExecucao);
    porFora(
        "CREATE TABLE TABELA_HABILITA (CODIGO LONG, FUNCIONARIO LONG, HABILITADO YESNO, ORDEM "
        "INTEGER)");
    EXPECT_FALSE(permissoes_.Permissoes(500, 7, false, false));
    EXPECT_EQ(habilitado(500, 7), "Falso");
}

// ---------------------------------------------------------------- the logged-in employee

TEST_F(Permissoes, FullAccessCoversItsRangeForTheLoggedInEmployeeOnly) {
    // The full-access shortcut applies only when the employee passed is the logged-in one and
    // AcessoTotal is -1. Codes from 1010000 to 9030500 are granted without a look at their rows.
    // 1009999 and 9030501, just outside that range, fall back to their stored FALSE.
    FuncionarioAtual().Codigo = 7;
    FuncionarioAtual().AcessoTotal = -1;
    RegistroFuncionario outro;
    outro.Codigo = 8;
    porFora(
        "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (1009999, 7, FALSE)");
    porFora(
        "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (9030501, 7, FALSE)");
    porFora(
        "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (7000001, 7, FALSE)");
    porFora(
        "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (7000001, 8, FALSE)");

    EXPECT_TRUE(Permissao(7000001, FuncionarioAtual(), false, false));
    EXPECT_TRUE(Permissao(1010000, FuncionarioAtual(), false, false));
    EXPECT_TRUE(Permissao(9030500, FuncionarioAtual(), false, false));
    EXPECT_FALSE(Permissao(1009999, FuncionarioAtual(), false, true));
    EXPECT_FALSE(Permissao(9030501, FuncionarioAtual(), false, true));
    // A true fifth argument switches the shortcut off, so the stored FALSE of 7000001 decides.
    EXPECT_FALSE(
        Permissao(7000001, FuncionarioAtual(), false, true, true));  // shortcut switched off
    EXPECT_FALSE(Permissao(7000001, outro, false, true));
    FuncionarioAtual().AcessoTotal = 0;
    EXPECT_FALSE(Permissao(7000001, FuncionarioAtual(), false, true));
}

// Within its range the shortcut answers even a write without touching the table. Only when it is
// switched off does the call reach the dropped table and throw.
TEST_F(Permissoes, TheShortcutNeedsNoTable) {
    porFora("DROP TABLE TABELA_HABILITA");
    FuncionarioAtual().Codigo = 7;
    FuncionarioAtual().AcessoTotal = -1;
    EXPECT_TRUE(Permissao(7000001, FuncionarioAtual(), true, false));
    EXPECT_THROW(Permissao(7000001, FuncionarioAtual(), false, true, true), ErroExecucao);
}

// In these rows, the code of unit u in module m is 7000000 + m * 10000 + u. For example, 7020003
// is unit 3 of module 2.
TEST_F(Permissoes, BusinessUnitsOfAModule) {
    FuncionarioAtual().Codigo = 7;
    porFora("INSERT INTO TABELA_UNIDADE_NEGOCIO VALUES (1, 'Centro')");
    porFora("INSERT INTO TABELA_UNIDADE_NEGOCIO VALUES (2, 'Bairro')");
    porFora("INSERT INTO TABELA_UNIDADE_NEGOCIO VALUES (3, 'Praia')");
    porFora(
        "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (7020001, 7, TRUE)");
    porFora(
        "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (7020002, 7, FALSE)");
    porFora(
        "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (7020003, 7, TRUE)");
    porFora(
        "INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (7010002, 7, TRUE)");

    std::string lista;
    std::int16_t contador = 0;
    // Module 2 has unit 2 refused, so only units 1 and 3 are added, and the counter goes from 0 to
    // 2.
    UnidadesPermitidas(lista, contador, 2);
    EXPECT_EQ(lista, "1,3");
    EXPECT_EQ(contador, 2);

    // Module 1 has a row for unit 2 only; units 1 and 3 are created with "granted".
    lista = "9";
    contador = 1;
    UnidadesPermitidas(lista, contador, 1);
    EXPECT_EQ(lista, "9,1,2,3");
    EXPECT_EQ(contador, 4);
    EXPECT_EQ(habilitado(7010001, 7), "Verdadeiro");
    EXPECT_TRUE(servicos_.mensagens.empty());
}

// A failed unit query is not thrown. It becomes one message naming the table, and the list and
// counter are left as they were.
TEST_F(Permissoes, AFailingUnitQueryIsReportedAndAddsNothing) {
    porFora("DROP TABLE TABELA_UNIDADE_NEGOCIO");
    std::string lista = "4";
    std::int16_t contador = 1;
    UnidadesPermitidas(lista, contador, 2);
    EXPECT_EQ(lista, "4");
    EXPECT_EQ(contador, 1);
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    EXPECT_NE(servicos_.mensagens[0].texto.find("TABELA_UNIDADE_NEGOCIO"), std::string::npos)
        << servicos_.mensagens[0].texto;
}

}  // namespace
}  // namespace vekta
