#include "detail/Bloqueio.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <utility>

namespace vekta::engine {
namespace {

// A holder that is closing takes the lock exclusively for a moment to remove the file, so a
// refusal is tried again a few times before it counts.
constexpr int kTentativas = 5;
constexpr auto kPausa = std::chrono::milliseconds(20);

// The descriptor still names the file at the path (a closing holder may have removed it
// between our open and our lock; a lock on a removed file protects nothing). A link put at the
// path meanwhile is never the same file.
bool mesmoArquivo(int fd, const std::string& caminho) {
    struct stat aberto {};
    struct stat atual {};
    return fstat(fd, &aberto) == 0 && lstat(caminho.c_str(), &atual) == 0 &&
           aberto.st_dev == atual.st_dev && aberto.st_ino == atual.st_ino;
}

enum class Abertura { Aberto, Ausente, Estranho };

// The lock file is made and removed at a path anyone who can write the folder may prepare: a
// link planted there would have us create, lock and later remove some other file, and a FIFO
// would block the open. Only a regular file of its own is used; no link is ever followed.
Abertura abrir(const std::string& caminho, int& fd) {
    constexpr int kSempre = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    fd = ::open(caminho.c_str(), O_RDWR | O_CREAT | kSempre, 0666);
    if (fd < 0 && errno != ELOOP) fd = ::open(caminho.c_str(), O_RDONLY | kSempre);
    if (fd < 0) return errno == ELOOP ? Abertura::Estranho : Abertura::Ausente;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fd = -1;
        return Abertura::Estranho;
    }
    return Abertura::Aberto;
}

}  // namespace

TravaLdb::TravaLdb(TravaLdb&& outra) noexcept
    : fd_(std::exchange(outra.fd_, -1)), caminho_(std::move(outra.caminho_)) {}

TravaLdb& TravaLdb::operator=(TravaLdb&& outra) noexcept {
    if (this != &outra) {
        liberar();
        fd_ = std::exchange(outra.fd_, -1);
        caminho_ = std::move(outra.caminho_);
    }
    return *this;
}

TravaLdb::Resultado TravaLdb::adquirir(const std::string& caminhoLdb, bool exclusivo,
                                       TravaLdb& trava) {
    trava.liberar();
    Resultado recusa = Resultado::AbertoExclusivo;
    for (int tentativa = 0; tentativa < kTentativas; ++tentativa) {
        int fd = -1;
        switch (abrir(caminhoLdb, fd)) {
            case Abertura::Aberto:
                break;
            case Abertura::Ausente:
                return Resultado::Obtida;  // no lock file here: open without one
            case Abertura::Estranho:
                return Resultado::Ocupado;
        }
        if (flock(fd, (exclusivo ? LOCK_EX : LOCK_SH) | LOCK_NB) == 0) {
            if (mesmoArquivo(fd, caminhoLdb)) {
                trava.fd_ = fd;
                trava.caminho_ = caminhoLdb;
                return Resultado::Obtida;
            }
            ::close(fd);
            continue;
        }
        if (errno != EWOULDBLOCK) {  // a file system without flock
            ::close(fd);
            return Resultado::Obtida;
        }
        // Refused. Someone holds it exclusively, or (for our exclusive open) merely holds it.
        recusa = Resultado::AbertoExclusivo;
        if (exclusivo && flock(fd, LOCK_SH | LOCK_NB) == 0) {
            flock(fd, LOCK_UN);
            recusa = Resultado::EmUso;
        }
        ::close(fd);
        std::this_thread::sleep_for(kPausa);
    }
    return recusa;
}

void TravaLdb::liberar() noexcept {
    if (fd_ < 0) return;
    flock(fd_, LOCK_UN);
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0 && mesmoArquivo(fd_, caminho_)) {
        ::unlink(caminho_.c_str());  // last one out
    }
    ::close(fd_);
    fd_ = -1;
}

}  // namespace vekta::engine
