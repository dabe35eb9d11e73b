/*
 * Implements the default platform services and the process-wide switch between them. atual holds
 * the one instance pointer, which starts at a silent instance that answers message boxes by
 * itself; servicos reads it and instalarServicos swaps it, so callers reach whichever instance was
 * installed last. The free functions cover waiting while letting events run and finding the
 * executable and the system's library folder.
 */
#include "platform/Servicos.h"

#include <dlfcn.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <thread>

#include "platform/ErroExecucao.h"
#include "platform/ErroSistema.h"

namespace vekta {
namespace {

// Used until a front end installs its own: answers every question with the default button.
class ServicosSilenciosos final : public Servicos {
  public:
    int mostrarMensagem(const std::string&, int flags, const std::string&) override {
        // Only the button bits are compared, so 5 | 16 (Retry/Cancel with the critical icon) still
        // answers Cancel; every other box gets OK.
        return (flags & caixa::kMascaraBotoes) == caixa::kRepetirCancelar ? caixa::kRespostaCancelar
                                                                          : caixa::kRespostaOk;
    }
};

Servicos*& atual() {
    // Function-local statics exist on first use whatever the order of static initialisation;
    // installing replaces only the pointer, never the default object.
    static ServicosSilenciosos padrao;
    static Servicos* instancia = &padrao;
    return instancia;
}

}  // namespace

void Servicos::encerrarPrograma() { throw ProgramaEncerrado{1}; }

DataHora Servicos::agora() const {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_sec can be 60 during a leap second, which deComponentes would reject.
    return DataHora::deComponentes({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                    local.tm_hour, local.tm_min, std::min(local.tm_sec, 59)});
}

Versao versaoPrograma() { return {VEKTA_VERSAO_MAIOR, VEKTA_VERSAO_MENOR, VEKTA_VERSAO_REVISAO}; }

std::string Servicos::tituloAplicacao() const { return nomeExecutavel(); }

std::string Servicos::nomeExecutavel() const {
    // Empty when caminhoExecutavel cannot read the link; stem drops only the last extension.
    return std::filesystem::path(caminhoExecutavel()).stem().string();
}

std::string Servicos::pastaPrograma() const {
    return std::filesystem::path(caminhoExecutavel()).parent_path().string();
}

extern "C" char** environ;

void Servicos::iniciarPrograma(const std::string& programa,
                               const std::vector<std::string>& argumentos) {
    std::vector<std::string> textos{programa};
    textos.insert(textos.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv;
    // argv points into textos, which lives until posix_spawn returns; posix_spawn does not search
    // PATH, so programa must be a path.
    for (auto& t : textos) argv.push_back(t.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn reports a failed exec itself, so a missing program is an error here.
    const int rc = posix_spawn(&pid, programa.c_str(), nullptr, nullptr, argv.data(), environ);
    if (rc == 0) return;
    const auto falha = erroAoIniciarPrograma(rc, programa);
    // The source becomes "Shell", while number, description and detail are kept.
    throw ErroExecucao(falha.numero(), falha.descricao(), "Shell").comDetalhe(falha.detalhe());
}

std::string caminhoExecutavel() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
}

void esperarComEventos(double segundos, const std::function<double()>& relogio,
                       const std::function<void(double)>& dormir) {
    // How often the clock is looked at.
    constexpr double kPasso = 0.01;
    const double inicio = relogio();
    // passados is read from the clock again after each round, so the time spent in
    // processarEventos counts toward the wait.
    for (double passados = 0; passados < segundos; passados = relogio() - inicio) {
        servicos().processarEventos();
        // The last sleep is cut to what remains: a wait of 0.025 seconds sleeps 0.01, 0.01, then
        // about 0.005.
        dormir(std::min(kPasso, segundos - passados));
    }
}

void esperarComEventos(double segundos) {
    // A steady clock: the time of day jumps back at midnight and when the clock is set.
    using Relogio = std::chrono::steady_clock;
    esperarComEventos(
        segundos,
        [] { return std::chrono::duration<double>(Relogio::now().time_since_epoch()).count(); },
        [](double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); });
}

std::string diretorioSistema() {
    Dl_info info{};
    std::string pasta;
    // Any function of the C library tells where the system's libraries are.
    if (dladdr(reinterpret_cast<void*>(&::getpid), &info) != 0 && info.dli_fname != nullptr) {
        std::error_code ec;
        // canonical follows links to the library's real file, so the folder is the one where it
        // actually lies.
        const auto biblioteca = std::filesystem::canonical(info.dli_fname, ec);
        if (!ec) pasta = biblioteca.parent_path().string();
    }
    if (pasta.empty() || pasta.back() != '/') pasta += '/';
    return pasta;
}

Servicos& servicos() { return *atual(); }

Servicos* instalarServicos(Servicos* s) {
    // The replaced instance is returned so that ServicosInstalados can put it back.
    Servicos* anterior = atual();
    atual() = s;
    return anterior;
}

}  // namespace vekta
