/*
 * Tests the export log: where its path comes from, how one record becomes one text line, how
 * records are appended and the file rotated past a size limit, and that a log that cannot be
 * written gives false instead of throwing. Environment variables are set through VariavelAmbiente
 * guards, so each value holds only for the scope that sets it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/RegistroExportacao.h"
#include "tests/support/PastaTemporaria.h"

namespace vekta {
namespace {

namespace fs = std::filesystem;
using teste::PastaTemporaria;
using teste::VariavelAmbiente;

// Fixed values, so that the sizes derived from LinhaRegistro(exemplo()) match what every
// RegistrarExportacao(exemplo()) call writes.
RegistroExportacao exemplo() {
    RegistroExportacao r;
    r.inicio = std::chrono::system_clock::from_time_t(1765600000);
    r.duracao = std::chrono::milliseconds(1234);
    r.desfecho = "sucesso";
    r.produtos = 42;
    r.caminhoProdutos = "/mnt/balanca/CADTXT.TXT";
    r.caminhoSetores = "/mnt/balanca/SETORTXT.TXT";
    return r;
}

TEST(RegistroExportacao, PathFollowsTheStateFolderRules) {
    // std::nullopt unsets a variable. An absolute XDG_STATE_HOME is used as is; a relative or
    // empty one falls back to HOME/.local/state, and with neither variable the path is empty.
    struct Caso {
        std::optional<std::string> estado, casa;
        std::string esperado;
    } casos[] = {
        {"/var/estado", "/home/loja", "/var/estado/vekta/exporta-balanca.log"},
        {std::nullopt, "/home/loja", "/home/loja/.local/state/vekta/exporta-balanca.log"},
        {"relativo", "/home/loja", "/home/loja/.local/state/vekta/exporta-balanca.log"},
        {"", "/home/loja", "/home/loja/.local/state/vekta/exporta-balanca.log"},
        {std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : casos) {
        // The guards restore both variables at the end of each iteration, so one case never sees
        // the previous case's values.
        VariavelAmbiente estado("XDG_STATE_HOME", c.estado);
        VariavelAmbiente casa("HOME", c.casa);
        EXPECT_EQ(CaminhoRegistroExportacao(), c.esperado) << c.estado.value_or("(nada)");
    }
}

TEST(RegistroExportacao, LineHoldsOneFieldPerTabAndNoLineBreak) {
    // TZ=UTC plus tzset fixes the local-time formatting, so start 1765600000 prints as "2025-12-13
    // 04:26:40 +0000" on any machine.
    VariavelAmbiente fuso("TZ", "UTC");
    ::tzset();
    auto r = exemplo();
    // "\r\n" must become two spaces and the tab one space, so the record stays on one line with
    // exactly six tab-separated fields; 1234 ms is shown as "1,23 s".
    r.desfecho = "falha: Ocorreu o erro 75\r\nlinha\tdois";
    EXPECT_EQ(LinhaRegistro(r),
              "2025-12-13 04:26:40 +0000\tfalha: Ocorreu o erro 75  linha dois\t42 produto(s)\t"
              "/mnt/balanca/CADTXT.TXT\t/mnt/balanca/SETORTXT.TXT\t1,23 s");
}

TEST(RegistroExportacao, AppendsAndRotatesALargeLog) {
    PastaTemporaria pasta;
    VariavelAmbiente estado("XDG_STATE_HOME", pasta.caminho().string());
    const fs::path log = pasta.caminho() / "vekta" / "exporta-balanca.log";

    ASSERT_TRUE(RegistrarExportacao(exemplo()));  // the folder is created
    ASSERT_TRUE(RegistrarExportacao(exemplo()));
    // Each record takes its line plus one newline byte, so two appends give twice that length.
    EXPECT_EQ(fs::file_size(log), 2 * (LinhaRegistro(exemplo()).size() + 1));

    // One byte past kLimiteRegistro makes the next append rotate: the old file moves unchanged to
    // ".1" and the log restarts with just the new line.
    fs::resize_file(log, kLimiteRegistro + 1);
    ASSERT_TRUE(RegistrarExportacao(exemplo()));
    EXPECT_EQ(fs::file_size(log.string() + ".1"), kLimiteRegistro + 1);
    EXPECT_EQ(fs::file_size(log), LinhaRegistro(exemplo()).size() + 1);
}

TEST(RegistroExportacao, UnwritableLogIsSkippedNotThrown) {
    PastaTemporaria pasta;
    // A regular file where the vekta folder must be created makes the folder creation fail.
    std::ofstream(pasta.caminho() / "vekta") << "um arquivo onde a pasta deveria estar";
    VariavelAmbiente estado("XDG_STATE_HOME", pasta.caminho().string());
    EXPECT_FALSE(RegistrarExportacao(exemplo()));

    // a planted link in place of the log is not followed
    PastaTemporaria outra;
    fs::create_directories(outra.caminho() / "vekta");
    fs::create_symlink(pasta.caminho() / "alvo", outra.caminho() / "vekta" / "exporta-balanca.log");
    VariavelAmbiente estado2("XDG_STATE_HOME", outra.caminho().string());
    EXPECT_FALSE(RegistrarExportacao(exemplo()));
    // The link's target is never created, so nothing was written through the link.
    EXPECT_FALSE(fs::exists(pasta.caminho() / "alvo"));
}

}  // namespace
}  // namespace vekta
