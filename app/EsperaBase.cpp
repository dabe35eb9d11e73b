/*
 * Polls a database until another program lets go of it. Each try opens the file with the given
 * password and reads TABELA_CONFIG; an engine error meaning exclusive use, file in use or a lock
 * counts as busy, and any other outcome ends the wait with true, leaving a real error for the
 * export to report. Tries are 250 ms apart until the limit passes.
 */
#include "app/EsperaBase.h"

#include <thread>

#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "engine/Erros.h"
#include "platform/ErroExecucao.h"

namespace vekta {
namespace {

constexpr auto kIntervalo = std::chrono::milliseconds(250);

bool ocupada(long numero) {
    return numero == engine::codigo::kAbertoExclusivo || numero == engine::codigo::kArquivoEmUso ||
           numero == engine::codigo::kBloqueado;
}

// True when the file can be read now; false when another program holds it.
bool livre(const std::string& arquivo, const std::string& senha) {
    try {
        auto base =
            engine::DBEngine::instancia().OpenDatabase(arquivo, false, true, ";pwd=" + senha);
        base->OpenRecordset("SELECT * FROM TABELA_CONFIG")->Close();
        base->Close();
        return true;
    } catch (const ErroExecucao& falha) {
        return !ocupada(falha.numero());
    }
}

}  // namespace

bool EsperarBaseLivre(const std::string& arquivo, const std::string& senha,
                      std::chrono::milliseconds limite,
                      const std::function<void(std::chrono::milliseconds)>& pausa) {
    const auto fim = std::chrono::steady_clock::now() + limite;
    for (;;) {
        if (livre(arquivo, senha)) return true;
        const auto agora = std::chrono::steady_clock::now();
        if (agora >= fim) return false;
        // The last pause is cut to the time left: with a 600 ms limit, tries come at about 0, 250
        // and 500 ms, then a 100 ms pause and one final try at the deadline before false.
        const auto espera = std::min<std::chrono::milliseconds>(
            kIntervalo, std::chrono::duration_cast<std::chrono::milliseconds>(fim - agora));
        if (pausa) {
            pausa(espera);
        } else {
            std::this_thread::sleep_for(espera);
        }
    }
}

}  // namespace vekta
