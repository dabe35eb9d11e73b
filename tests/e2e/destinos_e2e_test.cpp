// The real executable at the edges of its destinations: links, attributes, files it may not
// write, a pair that changes together, interruptions, file-size limits, Windows separators and
// a working folder that disappears.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/DBEngine.h"
#include "tests/e2e/BaseExportacao.h"
#include "tests/e2e/Processo.h"
#include "tests/support/BaseTeste.h"
#include "tests/support/PastaTemporaria.h"

namespace vekta {
namespace {

namespace fs = std::filesystem;
using teste::gravarBytes;
using teste::lerBytes;

// These bytes are written in SetUp and checked by destinosAntigos. The two lines after them are
// what a run over product 123 writes.
const std::string kAntigoProdutos = "000001PANTIGO                0000100003\r\n";
const std::string kAntigoSetores = "GERAL       0000010001000\r\n";
const std::string kNovoProdutos = "000123PQUEIJO                0003990005\r\n";
const std::string kNovoSetores = "GERAL       0001230001000\r\n";

// The destination folder starts with the old product and sector files, and each test creates the
// database it needs.
class Destinos : public ::testing::Test {
  public:
    void SetUp() override {
        fs::create_directories(pasta_ / "ini");
        fs::create_directories(pasta_ / "home");
        fs::create_directories(pasta_ / "balanca");
        gravarBytes(pasta_ / "balanca/CADTXT.TXT", kAntigoProdutos);
        gravarBytes(pasta_ / "balanca/SETORTXT.TXT", kAntigoSetores);
    }

    // With zero the base holds only product 123. A positive count fills it with products 1 through
    // N by a recursive query, so that a run writes long enough to be limited or interrupted.
    void criarBase(long produtos = 0) {
        const std::string insercao =
            produtos == 0
                ? "INSERT INTO TABELA_PRO VALUES (123, 'Queijo', NULL, 'KG', 39.90, NULL, NULL, "
                  "NULL, "
                  "NULL, 5, 1, 1)"
                : "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                      std::to_string(produtos) +
                      ") INSERT INTO TABELA_PRO SELECT i, 'Produto ' || i, NULL, 'KG', 10, NULL, "
                      "NULL, "
                      "NULL, NULL, 3, 1, 1 FROM n";
        teste::criarBaseExportacao(pasta_ / "vekta.mdb", {insercao});
    }

    // An empty list falls back to the two absolute destinations in balanca. A non-empty list
    // replaces them completely, so the caller must pass both.
    std::vector<std::string> argumentos(std::vector<std::string> opcoes = {}) const {
        if (opcoes.empty()) {
            opcoes = {"--produtos", pasta_ / "balanca/CADTXT.TXT", "--setores",
                      pasta_ / "balanca/SETORTXT.TXT"};
        }
        std::vector<std::string> r = {EXPORTA_BALANCA, "exportar"};
        r.insert(r.end(), opcoes.begin(), opcoes.end());
        return r;
    }

    // Uses the same environment as the other fixtures: settings and HOME inside the test folder
    // and no database password variable.
    teste::OpcoesProcesso processo() const {
        teste::OpcoesProcesso p;
        p.pasta = pasta_.caminho().string();
        p.ambiente.emplace("VEKTA_INI_DIR", pasta_ / "ini");
        p.ambiente.emplace("HOME", pasta_ / "home");
        p.ambiente.emplace("VEKTA_SENHA_BASE", std::nullopt);
        return p;
    }

    teste::Resultado exportar(std::vector<std::string> opcoes = {}) {
        return teste::rodar(argumentos(std::move(opcoes)), processo());
    }

    // Starts the exporter without waiting for it; its output goes nowhere.
    pid_t iniciar() const {
        const auto args = argumentos();
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Exit code 127 follows the same convention as rodar when the child cannot start.
            if (::chdir(pasta_.caminho().c_str()) != 0) ::_exit(127);
            // As a terminal leaves them; a test runner started in the background ignores them.
            ::signal(SIGINT, SIG_DFL);
            ::signal(SIGQUIT, SIG_DFL);
            // One descriptor opened read-write on /dev/null serves as all three standard streams.
            const int nulo = ::open("/dev/null", O_RDWR);
            ::dup2(nulo, STDIN_FILENO);
            ::dup2(nulo, STDOUT_FILENO);
            ::dup2(nulo, STDERR_FILENO);
            // processo() is built again in the child after the fork, and nullopt entries remove
            // the variable.
            for (const auto& [nome, valor] : processo().ambiente) {
                if (valor) {
                    ::setenv(nome.c_str(), valor->c_str(), 1);
                } else {
                    ::unsetenv(nome.c_str());
                }
            }
            std::vector<char*> argv;
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        // The caller must reap this pid with waitpid.
        return pid;
    }

    // The names are sorted so that comparisons with sorted vectors do not depend on directory
    // order. An empty argument lists the test folder itself.
    std::vector<std::string> nomes(const std::string& pasta) const {
        std::vector<std::string> r;
        for (const auto& e : fs::directory_iterator(pasta_ / pasta))
            r.push_back(e.path().filename().string());
        std::sort(r.begin(), r.end());
        return r;
    }

    // Both files must keep their old bytes and be the only names in the folder.
    void destinosAntigos() const {
        EXPECT_EQ(lerBytes(pasta_ / "balanca/CADTXT.TXT"), kAntigoProdutos);
        EXPECT_EQ(lerBytes(pasta_ / "balanca/SETORTXT.TXT"), kAntigoSetores);
        EXPECT_EQ(nomes("balanca"), (std::vector<std::string>{"CADTXT.TXT", "SETORTXT.TXT"}))
            << "a temporary file was left behind";
    }

    teste::PastaTemporaria pasta_;
};

// The links are relative, "../compartilhada/NAME" as seen from balanca. The run must leave them as
// links, put the new bytes in the shared files, and leave no extra name in the shared folder.
TEST_F(Destinos, ALinkedDestinationReplacesItsTargetAndStaysALink) {
    criarBase();
    fs::create_directories(pasta_ / "compartilhada");
    for (const char* nome : {"CADTXT.TXT", "SETORTXT.TXT"}) {
        fs::rename(pasta_ / ("balanca/" + std::string(nome)),
                   pasta_ / ("compartilhada/" + std::string(nome)));
        fs::create_symlink(std::string("../compartilhada/") + nome,
                           pasta_ / ("balanca/" + std::string(nome)));
    }
    const auto r = exportar();
    ASSERT_EQ(r.status, 0) << r.erros;
    EXPECT_TRUE(fs::is_symlink(pasta_ / "balanca/CADTXT.TXT"));
    EXPECT_TRUE(fs::is_symlink(pasta_ / "balanca/SETORTXT.TXT"));
    EXPECT_EQ(lerBytes(pasta_ / "compartilhada/CADTXT.TXT"), kNovoProdutos);
    EXPECT_EQ(lerBytes(pasta_ / "compartilhada/SETORTXT.TXT"), kNovoSetores);
    EXPECT_EQ(nomes("compartilhada"), (std::vector<std::string>{"CADTXT.TXT", "SETORTXT.TXT"}));
}

TEST_F(Destinos, TheReplacedFilesKeepTheirModeAndGroup) {
    criarBase();
    const std::string produtos = pasta_ / "balanca/CADTXT.TXT";
    // Chooses a group other than the current effective one, so that a kept group is
    // distinguishable from a reset one.
    const gid_t outroGrupo = ::getegid() == 65534 ? 0 : 65534;
    // Passing -1 as the owner leaves the owner unchanged. When the change is refused, the test
    // cannot run.
    if (::chown(produtos.c_str(), static_cast<uid_t>(-1), outroGrupo) != 0) {
        GTEST_SKIP() << "the group of a file cannot be changed by this user";
    }
    ::chmod(produtos.c_str(), 0664);
    const auto r = exportar();
    ASSERT_EQ(r.status, 0) << r.erros;
    struct stat info {};
    ASSERT_EQ(::stat(produtos.c_str(), &info), 0);
    EXPECT_EQ(lerBytes(produtos), kNovoProdutos);
    // 07777 also keeps the set-id and sticky bits, so those must be preserved too.
    EXPECT_EQ(info.st_mode & 07777, 0664u);
    EXPECT_EQ(info.st_gid, outroGrupo);
}

// Root passes permission checks on a 0444 file, so the child drops to "nobody" when it runs as
// root. Otherwise it runs as the current user.
TEST_F(Destinos, AReadOnlyDestinationIsNotReplacedForAnOrdinaryUser) {
    const passwd* ninguem = ::getpwnam("nobody");
    if (::geteuid() == 0 && ninguem == nullptr) GTEST_SKIP() << "no ordinary user to run as";
    criarBase();
    // Everything an ordinary user needs, in folders everybody may write.
    for (const char* p : {"", "ini", "home", "balanca"}) ::chmod((pasta_ / p).c_str(), 0777);
    ::chmod((pasta_ / "vekta.mdb").c_str(), 0666);
    ::chmod((pasta_ / "balanca/CADTXT.TXT").c_str(), 0444);
    ::chmod((pasta_ / "balanca/SETORTXT.TXT").c_str(), 0666);

    const auto args = argumentos();
    auto opcoes = processo();
    const teste::PastaTemporaria capturas;
    // Standard error goes to a file that is read back after the child exits, as rodar does.
    const int fdErros = teste::abrirCaptura(capturas, "erros");
    const pid_t pid = ::fork();
    if (pid == 0) {
        // setgid must come before setuid, because after the uid is dropped the group can no longer
        // be changed. Exit code 100 marks that failure for the check further down.
        if (::geteuid() == 0 && (::setgid(ninguem->pw_gid) != 0 || ::setuid(ninguem->pw_uid) != 0))
            ::_exit(100);
        if (::chdir(opcoes.pasta.c_str()) != 0) ::_exit(127);
        ::dup2(fdErros, STDERR_FILENO);
        // This loop sets only the variables that have values, so the password variable is removed
        // separately below.
        for (const auto& [nome, valor] : opcoes.ambiente) {
            if (valor) ::setenv(nome.c_str(), valor->c_str(), 1);
        }
        ::unsetenv("VEKTA_SENHA_BASE");
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::lseek(fdErros, 0, SEEK_SET);
    const std::string erros = teste::lerTudo(fdErros);
    ::close(fdErros);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 100) << "could not become an ordinary user";
    EXPECT_EQ(WEXITSTATUS(status), 1);
    // The failure names the read-only file, and destinosAntigos checks that neither file changed
    // and that no temporary file was left.
    EXPECT_EQ(erros, "Ocorreu o erro 75 e a operação não será efetuada !\n" +
                         std::string(pasta_ / "balanca/CADTXT.TXT") +
                         ": sem permissão de acesso\n");
    destinosAntigos();
}

// The sector folder does not exist, so the run fails and the product file, which could have been
// written, keeps its old bytes too.
TEST_F(Destinos, TheTwoFilesChangeAsAPair) {
    criarBase();
    const auto r = exportar(
        {"--produtos", pasta_ / "balanca/CADTXT.TXT", "--setores", pasta_ / "nada/SETORTXT.TXT"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.erros,
              "Caminho inválido\npasta " + std::string(pasta_ / "nada") + ": não existe\n");
    destinosAntigos();
}

TEST_F(Destinos, AFileSizeLimitFailsAsAFullDiskAndLeavesNothingBehind) {
    criarBase(5000);  // the product file needs about 200 KB
    // The shell's limit comes with the default action of SIGXFSZ, which would kill the run.
    auto args = argumentos();
    // The shell sets the limit and then exec replaces it with the exporter, which inherits the
    // limit.
    std::string comando = "ulimit -f 64 && exec";
    // Each argument is single-quoted, which holds only while no path contains a single quote.
    for (const auto& a : args) comando += " '" + a + "'";
    const auto r = teste::rodar({"/bin/sh", "-c", comando}, processo());
    // rodar sets no limit and ignores no signal here, so status 1 shows that the exporter itself
    // turned the oversized write into its own error.
    EXPECT_EQ(r.status, 1) << "a kill by a signal reads as -1";
    EXPECT_EQ(r.erros, "Ocorreu o erro 61 e a operação não será efetuada !\n" +
                           std::string(pasta_ / "balanca/CADTXT.TXT") +
                           ": o arquivo passaria do tamanho máximo permitido\n");
    destinosAntigos();
}

// Each signal is tried in turn on a fresh run. SIGKILL comes last, so its leftover temporary file
// is still there for the final run to clear.
TEST_F(Destinos, AnInterruptedRunLeavesNothingAndAKilledOnesLeftoversGoAtTheNextRun) {
    // 300000 products keep the run writing long enough to be struck mid-write.
    criarBase(300000);
    for (const int sinal : {SIGTERM, SIGINT, SIGKILL}) {
        SCOPED_TRACE(sinal);
        const pid_t pid = iniciar();
        // Strike while the run is writing: once a temporary file is there.
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // A third name in balanca means a temporary file exists. The loop gives up after 60
        // seconds and checks again every millisecond.
        while (nomes("balanca").size() == 2 && std::chrono::steady_clock::now() < limite) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::kill(pid, sinal);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // If the run finished before the signal arrived, it exited normally and this check fails.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it could be interrupted";
        EXPECT_EQ(WTERMSIG(status), sinal);
        EXPECT_EQ(lerBytes(pasta_ / "balanca/CADTXT.TXT"), kAntigoProdutos);
        EXPECT_EQ(lerBytes(pasta_ / "balanca/SETORTXT.TXT"), kAntigoSetores);
        // SIGTERM and SIGINT must let the exporter remove its temporary file. SIGKILL cannot be
        // caught, so a leftover is allowed then.
        if (sinal != SIGKILL) {
            EXPECT_EQ(nomes("balanca"), (std::vector<std::string>{"CADTXT.TXT", "SETORTXT.TXT"}));
        }
    }
    EXPECT_GT(nomes("balanca").size(), 2u) << "SIGKILL leaves its temporary file";
    fs::remove(pasta_ / "vekta.ldb");  // the killed run's lock file, as a crash leaves it
    // The next normal run must succeed and remove the killed run's leftover.
    const auto r = exportar();
    ASSERT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(nomes("balanca"), (std::vector<std::string>{"CADTXT.TXT", "SETORTXT.TXT"}));
}

// Relative destinations written with backslashes resolve against the working folder.
TEST_F(Destinos, ABackslashSeparatesFoldersEverywhere) {
    criarBase();
    auto r = exportar({"--produtos", "balanca\\CADTXT.TXT", "--setores", "balanca\\SETORTXT.TXT"});
    ASSERT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(lerBytes(pasta_ / "balanca/CADTXT.TXT"), kNovoProdutos);
    EXPECT_EQ(lerBytes(pasta_ / "balanca/SETORTXT.TXT"), kNovoSetores);
    // No name in the test folder may contain a backslash, which shows that no file was created
    // under a literal "balanca\CADTXT.TXT" name.
    for (const auto& nome : nomes("")) EXPECT_EQ(nome.find('\\'), std::string::npos) << nome;

    // The error names the missing folder with "/", so the backslash was read as a separator here
    // too.
    r = exportar({"--produtos", "balanca\\CADTXT.TXT", "--setores", "nada\\SETORTXT.TXT"});
    EXPECT_EQ(r.erros,
              "Caminho inválido\npasta " + std::string(pasta_ / "nada") + ": não existe\n");
}

TEST_F(Destinos, AWorkingFolderDeletedUnderTheProgramFailsClearly) {
    criarBase();
    // Absolute destinations, and relative ones, which need the missing folder to be resolved.
    const std::vector<std::string> opcoesDestino[] = {
        {},
        {"--produtos", "CADTXT.TXT", "--setores", "sub/SETORTXT.TXT"},
    };
    // The folder is recreated on each pass because the previous pass's shell removed it.
    for (const auto& destinos : opcoesDestino) {
        const std::string trabalho = pasta_ / "trabalho";
        fs::create_directories(trabalho);
        auto opcoes = processo();
        // rodar changes into this folder before it starts the shell, and the shell then removes it
        // before exec.
        opcoes.pasta = trabalho;
        // The folder goes between the shell's change into it and the program's start.
        std::string comando = "rmdir '" + trabalho + "' && exec";
        for (const auto& a : argumentos(destinos)) comando += " '" + a + "'";
        const auto r = teste::rodar({"/bin/sh", "-c", comando}, opcoes);
        EXPECT_EQ(r.status, 1) << r.erros;
        // Both destination sets fail at the database, whose relative path needs the removed
        // folder, before any destination is touched.
        EXPECT_EQ(r.erros,
                  "A base de dados do VEKTA não se encontra no diretório de trabalho.\nvekta.mdb: "
                  "não existe\n");
        destinosAntigos();
    }
}

}  // namespace
}  // namespace vekta
