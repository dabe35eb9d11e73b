// Indexed seek against a real database file: the engine's seek on Access with one to five keys
// and nulls, and on SQL Server the replacement recordset with its condition.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/Camada_BaseDados.h"
#include "tests/data/EstruturaTeste.h"

namespace vekta {
namespace {

class Seek : public teste::BaseEmArquivo {
  protected:
    void SetUp() override {
        abrir({teste::kCriarConfig,
               "CREATE TABLE PRO (CODIGO LONG PRIMARY KEY, NOME TEXT(30), GRUPO LONG, SUB LONG, "
               "DATA DATE, A LONG, B LONG, C LONG)",
               "CREATE INDEX GRUPOS ON PRO (GRUPO, SUB)",
               "CREATE INDEX CINCO ON PRO (GRUPO, SUB, A, B, C)",
               "INSERT INTO PRO (CODIGO, NOME, GRUPO, SUB) VALUES (15, 'ABC', 3, NULL)",
               "INSERT INTO PRO (CODIGO, NOME, GRUPO, SUB, DATA) VALUES (16, 'D''Ávila', 3, 1, "
               "45000)",
               "INSERT INTO PRO (CODIGO, NOME, GRUPO, SUB, DATA, A, B, C) "
               "VALUES (17, 'x', 4, 2, 45001, 1, 2, 3)"});
    }

    std::unique_ptr<engine::Recordset> tabela() {
        return base_.CONSULTA_Carregar("PRO", true, true);
    }

    bool seekAccess(std::unique_ptr<engine::Recordset>& rs, const std::string& indice,
                    const std::string& valores, bool tratamentoDoChamador = true) {
        return base_.CONSULTA_Seek(rs, "", indice, "", valores, "", tratamentoDoChamador);
    }

    static long codigo(const std::unique_ptr<engine::Recordset>& rs) {
        return rs->Value("CODIGO").paraLong();
    }
};

TEST_F(Seek, AccessSeeksWithOneToFiveKeysAndNulls) {
    struct Caso {
        const char* indice;
        const char* valores;
        bool semLinha;
        long codigo;
    };
    const Caso casos[] = {
        {"PrimaryKey", "15", false, 15},   {"PrimaryKey", "99", true, 0},
        {"GRUPOS", "3|null", false, 15},   {"GRUPOS", "3|NULL", false, 15},
        {"GRUPOS", "3|1", false, 16},      {"GRUPOS", "4|1", true, 0},
        {"CINCO", "4|2|1|2|3", false, 17}, {"CINCO", "4|2|1|2|4", true, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.indice) + " " + c.valores);
        auto rs = tabela();
        ASSERT_TRUE(rs);
        EXPECT_EQ(seekAccess(rs, c.indice, c.valores), c.semLinha);
        if (!c.semLinha) {
            EXPECT_EQ(codigo(rs), c.codigo);
        }
    }
    EXPECT_EQ(base_.ErroNumero, 0);
}

TEST_F(Seek, AccessWithNoneOrSixValuesMakesNoSeek) {
    auto rs = tabela();
    EXPECT_TRUE(seekAccess(rs, "CINCO", "9|9|9|9|9"));
    // More keys than the seek takes: the index is set and nothing is sought; the answer is the
    // no-match flag as setting the index left it.
    const bool semLinha = seekAccess(rs, "CINCO", "4|2|1|2|3|9");
    EXPECT_EQ(semLinha, rs->NoMatch());
    ASSERT_FALSE(rs->Eof());
    EXPECT_NE(codigo(rs), 17) << "the first five keys were not sought";
    EXPECT_EQ(seekAccess(rs, "PrimaryKey", ""), rs->NoMatch());
    EXPECT_EQ(base_.ErroNumero, 0);
}

TEST_F(Seek, AccessFailuresReportedOrPassedOn) {
    auto rs = tabela();
    EXPECT_FALSE(seekAccess(rs, "NADA", "15", false)) << "a reported failure reads as a found row";
    EXPECT_NE(base_.ErroNumero, 0);
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    const std::string& m = servicos_.mensagens[0].texto;
    const std::string fim =
        "\r\n\r\nA movimentação não foi efetuada. Você deve refazer a operação.\r\n"
        "(Camada_BaseDados.CONSULTA_Seek)";
    ASSERT_GE(m.size(), fim.size());
    EXPECT_EQ(m.substr(m.size() - fim.size()), fim);

    EXPECT_THROW(seekAccess(rs, "NADA", "15"), ErroExecucao);

    auto instantaneo = base_.CONSULTA_Carregar("PRO", false, true);
    EXPECT_THROW(seekAccess(instantaneo, "PrimaryKey", "15"), ErroExecucao)
        << "a snapshot takes no index";

    std::unique_ptr<engine::Recordset> nenhum;
    EXPECT_FALSE(seekAccess(nenhum, "PrimaryKey", "15", false));
    EXPECT_EQ(base_.ErroNumero, 91) << "no recordset is a failure, not a crash";

    Camada_BaseDados semBase;
    EXPECT_FALSE(semBase.CONSULTA_Seek(rs, "PRO", "PrimaryKey", "", "15", "", false));
}

// SQL Server: the links offer no seek, so the rows are selected. The file's tables stand in for
// the linked ones; the recordset's name is the text it was opened with.
class SeekServidor : public Seek {
  protected:
    void SetUp() override {
        Seek::SetUp();
        base_.TipoBancoDados = kSqlServer;
    }

    bool seekServidor(std::unique_ptr<engine::Recordset>& rs, const std::string& campos,
                      const std::string& valores, const std::string& formato,
                      bool tratamentoDoChamador = true) {
        return base_.CONSULTA_Seek(rs, "PRO", "", campos, valores, formato, tratamentoDoChamador);
    }
};

TEST_F(SeekServidor, SelectsTheMatchingRows) {
    struct Caso {
        const char* campos;
        const char* valores;
        const char* formato;
        const char* sql;
        bool semLinha;
        long codigo;
    };
    const Caso casos[] = {
        {"CODIGO|NOME", "15|ABC", "0|1", "SELECT * FROM PRO WHERE CODIGO = 15 AND NOME = 'ABC'",
         false, 15},
        {" DATA ", "null", "0", "SELECT * FROM PRO WHERE  DATA IS  NULL ", false, 15},
        {"GRUPO| SUB ", "3|NULL", "0|x", "SELECT * FROM PRO WHERE GRUPO = 3 AND  SUB IS  NULL ",
         false, 15},
        {"NOME", "D'Ávila", "1", "SELECT * FROM PRO WHERE NOME = 'D''Ávila'", false, 16},
        {"CODIGO", "99", "0", "SELECT * FROM PRO WHERE CODIGO = 99", true, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        std::unique_ptr<engine::Recordset> rs;
        EXPECT_EQ(seekServidor(rs, c.campos, c.valores, c.formato), c.semLinha);
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->Name(), c.sql);
        if (!c.semLinha) {
            EXPECT_EQ(codigo(rs), c.codigo);
        }
    }
    EXPECT_EQ(base_.ErroNumero, 0);

    auto anterior = base_.CONSULTA_Carregar("SELECT * FROM PRO WHERE CODIGO = 99", true, true);
    const engine::Recordset* mesmo = anterior.get();
    EXPECT_TRUE(seekServidor(anterior, "", "", ""));
    EXPECT_EQ(anterior.get(), mesmo) << "no values: the recordset is left as it came";
}

TEST_F(SeekServidor, ShortListsAndBadFormatsFail) {
    struct Caso {
        const char* campos;
        const char* valores;
        const char* formato;
        long numero;
    };
    const Caso casos[] = {
        {"CODIGO|NOME", "15|ABC", "0", 9},
        {"CODIGO", "15|ABC", "0|1", 9},
        {"CODIGO", "15", "x", 13},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.campos) + " " + c.valores + " " + c.formato);
        servicos_.mensagens.clear();
        std::unique_ptr<engine::Recordset> rs;
        EXPECT_FALSE(seekServidor(rs, c.campos, c.valores, c.formato, false));
        EXPECT_EQ(base_.ErroNumero, c.numero);
        EXPECT_EQ(servicos_.mensagens.size(), 1u);
    }
}

TEST_F(SeekServidor, QueryFailureIsReportedAsTheSeeks) {
    std::unique_ptr<engine::Recordset> rs;
    EXPECT_FALSE(seekServidor(rs, "NADA", "1", "0", false));
    EXPECT_NE(base_.ErroNumero, 0);
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    EXPECT_NE(servicos_.mensagens[0].texto.find("(Camada_BaseDados.CONSULTA_Seek)"),
              std::string::npos);
    EXPECT_EQ(servicos_.mensagens[0].texto.find("CONSULTA_Carregar"), std::string::npos);
}

}  // namespace
}  // namespace vekta
