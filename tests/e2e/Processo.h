// Runs a program as a child process with its own working directory and environment, and
// collects its exit status and both output streams. Standard error may be a terminal, as the
// operator's: a pseudo-terminal read while the child runs.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/PastaTemporaria.h"

namespace vekta::teste {

struct Resultado {
    int status = -1;
    std::string saida;
    std::string erros;
};

struct OpcoesProcesso {
    std::string pasta;
    std::map<std::string, std::optional<std::string>> ambiente;  // nullopt removes a variable
    std::optional<rlim_t> limiteArquivo;                         // bytes a file may grow to
    bool errosNoTerminal = false;  // standard error on a pseudo-terminal
};

inline std::string lerTudo(int fd) {
    std::string r;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) r.append(buf, static_cast<std::size_t>(n));
    return r;
}

// A file for one of the child's output streams, read back by the parent when the child is done;
// it goes away with its folder.
inline int abrirCaptura(const PastaTemporaria& pasta, const char* nome) {
    return ::open((pasta.caminho() / nome).c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
}

// A pseudo-terminal: the side the child writes to and the side the parent reads. The parent
// keeps its copy of the child's side open only until the fork, so that reading ends (EIO) when
// the child is done with it. Output passes as written: no line feed turned into CR LF.
struct Terminal {
    int mestre = -1;
    int escravo = -1;
    Terminal() {
        mestre = ::posix_openpt(O_RDWR | O_NOCTTY);
        if (mestre < 0 || ::grantpt(mestre) != 0 || ::unlockpt(mestre) != 0) return;
        escravo = ::open(::ptsname(mestre), O_RDWR | O_NOCTTY);
        termios modo{};
        if (escravo >= 0 && ::tcgetattr(escravo, &modo) == 0) {
            modo.c_oflag &= ~static_cast<tcflag_t>(OPOST);
            ::tcsetattr(escravo, TCSANOW, &modo);
        }
    }
};

inline Resultado rodar(const std::vector<std::string>& argumentos, const OpcoesProcesso& opcoes) {
    const PastaTemporaria capturas;
    const int fdSaida = abrirCaptura(capturas, "saida");
    std::optional<Terminal> terminal;
    if (opcoes.errosNoTerminal) terminal.emplace();
    const int fdErros = terminal ? terminal->escravo : abrirCaptura(capturas, "erros");
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (!opcoes.pasta.empty() && ::chdir(opcoes.pasta.c_str()) != 0) ::_exit(127);
        ::dup2(fdSaida, STDOUT_FILENO);
        ::dup2(fdErros, STDERR_FILENO);
        const int nulo = ::open("/dev/null", O_RDONLY);
        ::dup2(nulo, STDIN_FILENO);
        for (const auto& [nome, valor] : opcoes.ambiente) {
            if (valor) {
                ::setenv(nome.c_str(), valor->c_str(), 1);
            } else {
                ::unsetenv(nome.c_str());
            }
        }
        if (opcoes.limiteArquivo) {
            ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG
            const rlimit limite{*opcoes.limiteArquivo, *opcoes.limiteArquivo};
            ::setrlimit(RLIMIT_FSIZE, &limite);
        }
        std::vector<char*> argv;
        for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    Resultado r;
    if (terminal) {
        // Read while the child runs: a full terminal would hold it.
        ::close(fdErros);
        r.erros = lerTudo(terminal->mestre);
        ::close(terminal->mestre);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ::lseek(fdSaida, 0, SEEK_SET);
    r.saida = lerTudo(fdSaida);
    ::close(fdSaida);
    if (!terminal) {
        ::lseek(fdErros, 0, SEEK_SET);
        r.erros = lerTudo(fdErros);
        ::close(fdErros);
    }
    return r;
}

}  // namespace vekta::teste
