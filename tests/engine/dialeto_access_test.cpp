// The Access dialect on real database files: statements as the data layer's builders write
// them, run through Execute and OpenRecordset, with the values and error numbers the
// original engine gives in the Brazilian regional settings.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "detail/DialetoAccess.h"
#include "engine/DBEngine.h"
#include "engine/Tipos.h"
#include "platform/ServicosGravados.h"
#include "tests/engine/EngineTeste.h"
#include "tests/support/Localidade.h"

namespace vekta {
// Failures print the value and its kind rather than the bytes.
void PrintTo(const Variant& v, std::ostream* os) {
    // The names are indexed by dados().index(), so their order has to follow the order of the
    // alternatives in Variant's data; the value itself is printed as text, or as "Null" when it
    // has none.
    static constexpr const char* kTipos[] = {"nulo",  "bool", "inteiro", "double",
                                             "moeda", "data", "texto"};
    *os << kTipos[v.dados().index()] << " " << v.paraTextoOu("Null");
}
}  // namespace vekta

namespace vekta::engine::teste {
namespace {

// Expected dates go through DataHora::deComponentes and come back as the serial the engine stores,
// so the cases compare against the engine's own calendar conversion; serial(2020, 12, 25) is the
// day the rewrite writes as 44190. The time parts default to midnight.
double serial(int ano, int mes, int dia, int hora = 0, int minuto = 0, int segundo = 0) {
    return DataHora::deComponentes({ano, mes, dia, hora, minuto, segundo}).serial();
}

// One row of a table of expectations: the Access expression and the Variant it must read back. A
// default Variant stands for Null, and plain strings and numbers convert to Variants.
struct Caso {
    std::string expressao;
    Variant esperado;
};

class Dialeto : public EngineTeste {
  protected:
    // A new database file and table T for each test, made only after EngineTeste::SetUp has run.
    void SetUp() override {
        EngineTeste::SetUp();
        db_ = DBEngine::instancia().CreateDatabase(caminho("dialeto.mdb"), "");
        db_->Execute("CREATE TABLE T (A LONG, B TEXT(50), D DATE, V CURRENCY, F YESNO, N DOUBLE)");
    }

    // The value of one expression, read as the data layer reads a field.
    Variant valor(const std::string& expressao) {
        // The SELECT has no FROM, so the expression is evaluated once with no table and cannot
        // name a column of T; EveryFormOfConFormat builds its own query with FROM T for that
        // reason.
        auto rs = db_->OpenRecordset("SELECT " + expressao + " AS R", dbOpenSnapshot);
        return rs->Value("R");
    }

    // The condition is pasted after WHERE as the builders write it, so it goes through the same
    // rewrite as any statement; the COUNT(*) Variant is narrowed by paraLong.
    long contar(const std::string& condicao) {
        auto rs = db_->OpenRecordset("SELECT COUNT(*) AS N FROM T WHERE " + condicao);
        return static_cast<long>(rs->Value("N").paraLong());
    }

    // SCOPED_TRACE tags each failure with its expression. An engine error is turned into a failure
    // that carries its number and description, so one bad case does not stop the rest of the list.
    void conferir(const std::vector<Caso>& casos) {
        for (const auto& c : casos) {
            SCOPED_TRACE(c.expressao);
            try {
                EXPECT_EQ(valor(c.expressao), c.esperado);
            } catch (const ErroExecucao& e) {
                ADD_FAILURE() << e.numero() << " " << e.descricao();
            }
        }
    }

    std::unique_ptr<Database> db_;
};

// The rewrite alone, text to text, with no database.
TEST(Reescrita, LeavesLiteralsNamesAndDefinitionsAlone) {
    const char* const intactas[] = {
        "SELECT 'ISNULL(x) & y + TRUE' FROM T",
        "SELECT [Format], [a & b], [ISNULL] FROM T WHERE [x+y] = 'it''s'",
        "INSERT INTO T (A, B) VALUES (1,  'Venda' )",
        "SELECT CDBL(CVDATE('25/12/2020 14:05:09')) FROM T -- a & b\n",
        "CREATE TABLE X (A TEXT(10) DEFAULT \"a & b\", F YESNO DEFAULT TRUE)",
        "PRAGMA table_info(\"T\")",
        "SELECT * FROM T WHERE A = -12451299",
    };
    // The whole string is compared, so even one changed space fails.
    for (const char* sql : intactas) EXPECT_EQ(dialeto::reescrever(sql), sql);

    // A comparison with TRUE becomes <> 0, so stored -1 and 1 both match; a bare TRUE or FALSE
    // becomes 1 or 0; ISNULL(x) becomes ((x) IS NULL); double-quoted text becomes single-quoted; &
    // and the arithmetic operators become ACC_ calls; LEFT( becomes ACC_LEFT but LEFT JOIN stays;
    // #...# dates become serials, with #12/25/2020# giving 44190 and noon adding .5. The spacing
    // around each token is kept.
    const struct {
        const char* access;
        const char* sqlite;
    } casos[] = {
        // the export query as Con_Boolean writes it
        {"SELECT * FROM TABELA_PRO WHERE USA_BALANCA =  TRUE       AND SITUACAO =  TRUE ",
         "SELECT * FROM TABELA_PRO WHERE USA_BALANCA <>  0       AND SITUACAO <>  0 "},
        {"UPDATE T SET F = TRUE, B = 'x' WHERE ISNULL(B) AND F <> FALSE",
         "UPDATE T SET F = 1, B = 'x' WHERE ((B) IS NULL) AND F <> 0"},
        {"SELECT \"it's\", \"a\"\"b\" FROM T", "SELECT 'it''s', 'a\"b' FROM T"},
        {"SELECT A & B + 1 FROM T", "SELECT ACC_CONCATENAR(A , ACC_SOMAR(B , 1)) FROM T"},
        {"SELECT LEFT(B, 2) FROM T LEFT JOIN U ON T.A = U.A",
         "SELECT ACC_LEFT(B, 2) FROM T LEFT JOIN U ON T.A = U.A"},
        {"SELECT #12/25/2020#, #2020-12-25 12:00:00#", "SELECT 44190, 44190.5"},
        // a prefix operator's operand takes every tighter operator after it
        {"SELECT 2 ^ -1 ^ 2", "SELECT ACC_POTENCIA(2 , -ACC_POTENCIA(1 , 2))"},
        {"SELECT 1 + NOT 0 + 2", "SELECT ACC_SOMAR(1 , NOT ACC_SOMAR(0 , 2))"},
        {"SELECT 2 * - - 3 ^ 2 - 1",
         "SELECT ACC_SUBTRAIR(ACC_MULTIPLICAR(2 , - - ACC_POTENCIA(3 , 2)) , 1)"},
        {"SELECT -2 * 3 + 1", "SELECT ACC_SOMAR(ACC_MULTIPLICAR(-2 , 3) , 1)"},
        {"SELECT NOT A & B AND C", "SELECT NOT ACC_CONCATENAR(A , B) AND C"},
        // comparisons chain left to right, all of one rank
        {"SELECT 9 <> 3 < 1", "SELECT (9 <> 3) < 1"},
        {"SELECT A = 1 < 2 >= B FROM T", "SELECT ((A = 1) < 2) >= B FROM T"},
        {"SELECT * FROM T WHERE A + 1 = 2 < 3 AND NOT B = 1 > 0",
         "SELECT * FROM T WHERE (ACC_SOMAR(A , 1) = 2) < 3 AND NOT (B = 1) > 0"},
        {"SELECT (A = 1) < (B LIKE 'x' = 0) FROM T", "SELECT (A = 1) < ((B LIKE 'x') = 0) FROM T"},
        {"SELECT A < 1 = TRUE FROM T", "SELECT (A < 1) <> 0 FROM T"},
        // the words that only finish a comparison chain nothing
        {"SELECT * FROM T WHERE B NOT LIKE 'a*' ESCAPE '!' AND A NOT IN (1, 2) AND B IS NOT "
         "NULL AND A NOT BETWEEN 1 AND 2",
         "SELECT * FROM T WHERE B NOT LIKE 'a*' ESCAPE '!' AND A NOT IN (1, 2) AND B IS NOT "
         "NULL AND A NOT BETWEEN 1 AND 2"},
    };
    for (const auto& c : casos) EXPECT_EQ(dialeto::reescrever(c.access), c.sqlite) << c.access;
}

// A long statement is rewritten whole: every operator of a 640 KB sum becomes its call.
TEST(Reescrita, RewritesA640KBSumWhole) {
    // Each " + 1" adds four bytes, so 160000 terms plus "SELECT 1" come to 640008 bytes, just over
    // the 640000 that the ASSERT_GE demands.
    constexpr int kTermos = 160000;
    std::string sql = "SELECT 1";
    std::string esperado = "SELECT ";
    std::string fim = "1";
    // + groups to the left, so 1 + 1 + 1 becomes ACC_SOMAR(ACC_SOMAR(1 , 1) , 1). The expected
    // text therefore opens every call before the first 1, and fim closes them one by one.
    for (int i = 0; i < kTermos; ++i) {
        sql += " + 1";
        esperado += "ACC_SOMAR(";
        fim += " , 1)";
    }
    esperado += fim;
    ASSERT_GE(sql.size(), 640u * 1000);
    // EXPECT_TRUE on == reports a mismatch without printing both multi-megabyte strings, as
    // EXPECT_EQ would.
    EXPECT_TRUE(dialeto::reescrever(sql) == esperado);
}

TEST_F(Dialeto, OperatorsFollowTheAccessRules) {
    conferir({
        // & treats null as empty; + joins two texts and propagates null
        {"'a' & NULL", "a"},
        {"NULL & NULL", Variant()},
        {"1 & 2", "12"},
        {"1.5 & ''", "1,5"},
        {"'a' + 'b'", "ab"},
        {"'a' + NULL", Variant()},
        {"'1' + 2", 3.0},
        {"1 + 2", 3},
        // the original engine's precedence: ^, unary -, * /, \, MOD, + -, &
        {"'x' & 1 + 2", "x3"},
        {"2 + 3 * 4", 14},
        {"10 - 2 - 3", 5},
        {"(1 + 2) * 3", 9},
        {"2 ^ 3 ^ 2", 64.0},
        {"-2 ^ 2", -4.0},
        {"7 / 2", 3.5},
        {"7 \\ 2", 3},
        {"7.5 \\ 2", 4},
        {"7 MOD 3", 1},
        {"-7 MOD 3", -1},
        {"5.5 MOD 2", 0},
        {"'1.234,5' / 10", 123.45},
        {"TRUE", 1},
        {"FALSE", 0},
        {"NOT TRUE", 0},
        {"2 ^ -1 ^ 2", 0.5},
        {"1 + NOT 0 + 2", 1},
        {"2 * - - 3 ^ 2", 18.0},
        // comparisons of one rank, left to right: (0 = 1) < 2
        {"0 = 1 < 2", 1},
        {"3 > 2 = 1", 1},
        {"IIF(NULL, 1, 2)", 2},
        {"IIF(1 > 0,'S','N')", "S"},
    });
}

TEST_F(Dialeto, TextFunctions) {
    // LEN('Ação') is 4, so lengths and positions count characters. INSTR ignores case, accents
    // included ('ÇÃ' is found at 2), unless its fourth argument is 0. VAL reads up to the first
    // character that cannot belong to a number, skipping spaces (' 1 2.5x' gives 12.5) and taking
    // &H as hexadecimal. STR leaves a space where a non-negative sign would go and drops the
    // leading zero, while CSTR uses the decimal comma.
    conferir({
        {" MID('Ação completa',2,3) ", "ção"},
        {"Mid('abc', 2)", "bc"},
        {"MID(NULL, 1, 1)", Variant()},
        {"LEFT('Ação', 2)", "Aç"},
        {"Right('Ação', 2)", "ão"},
        {"LEN('Ação')", 4},
        {"LEN(NULL)", Variant()},
        {" INSTR('abcabc','C') ", 3},
        {" INSTR(4,'abcabc','c') ", 6},
        {"INSTR('abc', 'x')", 0},
        {"INSTR(2, 'ação', 'ÇÃ')", 2},
        {"INSTR(1, 'aA', 'A', 0)", 2},
        {"INSTR('abc', '')", 1},
        {"INSTR(NULL, 'a')", Variant()},
        {" UCASE('ação') ", "AÇÃO"},
        {"LCASE('ÁGUA')", "água"},
        {" Trim('  a b  ') ", "a b"},
        {" ASC('A') ", 65},
        {"ASC('é')", 233},
        {"CHR(233)", "é"},
        {" VAL('12abc') ", 12.0},
        {"VAL('')", 0.0},
        {"VAL(' 1 2.5x')", 12.5},
        {"VAL('&H1F')", 31.0},
        {"STR(12)", " 12"},
        {"STR(-1.5)", "-1.5"},
        {"STR(0.5)", " .5"},
        {"CSTR(1.5)", "1,5"},
        {"NZ(NULL, 5)", 5},
        {"NZ(NULL)", ""},
        {"NZ('x', 5)", "x"},
    });
}

// LIKE takes the Access wildcards, without regard to case; % and _ are plain characters.
TEST_F(Dialeto, Like) {
    // '50%' matches itself only because % is an ordinary character here, as '500' shows. The
    // 50000-asterisk pattern sits exactly at the bound; one more asterisk fails with 3071 in
    // FailuresHaveTheEnginesNumbers.
    conferir({
        {"'Abacaxi' LIKE 'a*'", 1},
        {"'abc' LIKE 'A?C'", 1},
        {"'a1' LIKE 'a#'", 1},
        {"'ab' LIKE 'a#'", 0},
        {"'b' LIKE '[a-c]'", 1},
        {"'d' LIKE '[!a-c]'", 1},
        {"'b' NOT LIKE '[!a-c]'", 1},
        {"'50%' LIKE '50%'", 1},
        {"'500' LIKE '50%'", 0},
        {"'a_c' LIKE 'abc'", 0},
        {"'AÇÚCAR' LIKE '*çú*'", 1},
        {"NULL LIKE '*'", Variant()},
        {"'abc' LIKE '" + std::string(50000, '*') + "'", 1},  // SQLite's own bound, reached
    });
}

TEST_F(Dialeto, ConversionsAndNumbers) {
    // CLNG and CINT round a half to the even integer: 2.5 gives 2, 3.5 gives 4 and '12,5' gives
    // 12. Int rounds down (-2.5 to -3) and FIX rounds toward zero (-2.5 to -2). CHOOSE gives Null
    // for an index past its list and accepts a numeric text as the index.
    conferir({
        {"CDBL('1.234,56')", 1234.56},
        {"CDBL(CVDATE('25/12/2020'))", serial(2020, 12, 25)},
        {"CLNG(2.5)", 2},
        {"CLNG(3.5)", 4},
        {"CINT('12,5')", 12},
        {" Int(-2.5) ", -3.0},
        {"FIX(-2.5)", -2.0},
        {"INT(7)", 7},
        {"INT(NULL)", Variant()},
        {" ISNUMERIC('1.234,5') = TRUE", 1},
        {" ISNUMERIC('abc') = FALSE", 1},
        {"ISNUMERIC(NULL)", 0},
        {"CHOOSE(2, 'a', 'b', 'c')", "b"},
        {"CHOOSE(4, 'a')", Variant()},
        {"CHOOSE('2', 10, 20)", 20},
    });
}

TEST_F(Dialeto, DateFunctions) {
    // natal is built once, so the day-first CVDATE case and the ISO CDATE case compare against the
    // same serial.
    const double natal = serial(2020, 12, 25, 14, 5, 9);
    // DATESERIAL(2020, 14, 1) carries month 14 into February 2021, and TIMEVALUE keeps only the
    // day fraction on 30/12/1899. DATEDIFF counts boundaries: 23:59 to 00:01 crosses one midnight
    // for 1 day, and 31/01 to 01/02 gives 1 month. From Wednesday 01/01/2020 to 12/01, 'ww'
    // crosses the Sundays 5 and 12 for 2, while 'w' counts whole weeks in 13 days for 1.
    conferir({
        {"CVDATE('25/12/2020 14:05:09')", natal},
        {"CDATE('2020-12-25 14:05:09')", natal},
        {"CVDATE(44190)", 44190.0},
        {"CVDATE(NULL)", Variant()},
        {"DateValue(CDBL(CVDATE('25/12/2020 14:05:09')))", 44190.0},
        {"TIMEVALUE('14:05:09')", serial(1899, 12, 30, 14, 5, 9)},
        {"DATESERIAL(2020, 14, 1)", serial(2021, 2, 1)},
        {"YEAR('25/12/2020')", 2020},
        {"MONTH(44190)", 12},
        {"DAY('2020-12-25')", 25},
        {"WEEKDAY(CVDATE('25/12/2020'))", 6},
        {"HOUR('25/12/2020 14:05:09') * 100 + MINUTE('14:05:09')", 1405},
        {"SECOND(CVDATE('25/12/2020 14:05:09'))", 9},
        {"DATEPART('q', '25/12/2020')", 4},
        {"ISDATE('29/02/2020')", 1},
        {"ISDATE('31/02/2020')", 0},
        {"ISDATE(NULL)", 0},
        // DATEDIFF counts the boundaries crossed
        {" DATEDIFF('D',CVDATE('01/01/2020'),CVDATE('25/12/2020')) ", 359},
        {"DATEDIFF('d', '31/12/2020 23:59:00', '01/01/2021 00:01:00')", 1},
        {" DATEDIFF('M','31/01/2020','01/02/2020') ", 1},
        {"DATEDIFF('m', '01/03/2020', '01/01/2020')", -2},
        {"DATEDIFF('yyyy', '31/12/2019', '01/01/2020')", 1},
        {"DATEDIFF('ww', '01/01/2020', '12/01/2020')", 2},
        {"DATEDIFF('w', '01/01/2020', '14/01/2020')", 1},
        {"DATEDIFF('h', '01/01/2020 10:59:59', '01/01/2020 11:00:00')", 1},
        {"DATEDIFF('s', '01/01/2020', '01/01/2020 00:01:00')", 60},
        // DATEADD keeps the day inside a shorter month
        {" DATEADD('M',1,CVDATE('31/01/2020')) ", serial(2020, 2, 29)},
        {"DATEADD('m', 1, '31/01/2021')", serial(2021, 2, 28)},
        {"DATEADD('yyyy', 1, '29/02/2020')", serial(2021, 2, 28)},
        {" DATEADD('D',-1,'01/03/2020') ", serial(2020, 2, 29)},
        {"DATEADD('h', 25, '31/12/2020')", serial(2021, 1, 1, 1)},
        {"DATEADD('ww', 1, NULL)", Variant()},
    });
}

TEST_F(Dialeto, ClockFunctionsReadThePlatformsClock) {
    // The recorded services carry a fixed clock. instalados stays alive until the test ends, so
    // every expression in conferir reads that clock.
    ServicosGravados servicos;
    servicos.relogio = DataHora::deComponentes({2026, 12, 14, 10, 30, 5});
    ServicosInstalados instalados(servicos);
    // Date() and TIME() split the recorded instant into its day and its fraction. Lower-case
    // date() with an argument stays SQLite's function and returns its text.
    conferir({
        {" NOW() ", servicos.relogio.serial()},
        {"Date()", serial(2026, 12, 14)},
        {"TIME()", serial(1899, 12, 30, 10, 30, 5)},
        {"FORMAT(NOW(), 'dd/mm/yyyy hh:nn:ss')", "14/12/2026 10:30:05"},
        {"date('2020-12-25')", "2020-12-25"},  // SQLite's own form stays
    });
}

// Every Access form of Con_Format (codes 0 to 27), Con_FormatZero, Con_FormatCasasDecimais and
// Con_FormatTextoEmValor, on a stored date and values.
TEST_F(Dialeto, EveryFormOfConFormat) {
    // One row: D holds the serial of 25/12/2020 14:05:09 and V holds 1234.5. B holds a text with
    // dots as thousand separators, which B/100 and FORMAT(B, ...) read as 1234567.
    db_->Execute(
        "INSERT INTO T (A, B, D, V) VALUES (42, '1.234.567', "
        " CDBL(CVDATE('25/12/2020 14:05:09')) , 1234.5)");
    // MM alone is the month but the minutes after HH, as in 'HH:MM:SS'. W, WW and Q come back as
    // numbers, so CHOOSE(FORMAT(D,'M'), ...) picks the 12th item, 6, and IIF compares quarter 4
    // with 2. FORMAT(V,'0') rounds 1234.5 up to 1235, and B/100 is 12345.67.
    const std::vector<Caso> casos = {
        {" FORMAT(D,'DD') ", "25"},
        {" FORMAT(D,'W') ", 6},
        {" FORMAT(D,'WW') ", 52},
        {" FORMAT(D,'MM/DD') ", "12/25"},
        {" FORMAT(D,'MMDD') ", "1225"},
        {" FORMAT(D,'MM') ", "12"},
        {" FORMAT(D,'MM/YYYY') ", "12/2020"},
        {" FORMAT(D,'MMMM/YYYY') ", "dezembro/2020"},
        {" FORMAT(D,'YYYY') ", "2020"},
        {" FORMAT(D,'YYYY/MM') ", "2020/12"},
        {" FORMAT(D,'YYYYMM') ", "202012"},
        {" FORMAT(D,'YYYY/') & CHOOSE(FORMAT(D,'M'),1,1,2,2,3,3,4,4,5,5,6,6) ", "2020/6"},
        {" FORMAT(D,'YYYY/Q') ", "2020/4"},
        {" FORMAT(D,'YYYY/') & IIF(FORMAT(D,'Q') <= 2, 1, 2) ", "2020/2"},
        {" FORMAT(D,'Q') ", 4},
        {" FORMAT(D,'Q/YYYY') ", "4/2020"},
        {" FORMAT(D,'DD/MM/YYYY') ", "25/12/2020"},
        {" FORMAT(D,'YYYY/MM/DD') ", "2020/12/25"},
        {" FORMAT(D,'DD/MM/YYYY HH:MM:SS') ", "25/12/2020 14:05:09"},
        {" FORMAT(D,'YYYY/MM/DD HH:MM:SS') ", "2020/12/25 14:05:09"},
        {" FORMAT(D,'HH') ", "14"},
        {" FORMAT(D,'HH:MM:SS') ", "14:05:09"},
        {" FORMAT(V,'0') ", "1235"},
        {" FORMAT(V,'STANDARD') ", "1.234,50"},
        {" FORMAT(V,'CURRENCY') ", "R$ 1.234,50"},
        {" FORMAT(D,'MMMM') ", "dezembro"},
        {" IIF(FORMAT(D,'Q') <= 2, 1, 2) ", 2},
        {" CHOOSE(FORMAT(D,'M'),1,1,2,2,3,3,4,4,5,5,6,6) ", 6},
        {" FORMAT(A,'000000') ", "000042"},
        {" FORMAT(V,'0.00') ", "1234,50"},
        {" FORMAT(B/100,'CURRENCY') ", "R$ 12.345,67"},
        {" FORMAT(B,'STANDARD') ", "1.234.567,00"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.expressao);
        // No spaces are added around the expression, so each case must carry its own leading and
        // trailing space, or its words run into SELECT and AS.
        auto rs = db_->OpenRecordset("SELECT" + c.expressao + "AS R FROM T");
        EXPECT_EQ(rs->Value("R"), c.esperado);
    }
}

TEST_F(Dialeto, OtherFormats) {
    // FORMAT rounds a half away from zero, so 2.5 with '0' gives 3, unlike CLNG. Digit
    // placeholders fill from the right: 11 digits fill '(00) 00000-0000' exactly, while 7 digits
    // leave the leading placeholders as 0. ';' separates the positive, negative and zero sections.
    // A text that is not a number comes back unchanged. Percent multiplies 1e307 by 100, hence 309
    // zeros.
    conferir({
        {"FORMAT(-1234.5, 'Currency')", "-R$ 1.234,50"},
        {"FORMAT(0, 'currency')", "R$ 0,00"},
        {"FORMAT(1234567.891, '#,##0.00')", "1.234.567,89"},
        {"FORMAT(1234.5, 'Fixed')", "1234,50"},
        {"FORMAT(0.125, 'Percent')", "12,50%"},
        {"FORMAT(1234.5, 'Scientific')", "1,23E+03"},
        {"FORMAT(2.5, '0')", "3"},
        {"FORMAT(0.125, '0.00')", "0,13"},
        {"FORMAT(0.5, '#.00')", ",50"},
        {"FORMAT(12.5, '.00')", "12,50"},
        {"FORMAT(11987654321, '(00) 00000-0000')", "(11) 98765-4321"},
        {"FORMAT(1234567, '(00) 0000-000')", "(00) 1234-567"},
        {"FORMAT(1.5, '0.##')", "1,5"},
        {"FORMAT(-5, '0;(0)')", "(5)"},
        {"FORMAT(0, '0;(0);\"zero\"')", "zero"},
        {"FORMAT(-5, '0')", "-5"},
        {"FORMAT(1, 'Yes/No')", "Sim"},
        {"FORMAT('abc', '0.00')", "abc"},
        {"FORMAT(NULL, '0')", Variant()},
        {"FORMAT(1.5)", "1,5"},
        {"FORMAT(CVDATE('25/12/2020'), 'Long Date')", "sexta-feira, 25 de dezembro de 2020"},
        {"FORMAT(CVDATE('25/12/2020'), 'ddd, d \"de\" mmm')", "sex, 25 de dez"},
        {"FORMAT(CVDATE('25/12/2020 14:05:09'), 'Short Date')", "25/12/2020"},
        {"FORMAT(CVDATE('25/12/2020 14:05:09'), 'General Date')", "25/12/2020 14:05:09"},
        {"FORMAT(CVDATE('25/12/2020 14:05:09'), 'hh:nn AM/PM')", "02:05 PM"},
        {"FORMAT('2020-12-25', 'dd/mm/yyyy')", "25/12/2020"},
        {"FORMAT(CVDATE('03/01/2021'), 'WW')", 2},
        {"FORMAT(CVDATE('01/01/2021'), 'y')", 1},
        // the ends of the doubles
        {"FORMAT(5e-324, '0E+00')", "5E-324"},
        {"FORMAT(-5e-324, '0.00')", "-0,00"},
        {"FORMAT(1.7976931348623157e308, 'Scientific')", "1,80E+308"},
        {"FORMAT(1e307, 'Percent')", "1" + std::string(309, '0') + ",00%"},
        {"FORMAT(1e300, '0')", "1" + std::string(300, '0')},
        {"FORMAT(1e20, '0.00')", "100000000000000000000,00"},
        {"FORMAT(9.99999999999999e-5, '0.0E+00')", "1,0E-04"},
    });
}

// The window runs in the user's locale (Qt takes it at start), whose decimal separator the C
// library's number printing would use: the formats come out the same.
TEST_F(Dialeto, NumberFormatsIgnoreTheProcessLocale) {
    // While the guard lives, the process locale has a decimal comma; cases taken from OtherFormats
    // must still give the same text.
    vekta::teste::LocalidadeComVirgula virgula;
    if (!virgula.ativa()) GTEST_SKIP() << "no locale with a decimal comma can be had here";
    conferir({
        {"FORMAT(1234567.891, '#,##0.00')", "1.234.567,89"},
        {"FORMAT(0.125, '0.00')", "0,13"},
        {"FORMAT(1234.5, 'Scientific')", "1,23E+03"},
        {"FORMAT(2.5, '0')", "3"},
        {"FORMAT(1.5)", "1,5"},
    });
}

// The boolean and date literals of the builders against rows written through Execute and by
// another tool (-1 for true, as the original engine writes it).
TEST_F(Dialeto, LiteralsMatchStoredData) {
    // Row 1 stores TRUE through the rewrite, and row 2 stores FALSE with B Null. Row 3 stores -1
    // directly and has no date.
    db_->Execute(
        "INSERT INTO T (A, B, D, F) VALUES (1,  'Venda' ,  CDBL(CVDATE('25/12/2020 "
        "14:05:09')) ,  TRUE )");
    db_->Execute(
        "INSERT INTO T (A, B, D, F) VALUES (2, NULL,  CDBL(CVDATE('26/12/2020')) ,  "
        "FALSE )");
    db_->Execute("INSERT INTO T (A, B, F) VALUES (3, 'x', -1)");
    EXPECT_EQ(contar("F = 1"), 1);  // TRUE is stored as the engine stores true
    // The literal TRUE, on either side, becomes <> 0 and matches both row 1 and row 3's -1, while
    // F = 1 above matched row 1 only.
    EXPECT_EQ(contar("F =  TRUE "), 2);
    EXPECT_EQ(contar(" TRUE  = F"), 2);
    // FALSE, <> TRUE and NOT F each match only row 2, which holds 0.
    EXPECT_EQ(contar("F = FALSE"), 1);
    EXPECT_EQ(contar("F <> TRUE"), 1);
    EXPECT_EQ(contar(" NOT F"), 1);
    EXPECT_EQ(contar("D =  CDBL(CVDATE('25/12/2020 14:05:09')) "), 1);
    // DateValue drops the time, so row 1 matches the plain date. The #12/26/2020# literal is read
    // month first and ends the range before row 2's midnight.
    EXPECT_EQ(contar("DateValue(D) = DateValue(CDBL(CVDATE('25/12/2020')))"), 1);
    EXPECT_EQ(contar("D >= CDBL(CVDATE('25/12/2020')) AND D < #12/26/2020#"), 1);
    EXPECT_EQ(contar(" ISNULL(B) "), 1);
    EXPECT_EQ(contar(" NOT  ISNULL(B) "), 2);
    EXPECT_EQ(contar(" ISDATE('25/12/2020') "), 3);

    auto rs = db_->OpenRecordset("SELECT D FROM T WHERE A = 1");
    // A DATE column reads back as a DataHora, although the insert stored a CDBL serial.
    EXPECT_EQ(rs->Value("D"), Variant(DataHora::deComponentes({2020, 12, 25, 14, 5, 9})));
    rs->Close();

    // the default-value change of the schema executor
    db_->Execute("UPDATE T SET B = 'padrão' WHERE ISNULL(B)");
    EXPECT_EQ(db_->RecordsAffected(), 1);
    // F = TRUE selects rows 1 and 3. Row 1 becomes 'Venda!' with N = 1 * 1.5, which the count
    // checks.
    db_->Execute("UPDATE T SET B = B & '!' , N = A * 1.5 WHERE F = TRUE");
    EXPECT_EQ(db_->RecordsAffected(), 2);
    EXPECT_EQ(contar("B = 'Venda!' AND N = 1.5"), 1);
    // The Access form DELETE * FROM is accepted and removes row 3.
    db_->Execute("DELETE * FROM T WHERE A = 3");
    EXPECT_EQ(db_->RecordsAffected(), 1);
}

// The employee password query: SENHA + SENHA_AUXILIAR is null when either is null.
TEST_F(Dialeto, PasswordQueryWithATextSum) {
    db_->Execute(
        "CREATE TABLE TABELA_FUN (CODIGO LONG, SENHA TEXT(20), SENHA_AUXILIAR TEXT(20), "
        "GERENTE YESNO, ADMINISTRATIVO YESNO)");
    db_->Execute("INSERT INTO TABELA_FUN VALUES (1, 'ab', 'cd', TRUE, FALSE)");
    db_->Execute("INSERT INTO TABELA_FUN VALUES (2, 'abcd', NULL, FALSE, TRUE)");
    db_->Execute("INSERT INTO TABELA_FUN VALUES (3, 'abcd', NULL, FALSE, FALSE)");
    // Runs the builders' password query with e spliced between quotes and returns the CODIGO of
    // each row read.
    const auto codigos = [&](const std::string& e) {
        std::vector<long> r;
        auto rs = db_->OpenRecordset("SELECT * FROM TABELA_FUN WHERE (SENHA = '" + e +
                                     "' OR SENHA + SENHA_AUXILIAR = '" + e +
                                     "')  AND (GERENTE =  TRUE  OR ADMINISTRATIVO =  TRUE )");
        for (; !rs->Eof(); rs->MoveNext()) r.push_back(rs->Value("CODIGO").paraLong());
        return r;
    };
    // 'abcd' matches row 1 through 'ab' + 'cd' and row 2 through SENHA alone, since row 2's SENHA
    // + Null is Null. Row 3 matches the password but has neither flag set.
    EXPECT_EQ(codigos("abcd"), (std::vector<long>{1, 2}));
    EXPECT_EQ(codigos("ab"), (std::vector<long>{1}));
}

TEST_F(Dialeto, FailuresHaveTheEnginesNumbers) {
    db_->Execute("INSERT INTO T (A, B) VALUES (1, 'abc')");
    // 1200 chained + become 1200 nested ACC_SOMAR calls. The statement must fail with 3071, the
    // number the over-long LIKE pattern also gets, although the 160000-term rewrite above succeeds
    // as text.
    std::string somaLonga = "SELECT 1";
    for (int i = 0; i < 1200; ++i) somaLonga += " + 1";
    const struct {
        std::string sql;
        long numero;
    } casos[] = {
        {"SELECT 'abc FROM T", 3075},
        {"SELECT \"abc FROM T", 3075},
        {"SELECT [abc FROM T", 3075},
        {"SELECT A FROM T WHERE D = #32/13/2020#", 3075},
        {"SELECT A FROM T WHERE", 3075},
        {"SELECT MID('abc') FROM T", 3075},
        {somaLonga + " FROM T", 3071},
        {"INSERT INTO T () VALUES ()", 3134},
        {"INSERT INTO T (A,,B) VALUES (1, 2)", 3134},
        {"INSERT INTO T (A) (1)", 3134},
        {"INSERT INTO T", 3134},
        {"INSERT INTO T (A, B) VALUES (1)", 3346},
        {"UPDATE T A = 1", 3144},
        {"UPDATE T SET = 1", 3144},
        {"UPDATE T SET A = 1, WHERE A = 2", 3144},
        {"UPDATE T SET B = WHERE A = 1", 3075},
        {"SELECT NAO_EXISTE(1) FROM T", 3085},
        {"SELECT X FROM T", 3061},
        {"SELECT CDBL(B) FROM T", 3464},
        {"UPDATE T SET N = CDBL(B)", 3464},
        {"SELECT 'a' + 1 FROM T", 3464},
        {"SELECT CVDATE('31/02/2020') FROM T", 3464},
        {"SELECT 1 / 0 FROM T", 11},
        {"SELECT 0 / 0 FROM T", 6},
        {"SELECT 5 MOD 0 FROM T", 11},
        {"SELECT CLNG(3000000000) FROM T", 6},
        {"SELECT CLNG(NULL) FROM T", 94},
        {"SELECT MID(B, 0, 1) FROM T", 5},
        {"SELECT DATEADD('x', 1, A) FROM T", 5},
        {"SELECT B LIKE '[a' FROM T", 5},
        // an infinity (9e999 in SQL) and values past the ranges: overflow, whatever the pattern
        {"SELECT FORMAT(1e999,'0') FROM T", 6},
        {"SELECT FORMAT(-1e999,'Percent') FROM T", 6},
        {"SELECT FORMAT(1e999,'Currency') FROM T", 6},
        {"SELECT FORMAT(1e999,'dd/mm/yyyy') FROM T", 6},
        {"SELECT FORMAT(1e999,'Yes/No') FROM T", 6},
        {"SELECT FORMAT(1e999) FROM T", 6},
        {"SELECT FORMAT(1e300,'dd/mm/yyyy') FROM T", 6},
        {"SELECT CVDATE(1e300) FROM T", 6},
        {"SELECT (-9223372036854775807 - 1) \\ -1 FROM T", 6},
        {"SELECT 1e308 + 1e308 FROM T", 6},
        {"SELECT -1e308 * 10 FROM T", 6},
        {"SELECT 1e300 / 1e-300 FROM T", 6},
        {"SELECT CDBL(9e999) FROM T", 6},
        {"SELECT INT(-9e999) FROM T", 6},
        {"SELECT VAL('&HFFFFFFFFFFFFFFFFF') FROM T", 6},
        {"SELECT DATESERIAL(9223372036854775807, 1, 1) FROM T", 6},
        {"SELECT DATESERIAL(2020, -9223372036854775807 - 1, 1) FROM T", 6},
        {"SELECT DATESERIAL(2020, 1, 1e300) FROM T", 6},
        {"SELECT DATESERIAL(2020, 1, 40000) FROM T", 6},
        {"SELECT DATESERIAL(32767, 1, 1) FROM T", 5},
        {"CREATE TABLE C (ID COUNTER(10, -9223372036854775807), X LONG)", 6},
        // SQLite's own bound on a LIKE pattern, with its own refusal
        {"SELECT B LIKE '" + std::string(50001, '*') + "' FROM T", 3071},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        // A statement that does not start with SELECT in capitals goes to Execute. A SELECT is
        // opened and, when it has a row, its first value is read, so failures raised while
        // computing a row are reached too.
        const bool comando = c.sql.rfind("SELECT", 0) != 0;
        const long numero = numeroDaFalha([&] {
            if (comando) {
                db_->Execute(c.sql);
            } else {
                auto rs = db_->OpenRecordset(c.sql);
                // The Eof check keeps an empty result from failing with the no-current-record
                // error in place of the expected number.
                if (!rs->Eof()) rs->Value(0);
            }
        });
        EXPECT_EQ(numero, c.numero);
        // After each failure, the Errors collection holds that one error and none from earlier
        // cases.
        ASSERT_EQ(DBEngine::instancia().Errors().size(), 1u);
        EXPECT_EQ(DBEngine::instancia().Errors()[0].Number, c.numero);
    }
    // the table whose counter could not be made is not left behind
    EXPECT_EQ(numeroDaFalha([&] { db_->OpenRecordset("SELECT * FROM C"); }),
              codigo::kTabelaNaoEncontrada);
    try {
        // A name that is not a column is taken as a parameter, hence a description asking for one.
        db_->OpenRecordset("SELECT NAO_EXISTE FROM T");
        ADD_FAILURE();
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.descricao(), "Parâmetros insuficientes. Eram esperados 1.");
        EXPECT_EQ(e.origem(), "DAO.Database");
    }
    try {
        db_->OpenRecordset("SELECT CDBL(B) FROM T")->Value(0);
        ADD_FAILURE();
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.descricao(), "Tipo de dados incompatível na expressão de critério.");
    }
}

}  // namespace
}  // namespace vekta::engine::teste
