// The stored settings and a front end's choices as one run's parameters: one meaning for a
// stored value, whichever front end reads it.
#include <gtest/gtest.h>

#include "app/ParametrosConfigurados.h"
#include "tests/support/PastaTemporaria.h"

namespace vekta {
namespace {

// The stored Descricao is read like Val: leading spaces are skipped, and digits are read up to the
// first character that cannot continue a number, with "." as the decimal point. The number is then
// rounded half to even, and only 1 means Reduzida. So "0.6" becomes 1, "0.5" becomes 0, "1.5"
// becomes 2, and "1,9" is read as 1. Anything else, including "", "-1" and "7", is Completa.
TEST(ParametrosConfigurados, StoredDescricaoIsReadWithVal) {
    struct Caso {
        const char* armazenada;
        TipoDescricao tipo;
    };
    const Caso casos[] = {
        {"1", TipoDescricao::Reduzida},    {"01", TipoDescricao::Reduzida},
        {"1.0", TipoDescricao::Reduzida},  {" 1", TipoDescricao::Reduzida},
        {"1abc", TipoDescricao::Reduzida}, {"0.6", TipoDescricao::Reduzida},
        {"1,9", TipoDescricao::Reduzida},  // Val stops at the comma
        {"0", TipoDescricao::Completa},    {"-1", TipoDescricao::Completa},
        {"", TipoDescricao::Completa},     {"abc", TipoDescricao::Completa},
        {"7", TipoDescricao::Completa},    {"0.5", TipoDescricao::Completa},
        {"1.5", TipoDescricao::Completa},  // half to even: 2, which names no item
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.armazenada);
        EXPECT_EQ(DescricaoConfigurada(c.armazenada), c.tipo);
    }
}

// Only the exact text WINDOWS chooses the Windows program; lower case, surrounding spaces or an
// empty value all give DOS.
TEST(ParametrosConfigurados, OnlyWindowsInCapitalsIsTheWindowsProgram) {
    EXPECT_EQ(ProgramaConfigurado("WINDOWS"), ProgramaBalanca::Windows);
    for (const char* outro : {"windows", "DOS", "", " WINDOWS", "WINDOWS "}) {
        EXPECT_EQ(ProgramaConfigurado(outro), ProgramaBalanca::Dos) << outro;
    }
}

// Besides filling the run's parameters, ParametrosConfigurados rewrites the settings it is given
// in their stored form. Programa becomes WINDOWS or DOS, Descricao becomes "1" or "0", and a blank
// or empty legend becomes GERAL. The base password is taken from the environment variable set
// above.
TEST(ParametrosConfigurados, StoredValuesRunAndAreKeptInTheirStoredForm) {
    teste::VariavelAmbiente senha{"VEKTA_SENHA_BASE", "segredo"};
    struct Caso {
        ConfiguracaoBalanca armazenada;
        ProgramaBalanca programa;
        TipoDescricao descricao;
        ConfiguracaoBalanca depois;
    };
    const Caso casos[] = {
        {{"/a/CADTXT.TXT", "/a/SETORTXT.TXT", "FRIOS", "WINDOWS", "01"},
         ProgramaBalanca::Windows,
         TipoDescricao::Reduzida,
         {"/a/CADTXT.TXT", "/a/SETORTXT.TXT", "FRIOS", "WINDOWS", "1"}},
        {{"/a/C", "/a/S", "  AB", "windows", "-1"},
         ProgramaBalanca::Dos,
         TipoDescricao::Completa,
         {"/a/C", "/a/S", "  AB", "DOS", "0"}},
        {{"/a/C", "/a/S", "   ", "DOS", "1.0"},
         ProgramaBalanca::Dos,
         TipoDescricao::Reduzida,
         {"/a/C", "/a/S", "GERAL", "DOS", "1"}},
        {{"/a/C", "/a/S", "", "", ""},
         ProgramaBalanca::Dos,
         TipoDescricao::Completa,
         {"/a/C", "/a/S", "GERAL", "DOS", "0"}},
        // A stored legend longer than 12 goes whole, so that the run refuses it.
        {{"/a/C", "/a/S", "ABCDEFGHIJKLMN", "WINDOWS", "0"},
         ProgramaBalanca::Windows,
         TipoDescricao::Completa,
         {"/a/C", "/a/S", "ABCDEFGHIJKLMN", "WINDOWS", "0"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.armazenada.LegendaSetor + "/" + c.armazenada.Programa + "/" +
                     c.armazenada.Descricao);
        ConfiguracaoBalanca cfg = c.armazenada;
        // An empty EscolhasExportacao means the front end chose nothing, so every value comes from
        // the stored settings.
        const ParametrosExportacao p = ParametrosConfigurados(cfg, {});
        EXPECT_EQ(p.caminhoProdutos, c.depois.Caminho);
        EXPECT_EQ(p.caminhoSetores, c.depois.Setor);
        EXPECT_EQ(p.legendaSetor, c.depois.LegendaSetor);
        EXPECT_EQ(p.programa, c.programa);
        EXPECT_EQ(p.descricao, c.descricao);
        EXPECT_EQ(p.senhaBase, "segredo");
        // cfg itself is changed by the call, so saving it afterwards writes the normalized values.
        EXPECT_EQ(cfg.LegendaSetor, c.depois.LegendaSetor);
        EXPECT_EQ(cfg.Programa, c.depois.Programa);
        EXPECT_EQ(cfg.Descricao, c.depois.Descricao);
    }
}

// Each chosen value replaces the stored one, both in the parameters and in cfg. A blank chosen
// legend still becomes GERAL, and a value left unchosen, the sector path, stays as stored.
TEST(ParametrosConfigurados, AFrontEndsChoicesWinOverTheStoredOnes) {
    ConfiguracaoBalanca cfg{"/a/C", "/a/S", "FRIOS", "WINDOWS", "1"};
    EscolhasExportacao escolhas;
    escolhas.caminhoProdutos = "/b/C";
    escolhas.legendaSetor = " ";
    escolhas.programa = ProgramaBalanca::Dos;
    escolhas.descricao = TipoDescricao::Completa;
    const ParametrosExportacao p = ParametrosConfigurados(cfg, escolhas);
    EXPECT_EQ(p.caminhoProdutos, "/b/C");
    EXPECT_EQ(p.caminhoSetores, "/a/S") << "not chosen: the stored one";
    EXPECT_EQ(p.legendaSetor, "GERAL");
    EXPECT_EQ(p.programa, ProgramaBalanca::Dos);
    EXPECT_EQ(p.descricao, TipoDescricao::Completa);
    EXPECT_EQ(cfg.Caminho, "/b/C");
    EXPECT_EQ(cfg.LegendaSetor, "GERAL");
    EXPECT_EQ(cfg.Programa, "DOS");
    EXPECT_EQ(cfg.Descricao, "0");
}

}  // namespace
}  // namespace vekta
