// The one way the program replaces a file: the bytes go to a temporary file beside the real
// target, which takes the target's place in one rename once it is complete and on disk. The
// target is either its old self or the whole new file, keeps its mode, owner and group, and a
// symbolic link to it stays a link. Failures throw ErroExecucao through erroDoSistema.
//
// Temporary files are named ".<name>.vekta-tmp-<host>-<pid>-<random>": an interrupted run
// (SIGINT, SIGTERM, SIGHUP, SIGQUIT) removes its own on the way out, and the next writer in a
// folder removes those of this host whose process is gone (killed, or a power loss).
#pragma once

#include <string>
#include <string_view>

namespace vekta {

class ArquivoAtomico {
  public:
    // Opens the temporary file. Fails as opening destino for output would: 76 for a missing
    // folder, 75 for a folder in its place or a file the user may not write.
    explicit ArquivoAtomico(const std::string& destino);
    // An unfinished file is dropped: the temporary file goes, the target stays as it was.
    ~ArquivoAtomico();
    ArquivoAtomico(const ArquivoAtomico&) = delete;
    ArquivoAtomico& operator=(const ArquivoAtomico&) = delete;

    void escrever(std::string_view bytes);
    // Every byte on disk and the target's attributes on the temporary file; the target is
    // not touched yet, so a group of files can be completed before any of them is replaced.
    void concluir();
    // Renames over the target (after concluir, which it calls when needed) and makes the
    // rename itself durable.
    void substituir();

    // Where the bytes land: destino with its links followed.
    const std::string& alvo() const { return alvo_; }
    const std::string& temporario() const { return temporario_; }

  private:
    void descartar() noexcept;

    std::string alvo_;
    std::string temporario_;
    int fd_ = -1;
    int vaga_ = -1;  // slot in the table the signal handler cleans
    bool concluido_ = false;
};

// Removes, in the folder, the temporary files of this host's writers that are no longer
// running. Never fails.
void limparTemporariosAbandonados(const std::string& pasta);

// Whether a name is one of this program's temporary files.
bool ehTemporarioDoPrograma(std::string_view nome);

}  // namespace vekta
