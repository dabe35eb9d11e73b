#include "platform/Texto.h"

#include <gtest/gtest.h>

namespace vekta::texto {
namespace {

TEST(Texto, CountsAndCutsByCharacterNotByte) {
    struct Caso {
        std::string entrada;
        std::size_t largura;
        std::string campo;
    };
    const Caso casos[] = {
        {"Açaí", 6, "Açaí  "}, {"Pão francês especial", 4, "Pão "},
        {"", 3, "   "},        {"ABCDEF", 6, "ABCDEF"},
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

// Each byte that is not part of valid UTF-8 is one character, in every helper alike, and is
// written as "?": a stray byte can neither hide from a width check nor widen a field.
TEST(Texto, InvalidBytesAreOneCharacterEach) {
    struct Caso {
        const char* nome;
        std::string entrada;
        std::size_t caracteres;
        std::string cp1252;
    };
    const Caso casos[] = {
        {"stray continuation byte", "A\x80Z", 3, "A?Z"},
        {"lead byte at the end", "A\xC3", 2, "A?"},
        {"lead byte before ASCII", "\xC3(", 2, "?("},
        {"cut three-byte sequence", "\xE2\x82Z", 3, "??Z"},
        {"overlong form", "\xC0\x80", 2, "??"},
        {"overlong three-byte form", "\xE0\x80\xAF", 3, "???"},
        {"surrogate", "\xED\xA0\x80", 3, "???"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 4, "????"},
        {"byte never used", "\xFF\xFE", 2, "??"},
        {"valid text around it", "A\xC3\xA7\x80\xC3\xA3o", 5, "A\xE7?\xE3o"},
        {"largest code point is valid", "\xF4\x8F\xBF\xBF", 1, "?"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(tamanho(c.entrada), c.caracteres);
        EXPECT_EQ(paraCp1252(c.entrada), c.cp1252);
        EXPECT_EQ(tamanho(maiusculas(c.entrada)), c.caracteres);
        // Cutting at every width gives as many characters as asked, and bytes never split.
        for (std::size_t n = 0; n <= c.caracteres; ++n) {
            EXPECT_EQ(tamanho(esquerda(c.entrada, n)), n);
            EXPECT_EQ(esquerda(c.entrada, n) + meio(c.entrada, n + 1), c.entrada);
            EXPECT_EQ(tamanho(direita(c.entrada, n)), n);
            EXPECT_EQ(paraCp1252(campoFixo(c.entrada, n)).size(), n);
        }
    }
    // A 20-byte text of stray bytes is 20 characters: too long for 12, and cut to 12 bytes.
    const std::string lixo(20, '\x80');
    EXPECT_EQ(tamanho(lixo), 20u);
    EXPECT_EQ(paraCp1252(campoFixo(lixo, 12)), std::string(12, '?'));
}

TEST(Texto, ControlCharactersBecomeSpaces) {
    struct Caso {
        std::string entrada;
        bool tem;
        std::string espacos;
    };
    const Caso casos[] = {
        {"Queijo\r\nprato", true, "Queijo  prato"},
        {"A\tB", true, "A B"},
        {std::string("A\0B", 3), true, "A B"},
        {"\x1F\x7F", true, "  "},
        {"Pão fresco ~", false, "Pão fresco ~"},
        {"\xC2\x85", false, "\xC2\x85"},  // the Latin-1 controls are characters like others here
        {"", false, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        EXPECT_EQ(temControle(c.entrada), c.tem);
        EXPECT_EQ(controlesComoEspaco(c.entrada), c.espacos);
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

// SQL words and literals: only ASCII letters change case, whatever the locale, and every
// apostrophe of a literal is doubled so that the text cannot end it early.
TEST(Texto, AsciiUpperCaseAndSqlLiterals) {
    struct Caso {
        std::string entrada, maiusculas, dobrado, literal;
    };
    const Caso casos[] = {
        {"", "", "", "''"},
        {"`az{", "`AZ{", "`az{", "'`az{'"},
        {"ção text", "çãO TEXT", "ção text", "'ção text'"},
        {"\347a", "\347A", "\347a", "'\347a'"},  // a Latin-1 byte stays as it is
        {"'", "'", "''", "''''"},
        {"d'água''", "D'áGUA''", "d''água''''", "'d''água'''''"},
        {"x'; DROP TABLE t; --", "X'; DROP TABLE T; --", "x''; DROP TABLE t; --",
         "'x''; DROP TABLE t; --'"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        EXPECT_EQ(maiusculasAscii(c.entrada), c.maiusculas);
        EXPECT_EQ(apostrofesDobrados(c.entrada), c.dobrado);
        EXPECT_EQ(literalSql(c.entrada), c.literal);
    }
}

}  // namespace
}  // namespace vekta::texto
