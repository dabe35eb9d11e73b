/*
 * Exercises the file helpers against a real temporary folder: existence checks, one-level folder
 * creation, deletion that may wait, copy and move, absolute paths, and whole-file replacement.
 * Each test gets a fresh ArquivosTest, whose ServicosGravados counts processed events and is
 * handed to ServicosInstalados. Failures are read through ErroExecucao::numero. Several tests then
 * count the folder's entries to show that a copy or replacement leaves no extra file behind,
 * whether it succeeds or fails.
 */
#include "platform/mod_Arquivos.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <thread>

#include "platform/ErroExecucao.h"
#include "platform/ServicosGravados.h"
#include "tests/support/DiretorioTrabalho.h"
#include "tests/support/PastaTemporaria.h"

namespace vekta {
namespace {

namespace fs = std::filesystem;
using teste::gravarBytes;
using teste::lerBytes;

// Members are built in declaration order, so servicos must stay above instalados, which is built
// from it.
class ArquivosTest : public ::testing::Test {
  protected:
    ServicosGravados servicos;
    ServicosInstalados instalados{servicos};
    teste::PastaTemporaria pasta;
};

TEST_F(ArquivosTest, ArquivoExisteAndPastaExisteTellFilesFromFolders) {
    gravarBytes(pasta.caminho() / "produto.txt", "x");
    gravarBytes(pasta.caminho() / "vazio.txt", "");
    fs::create_directory(pasta.caminho() / "sub");
    struct Caso {
        std::string caminho;
        bool arquivo;
        bool diretorio;
    };
    // A trailing slash keeps a folder a folder, but it makes a file name match neither test. An
    // empty path answers false to both and does not throw.
    const Caso casos[] = {
        {pasta / "produto.txt", true, false},
        {pasta / "vazio.txt", true, false},
        {pasta / "sub", false, true},
        {pasta.caminho().string() + "/sub/", false, true},
        {pasta / "ausente.txt", false, false},
        {pasta / "ausente/produto.txt", false, false},
        {pasta.caminho().string() + "/produto.txt/", false, false},
        {"", false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho);
        // The count is read before each call; it must rise, showing that ArquivoExiste runs
        // pending events before it answers.
        const int eventos = servicos.eventosProcessados;
        EXPECT_EQ(ArquivoExiste(c.caminho), c.arquivo);
        EXPECT_GT(servicos.eventosProcessados, eventos) << "pending events must run first";
        EXPECT_EQ(PastaExiste(c.caminho), c.diretorio);
    }
}

TEST_F(ArquivosTest, CriarPastaCreatesOneLevel) {
    const auto nova = pasta / "nova";
    CriarPasta(nova);
    EXPECT_TRUE(fs::is_directory(nova));
    gravarBytes(fs::path(nova) / "dentro.txt", "x");
    CriarPasta(nova);  // existing: left as it is
    EXPECT_TRUE(fs::exists(fs::path(nova) / "dentro.txt"));
}

// Only the last level is created: a missing parent gives kCaminhoNaoEncontrado, and an ordinary
// file already at the path gives kAcessoCaminho.
TEST_F(ArquivosTest, CriarPastaThrowsWhenItCannot) {
    gravarBytes(pasta.caminho() / "arquivo", "x");
    struct Caso {
        std::string caminho;
        long erro;
    };
    const Caso casos[] = {
        {pasta / "falta/nova", erro::kCaminhoNaoEncontrado},
        {pasta / "arquivo", erro::kAcessoCaminho},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caminho);
        try {
            CriarPasta(c.caminho);
            ADD_FAILURE() << "no failure";
        } catch (const ErroExecucao& e) {
            EXPECT_EQ(e.numero(), c.erro);
        }
    }
    // Confirms the failed call did not create the missing parent on the way.
    EXPECT_FALSE(fs::exists(pasta.caminho() / "falta"));
}

TEST_F(ArquivosTest, ExcluirArquivoDeletesOnlyFiles) {
    const auto arquivo = pasta / "velho.txt";
    gravarBytes(arquivo, "x");
    ExcluirArquivo(arquivo, false);
    EXPECT_FALSE(fs::exists(arquivo));

    fs::create_directory(pasta.caminho() / "sub");
    // Both calls below must return at once. A folder is not deleted, and a file that is already
    // absent ends the wait at once even when waiting is asked for.
    const auto inicio = std::chrono::steady_clock::now();
    ExcluirArquivo(pasta / "sub", false);
    ExcluirArquivo(pasta / "ausente.txt", true);
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(1))
        << "nothing to delete must not wait";
    EXPECT_TRUE(fs::is_directory(pasta.caminho() / "sub"));
}

// The other thread removes the file after 300 ms. With waiting on, ExcluirArquivo must return soon
// after that, well inside its window.
TEST_F(ArquivosTest, ExcluirArquivoWaitsForAnotherProcessToDeleteIt) {
    const auto arquivo = pasta / "em-uso.txt";
    gravarBytes(arquivo, "x");
    std::thread outro([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        fs::remove(arquivo);
    });
    const auto inicio = std::chrono::steady_clock::now();
    ExcluirArquivo(arquivo, true);
    const auto decorrido = std::chrono::steady_clock::now() - inicio;
    outro.join();
    // Deleting it at once would take no time; waiting the full window would take 5 seconds.
    EXPECT_GE(decorrido, std::chrono::milliseconds(250));
    EXPECT_LT(decorrido, std::chrono::seconds(4));
    EXPECT_FALSE(fs::exists(arquivo));
}

// The old destination is longer than the new content, so the check also proves the copy truncated
// it rather than overwriting in place. Two entries remain: origem and destino.
TEST_F(ArquivosTest, CopiarArquivoReplacesTheDestination) {
    const auto origem = pasta / "origem.txt";
    const auto destino = pasta / "destino.txt";
    gravarBytes(origem, "novo");
    gravarBytes(destino, "conteudo antigo e mais longo");
    CopiarArquivo(origem, destino, false);
    EXPECT_EQ(lerBytes(destino), "novo");
    EXPECT_EQ(lerBytes(origem), "novo");
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta.caminho()), {}), 2)
        << "a temporary file was left behind";
}

TEST_F(ArquivosTest, AFailingCopiarArquivoKeepsTheDestination) {
    const auto origem = pasta / "origem.mdb";
    const auto destino = pasta / "destino.mdb";
    gravarBytes(origem, std::string(256 * 1024, 'n'));
    gravarBytes(destino, "base antiga");
    // A file-size limit makes the copy fail halfway, as a full disk would.
    rlimit anterior{};
    ::getrlimit(RLIMIT_FSIZE, &anterior);
    // Past the file-size limit the kernel normally kills the process with SIGXFSZ. Ignoring the
    // signal makes the write fail with an error instead, which CopiarArquivo must turn into
    // ErroExecucao.
    const auto sinal = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = anterior;
    // A 64 KiB limit is a quarter of the 256 KiB source, so the copy fails partway through.
    limite.rlim_cur = 64 * 1024;
    ::setrlimit(RLIMIT_FSIZE, &limite);
    EXPECT_THROW(CopiarArquivo(origem, destino, false), ErroExecucao);
    ::setrlimit(RLIMIT_FSIZE, &anterior);
    ::signal(SIGXFSZ, sinal);
    // The old destination survives a copy that failed halfway, so it is replaced only once the new
    // content has been written in full.
    EXPECT_EQ(lerBytes(destino), "base antiga");
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta.caminho()), {}), 2)
        << "a temporary file was left behind";
}

TEST_F(ArquivosTest, CopiarArquivoWithMoveDeletesTheSource) {
    const auto origem = pasta / "origem.txt";
    fs::create_directory(pasta.caminho() / "sub");
    const auto destino = pasta / "sub/destino.txt";
    gravarBytes(origem, "conteudo");
    CopiarArquivo(origem, destino, true);
    EXPECT_EQ(lerBytes(destino), "conteudo");
    EXPECT_FALSE(fs::exists(origem));
}

TEST_F(ArquivosTest, CopiarArquivoFromAnUnreadableSourceFailsTouchingNothing) {
    const auto destino = pasta / "destino.txt";
    gravarBytes(destino, "fica");
    struct Caso {
        std::string origem;
        long erro;
    };
    // The move flag is on in every case, yet the destination must keep "fica". An empty path
    // counts as a missing file, and a folder as a path that cannot be accessed.
    const Caso casos[] = {
        {pasta / "ausente.txt", erro::kArquivoNaoEncontrado},
        {"", erro::kArquivoNaoEncontrado},
        {pasta.caminho().string(), erro::kAcessoCaminho},  // a folder is no file to copy
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.origem);
        try {
            CopiarArquivo(c.origem, destino, true);
            ADD_FAILURE() << "no failure";
        } catch (const ErroExecucao& e) {
            EXPECT_EQ(e.numero(), c.erro);
        }
        EXPECT_EQ(lerBytes(destino), "fica");
    }
    // Only destino.txt may remain.
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta.caminho()), {}), 1)
        << "a temporary file was left behind";
}

// Copying onto the same file, even when it is named through "/./" and with move on, must leave the
// content and not delete the source.
TEST_F(ArquivosTest, CopiarArquivoOntoItselfDoesNotLoseTheFile) {
    const auto arquivo = pasta / "unico.txt";
    gravarBytes(arquivo, "unico");
    CopiarArquivo(arquivo, arquivo, false);
    CopiarArquivo(arquivo, pasta.caminho().string() + "/./unico.txt", true);
    EXPECT_EQ(lerBytes(arquivo), "unico");
}

// A missing destination folder gives kCaminhoNaoEncontrado, and the move must not remove the
// source first.
TEST_F(ArquivosTest, CopiarArquivoIntoAMissingFolderThrows76) {
    const auto origem = pasta / "origem.txt";
    gravarBytes(origem, "x");
    try {
        CopiarArquivo(origem, pasta / "falta/destino.txt", true);
        ADD_FAILURE() << "no failure";
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), erro::kCaminhoNaoEncontrado);
    }
    EXPECT_TRUE(fs::exists(origem)) << "a failed move must keep the source";
}

// While the working folder exists, a relative path with backslashes is joined to it with forward
// slashes, and an absolute path passes through unchanged. Once the folder is removed, the given
// text comes back as it is, without throwing.
TEST_F(ArquivosTest, AbsolutePathFallsBackToTheGivenPathWhenTheWorkingFolderIsGone) {
    fs::create_directory(pasta.caminho() / "trabalho");
    teste::DiretorioTrabalho aqui(pasta.caminho() / "trabalho");
    EXPECT_EQ(caminhoAbsoluto("balanca\\CADTXT.TXT"), pasta / "trabalho/balanca/CADTXT.TXT");
    EXPECT_EQ(caminhoAbsoluto("/balanca/CADTXT.TXT"), "/balanca/CADTXT.TXT");
    fs::remove(pasta.caminho() / "trabalho");
    std::string relativo;
    EXPECT_NO_THROW(relativo = caminhoAbsoluto("balanca/CADTXT.TXT"));
    EXPECT_EQ(relativo, "balanca/CADTXT.TXT");
}

// gravarSubstituindo returns false on success and true on failure. The file keeps its 0600
// permissions. Through a symlink, the link stays and its target gets the new content. A missing
// folder fails. The three entries left are dados.txt, real and link.txt.
TEST_F(ArquivosTest, GravarSubstituindoReplacesTheWholeFile) {
    const auto destino = pasta.caminho() / "dados.txt";
    gravarBytes(destino, "antigo e mais longo");
    fs::permissions(destino, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_FALSE(gravarSubstituindo(destino, "novo"));
    EXPECT_EQ(lerBytes(destino), "novo");
    EXPECT_EQ(fs::status(destino).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // Through a link the link stays and its target changes.
    fs::create_directory(pasta.caminho() / "real");
    gravarBytes(pasta.caminho() / "real" / "alvo.txt", "antigo");
    fs::create_symlink(pasta.caminho() / "real" / "alvo.txt", pasta.caminho() / "link.txt");
    ASSERT_FALSE(gravarSubstituindo(pasta.caminho() / "link.txt", "pelo link"));
    EXPECT_TRUE(fs::is_symlink(pasta.caminho() / "link.txt"));
    EXPECT_EQ(lerBytes(pasta.caminho() / "real" / "alvo.txt"), "pelo link");

    EXPECT_TRUE(gravarSubstituindo(pasta.caminho() / "falta" / "x.txt", "x"));
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta.caminho()), {}), 3)
        << "a temporary file was left behind";
}

}  // namespace
}  // namespace vekta
