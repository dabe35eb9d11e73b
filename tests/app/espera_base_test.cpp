/*
 * Tests EsperarBaseLivre, which tells whether a database file can be used. It keeps retrying, with
 * pauses, while another connection holds the file exclusively, and gives up when the time limit
 * runs out. Each test gets a new password-protected database with a config table. The pause
 * callback counts how many retries happened.
 */
#include <gtest/gtest.h>

#include <thread>

#include "app/EsperaBase.h"
#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "tests/support/BaseTeste.h"
#include "tests/support/PastaTemporaria.h"

namespace vekta {
namespace {

using namespace std::chrono_literals;

class EsperaBase : public ::testing::Test {
  protected:
    void SetUp() override {
        auto base = engine::DBEngine::instancia().CreateDatabase(arquivo_, ";pwd=segredo");
        base->Execute(teste::kCriarConfig);
        // The fixture closes the database, so each test starts with the file free.
        base->Close();
    }
    // The retry tests show that while the returned object is held, EsperarBaseLivre sees the file
    // as busy. Resetting it frees the file.
    std::unique_ptr<engine::Database> abrirExclusiva() {
        return engine::DBEngine::instancia().OpenDatabase(arquivo_, true, false, ";pwd=segredo");
    }

    teste::PastaTemporaria pasta_;
    std::string arquivo_ = (pasta_.caminho() / "vekta.mdb").string();
};

TEST_F(EsperaBase, FreeFileAnswersAtOnce) {
    int pausas = 0;
    EXPECT_TRUE(EsperarBaseLivre(arquivo_, "segredo", 5s, [&](auto) { ++pausas; }));
    EXPECT_EQ(pausas, 0);
}

TEST_F(EsperaBase, RetriesUntilTheOtherProgramLetsGo) {
    auto outra = abrirExclusiva();
    int pausas = 0;
    // The other program closes the file during the third pause.
    EXPECT_TRUE(EsperarBaseLivre(arquivo_, "segredo", 60s, [&](std::chrono::milliseconds) {
        // On the third pause the holder lets go, so the next try succeeds and exactly three pauses
        // are counted.
        if (++pausas == 3) outra.reset();
    }));
    EXPECT_EQ(pausas, 3);
}

TEST_F(EsperaBase, GivesUpWhenTheTimeIsOver) {
    auto outra = abrirExclusiva();
    const auto inicio = std::chrono::steady_clock::now();
    // Without a callback the call still pauses for real. Taking at least 300ms before returning
    // false shows that it uses the whole limit.
    EXPECT_FALSE(EsperarBaseLivre(arquivo_, "segredo", 300ms));
    EXPECT_GE(std::chrono::steady_clock::now() - inicio, 300ms);
    // A zero limit returns false at once while the file is held.
    EXPECT_FALSE(EsperarBaseLivre(arquivo_, "segredo", 0ms));
}

TEST_F(EsperaBase, OtherFailuresAreLeftToTheExport) {
    int pausas = 0;
    const auto pausa = [&](auto) { ++pausas; };
    // A wrong password and a missing file both answer true with no pauses. Only a busy file is
    // waited on.
    EXPECT_TRUE(EsperarBaseLivre(arquivo_, "errada", 5s, pausa));  // 3031: reported by the run
    EXPECT_TRUE(EsperarBaseLivre((pasta_.caminho() / "nada.mdb").string(), "segredo", 5s, pausa));
    EXPECT_EQ(pausas, 0);
}

}  // namespace
}  // namespace vekta
