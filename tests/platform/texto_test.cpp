#include <gtest/gtest.h>

#include "platform/Texto.h"

namespace vekta::texto {
namespace {

TEST(Texto, CountsAndCutsByCharacterNotByte) {
    struct Caso {
        std::string entrada;
        std::size_t largura;
        std::string campo;
    };
    const Caso casos[] = {
        {"Açaí", 6, "Açaí  "},
        {"Pão francês especial", 4, "Pão "},
        {"", 3, "   "},
        {"ABCDEF", 6, "ABCDEF"},
        {"ÁÉÍÓÚÇ", 3, "ÁÉÍ"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        EXPECT_EQ(campoFixo(c.entrada, c.largura), c.campo);
        EXPECT_EQ(tamanho(campoFixo(c.entrada, c.largura)), c.largura);
    }
    EXPECT_EQ(tamanho("Açaí"), 4u);
    EXPECT_EQ(direita("Maçã", 2), "çã");
    EXPECT_EQ(meio("Maçã", 2, 2), "aç");
    EXPECT_EQ(meio("Maçã", 3), "çã");
}

TEST(Texto, UpperCaseKeepsTheLength) {
    struct Caso {
        std::string entrada, esperado;
    };
    const Caso casos[] = {
        {"pão francês", "PÃO FRANCÊS"},
        {"açaí", "AÇAÍ"},
        {"straße", "STRAßE"},  // one character stays one character
        {"ÿ", "Ÿ"},
        {"123 abc", "123 ABC"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        EXPECT_EQ(maiusculas(c.entrada), c.esperado);
        EXPECT_EQ(tamanho(maiusculas(c.entrada)), tamanho(c.entrada));
    }
}

TEST(Texto, Windows1252RoundTripAndReplacement) {
    EXPECT_EQ(paraCp1252("Pão €"), std::string("P\xE3o \x80"));
    EXPECT_EQ(paraCp1252("Ω≈"), "??");  // no Windows-1252 form
    EXPECT_EQ(deCp1252(std::string("P\xE3o \x80\x9C")), "Pão €œ");
    for (int b = 0x20; b < 0x100; ++b) {
        const std::string um(1, static_cast<char>(b));
        SCOPED_TRACE(b);
        const std::string ida = deCp1252(um);
        EXPECT_EQ(paraCp1252Exato(ida), um);  // every byte, the unassigned ones too
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;
        EXPECT_EQ(paraCp1252(ida), um);
    }
}

TEST(Texto, ExactWindows1252RefusesWhatHasNoByte) {
    EXPECT_EQ(paraCp1252Exato("Pão? €"), std::string("P\xE3o? \x80"));
    EXPECT_EQ(paraCp1252Exato(std::string("\0a", 2)), std::string("\0a", 2));
    for (const std::string sem : {"Ω", "a≈", "\u0080", "\u009F", "\xC3", "\xFF"}) {
        EXPECT_EQ(paraCp1252Exato(sem), std::nullopt) << sem;
    }
}

TEST(Texto, TrimAndReplace) {
    EXPECT_EQ(aparar("  GERAL  "), "GERAL");
    EXPECT_EQ(aparar("\tA "), "\tA");  // the run time's Trim only removes spaces
    EXPECT_EQ(substituir("a.mdb.MDB", ".MDB", ".LDB"), "a.mdb.LDB");
    EXPECT_TRUE(iguaisSemCaixa("Tabela_Pro", "TABELA_PRO"));
    EXPECT_TRUE(iguaisSemCaixa("ção", "ÇÃO"));
    EXPECT_FALSE(iguaisSemCaixa("TABELA", "TABELAS"));
}

}  // namespace
}  // namespace vekta::texto
