/*
 * Tests how BASE_Definir, asked to update a file, deals with older database files. It tries the
 * current password and then older ones, including one taken from VEKTA_SENHA_ANTERIOR_2, and
 * changes the file to the current password. It then reads the version row of TABELA_CONFIG, and
 * for the version 5 and 6 files here it starts an external converter and ends the program. Each
 * test builds its files in a temporary folder and records message boxes, started programs and
 * endings through ServicosGravados. It then checks which password the file really has by opening
 * it directly through the engine.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "data/Camada_BaseDados.h"
#include "data/ConfiguracaoHospedeiro.h"
#include "engine/DBEngine.h"
#include "platform/ServicosGravados.h"
#include "tests/support/BaseTeste.h"
#include "tests/support/DiretorioTrabalho.h"
#include "tests/support/PastaTemporaria.h"

namespace vekta {
namespace {

namespace fs = std::filesystem;

// The message texts are matched word for word, so any change to the data layer's wording must be
// made here too.
constexpr char kAtual[] = ";pwd=quintavo";
constexpr char kVersao9[] = "A base de dados do Vekta não se encontra na versão 9!";
constexpr char kSemConversor[] = "Não foi encontrada a DLL de conversão do banco de dados.";

bool abreCom(const std::string& caminho, const std::string& senha) {
    try {
        // The database is closed at once, so the check never keeps the file held for the later
        // steps; any ErroExecucao counts as a refused password.
        engine::DBEngine::instancia().OpenDatabase(caminho, false, false, ";pwd=" + senha)->Close();
        return true;
    } catch (const ErroExecucao&) {
        return false;
    }
}

// The converter stands in as a script that writes its arguments to a file beside it.
void criarConversor(const fs::path& pasta, bool executavel = true) {
    // The script writes its argument count, then each argument, each followed by '|', into
    // chamada.txt beside itself, so the test can see how it was launched. With executavel false it
    // gets only read permission, so starting it fails.
    fs::create_directories(pasta / "Dlls");
    const fs::path script = pasta / "Dlls" / "MigraBase6x7.DLL";
    std::ofstream(script)
        << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \"$(dirname \"$0\")/chamada.txt\"\n";
    fs::permissions(script, executavel ? fs::perms::owner_all : fs::perms::owner_read);
}

std::string esperarArquivo(const fs::path& arquivo) {
    // The converter runs as a separate process, so this polls up to 250 × 20 ms = 5 s for the
    // file. The extra 50 ms lets the script finish writing, and the result is "" if the file never
    // appears.
    for (int i = 0; i < 250 && !fs::exists(arquivo); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::ifstream entrada(arquivo);
    return std::string(std::istreambuf_iterator<char>(entrada), {});
}

class Atualizacao : public ::testing::Test {
  protected:
    void TearDown() override {
        // The host paths and the global data layer outlive a test, so they are reset here to keep
        // one test's setup out of the next.
        hospedeiro::CaminhoBancoPadrao.clear();
        hospedeiro::PastaPrograma.clear();
        LiberarBaseDados();
    }

    std::string base(const std::string& senha, std::initializer_list<std::string> comandos) {
        // The counter gives every call a new file name, so loops never reopen a file made by an
        // earlier case.
        const std::string caminho = pasta_ / ("b" + std::to_string(n_++) + ".mdb");
        teste::criarBase(caminho, senha, comandos);
        return caminho;
    }

    static std::string comVersao(const std::string& versao) {
        return "INSERT INTO TABELA_CONFIG (VERSAO, MINHA_UN) VALUES (" + versao + ", 1)";
    }

    // BASE_Definir asked to change the password; true when the program was ended.
    bool definir(std::string local) {
        try {
            base_.BASE_Definir(local, kAtual, false, true, false, true, false, false);
        } catch (const ProgramaEncerrado&) {
            return true;
        }
        return false;
    }

    std::vector<std::string> textos() const {
        std::vector<std::string> r;
        for (const auto& m : servicos_.mensagens) r.push_back(m.texto);
        return r;
    }

    teste::PastaTemporaria pasta_;
    ServicosGravados servicos_;
    ServicosInstalados instalados_{servicos_};
    Camada_BaseDados base_;
    int n_ = 0;
};

TEST_F(Atualizacao, OlderPasswordsGiveWayToTheCurrentOne) {
    struct Caso {
        const char* nome;
        std::string senha;
        std::vector<std::string> comandos;
        bool trocada;
    };
    // trocada says whether the file ends up with the current password. A file with no
    // configuration table is still changed. A configuration table without a row leaves the file as
    // it was, and the later normal open then fails with the version message.
    const Caso casos[] = {
        {"current password", "quintavo", {teste::kCriarConfig, comVersao("'11.01'")}, true},
        {"first older, version 8", "bicafune", {teste::kCriarConfig, comVersao("'8.2'")}, true},
        {"second older, version 9", "dervisko", {teste::kCriarConfig, comVersao("'9'")}, true},
        {"no configuration table", "bicafune", {"CREATE TABLE OUTRA (X LONG)"}, true},
        {"configuration without a row", "dervisko", {teste::kCriarConfig}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        servicos_.mensagens.clear();
        const std::string caminho = pasta_ / ("c" + std::to_string(n_++) + ".mdb");
        {
            // The inner block closes b before BASE_Definir opens the same file.
            auto b = engine::DBEngine::instancia().CreateDatabase(caminho, ";pwd=" + c.senha);
            for (const auto& sql : c.comandos) b->Execute(sql);
        }
        // A file left with its old password is refused by the normal open, which ends the program.
        EXPECT_EQ(definir(caminho), !c.trocada);
        EXPECT_EQ(abreCom(caminho, "quintavo"), c.trocada);
        // The old password still works only if the file was left unchanged, or if it already was
        // the current one.
        EXPECT_EQ(abreCom(caminho, c.senha), !c.trocada || c.senha == "quintavo");
        if (c.trocada) {
            EXPECT_TRUE(servicos_.mensagens.empty()) << textos().front();
            EXPECT_TRUE(base_.BancoDados != nullptr && base_.BancoDados->IsOpen());
        } else {
            // The file keeps its password, so the normal open that follows is refused.
            ASSERT_EQ(servicos_.mensagens.size(), 1u);
            EXPECT_EQ(servicos_.mensagens[0].texto, std::string(kVersao9) + " Erro na linha: 310");
        }
    }
}

TEST_F(Atualizacao, OlderPasswordsAreSettings) {
    const std::string caminho = base("outra", {teste::kCriarConfig, comVersao("'9'")});
    // Without this variable the password "outra" would not be tried, and the file would end the
    // program as in the next test.
    teste::VariavelAmbiente v("VEKTA_SENHA_ANTERIOR_2", "outra");
    EXPECT_FALSE(definir(caminho));
    EXPECT_TRUE(abreCom(caminho, "quintavo"));
}

TEST_F(Atualizacao, UnknownPasswordEndsTheProgram) {
    const std::string caminho = base("desconhecida", {teste::kCriarConfig, comVersao("'9'")});
    // No known password opens the file: one critical message, the program ends, and the file keeps
    // its own password.
    EXPECT_TRUE(definir(caminho));
    EXPECT_EQ(textos(), std::vector<std::string>{kVersao9});
    EXPECT_EQ(servicos_.mensagens[0].flags & caixa::kMascaraIcone, caixa::kCritico);
    EXPECT_TRUE(abreCom(caminho, "desconhecida"));
}

TEST_F(Atualizacao, FileHeldExclusivelyElsewhereEndsTheProgram) {
    const std::string caminho = base("bicafune", {teste::kCriarConfig, comVersao("'9'")});
    // outro stays open for the whole test, so the update cannot take the file; the message names
    // the path.
    auto outro = engine::DBEngine::instancia().OpenDatabase(caminho, true, false, ";pwd=bicafune");
    EXPECT_TRUE(definir(caminho));
    EXPECT_EQ(textos(),
              std::vector<std::string>{"Não foi possível atualizar a versão da base " + caminho +
                                       "\r\nCertifique-se que ninguém esteja "
                                       "utilizando este arquivo!"});
}

TEST_F(Atualizacao, UnreadableVersionGoesBackToTheConnection) {
    // NULL and 'x9' both fail to convert, with different error numbers recorded. Each failure is
    // reported as a connection failure carrying "Erro na linha: 110", and the file keeps its
    // password.
    for (const std::string versao : {"NULL", "'x9'"}) {
        SCOPED_TRACE(versao);
        servicos_.mensagens.clear();
        const std::string caminho = base("bicafune", {teste::kCriarConfig, comVersao(versao)});
        EXPECT_TRUE(definir(caminho));  // reported as a connection failure, which ends the program
        EXPECT_EQ(base_.ErroNumero,
                  versao == "NULL" ? erro::kUsoInvalidoNulo : erro::kTiposIncompativeis);
        ASSERT_FALSE(servicos_.mensagens.empty());
        EXPECT_NE(servicos_.mensagens.back().texto.find("Erro na linha: 110"), std::string::npos)
            << servicos_.mensagens.back().texto;
        EXPECT_TRUE(abreCom(caminho, "bicafune"));
    }
}

TEST_F(Atualizacao, VersionSixGoesToTheConverter) {
    const std::string caminho = base("bicafune", {teste::kCriarConfig, comVersao("'6.5'")});
    // With a program folder set, the converter is looked up as Dlls/MigraBase6x7.DLL under it. The
    // program is started with CaminhoBancoPadrao as its one argument.
    hospedeiro::PastaPrograma = pasta_ / "programa" + "/";
    hospedeiro::CaminhoBancoPadrao = caminho;
    criarConversor(pasta_.caminho() / "programa");

    EXPECT_TRUE(definir(caminho));
    EXPECT_TRUE(servicos_.mensagens.empty());
    ASSERT_EQ(servicos_.programasIniciados.size(), 1u);
    const std::string conversor = hospedeiro::PastaPrograma + "Dlls/MigraBase6x7.DLL";
    EXPECT_EQ(servicos_.programasIniciados[0], (std::vector<std::string>{conversor, caminho}));
    // Started for real, with the path as one argument.
    EXPECT_EQ(esperarArquivo(pasta_.caminho() / "programa" / "Dlls" / "chamada.txt"),
              "1|" + caminho + "|");
    // The file was left to the converter untouched.
    EXPECT_TRUE(abreCom(caminho, "bicafune"));
}

TEST_F(Atualizacao, ConverterLookedUpInTheWorkingFolderWhenTheHostSaysNothing) {
    const std::string caminho = base("bicafune", {teste::kCriarConfig, comVersao("'5'")});
    // PastaPrograma and CaminhoBancoPadrao are empty here, so the relative path is resolved
    // against the working folder. DiretorioTrabalho sets that folder only inside the block, and
    // with no argument the script writes "0|".
    criarConversor(pasta_.caminho());
    bool encerrou = false;
    {
        teste::DiretorioTrabalho aqui(pasta_.caminho());
        encerrou = definir(caminho);
    }
    EXPECT_TRUE(encerrou);
    ASSERT_EQ(servicos_.programasIniciados.size(), 1u);
    EXPECT_EQ(servicos_.programasIniciados[0], std::vector<std::string>{"Dlls/MigraBase6x7.DLL"});
    EXPECT_EQ(esperarArquivo(pasta_.caminho() / "Dlls" / "chamada.txt"), "0|");
}

TEST_F(Atualizacao, MissingConverterEndsTheProgramWithItsMessage) {
    const std::string caminho = base("dervisko", {teste::kCriarConfig, comVersao("'6'")});
    // The empty folder has no converter, so nothing is started and kSemConversor is the only
    // message.
    hospedeiro::PastaPrograma = pasta_ / "vazio" + "/";
    EXPECT_TRUE(definir(caminho));
    EXPECT_EQ(textos(), std::vector<std::string>{kSemConversor});
    EXPECT_TRUE(servicos_.programasIniciados.empty());
}

TEST_F(Atualizacao, ConverterThatCannotStartIsReportedAndTheProgramGoesOn) {
    hospedeiro::PastaPrograma = pasta_ / "programa" + "/";
    criarConversor(pasta_.caminho() / "programa", false);
    // Called directly with a bare name, Atualizar_6x7 rewrites vBase to the program folder plus
    // that name. The script has no execute permission, so the failure shows as a message starting
    // "Error n°:70 (" and naming the method, and no ending is recorded.
    std::string vBase = "vekta.mdb";
    auto& global = BaseDados();
    EXPECT_NO_THROW(global.Atualizar_6x7(vBase));
    EXPECT_EQ(vBase, hospedeiro::PastaPrograma + "vekta.mdb");
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    EXPECT_EQ(servicos_.mensagens[0].texto.rfind("Error n°:70 (", 0), 0u)
        << servicos_.mensagens[0].texto;
    EXPECT_NE(servicos_.mensagens[0].texto.find(") em Camada_BaseDados.Atualizar_6x7"),
              std::string::npos);
    EXPECT_EQ(servicos_.encerramentos, 0);
    // The global reference was let go of; the object itself outlived its own call.
    EXPECT_FALSE(BaseDadosCriada());
}

}  // namespace
}  // namespace vekta
