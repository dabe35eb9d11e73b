/*
 * Tests the temporary and final codes of movement rows. Editar_Buscar_* builds a negative
 * temporary code from the draw, the clock's minutes and seconds and MinhaMaquina, and stores it in
 * that table's property. EDITAR_Executar_INSERT inserts the row with that code, then looks up the
 * row's counter and replaces the code with MinhaUN followed by the counter, stamping a date
 * column. RotinasDeTeste replaces the draw, the clock and sleeping, so the waits for a missing
 * counter are measured without real time passing. kMovimentos holds each table's column names and
 * operations, so one test body can run over all seven tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/Camada_BaseDados.h"
#include "platform/ServicosGravados.h"
#include "tests/support/BaseTeste.h"
#include "tests/support/PastaTemporaria.h"

namespace vekta {
namespace {

// A known draw and a clock that only moves when slept on, in whole microseconds so that every
// sleep advances it.
class RotinasDeTeste : public Camada_BaseDados::RotinasExecucao {
  public:
    // The draw is whatever the case puts in sorteio, so the first digits of the code are chosen by
    // the test.
    float Rnd() override { return sorteio; }
    double segundos() override { return static_cast<double>(micros) / 1e6; }
    void dormir(double s) override {
        sonos.push_back(s);
        // Every sleep moves the clock by at least one microsecond, so a wait loop that reads
        // segundos always ends, even for sleeps that round to zero.
        micros += std::max<std::int64_t>(1, std::llround(s * 1e6));
    }
    double dormido() const {
        double total = 0;
        for (double s : sonos) total += s;
        return total;
    }

    float sorteio = 0.5f;
    std::int64_t micros = 0;
    std::vector<double> sonos;
};

// One movement table: the names the reassignment reads and writes, and its two operations.
struct Movimento {
    const char* tabela;
    // A pointer to the member property that holds this table's current code. buscar and trocar are
    // called on base_ through .* in the same way.
    std::string Camada_BaseDados::*propriedade;
    const char* chave;
    const char* contador;
    const char* carimbo;    // the date column stamped on renumbering
    const char* outraData;  // the one left alone
    std::string (Camada_BaseDados::*buscar)();
    void (Camada_BaseDados::*trocar)();
};

const Movimento kMovimentos[] = {
    {"TABELA_FLUXO", &Camada_BaseDados::CodigoFluxoTemp, "CODIGO_FLUXO", "CODIGO", "DATA_INCLUSAO",
     "DATA_ATUALIZADO", &Camada_BaseDados::Editar_Buscar_CodigoFluxo,
     &Camada_BaseDados::Editar_Trocar_CodigoFluxo},
    {"TABELA_MOV", &Camada_BaseDados::CodigoMovTemp, "CODIGO_CONTADOR", "CONTADOR", "DATA_INCLUSAO",
     "DATA_ATUALIZADO", &Camada_BaseDados::Editar_Buscar_CodigoMov,
     &Camada_BaseDados::Editar_Trocar_CodigoMov},
    {"TABELA_MOV_BANCARIA", &Camada_BaseDados::CodigoMovBancariaTemp, "CODIGO_MOV_BANCARIA",
     "CODIGO", "DATA_INCLUSAO", "DATA_ATUALIZADO",
     &Camada_BaseDados::Editar_Buscar_CodigoMovBancaria,
     &Camada_BaseDados::Editar_Trocar_CodigoMovBancaria},
    {"TABELA_CHEQUE", &Camada_BaseDados::CodigoChequeTemp, "CODIGO", "CONTADOR", "DATA_INCLUSAO",
     "DATA_ATUALIZADO", &Camada_BaseDados::Editar_Buscar_CodigoCheque,
     &Camada_BaseDados::Editar_Trocar_CodigoCheque},
    {"TABELA_CREDITOS", &Camada_BaseDados::CodigoCreditoTemp, "CODIGO_CONTADOR", "CODIGO",
     "DATA_ATUALIZADO", "DATA_INCLUSAO", &Camada_BaseDados::Editar_Buscar_CodigoCredito,
     &Camada_BaseDados::Editar_Trocar_CodigoCredito},
    {"TABELA_USO_SENHA", &Camada_BaseDados::CodigoSenhaTemp, "CODIGO_CONTADOR", "CONTADOR",
     "DATA_INCLUSAO", "DATA_ATUALIZADO", &Camada_BaseDados::Editar_Buscar_CodigoSenha,
     &Camada_BaseDados::Editar_Trocar_CodigoSenha},
    {"TABELA_USO_CUPONS", &Camada_BaseDados::CodigoCupomTemp, "CODIGO_CONTADOR", "CONTADOR",
     "DATA_ATUALIZADO", "DATA_INCLUSAO", &Camada_BaseDados::Editar_Buscar_CodigoCupom,
     &Camada_BaseDados::Editar_Trocar_CodigoCupom},
};

// Index 2 is TABELA_MOV_BANCARIA, the table the code-value tests use alone.
const Movimento& kMovBancaria = kMovimentos[2];

// The counter numbers itself as SQLite's INTEGER PRIMARY KEY does.
std::string criarTabela(const Movimento& m, const std::string& contador = "INTEGER PRIMARY KEY") {
    // Passing "LONG" instead leaves the counter exactly as inserted, which allows rows with a
    // zero, negative or null counter.
    return std::string("CREATE TABLE ") + m.tabela + " (" + m.contador + " " + contador + ", " +
           m.chave + " LONG, DATA_INCLUSAO DATE, DATA_ATUALIZADO DATE, VALOR CURRENCY)";
}

class CodigosTemporarios : public ::testing::Test {
  protected:
    void abrir(std::initializer_list<std::string> comandos) {
        teste::criarBase(caminho_, "", comandos);
        std::string local = caminho_;
        base_.BASE_Definir(local, "", true, false, false, false, false, false);
        // rotinas_ is declared before base_, so it is destroyed after it and the pointer stays
        // valid for base_'s whole life.
        base_.rotinasExecucao = &rotinas_;
    }

    // A new row through the editing list, with a fresh temporary code.
    std::string inserir(const Movimento& m, bool vCopiandoRegistro = false) {
        // The same drawn code goes into the key column and stays in the property, which the INSERT
        // then uses to find and renumber the row.
        const std::string temporario = (base_.*m.buscar)();
        base_.EDITAR_CampoValor(m.chave, temporario, 1);
        base_.EDITAR_CampoValor("VALOR", "10,5", 2);
        base_.EDITAR_Executar_INSERT(m.tabela, false, vCopiandoRegistro);
        return temporario;
    }

    Variant ler(const std::string& sql, const std::string& campo) {
        auto rs = base_.CONSULTA_Carregar(sql, false, true);
        if (rs->Eof()) {
            ADD_FAILURE() << "no row: " << sql;
            return {};
        }
        return rs->Value(campo);
    }

    teste::PastaTemporaria pasta_;
    std::string caminho_ = pasta_ / "base.mdb";
    ServicosGravados servicos_;
    ServicosInstalados instalados_{servicos_};
    RotinasDeTeste rotinas_;
    Camada_BaseDados base_;
};

TEST(GeradorRnd, FollowsTheRunTimeSequence) {
    // The run time's first draws when the program never seeds the generator.
    Camada_BaseDados::GeradorRnd gerador;
    EXPECT_FLOAT_EQ(gerador(), 0.7055475f);
    EXPECT_FLOAT_EQ(gerador(), 0.5334240f);
    EXPECT_FLOAT_EQ(gerador(), 0.5795186f);

    // Equal seeds must give equal sequences, and every value must fall in [0, 1).
    Camada_BaseDados::GeradorRnd a(12345), b(12345);
    for (int i = 0; i < 1000; ++i) {
        const float r = a();
        ASSERT_EQ(r, b()) << "a seed gives one sequence";
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

TEST_F(CodigosTemporarios, TemporaryCodeIsDrawMinutesSecondsAndMachine) {
    abrir({});
    struct Caso {
        float sorteio;
        int minuto, segundo;
        const char* maquina;
        const char* codigo;
    };
    // The draw part is the integer part of 987 × draw + 1, followed by the two-digit minutes, the
    // two-digit seconds and the machine. For example, draw 0.5 at 10:07:03 on machine "3" gives
    // 494.5, so 494, then 07, 03 and 3, making -49407033. The largest draw gives 987.99994 and so
    // 987, which shows the value is cut off and not rounded.
    const Caso casos[] = {
        {std::nextafter(1.0f, 0.0f), 59, 59, "99", "-987595999"},  // the largest draw gives 987
        {0.0f, 0, 0, "99", "-1000099"},                            // digits 0010000
        {0.0116f, 45, 12, "99", "-12451299"},                      // 987 x 0.0116 + 1 = 12.4
        {0.5f, 7, 3, "3", "-49407033"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        rotinas_.sorteio = c.sorteio;
        servicos_.relogio = DataHora::deComponentes({2026, 12, 14, 10, c.minuto, c.segundo});
        base_.MinhaMaquina = c.maquina;
        EXPECT_EQ(base_.Editar_Buscar_CodigoMovBancaria(), c.codigo);
        EXPECT_EQ(base_.CodigoMovBancariaTemp, c.codigo);
    }

    // Each table's operation writes its own property only.
    base_.MinhaMaquina = "99";
    // Draw 0.5 at 10:30:00 on machine "99" gives 494, 30, 00 and 99, so every table must produce
    // -494300099.
    servicos_.relogio = DataHora::deComponentes({2026, 12, 14, 10, 30, 0});
    for (const auto& m : kMovimentos) {
        SCOPED_TRACE(m.tabela);
        // Every property is reset to "antes", so a write to the wrong table's property shows up.
        for (const auto& outro : kMovimentos) base_.*outro.propriedade = "antes";
        EXPECT_EQ((base_.*m.buscar)(), "-494300099");
        for (const auto& outro : kMovimentos) {
            EXPECT_EQ(base_.*outro.propriedade, &outro == &m ? "-494300099" : "antes")
                << outro.tabela;
        }
    }
}

TEST_F(CodigosTemporarios, InsertRenumbersTheRowInEachMovementTable) {
    abrir({criarTabela(kMovimentos[0]), criarTabela(kMovimentos[1]), criarTabela(kMovimentos[2]),
           criarTabela(kMovimentos[3]), criarTabela(kMovimentos[4]), criarTabela(kMovimentos[5]),
           criarTabela(kMovimentos[6])});
    for (const auto& m : kMovimentos) {
        SCOPED_TRACE(m.tabela);
        inserir(m);

        EXPECT_EQ(base_.*m.propriedade, "100000001") << "business unit 1, counter 1";
        const std::string linha =
            std::string("SELECT * FROM ") + m.tabela + " WHERE " + m.contador + " = 1";
        EXPECT_EQ(ler(linha, m.chave).paraLong(), 100000001);
        // The stamped column gets the recorded clock's date at midnight. Which column that is
        // depends on the table, and the editing list is emptied after the INSERT.
        EXPECT_EQ(ler(linha, m.carimbo).comoData(),
                  DataHora::deComponentes({2026, 12, 14, 0, 0, 0}));
        EXPECT_TRUE(ler(linha, m.outraData).nulo());
        EXPECT_TRUE(base_.EditarCampoValor.empty());
    }
    EXPECT_TRUE(servicos_.mensagens.empty());
    EXPECT_TRUE(rotinas_.sonos.empty()) << "the counter was there at the first look";
}

TEST_F(CodigosTemporarios, FinalCodeIsBusinessUnitThenCounterInEightDigits) {
    struct Caso {
        std::int16_t unidade;
        std::int32_t contador;
        const char* codigo;
    };
    // The final code is the unit's digits followed by the counter padded to eight digits, read as
    // a number. Unit 21 with counter 47483647 gives 2147483647, the largest 32-bit value, and unit
    // 0 with counter 5 gives "000000005", which is 5.
    const Caso casos[] = {
        {1, 1234, "100001234"},
        {1, 99999999, "199999999"},
        {20, 1, "2000000001"},
        {21, 47483647, "2147483647"},
        {0, 5, "5"},
    };
    abrir({criarTabela(kMovBancaria)});
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        base_.MinhaUN = c.unidade;
        // The next counter follows the largest one in the table.
        std::string anterior = "INSERT INTO TABELA_MOV_BANCARIA (CODIGO) VALUES (" +
                               std::to_string(c.contador - 1) + ")";
        // Inserting contador - 1 first makes the auto-numbered counter of the next row equal
        // contador.
        base_.COMANDO_Executar(anterior, true, false, true, 270);
        inserir(kMovBancaria);
        EXPECT_EQ(base_.CodigoMovBancariaTemp, c.codigo);
        std::string limpar = "DELETE FROM TABELA_MOV_BANCARIA";
        base_.COMANDO_Executar(limpar, true, false, true, 270);
    }
}

TEST_F(CodigosTemporarios, FinalCodeBeyond32BitsFailsWithOverflowAndKeepsTheTemporaryCode) {
    struct Caso {
        std::int16_t unidade;
        std::int32_t contador;
    };
    // Each case passes 2147483647: 2147483648, 2200000001, and for the nine-digit counter "3"
    // followed by "123456789", which is 3123456789.
    const Caso casos[] = {{21, 47483648}, {22, 1}, {3, 123456789}};
    abrir({criarTabela(kMovBancaria)});
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << c.unidade << "/" << c.contador);
        base_.MinhaUN = c.unidade;
        std::string anterior = "INSERT INTO TABELA_MOV_BANCARIA (CODIGO) VALUES (" +
                               std::to_string(c.contador - 1) + ")";
        base_.COMANDO_Executar(anterior, true, false, true, 270);
        std::string codigo;
        try {
            codigo = inserir(kMovBancaria);
            ADD_FAILURE() << "no overflow";
        } catch (const ErroExecucao& e) {
            EXPECT_EQ(e.numero(), erro::kEstouro);
            // The overflow comes out of inserir after the row is in, so the temporary code is read
            // back from the property.
            codigo = base_.CodigoMovBancariaTemp;
        }
        EXPECT_EQ(codigo.substr(0, 1), "-") << "the property keeps the temporary code";
        EXPECT_EQ(
            ler("SELECT * FROM TABELA_MOV_BANCARIA WHERE CODIGO = " + std::to_string(c.contador),
                "CODIGO_MOV_BANCARIA")
                .paraTexto(),
            codigo)
            << "the row keeps it too";
        std::string limpar = "DELETE FROM TABELA_MOV_BANCARIA";
        base_.COMANDO_Executar(limpar, true, false, true, 270);
    }
}

TEST_F(CodigosTemporarios, WithoutACounterItLooksTenTimesHalfASecondApartThenGivesUp) {
    const Movimento& mov = kMovimentos[1];
    abrir({criarTabela(mov, "LONG")});
    // The counter column is LONG here, so zero, a negative value and null are kept as given, and
    // none counts as a counter.
    for (const Variant& contador : {Variant(0), Variant(-3), Variant()}) {
        SCOPED_TRACE(contador.paraTextoOu("NULL"));
        rotinas_.sonos.clear();
        servicos_.eventosProcessados = 0;
        const std::string temporario = (base_.*mov.buscar)();
        base_.EDITAR_CampoValor(mov.contador, contador, 1);
        base_.EDITAR_CampoValor(mov.chave, temporario, 1);
        base_.EDITAR_Executar_INSERT(mov.tabela, false);

        // With no usable counter it tries ten times, 0.5 s apart, on the fake clock. It takes many
        // short sleeps and processes pending events while it waits. It then keeps the temporary
        // code in the row and the property, with no message.
        EXPECT_NEAR(rotinas_.dormido(), 5.0, 1e-5) << "ten waits of half a second";
        EXPECT_TRUE(std::all_of(rotinas_.sonos.begin(), rotinas_.sonos.end(), [](double s) {
            return s > 0 && s <= 0.05;
        })) << "short sleeps between looks at the clock, never a busy loop";
        EXPECT_GE(servicos_.eventosProcessados, 10) << "pending events run while waiting";
        EXPECT_EQ(base_.CodigoMovTemp, temporario);
        EXPECT_EQ(
            ler("SELECT * FROM TABELA_MOV WHERE CODIGO_CONTADOR = " + temporario, "CODIGO_CONTADOR")
                .paraTexto(),
            temporario);
        std::string limpar = "DELETE FROM TABELA_MOV";
        base_.COMANDO_Executar(limpar, true, false, true, 270);
    }
    EXPECT_TRUE(servicos_.mensagens.empty());
}

TEST_F(CodigosTemporarios, ALookupThatFailsIsReportedOnceAndNotRepeated) {
    // No CONTADOR column: the row goes in, the lookup cannot run.
    abrir({"CREATE TABLE TABELA_CHEQUE (CODIGO LONG, DATA_INCLUSAO DATE)"});
    const std::string temporario = base_.Editar_Buscar_CodigoCheque();
    base_.EDITAR_CampoValor("CODIGO", temporario, 1);
    base_.EDITAR_Executar_INSERT("TABELA_CHEQUE", false);

    // The failed lookup gives exactly one message naming CONSULTA_Carregar and no waiting, so it
    // is not retried.
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    EXPECT_NE(servicos_.mensagens[0].texto.find("(Camada_BaseDados.CONSULTA_Carregar)"),
              std::string::npos);
    EXPECT_TRUE(rotinas_.sonos.empty());
    EXPECT_EQ(base_.CodigoChequeTemp, temporario);
}

TEST_F(CodigosTemporarios, OnlyATemporaryCodeIsRenumbered) {
    abrir({criarTabela(kMovBancaria),
           "INSERT INTO TABELA_MOV_BANCARIA (CODIGO, CODIGO_MOV_BANCARIA) VALUES (1, 100000001)"});

    // Copying a record keeps the temporary code in the new row.
    const std::string temporario = inserir(kMovBancaria, true);
    EXPECT_EQ(base_.CodigoMovBancariaTemp, temporario);
    EXPECT_EQ(ler("SELECT * FROM TABELA_MOV_BANCARIA WHERE CODIGO = 2", "CODIGO_MOV_BANCARIA")
                  .paraTexto(),
              temporario);

    // A property holding a final code (or nothing) names no temporary row: the row with that
    // final code is not stamped again.
    for (const char* codigo : {"100000001", "", "-12 OR 1=1"}) {
        SCOPED_TRACE(codigo);
        // Editar_Trocar is called directly with a final code, an empty one and a text that is not
        // a code. None of them may change the property or stamp row 1.
        base_.CodigoMovBancariaTemp = codigo;
        base_.Editar_Trocar_CodigoMovBancaria();
        EXPECT_EQ(base_.CodigoMovBancariaTemp, codigo);
        EXPECT_TRUE(
            ler("SELECT * FROM TABELA_MOV_BANCARIA WHERE CODIGO = 1", "DATA_INCLUSAO").nulo());
    }
    EXPECT_TRUE(servicos_.mensagens.empty());
    EXPECT_TRUE(rotinas_.sonos.empty());
}

// Two machines may draw the same temporary code. When our INSERT fails on it, the row holding
// it is the other machine's, and renumbering it would take its code away.
TEST_F(CodigosTemporarios, AFailedInsertRenumbersNothing) {
    abrir({criarTabela(kMovBancaria),
           "CREATE UNIQUE INDEX TEMPORARIO ON TABELA_MOV_BANCARIA (CODIGO_MOV_BANCARIA)"});
    const std::string deOutraMaquina = base_.Editar_Buscar_CodigoMovBancaria();
    std::string outra =
        "INSERT INTO TABELA_MOV_BANCARIA (CODIGO_MOV_BANCARIA) VALUES (" + deOutraMaquina + ")";
    base_.COMANDO_Executar(outra, true, false, true, 270);

    // The clock and the draw are unchanged, so inserir draws exactly the code already taken.
    EXPECT_EQ(inserir(kMovBancaria), deOutraMaquina) << "the same draw at the same second";
    ASSERT_EQ(servicos_.mensagens.size(), 1u) << "the failed INSERT is reported";
    EXPECT_EQ(base_.ErroNumero, 3022);
    // The other machine's row keeps its code, with no renumbering and no wait.
    EXPECT_EQ(ler("SELECT * FROM TABELA_MOV_BANCARIA WHERE CODIGO = 1", "CODIGO_MOV_BANCARIA")
                  .paraTexto(),
              deOutraMaquina);
    EXPECT_EQ(base_.CodigoMovBancariaTemp, deOutraMaquina);
    EXPECT_TRUE(rotinas_.sonos.empty());
}

TEST(RotinasExecucao, TheRunTimesOwnClockAndSleepMove) {
    Camada_BaseDados::RotinasExecucao rotinas;
    const double antes = rotinas.segundos();
    rotinas.dormir(0.02);
    // The default routines use the real clock and sleep, so a 0.02 s sleep moves segundos by at
    // least that much.
    EXPECT_GE(rotinas.segundos() - antes, 0.02);
    const float r = rotinas.Rnd();
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 1.0f);
}

}  // namespace
}  // namespace vekta
