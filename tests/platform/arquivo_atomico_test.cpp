// The atomic writer on real files: what it keeps of the file it replaces, what it refuses, and
// that no temporary file outlives a run, whether it fails, is interrupted or is killed.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "platform/ArquivoAtomico.h"
#include "platform/ErroExecucao.h"
#include "tests/support/Falha.h"
#include "tests/support/PastaTemporaria.h"

namespace vekta {
namespace {

using teste::numeroDaFalha;

namespace fs = std::filesystem;
using teste::gravarBytes;
using teste::lerBytes;

// Sorted, so tests can compare against a fixed list whatever order the directory yields; a name
// starting with '.' sorts before one starting with a capital letter.
std::vector<std::string> nomesNaPasta(const fs::path& pasta) {
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(pasta))
        nomes.push_back(e.path().filename().string());
    std::sort(nomes.begin(), nomes.end());
    return nomes;
}

// Runs f in a child process and returns its wait status.
int emOutroProcesso(const std::function<void()>& f) {
    // The child ends with _exit, so it never returns into the test runner and runs no atexit
    // handlers or static destructors. The parent returns the raw wait status, which callers decode
    // with WIFEXITED, WEXITSTATUS, WIFSIGNALED and WTERMSIG.
    const pid_t pid = ::fork();
    if (pid == 0) {
        f();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

// The full write-then-replace sequence, for tests that only look at the end result.
void gravar(const std::string& destino, const std::string& conteudo) {
    ArquivoAtomico arquivo(destino);
    arquivo.escrever(conteudo);
    arquivo.substituir();
}

// Each test gets its own temporary folder; em joins a name onto it.
class ArquivoAtomicoTest : public ::testing::Test {
  protected:
    fs::path em(const std::string& nome) const { return pasta.caminho() / nome; }
    teste::PastaTemporaria pasta;
};

TEST_F(ArquivoAtomicoTest, ThroughALinkTheTargetChangesAndTheLinkStays) {
    fs::create_directories(em("real"));
    gravarBytes(em("real/CADTXT.TXT"), "antigo");
    fs::create_symlink("real/CADTXT.TXT", em("relativo"));  // relative to the link's folder
    // The chain: CADTXT.TXT points by absolute path to relativo, which points to real/CADTXT.TXT.
    // Both links must survive, and only the final file may change.
    fs::create_symlink(em("relativo"), em("CADTXT.TXT"));   // a chain of two
    gravar(em("CADTXT.TXT"), "novo");
    EXPECT_TRUE(fs::is_symlink(em("CADTXT.TXT")));
    EXPECT_TRUE(fs::is_symlink(em("relativo")));
    EXPECT_EQ(lerBytes(em("real/CADTXT.TXT")), "novo");

    // A link whose target is not there yet creates the target.
    fs::create_symlink("real/SETORTXT.TXT", em("SETORTXT.TXT"));
    gravar(em("SETORTXT.TXT"), "setores");
    EXPECT_TRUE(fs::is_symlink(em("SETORTXT.TXT")));
    EXPECT_EQ(lerBytes(em("real/SETORTXT.TXT")), "setores");
    // Only the two targets are in real, so neither write left a temporary file beside its target.
    EXPECT_EQ(nomesNaPasta(em("real")), (std::vector<std::string>{"CADTXT.TXT", "SETORTXT.TXT"}));
}

TEST_F(ArquivoAtomicoTest, TheReplacedFileKeepsItsModeOwnerAndGroup) {
    const auto destino = em("CADTXT.TXT");
    gravarBytes(destino, "antigo");
    ::chmod(destino.c_str(), 0664);
    // The test picks a group the process is not already in: 65534, or 0 if the effective group is
    // 65534. A user outside that group cannot chown to it, so the test still checks mode and owner
    // and skips only at the end.
    const gid_t outroGrupo = ::getegid() == 65534 ? 0 : 65534;
    const bool mudouGrupo = ::chown(destino.c_str(), static_cast<uid_t>(-1), outroGrupo) == 0;
    struct stat antes {};
    ::stat(destino.c_str(), &antes);

    // With umask 022 a new file would get 0666 & ~022 = 0644. A result of 0664 therefore shows the
    // mode was copied from the old file, not left to the umask.
    const mode_t mascara = ::umask(022);
    gravar(destino, "novo");
    ::umask(mascara);

    struct stat depois {};
    ASSERT_EQ(::stat(destino.c_str(), &depois), 0);
    EXPECT_EQ(lerBytes(destino), "novo");
    EXPECT_EQ(depois.st_mode & 07777, 0664u);
    EXPECT_EQ(depois.st_uid, antes.st_uid);
    EXPECT_EQ(depois.st_gid, antes.st_gid);
    if (!mudouGrupo) GTEST_SKIP() << "the group could not be changed by this user";
}

TEST_F(ArquivoAtomicoTest, AFileTheUserMayNotWriteIsRefusedAsTheOpenForOutputWould) {
    // Root ignores file modes, so as root the child switches to nobody. Exit code 100 reports that
    // the switch failed.
    const passwd* ninguem = ::getpwnam("nobody");
    if (::geteuid() == 0 && ninguem == nullptr) GTEST_SKIP() << "no ordinary user to run as";
    // A folder everybody may write, holding a file nobody may.
    ::chmod(pasta.caminho().c_str(), 0777);
    const auto destino = em("CADTXT.TXT");
    gravarBytes(destino, "antigo");
    ::chmod(destino.c_str(), 0444);
    const int status = emOutroProcesso([&] {
        if (::geteuid() == 0 &&
            (::setgid(ninguem->pw_gid) != 0 || ::setuid(ninguem->pw_uid) != 0)) {
            ::_exit(100);
        }
        ::_exit(static_cast<int>(numeroDaFalha([&] { gravar(destino, "novo"); })));
    });
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 100) << "could not become an ordinary user";
    EXPECT_EQ(WEXITSTATUS(status), erro::kAcessoCaminho);
    EXPECT_EQ(lerBytes(destino), "antigo");
    EXPECT_EQ(nomesNaPasta(pasta.caminho()), (std::vector<std::string>{"CADTXT.TXT"}));
}

TEST_F(ArquivoAtomicoTest, DestinationsThatCannotBeWrittenFailWithTheRunTimesNumbers) {
    fs::create_directories(em("pasta"));
    struct Caso {
        std::string destino;
        long numero;
    };
    // A destination in a missing folder, and a destination that is itself a folder.
    const Caso casos[] = {
        {em("falta/CADTXT.TXT"), erro::kCaminhoNaoEncontrado},
        {em("pasta"), erro::kAcessoCaminho},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.destino);
        EXPECT_EQ(numeroDaFalha([&] { gravar(c.destino, "x"); }), c.numero);
    }
    // Only the folder remains, so neither failure left a temporary file behind.
    EXPECT_EQ(nomesNaPasta(pasta.caminho()), (std::vector<std::string>{"pasta"}));
}

TEST_F(ArquivoAtomicoTest, ABackslashSeparatesFolders) {
    fs::create_directories(em("balanca"));
    gravar(pasta.caminho().string() + "\\balanca\\CADTXT.TXT", "novo");
    EXPECT_EQ(lerBytes(em("balanca/CADTXT.TXT")), "novo");
    // The backslashes acted as folder separators: no file with a backslash in its name was created
    // in the root folder.
    EXPECT_EQ(nomesNaPasta(pasta.caminho()), (std::vector<std::string>{"balanca"}));
}

TEST_F(ArquivoAtomicoTest, TheTargetChangesOnlyOnSubstituir) {
    const auto destino = em("CADTXT.TXT");
    gravarBytes(destino, "antigo");
    {
        ArquivoAtomico arquivo(destino);
        arquivo.escrever("novo");
        // concluir finishes the temporary file but leaves the target alone. Only substituir swaps
        // it in; dropping the writer afterwards discards the temporary file.
        arquivo.concluir();
        EXPECT_EQ(lerBytes(destino), "antigo");
        EXPECT_EQ(lerBytes(arquivo.temporario()), "novo");
    }  // dropped after concluir: nothing changes
    EXPECT_EQ(lerBytes(destino), "antigo");
    EXPECT_EQ(nomesNaPasta(pasta.caminho()), (std::vector<std::string>{"CADTXT.TXT"}));
}

TEST_F(ArquivoAtomicoTest, AnInterruptedProcessRemovesItsTemporaryFiles) {
    gravarBytes(em("CADTXT.TXT"), "antigo");
    for (const int sinal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
        SCOPED_TRACE(sinal);
        // At the signal, the child holds one finished temporary file and one still being written.
        // Both must be gone once the process has died.
        const int status = emOutroProcesso([&] {
            ::signal(sinal, SIG_DFL);  // as a terminal leaves it; a test runner may ignore it
            ArquivoAtomico produtos(em("CADTXT.TXT"));
            produtos.escrever("parte");
            produtos.concluir();
            ArquivoAtomico setores(em("SETORTXT.TXT"));
            setores.escrever("parte");
            ::raise(sinal);
            ::_exit(0);
        });
        // Whatever clean-up runs on the signal must not absorb it: the process still has to die by
        // that same signal.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the signal must still end the process";
        EXPECT_EQ(WTERMSIG(status), sinal);
        EXPECT_EQ(nomesNaPasta(pasta.caminho()), (std::vector<std::string>{"CADTXT.TXT"}));
        EXPECT_EQ(lerBytes(em("CADTXT.TXT")), "antigo");
    }
}

TEST_F(ArquivoAtomicoTest, TheNextWriterRemovesTheTemporaryFilesOfAKilledProcess) {
    gravarBytes(em("CADTXT.TXT"), "antigo");
    // A writer that dies without any clean-up, as SIGKILL or a power loss leaves it.
    const int status = emOutroProcesso([&] {
        ArquivoAtomico arquivo(em("CADTXT.TXT"));
        arquivo.escrever("parte");
        ::_exit(0);
    });
    ASSERT_TRUE(WIFEXITED(status));
    const auto sobras = nomesNaPasta(pasta.caminho());
    // The target plus the one temporary file the child abandoned, because _exit skipped its
    // destructor.
    ASSERT_EQ(sobras.size(), 2u);
    // Sorted, the temporary file's leading '.' puts it before CADTXT.TXT.
    const std::string abandonado = sobras[0];
    EXPECT_TRUE(ehTemporarioDoPrograma(abandonado)) << abandonado;

    // Files of live writers and of other hosts are not this run's to remove.
    const auto inicioMaquina = abandonado.find(".vekta-tmp-") + 11;
    const auto fimPid = abandonado.rfind('-');
    const auto fimMaquina = abandonado.rfind('-', fimPid - 1);
    const std::string maquina = abandonado.substr(inicioMaquina, fimMaquina - inicioMaquina);
    const std::string deOutroProcessoVivo =
        ".SETORTXT.TXT.vekta-tmp-" + maquina + "-" + std::to_string(::getppid()) + "-abc";
    const std::string deOutraMaquina = ".SETORTXT.TXT.vekta-tmp-outra-maquina-1-abc";
    gravarBytes(em(deOutroProcessoVivo), "");
    gravarBytes(em(deOutraMaquina), "");

    // Constructing a new writer sweeps the folder. It must remove only the dead process's file.
    ArquivoAtomico proximo(em("SETORTXT.TXT"));
    auto nomes = nomesNaPasta(pasta.caminho());
    EXPECT_EQ(std::count(nomes.begin(), nomes.end(), abandonado), 0);
    EXPECT_EQ(std::count(nomes.begin(), nomes.end(), deOutroProcessoVivo), 1);
    EXPECT_EQ(std::count(nomes.begin(), nomes.end(), deOutraMaquina), 1);
    EXPECT_EQ(lerBytes(em("CADTXT.TXT")), "antigo");
}

TEST_F(ArquivoAtomicoTest, AFileSizeLimitIsADiskFullFailureNotAKill) {
    gravarBytes(em("CADTXT.TXT"), "antigo");
    const int status = emOutroProcesso([&] {
        ::signal(SIGXFSZ, SIG_DFL);
        // The limit is 64 KiB and the test writes 256 KiB. With SIGXFSZ at its default action,
        // exceeding the limit kills the process unless the writer keeps the signal from ending it.
        // The test expects an ordinary exit with the disk-full number instead.
        const rlimit limite{64 * 1024, 64 * 1024};
        ::setrlimit(RLIMIT_FSIZE, &limite);
        ::_exit(static_cast<int>(
            numeroDaFalha([&] { gravar(em("CADTXT.TXT"), std::string(256 * 1024, 'x')); })));
    });
    // If the child was killed, the signal number goes into the failure message.
    ASSERT_TRUE(WIFEXITED(status))
        << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), erro::kDiscoCheio);
    EXPECT_EQ(lerBytes(em("CADTXT.TXT")), "antigo");
    EXPECT_EQ(nomesNaPasta(pasta.caminho()), (std::vector<std::string>{"CADTXT.TXT"}));
}

}  // namespace
}  // namespace vekta
