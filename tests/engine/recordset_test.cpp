// Recordsets: streaming semantics (EOF, RecordCount, MoveFirst after MoveLast), field lookup,
// the conversion of stored values to Variants, and Execute with its failures.
#include <chrono>

#include "engine/Tipos.h"
#include "tests/engine/EngineTeste.h"

namespace vekta::engine::teste {
namespace {

namespace fs = std::filesystem;

// Each test gets a new vekta.mdb with PRODUTOS holding five rows, CODIGO 1 to 5. arquivo_ keeps
// the path for tests that reopen the file or open it through another connection.
class Recordsets : public EngineTeste {
  protected:
    void SetUp() override {
        EngineTeste::SetUp();
        arquivo_ = caminho("vekta.mdb");
        db_ = DBEngine::instancia().CreateDatabase(arquivo_, "");
        db_->Execute(
            "CREATE TABLE PRODUTOS (CODIGO LONG PRIMARY KEY, NOME TEXT(50), PRECO CURRENCY, "
            "ATIVO YESNO)");
        // For i = 2 the statement is INSERT INTO PRODUTOS VALUES (2, 'Produto 2', 2.5, 1), so
        // PRECO is i + 0.5 and ATIVO is true.
        for (int i = 1; i <= 5; ++i) {
            db_->Execute("INSERT INTO PRODUTOS VALUES (" + std::to_string(i) + ", 'Produto " +
                         std::to_string(i) + "', " + std::to_string(i) + ".5, 1)");
        }
    }
    // db_ is reset first, so the Database is gone before EngineTeste::TearDown runs.
    void TearDown() override {
        db_.reset();
        EngineTeste::TearDown();
    }

    std::string arquivo_;
    std::unique_ptr<Database> db_;
};

// For a query with no rows, Eof and Bof are both true and the fields of SELECT * are still
// counted. Every read or move fails with 3021 and leaves the count at 0.
TEST_F(Recordsets, AnEmptyRecordsetHasNoCurrentRecord) {
    auto rs = db_->OpenRecordset("SELECT * FROM PRODUTOS WHERE CODIGO > 100", dbOpenSnapshot);
    EXPECT_TRUE(rs->Eof());
    EXPECT_TRUE(rs->Bof());
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_EQ(rs->FieldCount(), 4);
    EXPECT_EQ(numeroDaFalha([&] { rs->Value(0); }), 3021);
    EXPECT_EQ(DBEngine::instancia().Errors().at(0).Description, "Não há registro atual.");
    EXPECT_EQ(numeroDaFalha([&] { rs->MoveNext(); }), 3021);
    EXPECT_EQ(numeroDaFalha([&] { rs->MoveLast(); }), 3021);
    EXPECT_EQ(numeroDaFalha([&] { rs->MoveFirst(); }), 3021);
    EXPECT_EQ(rs->RecordCount(), 0);
}

// A source that is one quoted name is the table of that name, a keyword or a doubled quote
// inside it included.
TEST_F(Recordsets, DelimitedTableNameAsTheSource) {
    db_->Execute("CREATE TABLE [Update] (A LONG)");
    db_->Execute("CREATE TABLE [Diz \"Oi\"] (B LONG)");
    // Brackets, backticks with spaces around them, and double quotes all name the same table.
    for (const char* origem : {"[Update]", " `Update` ", "\"Update\""}) {
        SCOPED_TRACE(origem);
        EXPECT_EQ(db_->OpenRecordset(origem)->FieldName(0), "A");
    }
    // Inside double quotes a doubled quote stands for one quote character.
    EXPECT_EQ(db_->OpenRecordset("\"Diz \"\"Oi\"\"\"")->FieldName(0), "B");
    EXPECT_EQ(db_->OpenRecordset("[Diz \"Oi\"]")->FieldName(0), "B");
}

// RecordCount is the number of rows reached so far: 1 on opening, 3 after two MoveNext, and 5 once
// MoveLast has read to the end. It stays 5 after MoveFirst and past Eof.
TEST_F(Recordsets, RecordCountAndMoves) {
    auto rs = db_->OpenRecordset("SELECT CODIGO FROM PRODUTOS ORDER BY CODIGO", dbOpenSnapshot);
    EXPECT_FALSE(rs->Eof());
    EXPECT_FALSE(rs->Bof());
    EXPECT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Value(0), Variant(1));
    rs->MoveNext();
    rs->MoveNext();
    EXPECT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->Value(0), Variant(3));

    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 5);
    EXPECT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Value(0), Variant(5));  // the last row, read again from the start

    rs->MoveFirst();
    EXPECT_EQ(rs->RecordCount(), 5);
    long esperado = 1;
    while (!rs->Eof()) {
        EXPECT_EQ(rs->Value("codigo"), Variant(esperado));
        ++esperado;
        rs->MoveNext();
    }
    EXPECT_EQ(esperado, 6);
    EXPECT_EQ(rs->RecordCount(), 5);
    // Past the last row, reading or moving on fails with 3021.
    EXPECT_EQ(numeroDaFalha([&] { rs->Value(0); }), 3021);
    EXPECT_EQ(numeroDaFalha([&] { rs->MoveNext(); }), 3021);

    // MoveLast then MoveNext reaches the end without reading anything again.
    rs->MoveLast();
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof());
    // MoveFirst after Eof returns to row 1, and moving on works again.
    rs->MoveFirst();
    EXPECT_FALSE(rs->Eof());
    EXPECT_EQ(rs->Value(0), Variant(1));
    rs->MoveNext();
    EXPECT_EQ(rs->Value(0), Variant(2));
}

TEST_F(Recordsets, MoveLastWithoutReadingAnything) {
    // A bare table name opens the table, and MoveLast right after opening still counts all five
    // rows.
    auto rs = db_->OpenRecordset("PRODUTOS");
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 5);
    rs->MoveFirst();
    EXPECT_EQ(rs->Value("NOME"), Variant("Produto 1"));
}

TEST_F(Recordsets, FieldsByNameWithoutRegardToCase) {
    // Names are reported as written or aliased, and looked up without regard to case. Once
    // aliased, NOME is no longer a field name, so it fails with 3265, as do index 2 past the two
    // fields and -1.
    auto rs = db_->OpenRecordset("SELECT CODIGO, NOME AS Descricao FROM PRODUTOS");
    EXPECT_EQ(rs->FieldCount(), 2);
    EXPECT_EQ(rs->FieldName(0), "CODIGO");
    EXPECT_EQ(rs->FieldName(1), "Descricao");
    EXPECT_EQ(rs->FieldIndex("codigo"), 0);
    EXPECT_EQ(rs->FieldIndex("DESCRICAO"), 1);
    EXPECT_EQ(rs->Value("dEsCrIcAo"), Variant("Produto 1"));
    try {
        rs->Value("NAO_EXISTE");
        FAIL();
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), 3265);
        EXPECT_EQ(e.descricao(), "Item não encontrado nesta coleção.");
    }
    EXPECT_EQ(numeroDaFalha([&] { rs->FieldIndex("NOME"); }), 3265);
    EXPECT_EQ(numeroDaFalha([&] { rs->Value(2); }), 3265);
    EXPECT_EQ(numeroDaFalha([&] { rs->FieldName(-1); }), 3265);
}

TEST_F(Recordsets, RecordsetTypeOfEachSource) {
    // With type 0, a table name alone, in any case or in brackets, opens as a table, and a SELECT
    // opens as a dynaset. An explicit type is kept, and spaces before SELECT are allowed.
    const struct {
        std::string origem;
        int tipo;
        int esperado;
    } casos[] = {
        {"PRODUTOS", 0, dbOpenTable},
        {"produtos", 0, dbOpenTable},
        {"[PRODUTOS]", 0, dbOpenTable},
        {"PRODUTOS", dbOpenTable, dbOpenTable},
        {"PRODUTOS", dbOpenDynaset, dbOpenDynaset},
        {"PRODUTOS", dbOpenSnapshot, dbOpenSnapshot},
        {"SELECT * FROM PRODUTOS", 0, dbOpenDynaset},
        {"select * from produtos", dbOpenDynaset, dbOpenDynaset},
        {"  SELECT * FROM PRODUTOS", dbOpenSnapshot, dbOpenSnapshot},
    };
    for (const auto& c : casos) {
        auto rs = db_->OpenRecordset(c.origem, c.tipo, dbSeeChanges);
        EXPECT_EQ(rs->Type(), c.esperado) << c.origem << " " << c.tipo;
        EXPECT_EQ(rs->Value("CODIGO"), Variant(1)) << c.origem;
    }
    // A SELECT asked to open as a table and a DELETE as any recordset both fail with 3219; type 3
    // fails with 3001.
    const struct {
        std::string origem;
        int tipo;
        long numero;
    } falhas[] = {
        {"NAO_EXISTE", 0, 3078},
        {"SELECT * FROM NAO_EXISTE", dbOpenSnapshot, 3078},
        {"SELECT * FROM PRODUTOS", dbOpenTable, 3219},
        {"SELECT NAO_EXISTE FROM PRODUTOS", dbOpenSnapshot, 3061},
        {"SELECT * FROM PRODUTOS WHERE", dbOpenSnapshot, 3075},
        {"DELETE FROM PRODUTOS", dbOpenDynaset, 3219},
        {"PRODUTOS", 3, 3001},
    };
    for (const auto& f : falhas) {
        EXPECT_EQ(numeroDaFalha([&] { db_->OpenRecordset(f.origem, f.tipo); }), f.numero)
            << f.origem;
    }
    auto rs = db_->OpenRecordset("PRODUTOS");
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 5);  // the DELETE above was not run
    try {
        // The description names the missing table between single quotes.
        db_->OpenRecordset("TABELA_SUMIDA");
    } catch (const ErroExecucao& e) {
        EXPECT_NE(e.descricao().find("'TABELA_SUMIDA'"), std::string::npos) << e.descricao();
    }
}

TEST_F(Recordsets, StoredValuesConvertToVariants) {
    db_->Execute(
        "CREATE TABLE VALORES (B YESNO, M CURRENCY, D DATE, T TEXT(50), MM LONGTEXT, L LONG, "
        "I INTEGER, BY BYTE, X DOUBLE, S SINGLE, DT DATETIME)");
    // A column without a type comes from a file of another tool: the engine makes none.
    db_->Close();
    basePura("vekta.mdb", "ALTER TABLE VALORES ADD COLUMN SEMTIPO");
    db_ = abrir(arquivo_);
    const DataHora virada = DataHora::deSerial(43831);  // 01/01/2020
    // YESNO is true for any nonzero number and for 'True'. CURRENCY holds the value times 10000:
    // 12.5 gives 125000, 1.23456 rounds to 12346, and texts are read with either decimal
    // separator. DATE turns numbers and ISO text into DataHora but leaves other text as text. A
    // number in a TEXT column reads as text, and a LONG above 32 bits reads as a 64-bit value. The
    // untyped column follows what was stored.
    const struct {
        std::string coluna;
        std::string literal;
        Variant esperado;
    } casos[] = {
        {"B", "1", Variant(true)},
        {"B", "0", Variant(false)},
        {"B", "-1", Variant(true)},
        {"B", "2", Variant(true)},
        {"B", "NULL", Variant()},
        {"B", "'True'", Variant(true)},
        {"M", "12.5", Variant(Moeda::deBruto(125000))},
        {"M", "10", Variant(Moeda::deBruto(100000))},
        {"M", "1.23456", Variant(Moeda::deBruto(12346))},
        {"M", "1.23454", Variant(Moeda::deBruto(12345))},
        {"M", "'-7,00005'", Variant(Moeda::deBruto(-70001))},
        {"M", "'1234.5'", Variant(Moeda::deBruto(12345000))},
        {"M", "0.1", Variant(Moeda::deBruto(1000))},
        {"M", "'39,90'", Variant(Moeda::deBruto(399000))},
        {"M", "NULL", Variant()},
        {"D", "43831", Variant(virada)},
        {"D", "43831.5", Variant(DataHora::deSerial(43831.5))},
        {"D", "'2020-01-01'", Variant(virada)},
        {"D", "'2020-01-01 12:00:00'", Variant(DataHora::deSerial(43831.5))},
        {"D", "'2020-01-01T12:00:00'", Variant(DataHora::deSerial(43831.5))},
        {"D", "'não é data'", Variant("não é data")},
        {"DT", "-1.25", Variant(DataHora::deSerial(-1.25))},
        {"D", "NULL", Variant()},
        {"T", "'Pão de Açúcar'", Variant("Pão de Açúcar")},
        {"T", "'0123'", Variant("0123")},
        {"T", "''", Variant("")},
        {"T", "NULL", Variant()},
        {"T", "123", Variant("123")},
        {"MM", "'Observação com ç e ã'", Variant("Observação com ç e ã")},
        {"MM", "'007'", Variant("007")},
        {"L", "42", Variant(42)},
        {"L", "-7", Variant(-7)},
        {"L", "3000000000", Variant(3000000000LL)},
        {"L", "NULL", Variant()},
        {"I", "-32768", Variant(-32768)},
        {"BY", "200", Variant(200)},
        {"X", "2.5", Variant(2.5)},
        {"X", "3", Variant(3.0)},
        {"S", "1.5", Variant(1.5)},
        {"S", "2", Variant(2.0)},
        {"SEMTIPO", "7", Variant(7)},
        {"SEMTIPO", "'texto'", Variant("texto")},
        {"SEMTIPO", "0.25", Variant(0.25)},
    };
    for (const auto& c : casos) {
        db_->Execute("DELETE FROM VALORES");
        db_->Execute("INSERT INTO VALORES (" + c.coluna + ") VALUES (" + c.literal + ")");
        auto rs = db_->OpenRecordset("SELECT " + c.coluna + " FROM VALORES", dbOpenSnapshot);
        ASSERT_FALSE(rs->Eof());
        const Variant lido = rs->Value(0);
        // The kind is checked on its own, whatever == does across kinds, so 3 read as 3.0 or as
        // text fails here.
        EXPECT_EQ(lido.dados().index(), c.esperado.dados().index())
            << c.coluna << " = " << c.literal << " lido " << lido.paraTextoOu("Nulo");
        EXPECT_EQ(lido, c.esperado)
            << c.coluna << " = " << c.literal << " lido " << lido.paraTextoOu("Nulo");
        // Read into a value a loop keeps, holding the text or the number of an earlier row.
        for (Variant mantido :
             {Variant("texto de uma linha anterior, além do curto"), Variant(7)}) {
            rs->Value(0, mantido);
            EXPECT_EQ(mantido, c.esperado) << c.coluna << " = " << c.literal << " lido no mantido "
                                           << mantido.paraTextoOu("Nulo");
        }
    }
}

// A column can hold what its type cannot: another tool wrote it, or SQLite kept 9e999 as an
// infinity. Reading such a value fails with the run time's overflow, never a wrapped value.
TEST_F(Recordsets, ValuesBeyondTheColumnsTypeOverflow) {
    // 2958466 is one day past the 31/12/9999 that still reads below, and -657435 is one day before
    // 01/01/100. The CURRENCY texts lie past its range on either side.
    db_->Execute("CREATE TABLE VALORES (M CURRENCY, D DATE, DT DATETIME)");
    const struct {
        std::string coluna;
        std::string literal;
    } estouros[] = {
        {"D", "1e300"},  // printed once as 04/06/2030437201
        {"D", "9e999"},
        {"D", "2958466"},
        {"DT", "-657435"},
        {"DT", "-1e300"},
        {"M", "'922.337.203.685.479,99'"},
        {"M", "'-922337203685477,5809'"},
        {"M", "9e999"},
    };
    for (const auto& c : estouros) {
        SCOPED_TRACE(c.coluna + " = " + c.literal);
        db_->Execute("DELETE FROM VALORES");
        db_->Execute("INSERT INTO VALORES (" + c.coluna + ") VALUES (" + c.literal + ")");
        auto rs = db_->OpenRecordset("SELECT " + c.coluna + " FROM VALORES", dbOpenSnapshot);
        ASSERT_FALSE(rs->Eof());
        EXPECT_EQ(numeroDaFalha([&] { rs->Value(0); }), erro::kEstouro);
    }
    // the last day of the range still reads
    db_->Execute("DELETE FROM VALORES");
    // 2958465.5 is noon on the last day and -657434 is the first day of year 100, the two ends
    // that still convert.
    db_->Execute("INSERT INTO VALORES (D, DT) VALUES (2958465.5, -657434)");
    auto rs = db_->OpenRecordset("SELECT D, DT FROM VALORES", dbOpenSnapshot);
    EXPECT_EQ(rs->Value("D"), Variant(DataHora::deComponentes({9999, 12, 31, 12, 0, 0})));
    EXPECT_EQ(rs->Value("DT"), Variant(DataHora::deComponentes({100, 1, 1})));
}

TEST_F(Recordsets, ExpressionsTakeTheStoredClass) {
    // A computed result takes SQLite's storage class: 1 + 1 is an integer, 2.5 * 2 a double, and
    // MAX(PRECO) a double 5.5 rather than a currency. A column named directly keeps its declared
    // type, so PRECO AS P reads as CURRENCY 2.5 (raw 25000) and ATIVO's 1 reads as true.
    const struct {
        std::string sql;
        Variant esperado;
    } casos[] = {
        {"SELECT 1 + 1", Variant(2)},
        {"SELECT 'a' || 'b'", Variant("ab")},
        {"SELECT 2.5 * 2", Variant(5.0)},
        {"SELECT NULL", Variant()},
        {"SELECT MAX(PRECO) FROM PRODUTOS", Variant(5.5)},
        {"SELECT COUNT(*) FROM PRODUTOS", Variant(5)},
        // a direct reference keeps its declared type under another name
        {"SELECT PRECO AS P FROM PRODUTOS WHERE CODIGO = 2", Variant(Moeda::deBruto(25000))},
        {"SELECT ATIVO FROM PRODUTOS WHERE CODIGO = 2", Variant(true)},
    };
    for (const auto& c : casos) {
        auto rs = db_->OpenRecordset(c.sql, dbOpenSnapshot);
        EXPECT_EQ(rs->Value(0), c.esperado) << c.sql;
        // The same value read into a Variant that held a long text must match too.
        Variant mantido("texto de uma linha anterior, além do curto");
        rs->Value(0, mantido);
        EXPECT_EQ(mantido, c.esperado) << c.sql << " lido no mantido";
    }
}

// Closing a recordset twice is allowed, and a closed recordset fails every read and move with
// 3420. Closing the Database also closes its open recordsets and leaves no vekta.ldb beside the
// file.
TEST_F(Recordsets, TheDatabasesCloseClosesItsRecordsets) {
    auto rs = db_->OpenRecordset("PRODUTOS");
    auto outro = db_->OpenRecordset("SELECT * FROM PRODUTOS", dbOpenSnapshot);
    outro->Close();
    outro->Close();  // idempotent
    EXPECT_FALSE(outro->IsOpen());
    EXPECT_EQ(numeroDaFalha([&] { outro->Value(0); }), 3420);

    EXPECT_TRUE(rs->IsOpen());
    db_->Close();
    EXPECT_FALSE(fs::exists(caminho("vekta.ldb")));
    EXPECT_FALSE(rs->IsOpen());
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(numeroDaFalha([&] { rs->Value(0); }), 3420);
    EXPECT_EQ(numeroDaFalha([&] { rs->MoveNext(); }), 3420);
    EXPECT_EQ(numeroDaFalha([&] { rs->MoveFirst(); }), 3420);
    EXPECT_EQ(numeroDaFalha([&] { rs->MoveLast(); }), 3420);
    rs->Close();
    db_.reset();  // the database object goes first, the recordset after it
    rs.reset();
}

// The recordset outlives its Database: it reports Eof and can still be destroyed.
TEST_F(Recordsets, ARecordsetMayBeDestroyedAfterItsDatabase) {
    auto rs = db_->OpenRecordset("PRODUTOS");
    db_.reset();
    EXPECT_TRUE(rs->Eof());
    rs.reset();
    SUCCEED();
}

// RecordsAffected follows the last Execute. It is 0 for CREATE TABLE and CREATE INDEX, and
// otherwise the rows inserted, changed or deleted, including 0 when the WHERE matches nothing. A
// trailing semicolon is accepted.
TEST_F(Recordsets, ExecuteCountsAffectedRows) {
    db_->Execute("CREATE TABLE COPIA (CODIGO LONG PRIMARY KEY, NOME TEXT(50))");
    EXPECT_EQ(db_->RecordsAffected(), 0);
    db_->Execute("INSERT INTO COPIA SELECT CODIGO, NOME FROM PRODUTOS WHERE CODIGO <= 3",
                 dbFailOnError);
    EXPECT_EQ(db_->RecordsAffected(), 3);
    db_->Execute("UPDATE COPIA SET NOME = 'x' WHERE CODIGO >= 2");
    EXPECT_EQ(db_->RecordsAffected(), 2);
    db_->Execute("UPDATE COPIA SET NOME = 'y' WHERE CODIGO > 100");
    EXPECT_EQ(db_->RecordsAffected(), 0);
    db_->Execute("DELETE FROM COPIA;");
    EXPECT_EQ(db_->RecordsAffected(), 3);
    db_->Execute("CREATE INDEX IX_NOME ON COPIA (NOME)");
    EXPECT_EQ(db_->RecordsAffected(), 0);
}

// After the failed insert, the Errors collection holds just that error and RecordsAffected is 0. A
// unique index on NOME then makes an UPDATE that gives every row the same name fail the same way.
TEST_F(Recordsets, ExecuteDuplicateKeyFailsWith3022) {
    try {
        db_->Execute("INSERT INTO PRODUTOS (CODIGO, NOME) VALUES (1, 'repetido')", dbFailOnError);
        FAIL();
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), 3022);
        EXPECT_EQ(e.origem(), "DAO.Database");
        EXPECT_EQ(e.descricao(),
                  "As alterações solicitadas para a tabela não tiveram êxito porque criariam "
                  "valores duplicados no índice, chave primária ou relação. Altere os dados no "
                  "campo ou nos campos que contêm os dados duplicados, remova o índice ou "
                  "redefina o índice para permitir entradas duplicadas e tente novamente.");
    }
    const auto& erros = DBEngine::instancia().Errors();
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0].Number, 3022);
    EXPECT_EQ(db_->RecordsAffected(), 0);

    db_->Execute("CREATE UNIQUE INDEX IX_NOME ON PRODUTOS (NOME)");
    EXPECT_EQ(numeroDaFalha([&] { db_->Execute("UPDATE PRODUTOS SET NOME = 'Produto 1'"); }), 3022);
}

TEST_F(Recordsets, ExecuteFailuresHaveTheAccessNumbers) {
    // Execute refuses a SELECT (3065), two statements at once (3142) and an empty text (3129).
    const struct {
        std::string sql;
        long numero;
    } casos[] = {
        {"INSERT INTO NAO_EXISTE VALUES (1)", 3078},
        {"UPDATE PRODUTOS SET NAO_EXISTE = 1", 3061},
        {"UPDATE PRODUTOS SET NOME = WHERE", 3075},
        {"SELECT * FROM PRODUTOS", 3065},
        {"CREATE TABLE PRODUTOS (A LONG)", 3010},
        {"DELETE FROM PRODUTOS; DELETE FROM PRODUTOS", 3142},
        {"", 3129},
        {"UPDATE PRODUTOS SET NOME = FUNCAO_NENHUMA(1)", 3085},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(numeroDaFalha([&] { db_->Execute(c.sql); }), c.numero) << c.sql;
        ASSERT_EQ(DBEngine::instancia().Errors().size(), 1u) << c.sql;
        EXPECT_EQ(DBEngine::instancia().Errors()[0].Number, c.numero) << c.sql;
    }
    try {
        db_->Execute("DELETE FROM TABELA_X");
    } catch (const ErroExecucao& e) {
        EXPECT_NE(e.descricao().find("'TABELA_X'"), std::string::npos) << e.descricao();
    }
    auto rs = db_->OpenRecordset("PRODUTOS");
    rs->MoveLast();
    EXPECT_EQ(rs->RecordCount(), 5);  // the two DELETEs were refused, not half run
}

// A second plain SQLite connection takes an exclusive transaction on the same file. The Execute
// waits on it for between 800 ms and 5 s and then fails with 3260. Once that connection rolls back
// and closes, the same UPDATE changes all five rows.
TEST_F(Recordsets, LockedByAnotherConnectionFailsAfterWaiting) {
    sqlite3* outra = nullptr;
    ASSERT_EQ(sqlite3_open(arquivo_.c_str(), &outra), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(outra, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const auto inicio = std::chrono::steady_clock::now();
    try {
        db_->Execute("UPDATE PRODUTOS SET NOME = 'z'");
        ADD_FAILURE();
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), 3260);
        EXPECT_EQ(e.descricao(), "Não foi possível atualizar; bloqueado por outro usuário.");
    }
    const auto espera = std::chrono::steady_clock::now() - inicio;
    EXPECT_GE(espera, std::chrono::milliseconds(800));  // the busy timeout waited
    EXPECT_LT(espera, std::chrono::seconds(5));
    sqlite3_exec(outra, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(outra);
    db_->Execute("UPDATE PRODUTOS SET NOME = 'z'");
    EXPECT_EQ(db_->RecordsAffected(), 5);
}

TEST_F(Recordsets, TwoHundredThousandRowsStreamThrough) {
    db_->Execute("CREATE TABLE MUITAS (N LONG, T TEXT(20))");
    // The recursive CTE inserts N from 1 to 200000 with T 'linha N', so the sum read back must be
    // 200000 * 200001 / 2 = 20000100000.
    db_->Execute(
        "INSERT INTO MUITAS WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c "
        "WHERE n < 200000) SELECT n, 'linha ' || n FROM c");
    EXPECT_EQ(db_->RecordsAffected(), 200000);
    auto rs = db_->OpenRecordset("SELECT N, T FROM MUITAS", dbOpenSnapshot);
    const int n = rs->FieldIndex("N");
    std::int64_t soma = 0;
    long linhas = 0;
    while (!rs->Eof()) {
        // std::get throws if N is not read as a 64-bit integer, so this also checks the kind of
        // each value.
        soma += std::get<std::int64_t>(rs->Value(n).dados());
        ++linhas;
        rs->MoveNext();
    }
    EXPECT_EQ(linhas, 200000);
    EXPECT_EQ(soma, 200000LL * 200001 / 2);
    // Having reached Eof, RecordCount equals every row read.
    EXPECT_EQ(rs->RecordCount(), 200000);
}

}  // namespace
}  // namespace vekta::engine::teste
