// Runs a program as a child process with its own working directory and environment, and
// collects its exit status and both output streams.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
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

inline Resultado rodar(const std::vector<std::string>& argumentos, const OpcoesProcesso& opcoes) {
    const PastaTemporaria capturas;
    const int fdSaida = abrirCaptura(capturas, "saida");
    const int fdErros = abrirCaptura(capturas, "erros");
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
    int status = 0;
    ::waitpid(pid, &status, 0);
    Resultado r;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ::lseek(fdSaida, 0, SEEK_SET);
    ::lseek(fdErros, 0, SEEK_SET);
    r.saida = lerTudo(fdSaida);
    r.erros = lerTudo(fdErros);
    ::close(fdSaida);
    ::close(fdErros);
    return r;
}

}  // namespace vekta::teste
