// Data definition on real database files: the Access statements with their error numbers,
// whole-or-nothing changes, renames and defaults through the object model, autonumbers,
// per-table index names, stored queries, the password change and the indexed seek.
#include <algorithm>

#include "engine/Tipos.h"
#include "tests/engine/EngineTeste.h"

namespace vekta::engine::teste {
namespace {

class Ddl : public EngineTeste {
  protected:
    void SetUp() override {
        // The base SetUp runs first. Each test then gets a new password-less file in the fixture's
        // temporary folder.
        EngineTeste::SetUp();
        arquivo_ = caminho("vekta.mdb");
        db_ = DBEngine::instancia().CreateDatabase(arquivo_, "");
    }
    void TearDown() override {
        db_.reset();
        EngineTeste::TearDown();
    }

    // Statements run in order. The first failure throws, and the statements after it do not run.
    void executar(std::initializer_list<std::string> comandos) {
        for (const auto& sql : comandos) db_->Execute(sql);
    }

    // The first column of every row of sql.
    std::vector<Variant> valores(const std::string& sql) {
        std::vector<Variant> lidos;
        auto rs = db_->OpenRecordset(sql, dbOpenSnapshot);
        for (; !rs->Eof(); rs->MoveNext()) lidos.push_back(rs->Value(0));
        return lidos;
    }

    std::vector<std::string> indices(const std::string& tabela) {
        std::vector<std::string> nomes;
        for (const auto& i : db_->TableDefs(tabela).Indexes) nomes.push_back(i.Name);
        return nomes;
    }

    // Closes and opens the file again without a password, so what is read afterwards comes from
    // the file itself and not from the open connection.
    void reabrir() {
        db_->Close();
        db_ = abrir(arquivo_);
    }

    std::string arquivo_;
    std::unique_ptr<Database> db_;
};

using Linhas = std::vector<Variant>;

// --- CREATE TABLE

TEST_F(Ddl, AccessTypeWordsGiveTheirCodesAndSizes) {
    const struct {
        std::string tipo;
        int codigo;
        int tamanho;
    } casos[] = {
        {"YESNO", dbBoolean, 1},
        {"BIT", dbBoolean, 1},
        {"BYTE", dbByte, 1},
        {"INTEGER", dbInteger, 2},
        {"SHORT", dbInteger, 2},
        {"LONG", dbLong, 4},
        {"CURRENCY", dbCurrency, 8},
        {"SINGLE", dbSingle, 4},
        {"DOUBLE", dbDouble, 8},
        {"DATE", dbDate, 8},
        {"DATETIME", dbDate, 8},
        {"TEXT(30)", dbText, 30},
        {"TEXT", dbText, 255},
        {"VARCHAR(12)", dbText, 12},
        {"STRING(9)", dbText, 9},
        {"MEMO", dbMemo, 0},
        {"LONGTEXT", dbMemo, 0},
        {"COUNTER", dbLong, 4},
        {"TEXT(8) WITH COMPRESSION", dbText, 8},
        {"NATIONAL CHARACTER VARYING(7)", dbText, 7},
        {"IEEEDOUBLE", dbDouble, 8},
        {"LONGBINARY", dbLongBinary, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        // The table definition and a table recordset must report the same code and size. The table
        // is dropped at the end of each case, so the name T is free for the next one.
        executar({"CREATE TABLE T (C " + c.tipo + ")"});
        const TableDef def = db_->TableDefs("T");
        const Field& f = def.Campo("C");
        EXPECT_EQ(f.Type, c.codigo);
        EXPECT_EQ(f.Size, c.tamanho);
        auto rs = db_->OpenRecordset("T");
        EXPECT_EQ(rs->FieldType(0), c.codigo);
        EXPECT_EQ(rs->FieldSize(0), c.tamanho);
        rs->Close();
        // Text kinds keep what they are given as text: no number is made of '0123'.
        if (c.codigo == dbText || c.codigo == dbMemo) {
            executar({"INSERT INTO T (C) VALUES ('0123')"});
            EXPECT_EQ(valores("SELECT C FROM T"), Linhas{Variant("0123")});
        }
        executar({"DROP TABLE T"});
    }
}

TEST_F(Ddl, CreateTableMakesThePrimaryKeyAndNamedConstraints) {
    executar({"CREATE TABLE A (ID LONG PRIMARY KEY, NOME TEXT(10) NOT NULL)",
              "CREATE TABLE B (X LONG CONSTRAINT UQ_X UNIQUE, Y TEXT(5), "
              "CONSTRAINT PK_B PRIMARY KEY (Y, X))"});
    const TableDef a = db_->TableDefs("A");
    // A PRIMARY KEY written on the column itself gives an index named "PrimaryKey".
    EXPECT_TRUE(a.Indice("PrimaryKey").Primary);
    EXPECT_TRUE(a.Indice("PrimaryKey").Unique);
    EXPECT_EQ(a.Indice("PrimaryKey").Fields, std::vector<std::string>{"ID"});
    EXPECT_TRUE(a.Campo("NOME").Required);

    // A key named in its CONSTRAINT clause is an index of that name.
    EXPECT_EQ(indices("B"), (std::vector<std::string>{"UQ_X", "PK_B"}));
    EXPECT_TRUE(db_->TableDefs("B").Indice("UQ_X").Unique);
    const TableDef b = db_->TableDefs("B");
    // Index lookup ignores case, as "pk_b" finds PK_B.
    EXPECT_TRUE(b.Indice("pk_b").Primary);
    EXPECT_EQ(b.Indice("pk_b").Fields, (std::vector<std::string>{"Y", "X"}));
    executar({"INSERT INTO B VALUES (1, 'a')"});
    // A second row with the same composite key gives 3022.
    EXPECT_EQ(numeroDaFalha([&] { executar({"INSERT INTO B VALUES (1, 'a')"}); }), 3022);
}

TEST_F(Ddl, CreateTableFailuresHaveTheAccessNumbers) {
    // IF NOT EXISTS over an existing table does nothing: PRODUTOS keeps its single field, as the
    // last check shows.
    executar({"CREATE TABLE PRODUTOS (A LONG)", "CREATE TABLE IF NOT EXISTS PRODUTOS (B LONG)"});
    // Links and stored queries take names too, so a table named like either of them, in any case,
    // also gives 3010.
    db_->AppendLink("REMOTA", "ODBC;DSN=x", "REMOTA");
    db_->CreateQueryDef("CONSULTA", "SELECT 1");
    const struct {
        std::string sql;
        long numero;
    } casos[] = {
        {"CREATE TABLE produtos (B LONG)", 3010},
        {"CREATE TABLE REMOTA (B LONG)", 3010},
        {"CREATE TABLE Consulta (B LONG)", 3010},
        {"CREATE TABLE NOVA (A LONG 5)", 3290},
        {"CREATE TABLE NOVA (A LONG", 3290},
        {"CREATE TABLE NOVA (A LONG, A TEXT(5))", 3191},
        // A field without a type, or with a word the original engine does not know.
        {"CREATE TABLE NOVA (A)", 3292},
        {"CREATE TABLE NOVA (A LONG, B)", 3292},
        {"CREATE TABLE NOVA (A NOT NULL)", 3292},
        {"CREATE TABLE NOVA (A LONG, B FOO)", 3292},
        {"CREATE TABLE NOVA (A BLOB)", 3292},
        {"CREATE TABLE NOVA (A VARCHAR2(5))", 3292},
        {"CREATE TABLE NOVA (A BIGINT)", 3292},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(numeroDaFalha([&] { db_->Execute(c.sql); }), c.numero);
        // The engine's error list records the same number as the thrown error.
        EXPECT_EQ(DBEngine::instancia().Errors().at(0).Number, c.numero);
    }
    try {
        db_->Execute("CREATE TABLE PRODUTOS (A LONG)");
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.descricao(), "A tabela 'PRODUTOS' já existe.");
    }
    try {
        db_->Execute("CREATE TABLE NOVA (A)");
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.descricao(), "Erro de sintaxe na definição de campo.");
    }
    // None of the failing statements created NOVA.
    EXPECT_EQ(numeroDaFalha([&] { db_->TableDefs("NOVA"); }), 3265);
    EXPECT_EQ(db_->TableDefs("PRODUTOS").Fields.size(), 1u);
}

// --- autonumber

TEST_F(Ddl, ACounterNumbersNewRows) {
    // The counter numbers rows the same way with and without a primary key on it.
    for (const std::string chave : {"PRIMARY KEY", ""}) {
        SCOPED_TRACE(chave.empty() ? "sem chave" : chave);
        executar({"CREATE TABLE T (ID COUNTER " + chave + ", NOME TEXT(10))",
                  "INSERT INTO T (NOME) VALUES ('a')", "INSERT INTO T (NOME) VALUES ('b')"});
        // RecordsAffected reflects the last INSERT alone: 1.
        EXPECT_EQ(db_->RecordsAffected(), 1);  // the numbering is not a change of its own
        executar({"DELETE FROM T WHERE ID = 2", "INSERT INTO T (NOME) VALUES ('c')",
                  "INSERT INTO T (ID, NOME) VALUES (10, 'd')",
                  "INSERT INTO T (NOME) SELECT NOME FROM T WHERE ID IN (1, 3)"});
        // Numbers are never given twice, and an explicit one moves the counter on.
        EXPECT_EQ(valores("SELECT ID FROM T ORDER BY ID"),
                  (Linhas{Variant(1), Variant(3), Variant(10), Variant(11), Variant(12)}));
        reabrir();
        executar({"INSERT INTO T (NOME) VALUES ('e')"});
        // After reopening, the counter goes on at 13, so its position is kept in the file.
        EXPECT_EQ(valores("SELECT max(ID) FROM T"), Linhas{Variant(13)});
        executar({"DROP TABLE T"});
    }
}

TEST_F(Ddl, AnAddedCounterNumbersTheExistingRows) {
    executar({"CREATE TABLE T (NOME TEXT(10))", "INSERT INTO T VALUES ('a')",
              "INSERT INTO T VALUES ('b')", "ALTER TABLE T ADD COLUMN ID COUNTER",
              "INSERT INTO T (NOME) VALUES ('c')"});
    // The added counter numbers the two existing rows 1 and 2, and the next insert gets 3.
    EXPECT_EQ(valores("SELECT ID FROM T ORDER BY NOME"),
              (Linhas{Variant(1), Variant(2), Variant(3)}));
    executar({"CREATE TABLE S (ID COUNTER(100, 10), X LONG)", "INSERT INTO S (X) VALUES (1)",
              "INSERT INTO S (X) VALUES (2)"});
    // COUNTER(100, 10) starts at 100 and steps by 10, giving 100 and 110.
    EXPECT_EQ(valores("SELECT ID FROM S ORDER BY X"), (Linhas{Variant(100), Variant(110)}));
}

// --- DROP TABLE

TEST_F(Ddl, DroppingATableTakesItsCatalogEntries) {
    executar({"CREATE TABLE T (ID COUNTER PRIMARY KEY, A TEXT(5))", "CREATE INDEX I ON T (A)"});
    db_->RenameIndex("T", "I", "Renomeado");
    db_->SetFieldDefault("T", "A", "x");
    executar({"INSERT INTO T (A) VALUES ('1')", "DROP TABLE t"});
    EXPECT_EQ(numeroDaFalha([&] { db_->TableDefs("T"); }), 3265);

    // A new table of the same name inherits nothing.
    executar({"CREATE TABLE T (ID COUNTER PRIMARY KEY, A TEXT(5))", "CREATE INDEX I ON T (A)",
              "INSERT INTO T (A) VALUES ('1')"});
    // The index rename, the field default and the counter position all went with the dropped
    // table. The new T has default index names, no default, and a counter that starts again at 1.
    EXPECT_EQ(indices("T"), (std::vector<std::string>{"PrimaryKey", "I"}));
    EXPECT_EQ(db_->TableDefs("T").Campo("A").DefaultValue, "");
    EXPECT_EQ(valores("SELECT ID FROM T"), Linhas{Variant(1)});

    try {
        db_->Execute("DROP TABLE NAO_EXISTE");
        ADD_FAILURE();
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), 3376);
        EXPECT_EQ(e.descricao(), "A tabela 'NAO_EXISTE' não existe.");
    }
    // IF EXISTS turns the missing-table failure into no action.
    executar({"DROP TABLE IF EXISTS NAO_EXISTE"});
}

// SQLite drops nothing while a statement of the connection reads; the original engine only
// minds a table that is itself open.
TEST_F(Ddl, OnlyAnOpenTableBlocksItsDefinitionWhileRecordsetsRead) {
    executar({"CREATE TABLE T (A LONG)", "CREATE TABLE U (B TEXT(5), C LONG)",
              "CREATE INDEX IX ON U (C)", "CREATE TABLE V (D LONG)"});
    for (int i = 1; i <= 4; ++i) {
        executar({"INSERT INTO T VALUES (" + std::to_string(i) + ")",
                  "INSERT INTO U VALUES ('" + std::to_string(i) + "', " + std::to_string(i) + ")"});
    }
    // A table recordset on T and a dynaset query on U, each moved to its second row before the
    // definitions change.
    auto tabela = db_->OpenRecordset("T");
    auto consulta = db_->OpenRecordset("SELECT B FROM U ORDER BY C", dbOpenDynaset);
    tabela->MoveNext();
    consulta->MoveNext();
    const struct {
        std::string sql;
        long numero;
    } casos[] = {
        {"DROP TABLE T", 3211},
        {"ALTER TABLE T ADD COLUMN X LONG", 3211},
        {"ALTER TABLE U ALTER COLUMN B TEXT(9)", 0},
        {"DROP INDEX IX ON U", 0},
        {"DROP TABLE V", 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(numeroDaFalha([&] { db_->Execute(c.sql); }), c.numero);
    }
    // Both go on from where they stood.
    EXPECT_EQ(tabela->Value(0), Variant(2));
    EXPECT_EQ(consulta->Value(0), Variant("2"));
    consulta->MoveNext();
    EXPECT_EQ(consulta->Value(0), Variant("3"));
    // Once the table recordset on T is closed, T can be dropped.
    tabela->Close();
    executar({"DROP TABLE T"});
}

// --- ALTER TABLE

TEST_F(Ddl, ColumnsAddedAndDropped) {
    executar({"CREATE TABLE T (A LONG, B TEXT(5))", "INSERT INTO T VALUES (1, 'x')",
              "ALTER TABLE T ADD COLUMN C MEMO", "ALTER TABLE T ADD D CURRENCY",
              "ALTER TABLE T DROP COLUMN B", "CREATE INDEX IX_C ON T (C)"});
    const TableDef def = db_->TableDefs("T");
    ASSERT_EQ(def.Fields.size(), 3u);
    EXPECT_EQ(def.Campo("C").Type, dbMemo);
    EXPECT_EQ(def.Campo("D").Type, dbCurrency);
    EXPECT_EQ(valores("SELECT A FROM T"), Linhas{Variant(1)});

    const struct {
        std::string sql;
        long numero;
    } casos[] = {
        {"ALTER TABLE T ADD COLUMN a TEXT(3)", 3380},
        {"ALTER TABLE NAO_EXISTE ADD COLUMN X LONG", 3371},
        {"ALTER TABLE T DROP COLUMN NAO_EXISTE", 3381},
        {"ALTER TABLE NAO_EXISTE DROP COLUMN A", 3371},
        {"ALTER TABLE T DROP COLUMN C", 3280},  // IX_C uses it
        {"ALTER TABLE T ADD COLUMN", 3293},
        {"ALTER TABLE T ADD COLUMN X", 3292},
        {"ALTER TABLE T ADD X NOT NULL", 3292},
        {"ALTER TABLE T ADD COLUMN X FOO", 3292},
        {"ALTER TABLE T ADD COLUMN X CLOB", 3292},
        {"ALTER TABLE T ALTER COLUMN A FOO", 3292},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(numeroDaFalha([&] { db_->Execute(c.sql); }), c.numero);
    }
    // None of the failing statements changed the table: it still has three fields, and A is still
    // LONG.
    EXPECT_EQ(db_->TableDefs("T").Fields.size(), 3u);
    EXPECT_EQ(db_->TableDefs("T").Campo("A").Type, dbLong);
}

TEST_F(Ddl, ChangingASizeKeepsEverythingElse) {
    executar(
        {"CREATE TABLE T (ID COUNTER PRIMARY KEY, NOME TEXT(10) NOT NULL, VALOR CURRENCY "
         "DEFAULT 0, OBS MEMO)",
         "CREATE UNIQUE INDEX Nome ON T (NOME) WITH IGNORE NULL",
         "INSERT INTO T (NOME, OBS) VALUES ('abcdef', '007')"});
    db_->SetFieldDefault("T", "NOME", "sem nome");
    // Only the size of NOME changes. The checks below show that NOT NULL, both defaults, the memo
    // type, the index names and their flags, the data and the counter all survive the change.
    executar({"ALTER TABLE T ALTER COLUMN NOME TEXT(40)"});

    const TableDef def = db_->TableDefs("T");
    EXPECT_EQ(def.Campo("NOME").Size, 40);
    EXPECT_TRUE(def.Campo("NOME").Required);
    EXPECT_EQ(def.Campo("NOME").DefaultValue, "sem nome");
    EXPECT_EQ(def.Campo("VALOR").DefaultValue, "0");
    EXPECT_EQ(def.Campo("OBS").Type, dbMemo);
    EXPECT_EQ(indices("T"), (std::vector<std::string>{"PrimaryKey", "Nome"}));
    EXPECT_TRUE(def.Indice("Nome").IgnoreNulls);
    EXPECT_TRUE(def.Indice("Nome").Unique);

    // The new row gets ID 2, so the counter goes on after the change, and NOME takes the default
    // set through SetFieldDefault.
    executar({"INSERT INTO T (VALOR) VALUES (1)"});
    EXPECT_EQ(valores("SELECT NOME FROM T ORDER BY ID"),
              (Linhas{Variant("abcdef"), Variant("sem nome")}));
    EXPECT_EQ(valores("SELECT ID FROM T ORDER BY ID"), (Linhas{Variant(1), Variant(2)}));
    // The memo text '007' is still text, with its leading zeros.
    EXPECT_EQ(valores("SELECT OBS FROM T WHERE ID = 1"), Linhas{Variant("007")});
}

TEST_F(Ddl, TextComparesWithoutRegardToCase) {
    executar({"CREATE TABLE CLIENTES (ID LONG, NOME TEXT(20), OBS MEMO, COD LONG)",
              "INSERT INTO CLIENTES VALUES (1, 'Maria', 'Casa Azul', 7)",
              "INSERT INTO CLIENTES VALUES (2, 'JOSÉ', 'x', 8)",
              "CREATE UNIQUE INDEX porNome ON CLIENTES (NOME)"});
    // TEXT and MEMO columns compare without regard to case. The unique index refuses 'maria'
    // beside 'Maria' with 3022.
    EXPECT_EQ(valores("SELECT ID FROM CLIENTES WHERE NOME = 'MARIA'"), Linhas{Variant(1)});
    EXPECT_EQ(valores("SELECT ID FROM CLIENTES WHERE OBS = 'casa azul'"), Linhas{Variant(1)});
    EXPECT_EQ(
        numeroDaFalha([&] { db_->Execute("INSERT INTO CLIENTES VALUES (3, 'maria', '', 9)"); }),
        3022);
    // A column that becomes text compares the same way; numbers are untouched.
    executar({"ALTER TABLE CLIENTES ALTER COLUMN COD TEXT(5)",
              "UPDATE CLIENTES SET COD = 'ab' WHERE ID = 1"});
    EXPECT_EQ(valores("SELECT ID FROM CLIENTES WHERE COD = 'AB'"), Linhas{Variant(1)});
    auto rs = db_->OpenRecordset("CLIENTES");
    rs->SetIndex("porNome");
    // Seek follows the same rule: "maria" finds the row stored as 'Maria'.
    rs->Seek("=", {Variant("maria")});
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Value("ID"), Variant(1));
}

TEST_F(Ddl, AFailingAlterationChangesNothing) {
    executar({"CREATE TABLE T (ID LONG PRIMARY KEY, NOME TEXT(10), X LONG)",
              "CREATE INDEX IX ON T (X)", "INSERT INTO T VALUES (1, 'abcdef', NULL)",
              "INSERT INTO T VALUES (2, 'ab', 5)"});
    const auto antes = db_->TableDefs("T");
    const auto nomesAntes = db_->TableDefNames();
    // Text that would no longer fit is refused, not cut.
    EXPECT_EQ(numeroDaFalha([&] { executar({"ALTER TABLE T ALTER COLUMN NOME TEXT(3)"}); }), 3163);
    // The copy into the rebuilt table fails on the null: everything goes back.
    EXPECT_EQ(numeroDaFalha([&] { executar({"ALTER TABLE T ALTER COLUMN X LONG NOT NULL"}); }),
              3314);
    // After both failures, size, NOT NULL, index names, table list and data are all as before. No
    // rebuilt or half-finished table is left under any name.
    const auto depois = db_->TableDefs("T");
    EXPECT_EQ(depois.Campo("NOME").Size, 10);
    EXPECT_FALSE(depois.Campo("X").Required);
    EXPECT_EQ(indices("T"), (std::vector<std::string>{"PrimaryKey", "IX"}));
    EXPECT_EQ(db_->TableDefNames(), nomesAntes);
    EXPECT_EQ(valores("SELECT NOME FROM T ORDER BY ID"),
              (Linhas{Variant("abcdef"), Variant("ab")}));
    // An unknown column gives 3381, and a column with no type gives 3293.
    EXPECT_EQ(numeroDaFalha([&] { executar({"ALTER TABLE T ALTER COLUMN NADA TEXT(3)"}); }), 3381);
    EXPECT_EQ(numeroDaFalha([&] { executar({"ALTER TABLE T ALTER COLUMN NOME"}); }), 3293);
}

// A table made by another tool keeps every clause of its definition through a rebuild.
TEST_F(Ddl, ARebuildKeepsTheDefinitionOfAnotherToolsTable) {
    // The engine-made file is closed and deleted, then made again with plain SQLite, so it has no
    // catalog of its own.
    db_->Close();
    std::filesystem::remove(arquivo_);
    // Rows get IDs 1 to 3, and 3 is then deleted. AUTOINCREMENT keeps 3 from being handed out
    // again.
    basePura("vekta.mdb",
             "CREATE TABLE T (ID INTEGER PRIMARY KEY AUTOINCREMENT, "
             "A TEXT(10) COLLATE NOCASE DEFAULT NULL CHECK (length(A) < 9), "
             "B LONG NOT NULL DEFAULT -1, C TEXT UNIQUE, "
             "D LONG REFERENCES T (ID) ON DELETE SET NULL) ;"
             "INSERT INTO T (A, C) VALUES ('abc', 'c1'); INSERT INTO T (A, C) VALUES ('d', 'c2');"
             "INSERT INTO T (A, C) VALUES ('e', 'c3'); DELETE FROM T WHERE ID = 3;");
    db_ = abrir(arquivo_);
    db_->SetFieldDefault("T", "A", "'x'");
    const TableDef def = db_->TableDefs("T");
    // The default is stored as given, quotes included, next to the one from the SQLite DEFAULT
    // clause.
    EXPECT_EQ(def.Campo("A").DefaultValue, "'x'");
    EXPECT_EQ(def.Campo("B").DefaultValue, "-1");
    EXPECT_TRUE(def.Campo("B").Required);
    EXPECT_EQ(valores("SELECT count(*) FROM T WHERE A = 'ABC'"), Linhas{Variant(1)});  // NOCASE
    // The CHECK clause still refuses a nine-character value, with 3317, and the UNIQUE clause
    // refuses a duplicate with 3022.
    EXPECT_EQ(numeroDaFalha([&] { executar({"INSERT INTO T (A) VALUES ('123456789')"}); }), 3317);
    EXPECT_EQ(numeroDaFalha([&] { executar({"INSERT INTO T (C) VALUES ('c1')"}); }), 3022);
    executar({"INSERT INTO T (C) VALUES ('c4')"});  // AUTOINCREMENT: 3 is not given again
    EXPECT_EQ(valores("SELECT ID FROM T WHERE C = 'c4'"), Linhas{Variant(4)});
    EXPECT_EQ(valores("SELECT A FROM T WHERE C = 'c4'"), Linhas{Variant("x")});

    // The rowid key goes, and numbering goes on; so does the UNIQUE constraint, by its name.
    const std::string unico = def.Indexes.at(1).Name;
    // With both indexes gone, the duplicate 'c1' is accepted. The checks below show it got ID 5,
    // default A 'x' and default B -1, so the autoincrement and both defaults survived the rebuild.
    executar({"DROP INDEX PrimaryKey ON T", "DROP INDEX [" + unico + "] ON T",
              "INSERT INTO T (C) VALUES ('c1')"});
    EXPECT_TRUE(indices("T").empty());
    EXPECT_EQ(valores("SELECT ID FROM T WHERE A = 'x' ORDER BY ID"),
              (Linhas{Variant(4), Variant(5)}));
    EXPECT_EQ(valores("SELECT B FROM T WHERE ID = 5"), Linhas{Variant(-1)});
}

// --- indexes

TEST_F(Ddl, IndexNamesArePerTable) {
    executar({"CREATE TABLE A (X LONG, Y TEXT(5))", "CREATE TABLE B (X LONG, Y TEXT(5))",
              "CREATE INDEX Codigo ON A (X)", "CREATE UNIQUE INDEX Codigo ON B (X, Y)",
              "CREATE INDEX Primario ON B (Y) WITH PRIMARY",
              "CREATE INDEX SemNulos ON A (Y) WITH DISALLOW NULL",
              "CREATE INDEX Ignora ON A (X, Y) WITH IGNORE NULL"});
    // The same name, Codigo, exists in both tables without clashing, each with its own kind of
    // index.
    EXPECT_EQ(indices("A"), (std::vector<std::string>{"Codigo", "SemNulos", "Ignora"}));
    EXPECT_EQ(indices("B"), (std::vector<std::string>{"Codigo", "Primario"}));
    const TableDef a = db_->TableDefs("A");
    const TableDef b = db_->TableDefs("B");
    EXPECT_FALSE(a.Indice("Codigo").Unique);
    EXPECT_TRUE(b.Indice("Codigo").Unique);
    EXPECT_EQ(b.Indice("Codigo").Fields, (std::vector<std::string>{"X", "Y"}));
    // WITH PRIMARY makes the index both primary and unique. IGNORE NULL does not make it primary.
    EXPECT_TRUE(b.Indice("Primario").Primary);
    EXPECT_TRUE(b.Indice("Primario").Unique);
    EXPECT_TRUE(a.Indice("Ignora").IgnoreNulls);
    EXPECT_FALSE(a.Indice("Ignora").Primary);

    // Each table drops its own.
    executar({"DROP INDEX Codigo ON A"});
    // Dropping A's Codigo leaves B's untouched.
    EXPECT_EQ(indices("A"), (std::vector<std::string>{"SemNulos", "Ignora"}));
    EXPECT_EQ(indices("B"), (std::vector<std::string>{"Codigo", "Primario"}));
}

TEST_F(Ddl, IndexFailuresHaveTheAccessNumbers) {
    executar({"CREATE TABLE T (ID LONG PRIMARY KEY, N TEXT(5), M TEXT(5))",
              "CREATE TABLE U (N LONG)", "INSERT INTO T VALUES (1, 'a', NULL)",
              "INSERT INTO T VALUES (2, 'a', 'b')", "CREATE INDEX IX ON T (N)"});
    db_->AppendLink("REMOTA", "ODBC;DSN=x", "REMOTA");
    const struct {
        std::string sql;
        long numero;
    } casos[] = {
        {"CREATE INDEX ix ON T (M)", 3375},
        {"CREATE INDEX OUTRO ON T (M) WITH PRIMARY", 3283},
        {"CREATE UNIQUE INDEX UNICO ON T (N)", 3022},
        {"CREATE INDEX SEM ON T (M) WITH DISALLOW NULL", 3058},
        {"CREATE INDEX Z ON NAO_EXISTE (N)", 3371},
        {"CREATE INDEX Z ON T (NAO_EXISTE)", 3265},
        {"CREATE INDEX Z ON REMOTA (N)", 3611},
        {"CREATE INDEX Z ON T N", 3291},
        {"CREATE INDEX Z ON T (N) WITH NADA", 3291},
        {"DROP INDEX NAO_EXISTE ON T", 3372},
        {"DROP INDEX IX ON U", 3372},
        {"DROP INDEX IX ON NAO_EXISTE", 3371},
        {"DROP INDEX IX ON T EXTRA", 3295},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(numeroDaFalha([&] { db_->Execute(c.sql); }), c.numero);
        EXPECT_EQ(DBEngine::instancia().Errors().at(0).Number, c.numero);
    }
    // None of the failing statements changed either table's indexes.
    EXPECT_EQ(indices("T"), (std::vector<std::string>{"PrimaryKey", "IX"}));
    EXPECT_TRUE(indices("U").empty());
}

// The schema executor repairs a second primary key by dropping the one there is, whatever
// made it, and creating the new one.
TEST_F(Ddl, RepairingThePrimaryKeyReplacesWhateverMadeIt) {
    const struct {
        std::string criar;
        std::string descricao;
    } casos[] = {
        {"CREATE TABLE T (ID COUNTER PRIMARY KEY, COD LONG, NOME TEXT(10))", "contador"},
        {"CREATE TABLE T (ID INTEGER PRIMARY KEY, COD LONG, NOME TEXT(10))", "rowid"},
        {"CREATE TABLE T (ID LONG, COD LONG, NOME TEXT(10), PRIMARY KEY (ID, COD))", "composta"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.descricao);
        executar({c.criar, "CREATE INDEX IX_NOME ON T (NOME)",
                  "INSERT INTO T (ID, COD, NOME) VALUES (7, 70, 'sete')",
                  "INSERT INTO T (ID, COD, NOME) VALUES (8, 80, 'oito')"});
        const std::string criarPrimario = "CREATE INDEX CHAVE ON T (COD) WITH PRIMARY";
        // A second primary key is refused with 3283 until the current one is dropped.
        EXPECT_EQ(numeroDaFalha([&] { db_->Execute(criarPrimario); }), 3283);
        const TableDef antes = db_->TableDefs("T");
        const auto primario = std::find_if(antes.Indexes.begin(), antes.Indexes.end(),
                                           [](const Index& i) { return i.Primary; });
        ASSERT_NE(primario, antes.Indexes.end());
        EXPECT_EQ(primario->Name, "PrimaryKey");
        executar({"DROP INDEX PrimaryKey ON T", criarPrimario});

        const TableDef def = db_->TableDefs("T");
        // The new primary index goes after the existing IX_NOME. The rows stay, and COD values
        // must now be unique.
        EXPECT_EQ(indices("T"), (std::vector<std::string>{"IX_NOME", "CHAVE"}));
        EXPECT_TRUE(def.Indice("CHAVE").Primary);
        EXPECT_EQ(valores("SELECT NOME FROM T ORDER BY ID"),
                  (Linhas{Variant("sete"), Variant("oito")}));
        EXPECT_EQ(numeroDaFalha([&] { executar({"INSERT INTO T (ID, COD) VALUES (9, 70)"}); }),
                  3022);
        // Only the single-column cases number rows. In the composite key, ID is a plain LONG.
        if (c.descricao != "composta") {
            // Rows without an ID still get the next number.
            executar({"INSERT INTO T (COD, NOME) VALUES (90, 'nove')"});
            // Rows without an ID get 9, one past the highest, 8.
            EXPECT_EQ(valores("SELECT ID FROM T WHERE COD = 90"), Linhas{Variant(9)});
        }
        executar({"DROP TABLE T"});
    }
}

TEST_F(Ddl, AlterTableAddsAndDropsConstraints) {
    executar({"CREATE TABLE T (A LONG, B TEXT(5))",
              "ALTER TABLE T ADD CONSTRAINT PK PRIMARY KEY (A)",
              "ALTER TABLE T ADD CONSTRAINT UN UNIQUE (B)"});
    const TableDef def = db_->TableDefs("T");
    // A constraint added through ALTER TABLE becomes an index named after the constraint.
    EXPECT_TRUE(def.Indice("PK").Primary);
    EXPECT_TRUE(def.Indice("UN").Unique);
    executar({"ALTER TABLE T DROP CONSTRAINT UN"});
    EXPECT_EQ(indices("T"), std::vector<std::string>{"PK"});
}

// --- the object model

TEST_F(Ddl, RenamingATableTakesEverythingAlong) {
    executar({"CREATE TABLE T (ID COUNTER PRIMARY KEY, A TEXT(5), U TEXT(5) UNIQUE)",
              "CREATE INDEX I ON T (A)", "INSERT INTO T (A) VALUES ('x')",
              "CREATE TABLE OUTRA (Z LONG)"});
    db_->RenameIndex("T", "I", "PorA");
    db_->RenameIndex("T", "PrimaryKey", "Chave");
    db_->SetFieldDefault("T", "A", "'y'");
    const Index unico = db_->TableDefs("T").Indexes.at(1);  // the UNIQUE constraint's
    ASSERT_EQ(unico.Fields, std::vector<std::string>{"U"});
    db_->RenameIndex("T", unico.Name, "Unico");

    // The table name is found in any case.
    db_->RenameTableDef("t", "NOVA");
    EXPECT_EQ(numeroDaFalha([&] { db_->TableDefs("T"); }), 3265);
    const TableDef def = db_->TableDefs("NOVA");
    EXPECT_EQ(def.Name, "NOVA");
    // The renamed table keeps every renamed index name, including the generated name replaced for
    // the UNIQUE constraint, its default for A, and its counter.
    EXPECT_EQ(indices("NOVA"), (std::vector<std::string>{"Chave", "Unico", "PorA"}));
    EXPECT_TRUE(def.Indice("Chave").Primary);
    EXPECT_EQ(def.Campo("A").DefaultValue, "'y'");
    executar({"INSERT INTO NOVA (U) VALUES ('u')"});
    EXPECT_EQ(valores("SELECT A FROM NOVA ORDER BY ID"), (Linhas{Variant("x"), Variant("y")}));
    // IDs 1 and 2 show that the counter goes on after the rename.
    EXPECT_EQ(valores("SELECT ID FROM NOVA ORDER BY ID"), (Linhas{Variant(1), Variant(2)}));

    db_->RenameTableDef("NOVA", "Nova");  // only the case
    // A rename that changes only case is allowed. Lookup by the old spelling still finds the
    // table, now reported as "Nova".
    EXPECT_EQ(db_->TableDefs("NOVA").Name, "Nova");
    EXPECT_EQ(indices("Nova"), (std::vector<std::string>{"Chave", "Unico", "PorA"}));

    // Without the key before it, the UNIQUE constraint's SQLite index is numbered anew.
    executar({"DROP INDEX Chave ON Nova", "INSERT INTO Nova (A) VALUES ('w')"});
    EXPECT_EQ(indices("Nova"), (std::vector<std::string>{"Unico", "PorA"}));
    // The UNIQUE constraint keeps its name "Unico" even though SQLite numbers its index anew, and
    // the counter reaches 3.
    EXPECT_EQ(valores("SELECT max(ID) FROM Nova"), Linhas{Variant(3)});

    EXPECT_EQ(numeroDaFalha([&] { db_->RenameTableDef("NAO_EXISTE", "X"); }), 3265);
    // "outra" clashes with OUTRA in another case and gives 3010.
    EXPECT_EQ(numeroDaFalha([&] { db_->RenameTableDef("Nova", "outra"); }), 3010);
}

TEST_F(Ddl, RenamingAFieldTakesItsIndexAndDefault) {
    executar({"CREATE TABLE T (ID COUNTER, A TEXT(5), B LONG)", "CREATE INDEX I ON T (A, B)",
              "INSERT INTO T (A, B) VALUES ('x', 1)"});
    db_->SetFieldDefault("T", "A", "z");
    db_->RenameField("T", "a", "NOVO");
    db_->RenameField("T", "ID", "Codigo");
    const TableDef def = db_->TableDefs("T");
    // The renamed field keeps its position, its default and its place in index I.
    EXPECT_EQ(def.Fields[1].Name, "NOVO");
    EXPECT_EQ(def.Campo("NOVO").DefaultValue, "z");
    EXPECT_EQ(def.Indice("I").Fields, (std::vector<std::string>{"NOVO", "B"}));
    executar({"INSERT INTO T (B) VALUES (2)"});
    EXPECT_EQ(valores("SELECT NOVO FROM T ORDER BY B"), (Linhas{Variant("x"), Variant("z")}));
    // Codigo still numbers new rows after the rename: 2.
    EXPECT_EQ(valores("SELECT Codigo FROM T ORDER BY B"), (Linhas{Variant(1), Variant(2)}));

    db_->RenameField("T", "NOVO", "novo");
    EXPECT_EQ(db_->TableDefs("T").Fields[1].Name, "novo");
    EXPECT_EQ(numeroDaFalha([&] { db_->RenameField("NAO_EXISTE", "A", "X"); }), 3265);
    EXPECT_EQ(numeroDaFalha([&] { db_->RenameField("T", "NAO_EXISTE", "X"); }), 3265);
    // Renaming to "b" clashes with B and gives 3191, the same number as a duplicate field in
    // CREATE TABLE.
    EXPECT_EQ(numeroDaFalha([&] { db_->RenameField("T", "novo", "b"); }), 3191);
}

TEST_F(Ddl, RenamingAnIndexFreesTheOldNameAndRefusesClashes) {
    executar(
        {"CREATE TABLE T (A LONG, B LONG)", "CREATE INDEX I ON T (A)", "CREATE INDEX J ON T (B)"});
    // "i" finds I, and the renamed index keeps its place in the list.
    db_->RenameIndex("T", "i", "K");
    EXPECT_EQ(indices("T"), (std::vector<std::string>{"K", "J"}));
    // The old name is free again within the table.
    executar({"CREATE INDEX I ON T (B, A)"});
    EXPECT_EQ(indices("T"), (std::vector<std::string>{"K", "J", "I"}));
    EXPECT_EQ(numeroDaFalha([&] { db_->RenameIndex("T", "NAO_EXISTE", "X"); }), 3265);
    EXPECT_EQ(numeroDaFalha([&] { db_->RenameIndex("NAO_EXISTE", "I", "X"); }), 3265);
    // A new name that clashes with J in another case gives 3284.
    EXPECT_EQ(numeroDaFalha([&] { db_->RenameIndex("T", "K", "j"); }), 3284);
    executar({"DROP INDEX K ON T"});
    EXPECT_EQ(indices("T"), (std::vector<std::string>{"J", "I"}));
}

TEST_F(Ddl, DefaultValuesOfNewRows) {
    const struct {
        std::string tipo;
        std::string padrao;
        Variant esperado;
    } casos[] = {
        {"TEXT(10)", "'ABC'", Variant("ABC")},
        {"TEXT(10)", "ABC", Variant("ABC")},
        {"TEXT(10)", "0", Variant("0")},
        {"LONG", "0", Variant(0)},
        {"DOUBLE", "-1.5", Variant(-1.5)},
        {"YESNO", "True", Variant(true)},
        {"TEXT(10)", "O'Brien", Variant("O'Brien")},
        {"TEXT(10)", "", Variant()},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo + " " + c.padrao);
        // The row inserted before the default is set stays null, so setting a default does not
        // fill existing rows.
        executar({"CREATE TABLE T (ID LONG, C " + c.tipo + ")", "INSERT INTO T (ID) VALUES (1)"});
        db_->SetFieldDefault("T", "C", c.padrao);
        EXPECT_EQ(db_->TableDefs("T").Campo("C").DefaultValue, c.padrao);
        executar({"INSERT INTO T (ID) VALUES (2)"});
        EXPECT_EQ(valores("SELECT C FROM T ORDER BY ID"), (Linhas{Variant(), c.esperado}));
        executar({"DROP TABLE T"});
    }
    EXPECT_EQ(numeroDaFalha([&] { db_->SetFieldDefault("NAO_EXISTE", "C", "0"); }), 3265);
    executar({"CREATE TABLE T (C LONG)"});
    EXPECT_EQ(numeroDaFalha([&] { db_->SetFieldDefault("T", "NAO_EXISTE", "0"); }), 3265);
}

// --- stored queries

TEST_F(Ddl, StoredQueriesAreCreatedReadAndOpened) {
    executar({"CREATE TABLE T (A LONG)", "INSERT INTO T VALUES (1)", "INSERT INTO T VALUES (2)"});
    db_->CreateQueryDef("Maiores", "SELECT A FROM T WHERE A > 1");
    db_->CreateQueryDef("Todas", "SELECT A FROM T ORDER BY A");
    EXPECT_EQ(db_->QueryDefNames(), (std::vector<std::string>{"Maiores", "Todas"}));
    // A query name clashing in any case with a query or a table gives 3012.
    EXPECT_EQ(numeroDaFalha([&] { db_->CreateQueryDef("maiores", "SELECT 1"); }), 3012);
    EXPECT_EQ(numeroDaFalha([&] { db_->CreateQueryDef("t", "SELECT 1"); }), 3012);

    // Lookup ignores case and returns the stored spelling.
    const QueryDef q = db_->QueryDefs("MAIORES");
    EXPECT_EQ(q.Name, "Maiores");
    EXPECT_EQ(q.SQL, "SELECT A FROM T WHERE A > 1");
    EXPECT_EQ(q.Connect, "");
    auto rs = db_->OpenQueryDef("Maiores");
    EXPECT_EQ(rs->Name(), "Maiores");
    EXPECT_EQ(rs->Value(0), Variant(2));
    rs = db_->OpenRecordset("Todas", dbOpenSnapshot);  // a query's name opens it too
    EXPECT_EQ(rs->Name(), "Todas");
    EXPECT_EQ(rs->Value(0), Variant(1));
    // A stored query cannot be opened as a table: 3219.
    EXPECT_EQ(numeroDaFalha([&] { db_->OpenRecordset("Todas", dbOpenTable); }), 3219);
    rs->Close();

    QueryDef alterada = q;
    alterada.SQL = "SELECT A FROM T WHERE A < 2";
    alterada.ODBCTimeout = 270;
    alterada.ReturnsRecords = false;
    // SQL, timeout and ReturnsRecords are all saved, and reabrir shows they come back from the
    // file.
    db_->SetQueryDef(alterada);
    reabrir();
    const QueryDef lida = db_->QueryDefs("Maiores");
    EXPECT_EQ(lida.SQL, alterada.SQL);
    EXPECT_EQ(lida.ODBCTimeout, 270);
    EXPECT_FALSE(lida.ReturnsRecords);
    EXPECT_EQ(db_->QueryDefNames(), (std::vector<std::string>{"Maiores", "Todas"}));

    db_->DeleteQueryDef("todas");
    EXPECT_EQ(db_->QueryDefNames(), std::vector<std::string>{"Maiores"});
    // After the delete, every call by that name gives 3265. SetQueryDef does not create a query
    // that is missing.
    for (const auto& falha : std::vector<std::function<void()>>{
             [&] { db_->QueryDefs("Todas"); }, [&] { db_->DeleteQueryDef("Todas"); },
             [&] { db_->OpenQueryDef("Todas"); },
             [&] {
                 db_->SetQueryDef(QueryDef{"Todas", "SELECT 1", "", 60, true});
             }}) {
        EXPECT_EQ(numeroDaFalha(falha), 3265);
    }
}

TEST_F(Ddl, APassThroughQueryWithoutAServerFailsHidingThePassword) {
    // The connect string carries a password. The failure text must begin with the ODBC-failure
    // wording and must not contain "segredo".
    const std::string conectar = "ODBC;DRIVER={FreeTDS};SERVER=srv;UID=sa;PWD=segredo";
    db_->CreateQueryDef("ConsultaPadraoBalanca", "SELECT VERSAO FROM TABELA_CONFIG");
    QueryDef q = db_->QueryDefs("ConsultaPadraoBalanca");
    q.Connect = conectar;
    db_->SetQueryDef(q);
    EXPECT_EQ(db_->QueryDefs("ConsultaPadraoBalanca").Connect, conectar);
    // Opening the query directly and opening it by name through OpenRecordset fail the same way.
    for (const auto& abrirConsulta : std::vector<std::function<void()>>{
             [&] { db_->OpenQueryDef("ConsultaPadraoBalanca", dbOpenSnapshot); },
             [&] { db_->OpenRecordset("ConsultaPadraoBalanca", dbOpenSnapshot); }}) {
        try {
            abrirConsulta();
            ADD_FAILURE();
        } catch (const ErroExecucao& e) {
            EXPECT_EQ(e.numero(), 3151);
            EXPECT_EQ(e.descricao().rfind("Falha na conexão ODBC", 0), 0u) << e.descricao();
            EXPECT_EQ(e.descricao().find("segredo"), std::string::npos);
        }
    }
}

// --- password

TEST_F(Ddl, ChangingThePasswordNeedsExclusiveAccessAndTheOldOne) {
    db_->Close();
    db_ = DBEngine::instancia().OpenDatabase(arquivo_, false, false, "");
    // A shared open refuses the password change with 3621.
    EXPECT_EQ(numeroDaFalha([&] { db_->NewPassword("", "nova"); }), 3621);
    db_->Close();

    db_ = DBEngine::instancia().OpenDatabase(arquivo_, true, false, "");
    // The file has no password yet, so any non-empty old password is wrong. An empty one is
    // accepted.
    EXPECT_EQ(numeroDaFalha([&] { db_->NewPassword("qualquer", "nova"); }), 3031);
    db_->NewPassword("", "primeira");
    EXPECT_EQ(numeroDaFalha([&] { db_->NewPassword("errada", "nova"); }), 3031);
    db_->NewPassword("primeira", "segunda");
    db_->Close();

    // After the second change, the first password no longer opens the file.
    EXPECT_EQ(numeroDaFalha([&] { abrir(arquivo_, ";pwd=primeira"); }), 3031);
    db_ = abrir(arquivo_, ";pwd=segunda");
    EXPECT_EQ(lerArquivo(arquivo_).find("segunda"), std::string::npos);  // only its hash
}

// --- recordsets: name, field types, seek

TEST_F(Ddl, RecordsetNameAndFieldTypes) {
    executar({"CREATE TABLE Produtos (C LONG, N TEXT(20), V CURRENCY)",
              "INSERT INTO Produtos VALUES (1, 'a', 2.5)"});
    auto tabela = db_->OpenRecordset("produtos");
    // A table recordset reports the stored spelling of the table name, not the one it was opened
    // with.
    EXPECT_EQ(tabela->Name(), "Produtos");
    const std::string sql = "SELECT N, C * 2.5 AS X, C + 1 AS Y, 'b' AS Z FROM Produtos";
    auto consulta = db_->OpenRecordset(sql, dbOpenSnapshot);
    EXPECT_EQ(consulta->Name(), sql);
    const struct {
        int campo;
        int tipo;
        int tamanho;
    } casos[] = {{0, dbText, 20}, {1, dbDouble, 8}, {2, dbLong, 4}, {3, dbText, 255}};
    for (const auto& c : casos) {
        SCOPED_TRACE(consulta->FieldName(c.campo));
        EXPECT_EQ(consulta->FieldType(c.campo), c.tipo);
        EXPECT_EQ(consulta->FieldSize(c.campo), c.tamanho);
    }
    // A field position past the last gives 3265.
    EXPECT_EQ(numeroDaFalha([&] { consulta->FieldType(9); }), 3265);
}

class Seek : public Ddl {
  protected:
    void SetUp() override {
        Ddl::SetUp();
        executar({"CREATE TABLE T (ID LONG PRIMARY KEY, GRUPO LONG, NOME TEXT(10))",
                  "CREATE INDEX PorGrupo ON T (GRUPO, NOME)"});
        // Rows are inserted out of key order and with nulls in both indexed columns, so index
        // order differs from insertion order.
        const char* linhas[] = {"(15, 3, 'c')", "(11, 3, NULL)", "(12, NULL, 'x')",
                                "(13, 2, 'z')", "(14, 3, 'a')",  "(16, 4, 'a')"};
        for (const char* l : linhas) executar({std::string("INSERT INTO T VALUES ") + l});
        rs_ = db_->OpenRecordset("T");
    }
    void TearDown() override {
        rs_.reset();
        Ddl::TearDown();
    }

    // The IDs from the current row to the end.
    Linhas restantes() {
        Linhas ids;
        for (; !rs_->Eof(); rs_->MoveNext()) ids.push_back(rs_->Value("ID"));
        return ids;
    }

    std::unique_ptr<Recordset> rs_;
};

TEST_F(Seek, SeekOnOneKey) {
    ASSERT_EQ(rs_->Type(), dbOpenTable);
    rs_->SetIndex("PrimaryKey");
    // After SetIndex, the current row is the first in index order: ID 11, though it was inserted
    // second.
    EXPECT_EQ(rs_->Value("ID"), Variant(11));  // the index's order from the start
    rs_->Seek("=", {Variant("15")});           // text finds the number
    EXPECT_FALSE(rs_->NoMatch());
    EXPECT_EQ(restantes(), (Linhas{Variant(15), Variant(16)}));

    // With no match there is no current row, and reading a value gives 3021.
    rs_->Seek("=", {Variant(99)});
    EXPECT_TRUE(rs_->NoMatch());
    EXPECT_EQ(numeroDaFalha([&] { rs_->Value("ID"); }), 3021);
    // 12.0 matches the LONG key 12.
    rs_->Seek("=", {Variant(12.0)});
    EXPECT_FALSE(rs_->NoMatch());
    EXPECT_EQ(rs_->Value("NOME"), Variant("x"));
}

TEST_F(Seek, SeekOnTwoKeysAndANull) {
    // The index name is found in any case.
    rs_->SetIndex("porgrupo");
    // (3, null) finds ID 11. From there, index order gives (3, null) 11, (3, 'a') 14, (3, 'c') 15
    // and (4, 'a') 16.
    rs_->Seek("=", {Variant(3), Variant()});
    EXPECT_FALSE(rs_->NoMatch());
    // Then on in index order: GRUPO, NOME, nulls first.
    EXPECT_EQ(restantes(), (Linhas{Variant(11), Variant(14), Variant(15), Variant(16)}));
    // A null in the first key part matches row 12, whose GRUPO is null.
    rs_->Seek("=", {Variant(), Variant("x")});
    EXPECT_EQ(rs_->Value("ID"), Variant(12));
    rs_->Seek("=", {Variant("3"), Variant("c")});
    EXPECT_EQ(restantes(), (Linhas{Variant(15), Variant(16)}));
    // With only the first key part given, the first row of group 3 is found: ID 11.
    rs_->Seek("=", {Variant(3)});  // a leading part of the key
    EXPECT_EQ(rs_->Value("ID"), Variant(11));
    // Group 2 holds only 'z' (ID 13), so (2, 'a') has no match.
    rs_->Seek("=", {Variant(2), Variant("a")});
    EXPECT_TRUE(rs_->NoMatch());
}

TEST_F(Seek, SeekFailuresHaveTheAccessNumbers) {
    // Seek before SetIndex gives 3019, an unknown index gives 3800, and too many key values give
    // 3001.
    EXPECT_EQ(numeroDaFalha([&] { rs_->Seek("=", {Variant(1)}); }), 3019);
    EXPECT_EQ(numeroDaFalha([&] { rs_->SetIndex("NaoExiste"); }), 3800);
    rs_->SetIndex("PrimaryKey");
    EXPECT_EQ(numeroDaFalha([&] { rs_->Seek("=", {Variant(1), Variant(2)}); }), 3001);
    auto dinamico = db_->OpenRecordset("SELECT * FROM T", dbOpenDynaset);
    // A dynaset refuses both SetIndex and Seek with 3251.
    EXPECT_EQ(numeroDaFalha([&] { dinamico->SetIndex("PrimaryKey"); }), 3251);
    EXPECT_EQ(numeroDaFalha([&] { dinamico->Seek("=", {Variant(1)}); }), 3251);
}

}  // namespace
}  // namespace vekta::engine::teste
