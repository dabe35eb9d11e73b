#include <gtest/gtest.h>

#include <filesystem>

#include "data/Camada_BaseDados.h"
#include "engine/DBEngine.h"
#include "platform/ServicosGravados.h"
#include "tests/support/BaseTeste.h"
#include "tests/support/PastaTemporaria.h"

namespace vekta {
namespace {

namespace fs = std::filesystem;
using teste::criarBase;

constexpr char kSenha[] = ";pwd=segredo";
constexpr char kLink[] = "ODBC;DRIVER=SQL Server;SERVER=S1;UID=u;DATABASE=D";

class Conexao : public ::testing::Test {
  protected:
    void SetUp() override { base_.SQL_Servidor = "anterior"; }

    // Connects with the object's own failure handling; true when the program was ended.
    bool definir(std::string local, bool tratamentoDoChamador = false) {
        try {
            base_.BASE_Definir(local, kSenha, tratamentoDoChamador, true, false, false, false,
                               false);
        } catch (const ProgramaEncerrado&) {
            return true;
        }
        return false;
    }

    std::string base(const std::string& nome, std::initializer_list<std::string> comandos) {
        const std::string caminho = pasta_ / nome;
        criarBase(caminho, "segredo", comandos);
        return caminho;
    }

    // A front-end file whose configuration table is a link to SQL Server.
    std::string baseVinculada(const std::string& nome, const std::string& marca = {}) {
        const std::string caminho = pasta_ / nome;
        {
            auto b = engine::DBEngine::instancia().CreateDatabase(caminho, kSenha);
            b->AppendLink("TABELA_CONFIG", kLink, "TABELA_CONFIG");
            if (!marca.empty()) b->Execute("CREATE TABLE " + marca + " (X LONG)");
        }
        return caminho;
    }

    teste::PastaTemporaria pasta_;
    ServicosGravados servicos_;
    ServicosInstalados instalados_{servicos_};
    Camada_BaseDados base_;
};

TEST_F(Conexao, ReadsVersionAndBusinessUnitOfALocalDatabase) {
    struct Caso {
        std::string versao;
        std::string unidade;
        std::string maior;
        std::int16_t un;
    };
    const Caso casos[] = {
        {"'11.01.001'", "3", "11", 3},
        {"'9.50'", "1", "9", 1},
        {"'11.2.3'", "NULL", "11", 1},
        {"NULL", "2", "", 2},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.versao);
        const auto caminho = base("v" + std::to_string(n++) + ".mdb",
                                  {teste::kCriarConfig, "INSERT INTO TABELA_CONFIG VALUES (" +
                                                            c.versao + ", " + c.unidade + ")"});
        ASSERT_FALSE(definir(caminho));
        EXPECT_EQ(base_.TipoBancoDados, kAccess);
        EXPECT_EQ(base_.VersaoBase, c.maior);
        EXPECT_EQ(base_.MinhaUN, c.un);
        EXPECT_EQ(base_.MinhaMaquina, "99");
        EXPECT_EQ(base_.BancoDados_Local, caminho);
        EXPECT_EQ(base_.BancoDados_Senha, kSenha);
        EXPECT_EQ(base_.SQL_Servidor, "anterior")
            << "only a linked database refreshes the server values";
    }
    EXPECT_TRUE(servicos_.mensagens.empty());
}

TEST_F(Conexao, DatabaseWithoutConfigurationTable) {
    ASSERT_FALSE(definir(base("vazia.mdb", {"CREATE TABLE OUTRA (X LONG)"})));
    EXPECT_EQ(base_.TipoBancoDados, kAccess);
    EXPECT_EQ(base_.MinhaUN, 1);
    EXPECT_EQ(base_.VersaoBase, "");
    EXPECT_EQ(base_.VersaoCompletaBase, "");
}

TEST_F(Conexao, FailuresWithTheObjectsOwnHandlingShowTheirMessageAndEndTheProgram) {
    const std::string faltando = pasta_ / "faltando.mdb";
    const std::string danificada = pasta_ / "danificada.mdb";
    teste::gravarBytes(danificada, std::string(4096, 'x'));
    const std::string outraSenha = pasta_ / "outra.mdb";
    criarBase(outraSenha, "diferente", {teste::kCriarConfig});

    struct Caso {
        std::string local;
        std::string texto;
        int flags;
    };
    const Caso casos[] = {
        {faltando,
         "Ocorreu o erro 3024 na base de dados (Access). Não foi possível encontrar o arquivo '" +
             faltando +
             "'.\r\n\r\nO programa não encontrou a base de dados. Para instalá-la use o CD "
             "original do Vekta. "
             "Erro na linha: 310\r\n(Base de dados = " +
             faltando + ")\r\n\r\n(Camada_BaseDados.BASE_Definir)",
         caixa::kCritico},
        {danificada,
         "A Base de dados precisa ser reparada. Erro na linha: 310\r\n(Base de dados = " +
             danificada + ")",
         caixa::kCritico},
        {outraSenha, "A base de dados do Vekta não se encontra na versão 9! Erro na linha: 310",
         caixa::kCritico},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.local);
        servicos_.mensagens.clear();
        EXPECT_TRUE(definir(c.local));
        ASSERT_EQ(servicos_.mensagens.size(), 1u);
        const auto& m = servicos_.mensagens.front();
        EXPECT_NE(m.texto.find(c.texto), std::string::npos) << m.texto;
        EXPECT_EQ(m.flags, c.flags);
        EXPECT_EQ(m.titulo, "");
    }
}

TEST_F(Conexao, CallersHandlingGetsTheEnginesFailureUnchanged) {
    std::string faltando = pasta_ / "faltando.mdb";
    try {
        base_.BASE_Definir(faltando, kSenha, true, true, false, false, false, false);
        FAIL() << "a missing file must fail";
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), 3024);
    }
    EXPECT_TRUE(servicos_.mensagens.empty());
    EXPECT_EQ(base_.ErroNumero, 0);
}

TEST_F(Conexao, ReconnectingClosesThePreviousDatabase) {
    const auto primeira = base("a.mdb", {teste::kCriarConfig});
    const auto segunda = base("b.mdb", {teste::kCriarConfig});
    ASSERT_FALSE(definir(primeira));
    EXPECT_TRUE(fs::exists(engine::DBEngine::ArquivoBloqueio(primeira)));
    ASSERT_FALSE(definir(segunda));
    EXPECT_FALSE(fs::exists(engine::DBEngine::ArquivoBloqueio(primeira)));
    EXPECT_EQ(base_.BancoDados_Local, segunda);
}

class CopiaLocal : public Conexao {
  protected:
    void SetUp() override {
        Conexao::SetUp();
        fs::create_directories(perfil_);
    }
    std::string copia() const { return perfil_ + "/Temp/exporta-balanca/vekta.mdb"; }

    std::string perfil_ = pasta_ / "perfil";
    teste::VariavelAmbiente home_{"HOME", perfil_};
};

TEST_F(CopiaLocal, LinkedDatabaseIsOpenedFromACopyUnderTheProfile) {
    const auto origem = baseVinculada("vekta.mdb");
    ASSERT_FALSE(definir(origem));
    EXPECT_EQ(base_.TipoBancoDados, kSqlServer);
    EXPECT_EQ(base_.SQL_Servidor, "S1");
    EXPECT_EQ(base_.SQL_User, "u");
    EXPECT_EQ(base_.SQL_Base, "D");
    EXPECT_EQ(base_.SQL_Password, "");
    EXPECT_EQ(base_.vBancoOriginal_Conexao, kLink);
    EXPECT_EQ(base_.BancoDados_Local, copia());
    EXPECT_TRUE(fs::exists(copia()));
    EXPECT_EQ(base_.VersaoBase, "") << "the server's configuration row is not reachable here";
}

TEST_F(CopiaLocal, ACopyInUseIsKeptAndAStaleOneIsReplaced) {
    const auto origem = baseVinculada("vekta.mdb");
    fs::create_directories(perfil_ + "/Temp/exporta-balanca");

    // in use: its lock file is there, so it is opened as it is
    baseVinculada("antiga.mdb", "MARCA");
    fs::copy_file(pasta_ / "antiga.mdb", copia());
    teste::gravarBytes(engine::DBEngine::ArquivoBloqueio(copia()), "");
    ASSERT_FALSE(definir(origem));
    EXPECT_TRUE(base_.Existe_Tabela("MARCA"));
    base_.BancoDados->Close();
    base_.BancoDados.reset();

    // not in use: refreshed from the source file
    fs::remove(engine::DBEngine::ArquivoBloqueio(copia()));
    ASSERT_FALSE(definir(origem));
    EXPECT_FALSE(base_.Existe_Tabela("MARCA"));
}

TEST_F(CopiaLocal, LockFileWithoutCopyEndsAtTheNestedOpen) {
    const auto origem = baseVinculada("vekta.mdb");
    fs::create_directories(perfil_ + "/Temp/exporta-balanca");
    teste::gravarBytes(engine::DBEngine::ArquivoBloqueio(copia()), "");
    EXPECT_TRUE(definir(origem));
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    EXPECT_NE(servicos_.mensagens[0].texto.find("Erro na linha: 310"), std::string::npos);
    EXPECT_NE(servicos_.mensagens[0].texto.find("(Base de dados = " + copia() + ")"),
              std::string::npos);
}

TEST_F(CopiaLocal, AnOutdatedCopyWhoseSourceCannotBeReadIsReportedNotOpened) {
    const auto origem = baseVinculada("vekta.mdb");
    ASSERT_FALSE(definir(origem));
    base_.BancoDados->Close();
    base_.BancoDados.reset();
    {
        // The copy's link changed since it was made, and the shared file went away.
        auto copia =
            engine::DBEngine::instancia().OpenDatabase(this->copia(), false, false, kSenha);
        copia->Execute("DROP TABLE TABELA_CONFIG");
        copia->AppendLink("TABELA_CONFIG", std::string(kLink) + ";PWD=nova", "TABELA_CONFIG");
    }
    fs::remove(origem);

    std::string local = copia();
    EXPECT_THROW(base_.BASE_Definir(local, kSenha, false, true, true, false, false, false),
                 ProgramaEncerrado);
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    EXPECT_NE(servicos_.mensagens[0].texto.find("Ocorreu o erro 53."), std::string::npos)
        << servicos_.mensagens[0].texto;
    EXPECT_NE(servicos_.mensagens[0].texto.find("Erro na linha: 810"), std::string::npos);
}

TEST_F(Conexao, TemporaryFolderFollowsTheProgramsIdentity) {
    teste::VariavelAmbiente home("HOME", std::string("/home/loja"));
    struct Caso {
        std::string titulo, executavel, pasta;
    };
    const Caso casos[] = {
        {"Verificador de preços", "qualquer", "/home/loja/Temp/Totem/"},
        {"Caixa", "krt", "/home/loja/Temp/KRT/"},
        {"Retaguarda", "Vekta", "/home/loja/Temp/"},
        {"Balança", "exporta-balanca", "/home/loja/Temp/exporta-balanca/"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.executavel);
        servicos_.titulo = c.titulo;
        servicos_.executavel = c.executavel;
        EXPECT_EQ(base_.PastaTemporaria(), c.pasta);
    }
}

TEST(Outros, DatabaseFileNameOfAPath) {
    EXPECT_EQ(Camada_BaseDados::Outros_Arquivos_RetornaBanco("C:\\dados\\vekta.mdb"), "vekta.mdb");
    EXPECT_EQ(Camada_BaseDados::Outros_Arquivos_RetornaBanco("/dados/loja/vekta.mdb"), "vekta.mdb");
    EXPECT_EQ(Camada_BaseDados::Outros_Arquivos_RetornaBanco("vekta.mdb"), "vekta.mdb");
}

}  // namespace
}  // namespace vekta
