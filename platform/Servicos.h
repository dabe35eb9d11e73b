// The platform services the program relies on: message boxes, ending the program, pending
// events, the busy pointer, the clock and the program's identity. One process-wide instance,
// replaced by each front end (console, window) and by tests. Library code reaches the
// platform only through here and never calls std::exit.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/DataHora.h"

namespace vekta {

// Message-box flags and answers, with the run time's values.
namespace caixa {
inline constexpr int kOk = 0;
inline constexpr int kOkCancelar = 1;
inline constexpr int kAbortarRepetirIgnorar = 2;
inline constexpr int kSimNaoCancelar = 3;
inline constexpr int kSimNao = 4;
inline constexpr int kRepetirCancelar = 5;
inline constexpr int kCritico = 16;
inline constexpr int kPergunta = 32;
inline constexpr int kExclamacao = 48;
inline constexpr int kInformacao = 64;

inline constexpr int kRespostaOk = 1;
inline constexpr int kRespostaCancelar = 2;
inline constexpr int kRespostaAbortar = 3;
inline constexpr int kRespostaRepetir = 4;
inline constexpr int kRespostaIgnorar = 5;
inline constexpr int kRespostaSim = 6;
inline constexpr int kRespostaNao = 7;

inline constexpr int kMascaraBotoes = 0x0F;
inline constexpr int kMascaraIcone = 0x70;
}  // namespace caixa

struct Versao {
    int maior = 0;
    int menor = 0;
    int revisao = 0;
};

// The program's own version, the project's.
Versao versaoPrograma();

class Servicos {
  public:
    virtual ~Servicos() = default;

    // Shows a message box; an empty caption means the application's title.
    virtual int mostrarMensagem(const std::string& texto, int flags,
                                const std::string& titulo = {}) = 0;
    // Ends the program at once, after whatever message was already shown. Implementations
    // throw ProgramaEncerrado so that files and databases are closed on the way out.
    [[noreturn]] virtual void encerrarPrograma();
    virtual void processarEventos() {}
    virtual void ponteiroOcupado(bool /*ocupado*/) {}
    virtual DataHora agora() const;
    // The folder browser, owned by the window with this handle (0: none): the chosen folder's
    // full path, without a trailing separator except for the root; empty when cancelled.
    // Without an operator there is nobody to choose, as if the browser were cancelled. The
    // browser opens on inicial when it is given.
    virtual std::string selecionarPasta(std::uintptr_t /*janela*/, const std::string& /*titulo*/,
                                        const std::string& /*inicial*/ = {}) {
        return {};
    }

    virtual std::string tituloAplicacao() const;
    // The executable's file name without extension.
    virtual std::string nomeExecutavel() const;
    // The executable's folder, without a trailing separator (except for the root).
    virtual std::string pastaPrograma() const;
    virtual Versao versao() const { return versaoPrograma(); }

    // Starts a program in its own process without waiting and without a shell: argumentos
    // reach it as they are. Throws ErroExecucao when it cannot be started
    // (erroAoIniciarPrograma: 53 not found, 70 not allowed to run it, ...).
    virtual void iniciarPrograma(const std::string& programa,
                                 const std::vector<std::string>& argumentos);
};

Servicos& servicos();
// Installs s as the process-wide instance and returns the one it replaces.
Servicos* instalarServicos(Servicos* s);

// Installs an instance for the lifetime of the guard.
class ServicosInstalados {
  public:
    explicit ServicosInstalados(Servicos& s) : anterior_(instalarServicos(&s)) {}
    ~ServicosInstalados() { instalarServicos(anterior_); }
    ServicosInstalados(const ServicosInstalados&) = delete;
    ServicosInstalados& operator=(const ServicosInstalados&) = delete;

  private:
    Servicos* anterior_;
};

// Returns once the given seconds have passed on relogio (seconds, steady), letting pending events
// run and sleeping briefly between looks at the clock, so a wait neither burns a core nor holds
// events back. Nothing to wait for (0, negative, NaN) returns at once.
void esperarComEventos(double segundos, const std::function<double()>& relogio,
                       const std::function<void(double)>& dormir);
// The same on the steady clock, with real sleeps.
void esperarComEventos(double segundos);

// The real executable's path (on Linux from /proc/self/exe).
std::string caminhoExecutavel();

// The system's own library folder (where the C library lives), ending with the path separator;
// the separator alone when it cannot be found.
std::string diretorioSistema();

}  // namespace vekta
