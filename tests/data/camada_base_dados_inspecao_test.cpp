#include <gtest/gtest.h>

#include "data/Camada_BaseDados.h"
#include "engine/Tipos.h"
#include "platform/ServicosGravados.h"
#include "tests/support/BaseTeste.h"
#include "tests/support/PastaTemporaria.h"

namespace vekta {
namespace {

class Inspecao : public ::testing::Test {
  protected:
    void SetUp() override {
        teste::criarBase(caminho_, "",
                         {"CREATE TABLE TABELA_PRO (Codigo LONG PRIMARY KEY, Descricao TEXT(50), "
                          "Preco CURRENCY, Ativo YESNO, Obs MEMO)",
                          "CREATE UNIQUE INDEX UNICO ON TABELA_PRO (Descricao)",
                          "CREATE INDEX SIMPLES ON TABELA_PRO (Preco)"});
        std::string local = caminho_;
        base_.BASE_Definir(local, "", true, true, false, false, false, false);
        LiberarBaseDados();
    }
    void TearDown() override { LiberarBaseDados(); }

    teste::PastaTemporaria pasta_;
    std::string caminho_ = pasta_ / "base.mdb";
    ServicosGravados servicos_;
    ServicosInstalados instalados_{servicos_};
    Camada_BaseDados base_;
};

TEST_F(Inspecao, ExistenceAndPropertiesWithoutRegardToCase) {
    EXPECT_TRUE(base_.Existe_Tabela("tabela_pro"));
    EXPECT_FALSE(base_.Existe_Tabela("TABELA_FUN"));
    EXPECT_TRUE(base_.Existe_Campo("TABELA_PRO", "descricao"));
    EXPECT_FALSE(base_.Existe_Campo("TABELA_PRO", "Nada"));
    EXPECT_FALSE(base_.Existe_Campo("NADA", "Codigo"));
    EXPECT_TRUE(base_.Existe_Indice("TABELA_PRO", "UNICO"));
    EXPECT_FALSE(base_.Existe_Indice("TABELA_PRO", "OUTRO"));
    EXPECT_TRUE(base_.Existe_Indice_PrimarioExclusivo("TABELA_PRO", "PrimaryKey"));
    EXPECT_FALSE(base_.Existe_Indice_PrimarioExclusivo("TABELA_PRO", "UNICO"))
        << "unique but not primary";
    EXPECT_FALSE(base_.Existe_Indice_PrimarioExclusivo("TABELA_PRO", "SIMPLES"));

    struct Caso {
        const char* campo;
        std::int32_t tipo;
        std::int16_t tamanho;
    };
    const Caso casos[] = {{"Codigo", engine::dbLong, 4},    {"Descricao", engine::dbText, 50},
                          {"Preco", engine::dbCurrency, 8}, {"Ativo", engine::dbBoolean, 1},
                          {"Obs", engine::dbMemo, 0},       {"Nada", 0, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(base_.Tipo_Campo_Tabela("TABELA_PRO", c.campo), c.tipo);
        EXPECT_EQ(base_.Tamanho_Campo("TABELA_PRO", c.campo), c.tamanho);
    }
    EXPECT_EQ(base_.ErroNumero, 0);
}

TEST_F(Inspecao, DeclaredSizeAsksTheProgramsOneDataLayerObject) {
    Camada_BaseDados& global = BaseDados();
    std::string local = caminho_;
    global.BASE_Definir(local, "", true, true, false, false, false, false);
    Camada_BaseDados semBase;
    EXPECT_EQ(semBase.CONSULTA_TamanhoCampo("TABELA_PRO", "Descricao"), 50);
    EXPECT_EQ(semBase.CONSULTA_TamanhoCampo("TABELA_PRO", "Nada"), -1);
}

TEST(InspecaoSemBase, EverythingAnswersNegatively) {
    Camada_BaseDados base;
    EXPECT_FALSE(base.Existe_Tabela("TABELA_PRO"));
    EXPECT_FALSE(base.Existe_Campo("TABELA_PRO", "Codigo"));
    EXPECT_FALSE(base.Existe_Indice("TABELA_PRO", "PrimaryKey"));
    EXPECT_FALSE(base.Existe_Indice_PrimarioExclusivo("TABELA_PRO", "PrimaryKey"));
    EXPECT_EQ(base.Tipo_Campo_Tabela("TABELA_PRO", "Codigo"), 0);
    EXPECT_EQ(base.Tamanho_Campo("TABELA_PRO", "Codigo"), 0);
}

}  // namespace
}  // namespace vekta
