// The one SQL reader: the cases where the dialect's rewrite, the data definition and the first
// word of a statement used to read the same text by different rules.
#include "engine/Lexico.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "detail/DialetoAccess.h"

namespace vekta::engine::lexico {
namespace {

const char* nomeDaClasse(Classe c) {
    static constexpr const char* kNomes[] = {"Palavra",    "Nome",      "Literal", "Numero",
                                             "Data",       "Parametro", "Simbolo", "Espaco",
                                             "Comentario", "Fim"};
    return kNomes[static_cast<int>(c)];
}

// The pieces of sql as "Classe:texto", spaces left out, an open piece marked with "...".
std::string pecas(std::string_view sql, Dialeto dialeto) {
    Leitor leitor(sql, dialeto);
    std::string r;
    for (Peca p = leitor.proxima(); p.classe != Classe::Fim; p = leitor.proxima()) {
        if (p.classe == Classe::Espaco) continue;
        if (!r.empty()) r += ' ';
        r += std::string(nomeDaClasse(p.classe)) + ":" + std::string(leitor.texto(p));
        if (p.aberta) r += "...";
    }
    return r;
}

TEST(Leitor, PiecesByTheRulesOfSqlite) {
    const struct {
        const char* sql;
        const char* access;
        const char* sqlite;  // nullptr: as in the Access dialect
    } casos[] = {
        // what "..." means, and #...#
        {"\"a \"\"b\"\"\"", "Literal:\"a \"\"b\"\"\"", "Nome:\"a \"\"b\"\"\""},
        {"#12/25/2020#", "Data:#12/25/2020#",
         "Simbolo:# Numero:12 Simbolo:/ Numero:25 Simbolo:/ Numero:2020 Simbolo:#"},
        // a comment inside quotes is text, quotes inside a comment are comment
        {"'--x' [/*y*/] `a``b` /* 'z */",
         "Literal:'--x' Nome:[/*y*/] Nome:`a``b` Comentario:/* 'z */", nullptr},
        {"a -- 'b\nc", "Palavra:a Comentario:-- 'b Palavra:c", nullptr},
        {"x'4142' X'' max'1'", "Literal:x'4142' Literal:X'' Palavra:max Literal:'1'", nullptr},
        // numbers: a fraction, an exponent, hexadecimal, and the name characters after them
        {"1e5 .5 1.5E-3 0x1F 1. 12abc 1e",
         "Numero:1e5 Numero:.5 Numero:1.5E-3 Numero:0x1F Numero:1. Numero:12abc Numero:1e",
         nullptr},
        {"1.2.3 T.5", "Numero:1.2 Numero:.3 Palavra:T Numero:.5", nullptr},
        // every byte from 0x80 up is part of a name, whatever the locale says of it
        {"Preço ação1$ A\xA0"
         "B",
         "Palavra:Preço Palavra:ação1$ Palavra:A\xA0"
         "B",
         nullptr},
        {"? ?1 :n @n $n $",
         "Parametro:? Parametro:?1 Parametro::n Parametro:@n Parametro:$n Parametro:$", nullptr},
        {"a<>b<=c||d==e!",
         "Palavra:a Simbolo:<> Palavra:b Simbolo:<= Palavra:c Simbolo:|| Palavra:d "
         "Simbolo:== Palavra:e Simbolo:!",
         nullptr},
        // what is never closed runs to the end
        {"'it''s", "Literal:'it''s...", nullptr},
        {"[a b", "Nome:[a b...", nullptr},
        {"a /* b", "Palavra:a Comentario:/* b...", nullptr},
        {"#1/1", "Data:#1/1...", "Simbolo:# Numero:1 Simbolo:/ Numero:1"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(pecas(c.sql, Dialeto::Access), c.access) << c.sql;
        EXPECT_EQ(pecas(c.sql, Dialeto::Sqlite), c.sqlite ? c.sqlite : c.access) << c.sql;
    }
}

TEST(Leitor, FirstWordOfAStatement) {
    const struct {
        const char* sql;
        const char* palavra;
    } casos[] = {
        {"  select * from t", "SELECT"},
        {"/* 'a */ -- b\n ((Insert into t", "INSERT"},
        {"SELECT1", "SELECT1"},
        {"ınsert into t", "ıNSERT"},  // only ASCII letters change case
        {"'SELECT'", ""},
        {"[SELECT]", ""},
        {"/* SELECT", ""},
        {"", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(primeiraPalavra(c.sql), c.palavra) << c.sql;
}

TEST(Leitor, KeywordsAreAsciiWordsOnly) {
    EXPECT_TRUE(palavra("index").eh("INDEX"));
    EXPECT_FALSE(palavra("ındex").eh("INDEX"));  // the dotless i is upper-cased to I
    EXPECT_FALSE(palavra("indexes").eh("INDEX"));
    EXPECT_FALSE((Token{Classe::Nome, "[index]"}).eh("INDEX"));
}

TEST(Leitor, DataDefinitionStopsAtWhatIsNotClosed) {
    EXPECT_FALSE(separar("CREATE TABLE T (A TEXT DEFAULT 'x)"));
    EXPECT_FALSE(separar("CREATE TABLE T (A TEXT) /* fim"));
    const auto t = separar("CREATE TABLE \"T\" (A TEXT DEFAULT 1e5) -- fim");
    ASSERT_TRUE(t);
    EXPECT_EQ(juntar(*t), "CREATE TABLE \"T\" (A TEXT DEFAULT 1e5)");
    EXPECT_EQ((*t)[2].classe, Classe::Nome);
}

// The rewrite reads the statement with the same pieces: a comment is a space to it as to SQLite.
TEST(Leitor, RewriteLooksPastComments) {
    const struct {
        const char* access;
        const char* sqlite;
    } casos[] = {
        {"SELECT LEFT /* n */ (B, 2) FROM T", "SELECT ACC_LEFT /* n */ (B, 2) FROM T"},
        {"SELECT * FROM T WHERE TRUE -- f\n= F", "SELECT * FROM T WHERE 0 -- f\n<> F"},
        {"SELECT x'41' & `a``b` FROM T", "SELECT ACC_CONCATENAR(x'41' , `a``b`) FROM T"},
    };
    for (const auto& c : casos) EXPECT_EQ(dialeto::reescrever(c.access), c.sqlite) << c.access;
}

}  // namespace
}  // namespace vekta::engine::lexico
