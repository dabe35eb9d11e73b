// Private to the engine: the lock file "<name>.ldb" beside an open database file. Every
// open database holds its own descriptor of it with a shared lock (an exclusive one for an
// exclusive open), so other processes, and other databases of this process, see it in use.
// The last holder out removes the file. Where it cannot be made (a read-only folder) the
// database opens without it. Something else at its path (a symbolic link, a folder, a FIFO)
// is never followed, created through or removed: the open is refused as for a file in use,
// since opening without the lock would let another process open it exclusively meanwhile.
#pragma once

#include <string>

namespace vekta::engine {

class TravaLdb {
  public:
    // Ocupado: the lock file's path holds something that is not a lock file.
    enum class Resultado { Obtida, AbertoExclusivo, EmUso, Ocupado };

    TravaLdb() = default;
    ~TravaLdb() { liberar(); }
    TravaLdb(TravaLdb&& outra) noexcept;
    TravaLdb& operator=(TravaLdb&& outra) noexcept;
    TravaLdb(const TravaLdb&) = delete;
    TravaLdb& operator=(const TravaLdb&) = delete;

    // Obtida also when no lock file could be made; the trava then holds nothing.
    static Resultado adquirir(const std::string& caminhoLdb, bool exclusivo, TravaLdb& trava);

    // Unlocks, and removes the file when nobody else holds it. Never throws.
    void liberar() noexcept;

  private:
    int fd_ = -1;
    std::string caminho_;
};

}  // namespace vekta::engine
