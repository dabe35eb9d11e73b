/*
 * Checks the fixed-width records written for the scale. LinhaProduto builds a product line from a
 * ProdutoBalanca and a price in cents that PrecoBalanca picks for a given day. LinhaSetor builds a
 * sector line from a legend, the CampoCodigo field and a sequence number, and MotivosRecusa lists
 * why a product cannot be written. A product line is the 6-character code, a one-letter unit flag,
 * a 22-character description, 7 price digits and 3 shelf-life digits; the DOS program adds "000".
 * The fixture installs recorded platform services, so anything that reads the clock stays inside
 * the test.
 */
#include <gtest/gtest.h>

#include "app/LinhasBalanca.h"
#include "platform/ErroExecucao.h"
#include "platform/ServicosGravados.h"
#include "platform/Texto.h"

namespace vekta {
namespace {

// Year, month and day, in that order.
DataHora dia(int a, int m, int d) { return DataHora::deComponentes({a, m, d}); }

// Every field is a Variant, so a case can pass a number, text or Nulo as a database row would;
// validade defaults to Nulo, which the shelf-life field writes as "000".
ProdutoBalanca produto(Variant codigo, Variant unidade, Variant descricao, double preco,
                       Variant validade = Nulo{}) {
    ProdutoBalanca p;
    p.Codigo = codigo;
    p.unidade = unidade;
    p.Descricao = descricao;
    // The sale price goes through Moeda, so the line is built from a money value rather than from
    // the double given.
    p.Preco_Venda = Moeda::deDouble(preco);
    p.dias_validade = validade;
    return p;
}

// Monday 14/12/2026 is "today" unless a case says otherwise.
class Linhas : public ::testing::Test {
  protected:
    // instalados_ is built from this member, so it must stay declared first: members are
    // constructed in declaration order.
    ServicosGravados servicos_;
    // Installs the recorded services for the fixture's lifetime, so the functions under test reach
    // them rather than the real platform.
    ServicosInstalados instalados_{servicos_};
    const DataHora hoje_ = dia(2026, 12, 14);
};

// Traced: 123 becomes "000123", KG gives flag P, and the description is folded to capitals and cut
// at 22 characters ("QUEIJO PRATO FATIADO E"). 39.90 is 3990 cents, written "0003990", and a shelf
// life of 5 is "005". The bread's promotion spans the fixture's Monday, so its price is 69 cents,
// and its null shelf life writes "000".
TEST_F(Linhas, WorkedExamplesOfBothProgramsAndTheSectorFile) {
    ProdutoBalanca queijo = produto(123, "KG", "Queijo prato fatiado especial", 39.90, 5);
    ProdutoBalanca pao = produto(4567, "UN", "Pão francês", 0.89);
    pao.Inicio_Promocao = dia(2026, 12, 10);
    pao.Final_Promocao = dia(2026, 12, 20);
    pao.preco_promocao = Moeda::deDouble(0.69);

    // PrecoBalanca returns whole cents, choosing the promotional price when the promotion holds on
    // the day passed.
    const auto precoQueijo = PrecoBalanca(queijo, hoje_);
    const auto precoPao = PrecoBalanca(pao, hoje_);
    EXPECT_EQ(LinhaProduto(queijo, ProgramaBalanca::Windows, TipoDescricao::Completa, precoQueijo),
              "000123PQUEIJO PRATO FATIADO E0003990005");
    EXPECT_EQ(LinhaProduto(pao, ProgramaBalanca::Windows, TipoDescricao::Completa, precoPao),
              "004567UPAO FRANCES           0000069000");
    // The DOS program writes the same 39 characters followed by "000", 42 in all.
    EXPECT_EQ(LinhaProduto(queijo, ProgramaBalanca::Dos, TipoDescricao::Completa, precoQueijo),
              "000123PQUEIJO PRATO FATIADO E0003990005000");
    EXPECT_EQ(LinhaProduto(pao, ProgramaBalanca::Dos, TipoDescricao::Completa, precoPao),
              "004567UPAO FRANCES           0000069000000");
    // Sector line: the legend padded with spaces to 12, the 6-character code field, the sequence
    // in 4 digits, then "000".
    EXPECT_EQ(LinhaSetor("GERAL", CampoCodigo(123), 1), "GERAL       0001230001000");
    EXPECT_EQ(LinhaSetor("GERAL", CampoCodigo(4567), 2), "GERAL       0045670002000");
}

// The unit flag is U only when the unit's first character is u or U, as in "un" and "Unidade"; an
// empty, null, "KG" or " U" unit gives P. The code is padded on the left with zeros to 6
// characters, and a longer one keeps its first 6. Shelf life is written in at least 3 digits, and
// 1000 keeps all four, which makes the line one character longer.
TEST_F(Linhas, CodeUnitAndShelfLifeFields) {
    struct Caso {
        Variant codigo, unidade, validade;
        std::string inicio;  // code + unit flag
        std::string validadeTexto;
    };
    const Caso casos[] = {
        {1234567, "KG", 5, "123456P", "005"},
        {7, "un", Nulo{}, "000007U", "000"},
        {"ABC", "", 0, "000ABCP", "000"},
        {42, Nulo{}, 999, "000042P", "999"},
        {42, "Unidade", 1000, "000042U", "1000"},
        {42, " U", 12, "000042P", "012"},
        // Format(x, "000") rounds a fraction half away from zero, whatever the column's kind.
        {42, "KG", 2.5, "000042P", "003"},
        {42, "KG", 3.5, "000042P", "004"},
        {42, "KG", 998.5, "000042P", "999"},
        {42, "KG", Moeda::deDouble(2.5), "000042P", "003"},
        {42, "KG", "30,6", "000042P", "031"},
        {42, "KG", -0.4, "000042P", "000"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.inicio);
        const auto p = produto(c.codigo, c.unidade, "X", 1.0, c.validade);
        const auto linha = LinhaProduto(p, ProgramaBalanca::Windows, TipoDescricao::Completa, 100);
        EXPECT_EQ(linha.substr(0, 7), c.inicio);
        // The price is passed directly as 100 cents, so only code, flag and shelf life vary;
        // substr(36) skips the 6+1+22+7 characters before the shelf life and keeps any extra
        // digit.
        EXPECT_EQ(linha.substr(36), c.validadeTexto);
    }
}

// With Reduzida, the short description is used when it is not null and the full one otherwise. An
// empty short description is still chosen and writes 22 spaces, as does a null full one. The field
// is upper-cased, folded, and cut or space-padded to exactly 22 characters. Accents outside the
// folded set (È, Û, Ñ) are kept. CR, LF, tab, DEL and NUL each become one space, so
// "Queijo\r\n000999PX" cannot start a second record.
TEST_F(Linhas, DescriptionChoiceFoldAndFixedWidth) {
    struct Caso {
        Variant completa, reduzida;
        TipoDescricao tipo;
        std::string campo;
    };
    const Caso casos[] = {
        {"Açaí", Nulo{}, TipoDescricao::Completa, "ACAI                  "},
        {"Descrição completa longa demais", "Curta", TipoDescricao::Completa,
         "DESCRICAO COMPLETA LON"},
        {"Completa", "Reduzida", TipoDescricao::Reduzida, "REDUZIDA              "},
        {"Completa", Nulo{}, TipoDescricao::Reduzida, "COMPLETA              "},
        {Nulo{}, Nulo{}, TipoDescricao::Reduzida, std::string(22, ' ')},
        {"Completa", "", TipoDescricao::Reduzida, std::string(22, ' ')},
        {"1234567890123456789012", Nulo{}, TipoDescricao::Completa, "1234567890123456789012"},
        {"Crème brûlée Ñ", Nulo{}, TipoDescricao::Completa, "CRÈME BRÛLEE Ñ        "},
        // A control character would split or shift the record: it becomes a space.
        {"Queijo\r\n000999PX", Nulo{}, TipoDescricao::Completa, "QUEIJO  000999PX      "},
        {"Completa", "Pão\tdoce\x7F", TipoDescricao::Reduzida, "PAO DOCE              "},
        {std::string("A\0B", 3), Nulo{}, TipoDescricao::Completa, "A B                   "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        ProdutoBalanca p = produto(1, "KG", c.completa, 1.0);
        p.Descricao_reduzida = c.reduzida;
        const auto linha = LinhaProduto(p, ProgramaBalanca::Windows, c.tipo, 100);
        // Skips the 7 characters of code and flag and the last 10 of price and shelf life, leaving
        // the description whatever its byte length.
        EXPECT_EQ(linha.substr(7, linha.size() - 7 - 10), c.campo);
    }
}

// Bytes that are not UTF-8 (a damaged row) count one character each and are written as "?":
// the field keeps its 22 characters whatever the bytes.
TEST_F(Linhas, InvalidBytesInADescriptionKeepTheFieldWidth) {
    struct Caso {
        std::string descricao;
        std::string campo;  // in Windows-1252, as written
    };
    // A stray byte before an ASCII letter, and each of the two bytes of a cut multi-byte sequence,
    // yields its own "?".
    const Caso casos[] = {
        {std::string(30, '\x80'), std::string(22, '?')},
        {"P\xC3o \xFFpara", "P?O ?PARA             "},
        {"a\xE2\x82z", "A??Z                  "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        const auto p = produto(1, "KG", c.descricao, 1.0);
        // In Windows-1252 every character is one byte, so 39 bytes means 39 characters and the "?"
        // placeholders compare byte for byte.
        const std::string linha = texto::paraCp1252(
            LinhaProduto(p, ProgramaBalanca::Windows, TipoDescricao::Completa, 100));
        // ASSERT ends the case here, so substr never runs on a line shorter than expected.
        ASSERT_EQ(linha.size(), 39u);
        EXPECT_EQ(linha.substr(7, 22), c.campo);
    }
}

// Lower-case letters with the accents shown fold to bare capitals. The accented capitals in the
// second call come back unchanged, and hyphens are kept.
TEST_F(Linhas, AccentFoldKeepsEveryOtherCharacter) {
    EXPECT_EQ(RemoverAcentos("áãâà éê í óôõ ú ç"), "AAAA EE I OOO U C");
    EXPECT_EQ(RemoverAcentos("ÈÌÒÙÜÑ"), "ÈÌÒÙÜÑ");
    EXPECT_EQ(RemoverAcentos("pão-de-ló"), "PAO-DE-LO");
}

// The price is written in cents, keeping only the last seven digits and no sign. 99999.99 is
// 9999999. 100000.00 is 10000000 and loses its leading 1, giving "0000000". -1.23 writes
// "0000123". 12.345 gives 1235 cents and 12.344 gives 1234.
TEST_F(Linhas, PriceFieldKeepsTheLastSevenDigits) {
    struct Caso {
        double preco;
        std::string campo;
    };
    const Caso casos[] = {{0, "0000000"},     {99999.99, "9999999"}, {100000.00, "0000000"},
                          {-1.23, "0000123"}, {12.345, "0001235"},   {12.344, "0001234"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.preco);
        const auto p = produto(1, "KG", "X", c.preco);
        // Goes through PrecoBalanca with no promotion set, so the sale price is what gets written.
        const auto linha = LinhaProduto(p, ProgramaBalanca::Windows, TipoDescricao::Completa,
                                        PrecoBalanca(p, hoje_));
        EXPECT_EQ(linha.substr(29, 7), c.campo);
    }
}

// A promotion needs a start and an end that read as dates, and the day must fall between them, the
// end day included even when it carries a time of day. DiasPromocao is read by weekday position
// starting at Sunday, so "0111110" holds Monday to Friday. A string too short to reach the day's
// position counts as on, so "01" is off only on Sunday. An empty string means every day, and a 0
// or a space at the day's position is off. Dates may come as day/month/year text, and an end that
// is not a date means the full price.
TEST_F(Linhas, PromotionHoldsOnItsDaysAndWeekdays) {
    struct Caso {
        const char* nome;
        Variant inicio, fim, dias;
        DataHora hoje;
        std::int64_t esperado;
    };
    const DataHora segunda = dia(2026, 12, 14), domingo = dia(2026, 12, 13),
                   sabado = dia(2026, 12, 19);
    const Caso casos[] = {
        {"last day is today", dia(2026, 12, 1), segunda, Nulo{}, segunda, 500},
        {"last day with a time of day", dia(2026, 12, 1),
         DataHora::deSerial(segunda.serial() + 0.5), Nulo{}, segunda, 500},
        {"first day tomorrow", dia(2026, 12, 15), dia(2026, 12, 20), Nulo{}, segunda, 1000},
        {"ended yesterday", dia(2026, 12, 1), dia(2026, 12, 13), Nulo{}, segunda, 1000},
        {"weekdays only, on Monday", dia(2026, 12, 1), dia(2026, 12, 31), "0111110", segunda, 500},
        {"weekdays only, on Sunday", dia(2026, 12, 1), dia(2026, 12, 31), "0111110", domingo, 1000},
        {"weekdays only, on Saturday", dia(2026, 12, 1), dia(2026, 12, 31), "0111110", sabado,
         1000},
        {"01: every day but Sunday, on Saturday", dia(2026, 12, 1), dia(2026, 12, 31), "01", sabado,
         500},
        {"01: every day but Sunday, on Sunday", dia(2026, 12, 1), dia(2026, 12, 31), "01", domingo,
         1000},
        {"empty days: every day", dia(2026, 12, 1), dia(2026, 12, 31), "", domingo, 500},
        {"a space is not a valid day", dia(2026, 12, 1), dia(2026, 12, 31), " 1111111", domingo,
         1000},
        {"no first day", Nulo{}, dia(2026, 12, 31), Nulo{}, segunda, 1000},
        {"dates written as text", "01/12/2026", "31/12/2026", Nulo{}, segunda, 500},
        {"a last day that is not a date", dia(2026, 12, 1), "amanhã", Nulo{}, segunda, 1000},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The recorded clock is set to the case's day as well, so code that reads the clock
        // instead of the argument sees the same date.
        servicos_.relogio = c.hoje;
        ProdutoBalanca p = produto(1, "KG", "X", 10.00);
        p.Inicio_Promocao = c.inicio;
        p.Final_Promocao = c.fim;
        p.DiasPromocao = c.dias;
        p.preco_promocao = Moeda::deDouble(5.00);
        EXPECT_EQ(PrecoBalanca(p, c.hoje), c.esperado);
        EXPECT_EQ(p.DiasPromocao, c.dias) << "the row's value must not change";
    }
}

// A null sale price, or a promotion that holds while its promotional price was never set, fails
// with kUsoInvalidoNulo rather than producing a price; CampoCodigo also throws for a null code.
TEST_F(Linhas, NullValuesFailWithInvalidUseOfNull) {
    ProdutoBalanca semPreco = produto(1, "KG", "X", 1.0);
    semPreco.Preco_Venda = Nulo{};
    ProdutoBalanca promocaoSemPreco = produto(1, "KG", "X", 1.0);
    promocaoSemPreco.Inicio_Promocao = dia(2026, 12, 1);
    promocaoSemPreco.Final_Promocao = dia(2026, 12, 31);
    for (const auto* p : {&semPreco, &promocaoSemPreco}) {
        try {
            PrecoBalanca(*p, hoje_);
            ADD_FAILURE() << "a null price must fail";
        } catch (const ErroExecucao& e) {
            EXPECT_EQ(e.numero(), erro::kUsoInvalidoNulo);
        }
    }
    EXPECT_THROW(CampoCodigo(Nulo{}), ErroExecucao);
}

// The legend keeps its leading spaces and its accents, since nothing is folded here, and is padded
// to 12; a 12-character legend fills the field with no space before the code. A sequence past 9999
// is written in full, so 10000 makes the line one character longer.
TEST_F(Linhas, SectorLineLegendAndSequence) {
    EXPECT_EQ(LinhaSetor("  AB", CampoCodigo(7), 9999), "  AB        0000079999000");
    EXPECT_EQ(LinhaSetor("GERAL", CampoCodigo(7), 10000), "GERAL       00000710000000");
    EXPECT_EQ(LinhaSetor("AÇOUGUE", CampoCodigo(7), 1), "AÇOUGUE     0000070001000");
    EXPECT_EQ(LinhaSetor("123456789012", CampoCodigo(7), 1), "1234567890120000070001000");
}

TEST_F(Linhas, ValuesThatDoNotFitAreNamed) {
    struct Caso {
        Variant codigo;
        double preco;
        Variant validade;
        std::vector<std::string> motivos;
    };
    const Caso casos[] = {
        {123456, 99999.99, 999, {}},
        {0, 0.0, 0, {}},
        {1234567, 1.0, 1, {"código com mais de 6 caracteres"}},
        {-5, 1.0, 1, {"código negativo"}},
        {"-5", 1.0, 1, {"código negativo"}},
        {1, 100000.00, 1, {"preço fora da faixa de 0,00 a 99999,99"}},
        {1, -0.01, 1, {"preço fora da faixa de 0,00 a 99999,99"}},
        {1, 1.0, 1000, {"validade fora da faixa de 0 a 999 dias"}},
        {1, 1.0, -1, {"validade fora da faixa de 0 a 999 dias"}},
        {-1234567, 1.0, 1, {"código com mais de 6 caracteres", "código negativo"}},
        {"12\t3", 1.0, 1, {"código com caractere inválido"}},
        {"1\r\n", 1.0, 1, {"código com caractere inválido"}},
        {"123456\x7F",
         1.0,
         1,
         {"código com mais de 6 caracteres", "código com caractere inválido"}},
        // The shelf-life is checked as the field writes it, rounded half away from zero.
        {1, 1.0, 999.4, {}},
        {1, 1.0, 999.5, {"validade fora da faixa de 0 a 999 dias"}},
        {1, 1.0, -0.4, {}},
        {1, 1.0, -0.5, {"validade fora da faixa de 0 a 999 dias"}},
        {1, 1.0, 1e300, {"validade fora da faixa de 0 a 999 dias"}},
    };
    for (const auto& c : casos) {
        // Codes may be numbers or text, so paraTexto turns each into readable text for the trace.
        SCOPED_TRACE(c.codigo.paraTexto());
        const auto p = produto(c.codigo, "KG", "X", c.preco, c.validade);
        EXPECT_EQ(MotivosRecusa(p, PrecoBalanca(p, hoje_)), c.motivos);
    }
}

}  // namespace
}  // namespace vekta
