#include "platform/ArquivoAtomico.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <random>

#include "platform/ErroSistema.h"
#include "platform/mod_Arquivos.h"

namespace vekta {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMarca = ".vekta-tmp-";

// The temporary files the signal handler removes. A fixed table, because the handler may
// neither allocate nor lock; a file beyond it is left to the next run's clean-up.
constexpr int kVagas = 16;
char g_caminhos[kVagas][PATH_MAX];
volatile std::sig_atomic_t g_ocupadas[kVagas];
std::mutex g_mutexVagas;

constexpr int kSinaisDeFim[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void removerTemporariosEEncerrar(int sinal) {
    for (int i = 0; i < kVagas; ++i) {
        if (g_ocupadas[i] != 0) ::unlink(g_caminhos[i]);
    }
    // The default action then ends the process as the signal meant, with its status.
    ::signal(sinal, SIG_DFL);
    ::raise(sinal);
}

// Past a file-size limit a write then fails with EFBIG, which the run reports as a full disk,
// instead of the process being killed with its temporary files left behind.
void ignorarLimiteDeTamanho() {
    struct sigaction atual {};
    if (::sigaction(SIGXFSZ, nullptr, &atual) != 0) return;
    if ((atual.sa_flags & SA_SIGINFO) == 0 && atual.sa_handler == SIG_DFL)
        ::signal(SIGXFSZ, SIG_IGN);
}

void instalarTratamentoDeSinais() {
    struct sigaction nova {};
    nova.sa_handler = removerTemporariosEEncerrar;
    sigemptyset(&nova.sa_mask);
    for (const int s : kSinaisDeFim) sigaddset(&nova.sa_mask, s);
    for (const int s : kSinaisDeFim) {
        // A signal the program ignores (nohup) or handles itself is left to it.
        struct sigaction atual {};
        if (::sigaction(s, nullptr, &atual) != 0) continue;
        if ((atual.sa_flags & SA_SIGINFO) != 0 || atual.sa_handler != SIG_DFL) continue;
        ::sigaction(s, &nova, nullptr);
    }
}

int registrar(const std::string& caminho) {
    // At every file, not once: a child process or a library may have put a default back.
    instalarTratamentoDeSinais();
    ignorarLimiteDeTamanho();
    if (caminho.size() >= PATH_MAX) return -1;
    std::lock_guard trava(g_mutexVagas);
    for (int i = 0; i < kVagas; ++i) {
        if (g_ocupadas[i] == 0) {
            std::memcpy(g_caminhos[i], caminho.c_str(), caminho.size() + 1);
            std::atomic_signal_fence(std::memory_order_seq_cst);
            g_ocupadas[i] = 1;
            return i;
        }
    }
    return -1;
}

void liberar(int vaga) {
    if (vaga < 0) return;
    std::lock_guard trava(g_mutexVagas);
    g_ocupadas[vaga] = 0;
}

const std::string& nomeDaMaquina() {
    static const std::string nome = [] {
        char buf[256] = {};
        if (::gethostname(buf, sizeof buf - 1) != 0 || buf[0] == '\0') return std::string("local");
        std::string n(buf);
        for (char& c : n) {
            if (c == '/') c = '_';
        }
        return n;
    }();
    return nome;
}

std::string sufixoAleatorio() {
    thread_local std::mt19937_64 gerador{
        std::random_device{}() ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    static constexpr char kHex[] = "0123456789abcdef";
    std::string s;
    auto n = gerador();
    for (int i = 0; i < 12; ++i, n >>= 4) s += kHex[n & 0xF];
    return s;
}

// The target a write to destino must land on: a destination kept as a link (to a shared
// folder, or by a dotfile manager) must stay a link, so the new file replaces what it names.
fs::path seguirLinks(fs::path p) {
    for (int saltos = 0; saltos < 40; ++saltos) {
        struct stat info {};
        if (::lstat(p.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return p;
        std::error_code ec;
        const fs::path destino = fs::read_symlink(p, ec);
        if (ec) return p;
        p = destino.is_absolute() ? destino : p.parent_path() / destino;
    }
    throw erroDoSistema(ELOOP, p.string());
}

fs::path pastaDe(const fs::path& p) {
    const auto pasta = p.parent_path();
    return pasta.empty() ? fs::path(".") : pasta;
}

// The checks the run time's open for output makes, which a rename over the file would skip.
void exigirGravavel(const fs::path& alvo) {
    struct stat info {};
    if (::stat(alvo.c_str(), &info) != 0) {
        const int causa = errno;
        if (causa == ENOENT) return;  // a new file; a missing folder fails at the creation
        throw erroDoSistema(causa, alvo.string());
    }
    if (S_ISDIR(info.st_mode)) throw erroDoSistema(EISDIR, alvo.string());
    if (::faccessat(AT_FDCWD, alvo.c_str(), W_OK, AT_EACCESS) != 0) {
        const int causa = errno;
        throw erroDoSistema(causa, alvo.string());
    }
}

// Takes the old file's owner, group and mode, so that a scale PC reading the file through a
// shared folder keeps reading it. Owner and group only as far as the process may set them.
void copiarAtributos(int fd, const fs::path& alvo) {
    struct stat info {};
    if (::stat(alvo.c_str(), &info) != 0) return;
    if (::fchown(fd, info.st_uid, info.st_gid) != 0) {
        [[maybe_unused]] const int ignorado = ::fchown(fd, static_cast<uid_t>(-1), info.st_gid);
    }
    ::fchmod(fd, info.st_mode & 07777);
}

void sincronizarPasta(const fs::path& pasta) {
    const int fd = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // some file systems cannot sync a folder; the rename has happened anyway
    ::close(fd);
}

}  // namespace

bool ehTemporarioDoPrograma(std::string_view nome) {
    return nome.size() > 1 && nome.front() == '.' && nome.find(kMarca) != std::string_view::npos;
}

void limparTemporariosAbandonados(const std::string& pasta) {
    const fs::path p = caminhoNativo(pasta.empty() ? "." : pasta);
    DIR* dir = ::opendir(p.c_str());
    if (dir == nullptr) return;
    const std::string& maquina = nomeDaMaquina();
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view nome = e->d_name;
        if (!ehTemporarioDoPrograma(nome)) continue;
        // "<host>-<pid>-<random>" after the mark; the host may hold dashes itself.
        std::string_view resto = nome.substr(nome.rfind(kMarca) + kMarca.size());
        const auto ultimo = resto.rfind('-');
        if (ultimo == std::string_view::npos) continue;
        resto = resto.substr(0, ultimo);
        const auto penultimo = resto.rfind('-');
        if (penultimo == std::string_view::npos) continue;
        // Another host's writer cannot be asked whether it still runs: its file stays.
        if (resto.substr(0, penultimo) != maquina) continue;
        const std::string_view textoPid = resto.substr(penultimo + 1);
        pid_t pid = 0;
        const auto r = std::from_chars(textoPid.data(), textoPid.data() + textoPid.size(), pid);
        if (r.ec != std::errc() || r.ptr != textoPid.data() + textoPid.size() || pid <= 0) continue;
        if (pid == ::getpid()) continue;
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;
        ::unlinkat(::dirfd(dir), e->d_name, 0);
    }
    ::closedir(dir);
}

ArquivoAtomico::ArquivoAtomico(const std::string& destino) {
    const fs::path alvo = seguirLinks(caminhoNativo(destino));
    alvo_ = textoDoCaminho(alvo);
    exigirGravavel(alvo);
    const fs::path pasta = pastaDe(alvo);
    limparTemporariosAbandonados(textoDoCaminho(pasta));
    // The target's name is cut so that the whole name stays within the file systems' limit.
    const std::string nome = alvo.filename().string().substr(0, 96);
    const fs::path temporario = pasta / ("." + nome + std::string(kMarca) + nomeDaMaquina() + "-" +
                                         std::to_string(::getpid()) + "-" + sufixoAleatorio());
    // Registered before it exists, so that no signal can leave it behind.
    vaga_ = registrar(temporario.string());
    fd_ = ::open(temporario.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        const int codigo = errno;
        liberar(vaga_);
        vaga_ = -1;
        throw erroDoSistema(codigo, alvo_);
    }
    temporario_ = temporario.string();
}

ArquivoAtomico::~ArquivoAtomico() { descartar(); }

void ArquivoAtomico::escrever(std::string_view bytes) {
    if (fd_ < 0) throw erroDoSistema(EBADF, alvo_);
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            {
                const int causa = errno;
                throw erroDoSistema(causa, alvo_);
            }
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void ArquivoAtomico::concluir() {
    if (concluido_) return;
    if (fd_ < 0) throw erroDoSistema(EBADF, alvo_);
    copiarAtributos(fd_, caminhoNativo(alvo_));
    if (::fsync(fd_) != 0) {
        const int causa = errno;
        throw erroDoSistema(causa, alvo_);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) {
        const int causa = errno;
        throw erroDoSistema(causa, alvo_);
    }
    concluido_ = true;
}

void ArquivoAtomico::substituir() {
    concluir();
    if (::rename(temporario_.c_str(), alvo_.c_str()) != 0) {
        const int causa = errno;
        throw erroDoSistema(causa, alvo_);
    }
    temporario_.clear();
    liberar(vaga_);
    vaga_ = -1;
    sincronizarPasta(pastaDe(caminhoNativo(alvo_)));
}

void ArquivoAtomico::descartar() noexcept {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temporario_.empty()) {
        ::unlink(temporario_.c_str());
        temporario_.clear();
    }
    liberar(vaga_);
    vaga_ = -1;
}

}  // namespace vekta
