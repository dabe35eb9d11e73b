// Table definitions: type codes and sizes of the Access type words, indexes with their primary
// and unique flags, the engine's catalog tables and linked tables.
#include "detail/Catalogo.h"
#include "detail/TipoDeclarado.h"
#include "engine/Tipos.h"
#include "tests/engine/EngineTeste.h"

namespace vekta::engine::teste {
namespace {

// Each declared type word goes through tipoDeclarado and must give the expected type code and
// size. Access words match as whole words and ignore case: "boolean" is Boolean, but "BOOLEANO" is
// not. Words the engine does not know fall back to SQLite's affinity rules. "UNSIGNED BIG INT"
// contains INT and becomes Long. "NATIVE CHARACTER(70)" contains CHAR and keeps its size of 70.
// NCLOB contains CLOB and becomes Memo. The empty word is BLOB affinity, so LongBinary. DOUB is
// Double, and BOOLEANO gets NUMERIC affinity, which is Double. TEXT with no size is 255, and
// spaces inside the parentheses are allowed.
TEST(TiposDeclarados, AccessWordsAndAffinity) {
    const struct {
        std::string declarado;
        int tipo;
        int tamanho;
    } casos[] = {
        {"YESNO", dbBoolean, 1},
        {"BIT", dbBoolean, 1},
        {"boolean", dbBoolean, 1},
        {"LOGICAL", dbBoolean, 1},
        {"BYTE", dbByte, 1},
        {"INTEGER", dbInteger, 2},
        {"SHORT", dbInteger, 2},
        {"SMALLINT", dbInteger, 2},
        {"LONG", dbLong, 4},
        {"COUNTER", dbLong, 4},
        {"AUTOINCREMENT", dbLong, 4},
        {"INT", dbLong, 4},
        {"CURRENCY", dbCurrency, 8},
        {"MONEY", dbCurrency, 8},
        {"SINGLE", dbSingle, 4},
        {"REAL", dbSingle, 4},
        {"FLOAT4", dbSingle, 4},
        {"DOUBLE", dbDouble, 8},
        {"FLOAT", dbDouble, 8},
        {"NUMBER", dbDouble, 8},
        {"DOUBLE PRECISION", dbDouble, 8},
        {"DATE", dbDate, 8},
        {"DATETIME", dbDate, 8},
        {"TIME", dbDate, 8},
        {"TEXT(50)", dbText, 50},
        {"TEXT (14)", dbText, 14},
        {"text( 3 )", dbText, 3},
        {"TEXT", dbText, 255},
        {"VARCHAR(100)", dbText, 100},
        {"CHAR(2)", dbText, 2},
        {"MEMO", dbMemo, 0},
        {"LONGTEXT", dbMemo, 0},
        {"MEMO TEXT", dbMemo, 0},
        {"LONGBINARY", dbLongBinary, 0},
        // words the engine does not know: SQLite's affinity
        {"UNSIGNED BIG INT", dbLong, 4},
        {"NATIVE CHARACTER(70)", dbText, 70},
        {"NCLOB", dbMemo, 0},
        {"", dbLongBinary, 0},
        {"DOUB", dbDouble, 8},
        {"BOOLEANO", dbDouble, 8},
    };
    for (const auto& c : casos) {
        const auto t = tipoDeclarado(c.declarado);
        // The declared word is streamed into the message so that a failure names the case, since
        // one loop checks every row.
        EXPECT_EQ(t.tipo, c.tipo) << "'" << c.declarado << "'";
        EXPECT_EQ(t.tamanho, c.tamanho) << "'" << c.declarado << "'";
    }
}

// Each test gets a new password-protected file holding PRODUTOS and a two-column index, and the
// tests below rely on these.
class Definicoes : public EngineTeste {
  protected:
    void SetUp() override {
        EngineTeste::SetUp();
        arquivo_ = caminho("vekta.mdb");
        db_ = DBEngine::instancia().CreateDatabase(arquivo_, ";pwd=x");
        // The column constraints drive later expectations. PRIMARY KEY yields the PrimaryKey
        // index, UNIQUE on EAN yields a third index, NOT NULL makes NOME Required, and the DEFAULT
        // clauses become DefaultValue text.
        db_->Execute(
            "CREATE TABLE PRODUTOS (CODIGO LONG PRIMARY KEY, NOME TEXT(50) NOT NULL DEFAULT '', "
            "EAN TEXT(14) UNIQUE, PRECO CURRENCY DEFAULT 0, ATIVO YESNO, CADASTRO DATE, "
            "PESO DOUBLE, OBS MEMO, SETOR BYTE, QTD INTEGER, FATOR SINGLE)");
        db_->Execute("CREATE INDEX IX_PRODUTOS_NOME ON PRODUTOS (NOME, SETOR)");
    }
    void TearDown() override {
        // The database is released before the base fixture's teardown runs.
        db_.reset();
        EngineTeste::TearDown();
    }

    std::string arquivo_;
    std::unique_ptr<Database> db_;
};

TEST_F(Definicoes, FieldsWithTypesAndSizes) {
    // Table lookup ignores case: asking for "produtos" returns the name as it was stored,
    // "PRODUTOS".
    const TableDef def = db_->TableDefs("produtos");
    EXPECT_EQ(def.Name, "PRODUTOS");
    EXPECT_EQ(def.Connect, "");
    EXPECT_EQ(def.Attributes, 0);
    const struct {
        std::string campo;
        int tipo;
        int tamanho;
    } casos[] = {
        {"CODIGO", dbLong, 4},    {"NOME", dbText, 50},    {"EAN", dbText, 14},
        {"PRECO", dbCurrency, 8}, {"ATIVO", dbBoolean, 1}, {"CADASTRO", dbDate, 8},
        {"PESO", dbDouble, 8},    {"OBS", dbMemo, 0},      {"SETOR", dbByte, 1},
        {"QTD", dbInteger, 2},    {"FATOR", dbSingle, 4},
    };
    // ASSERT stops the test before the loop indexes past a shorter Fields list.
    ASSERT_EQ(def.Fields.size(), std::size(casos));
    for (std::size_t i = 0; i < std::size(casos); ++i) {
        // Fields keeps declaration order, while Campo finds a field by name.
        EXPECT_EQ(def.Fields[i].Name, casos[i].campo);  // in the table's order
        const Field& f = def.Campo(casos[i].campo);
        EXPECT_EQ(f.Type, casos[i].tipo) << casos[i].campo;
        EXPECT_EQ(f.Size, casos[i].tamanho) << casos[i].campo;
    }
    EXPECT_TRUE(def.Campo("nome").Required);
    // DefaultValue is the default's SQL text with its quotes kept, so DEFAULT '' reads back as two
    // quote characters.
    EXPECT_EQ(def.Campo("NOME").DefaultValue, "''");
    EXPECT_EQ(def.Campo("PRECO").DefaultValue, "0");
    EXPECT_FALSE(def.Campo("PRECO").Required);
    // Asking for an unknown field fails with 3265, the same "item not found" number that a missing
    // table gives.
    EXPECT_EQ(numeroDaFalha([&] { def.Campo("NAO_EXISTE"); }), 3265);
}

TEST_F(Definicoes, IndexesWithTheirFlagsAndFields) {
    const TableDef def = db_->TableDefs("PRODUTOS");
    // The three indexes are PrimaryKey, IX_PRODUTOS_NOME and the unnamed-by-user unique index on
    // EAN.
    ASSERT_EQ(def.Indexes.size(), 3u);
    // Index lookup ignores case, and the primary key is reported under the name "PrimaryKey".
    const Index& primario = def.Indice("primarykey");
    EXPECT_EQ(primario.Name, "PrimaryKey");
    EXPECT_TRUE(primario.Primary);
    EXPECT_TRUE(primario.Unique);
    EXPECT_EQ(primario.Fields, std::vector<std::string>{"CODIGO"});

    const Index& nome = def.Indice("IX_PRODUTOS_NOME");
    EXPECT_FALSE(nome.Primary);
    EXPECT_FALSE(nome.Unique);
    EXPECT_EQ(nome.Fields, (std::vector<std::string>{"NOME", "SETOR"}));

    // The EAN index is found by its flags rather than by name, because its name is not checked
    // here.
    int unicos = 0;
    for (const auto& i : def.Indexes) {
        if (i.Unique && !i.Primary) {
            ++unicos;
            EXPECT_EQ(i.Fields, std::vector<std::string>{"EAN"});
        }
    }
    EXPECT_EQ(unicos, 1);
    EXPECT_EQ(numeroDaFalha([&] { def.Indice("NAO_EXISTE"); }), 3265);
}

// Covers three cases: a single-column rowid key, which has no SQLite index; a composite key; and a
// table with no key.
TEST_F(Definicoes, APrimaryKeyWithoutASqliteIndexIsReported) {
    // INTEGER PRIMARY KEY is the rowid: SQLite lists no index, the engine reports one.
    db_->Execute("CREATE TABLE SETORES (SETOR INTEGER PRIMARY KEY, NOME TEXT(30))");
    db_->Execute("CREATE TABLE ITENS (A LONG, B LONG, C TEXT, PRIMARY KEY (B, A))");
    db_->Execute("CREATE TABLE SEMCHAVE (A LONG)");
    const auto setores = db_->TableDefs("SETORES");
    ASSERT_EQ(setores.Indexes.size(), 1u);
    EXPECT_EQ(setores.Indexes[0].Name, "PrimaryKey");
    EXPECT_TRUE(setores.Indexes[0].Primary);
    EXPECT_TRUE(setores.Indexes[0].Unique);
    EXPECT_EQ(setores.Indexes[0].Fields, std::vector<std::string>{"SETOR"});

    const auto itens = db_->TableDefs("ITENS");
    ASSERT_EQ(itens.Indexes.size(), 1u);
    EXPECT_TRUE(itens.Indice("PrimaryKey").Primary);
    // The composite key keeps the order of the PRIMARY KEY clause, B then A, not the column order.
    EXPECT_EQ(itens.Indexes[0].Fields, (std::vector<std::string>{"B", "A"}));

    EXPECT_TRUE(db_->TableDefs("SEMCHAVE").Indexes.empty());
}

// Rows in MSysIndices map a SQLite index name to a per-table name and flags. Primario=1 makes
// Codigo2 primary even though it was created as a plain UNIQUE index, and IgnorarNulos=1 sets
// IgnoreNulls on the name index.
TEST_F(Definicoes, TheIndexCatalogGivesNamesAndFlags) {
    // What the engine's own CREATE INDEX will record: the per-table name and the flags.
    db_->Execute("CREATE UNIQUE INDEX PRODUTOS__Codigo2 ON PRODUTOS (EAN, SETOR)");
    db_->Execute(
        "INSERT INTO MSysIndices (IndiceSqlite, Tabela, Indice, Primario, IgnorarNulos) "
        "VALUES ('PRODUTOS__Codigo2', 'PRODUTOS', 'Codigo2', 1, 0), "
        "('IX_PRODUTOS_NOME', 'PRODUTOS', 'Nome', 0, 1)");
    const auto def = db_->TableDefs("PRODUTOS");
    // The index is looked up by its catalog name, Codigo2, not by the SQLite name
    // PRODUTOS__Codigo2.
    const Index& codigo2 = def.Indice("Codigo2");
    EXPECT_TRUE(codigo2.Primary);
    EXPECT_TRUE(codigo2.Unique);
    const Index& nome = def.Indice("NOME");
    EXPECT_TRUE(nome.IgnoreNulls);
    EXPECT_FALSE(nome.Primary);
    // The name and flags come from the catalog, while the field list still comes from the SQLite
    // index.
    EXPECT_EQ(nome.Fields, (std::vector<std::string>{"NOME", "SETOR"}));
}

TEST_F(Definicoes, TableNamesLeaveOutSqlitesOwnAndViews) {
    db_->Execute("CREATE TABLE CONTADOR (ID INTEGER PRIMARY KEY AUTOINCREMENT)");
    db_->Execute("INSERT INTO CONTADOR DEFAULT VALUES");  // makes sqlite_sequence
    db_->Execute("CREATE VIEW VISAO AS SELECT * FROM PRODUTOS");
    db_->AppendLink("TABELA_CONFIG", "ODBC;DRIVER={FreeTDS};SERVER=s;DATABASE=d;UID=u;PWD=p",
                    "TABELA_CONFIG", dbAttachSavePWD);
    const auto nomes = db_->TableDefNames();
    // The catalog tables come first, then user tables in creation order, then the link.
    // sqlite_sequence and the view VISAO are left out.
    const std::vector<std::string> esperados = {"MSysConfiguracao", "MSysLinks", "MSysIndices",
                                                "PRODUTOS",         "CONTADOR",  "TABELA_CONFIG"};
    EXPECT_EQ(nomes, esperados);
    EXPECT_EQ(numeroDaFalha([&] { db_->TableDefs("sqlite_sequence"); }), 3265);
    EXPECT_EQ(numeroDaFalha([&] { db_->TableDefs("VISAO"); }), 3265);

    const auto sistema = db_->TableDefs("msyslinks");
    EXPECT_EQ(sistema.Name, "MSysLinks");
    // The bit pattern is read as a signed 32-bit value and then widened, so the expected
    // Attributes is -2147483646 rather than 2147483650.
    EXPECT_EQ(sistema.Attributes, static_cast<long>(static_cast<std::int32_t>(0x80000002u)));
}

TEST_F(Definicoes, AMissingTableIsNotInTheCollection) {
    try {
        db_->TableDefs("NAO_EXISTE");
        FAIL();
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), 3265);
        EXPECT_EQ(e.descricao(), "Item não encontrado nesta coleção.");
    }
    ASSERT_EQ(DBEngine::instancia().Errors().size(), 1u);
    EXPECT_EQ(DBEngine::instancia().Errors()[0].Number, 3265);
}

TEST_F(Definicoes, ALinkedTableIsStoredWithItsConnectionAndSource) {
    const std::string conectar = "ODBC;DRIVER={FreeTDS};SERVER=srv;DATABASE=base;UID=sa;PWD=pw";
    // A link stores its connection string, source table and attributes. It has no local fields or
    // indexes.
    db_->AppendLink("TABELA_CONFIG", conectar, "dbo.TABELA_CONFIG", dbAttachSavePWD);
    const auto def = db_->TableDefs("tabela_config");
    EXPECT_EQ(def.Name, "TABELA_CONFIG");
    EXPECT_EQ(def.Connect, conectar);
    EXPECT_EQ(def.SourceTableName, "dbo.TABELA_CONFIG");
    EXPECT_EQ(def.Attributes, dbAttachSavePWD);
    EXPECT_TRUE(def.Fields.empty());
    EXPECT_TRUE(def.Indexes.empty());

    // A name already in use fails with 3012, whether it belongs to a link (compared ignoring case)
    // or to a local table.
    EXPECT_EQ(numeroDaFalha([&] { db_->AppendLink("tabela_config", conectar, "x"); }), 3012);
    EXPECT_EQ(numeroDaFalha([&] { db_->AppendLink("Produtos", conectar, "x"); }), 3012);
    // A linked table cannot be opened as a recordset and fails with 3219.
    EXPECT_EQ(numeroDaFalha([&] { db_->OpenRecordset("TABELA_CONFIG"); }), 3219);

    // The link outlives the session: it is in the file.
    db_->Close();
    // Reopening uses the same ";pwd=x" string given at creation.
    db_ = DBEngine::instancia().OpenDatabase(arquivo_, false, false, ";pwd=x");
    EXPECT_EQ(db_->TableDefs("TABELA_CONFIG").Connect, conectar);
}

// This fixture has no prepared database, so each test builds its own file.
class DefinicoesDeArquivoPuro : public EngineTeste {};

// A plain SQLite file starts with no catalog tables, so only T is listed. AppendLink then creates
// MSysLinks on demand, and it is listed before REMOTA. MSysConfiguracao and MSysIndices do not
// appear.
TEST_F(DefinicoesDeArquivoPuro, ALinkCreatesTheCatalog) {
    const auto arquivo = basePura("pura.db", "CREATE TABLE T (A LONG, B TEXT(10));");
    auto db = abrir(arquivo);
    EXPECT_EQ(db->TableDefNames(), std::vector<std::string>{"T"});
    EXPECT_EQ(db->TableDefs("t").Campo("B").Size, 10);
    db->AppendLink("REMOTA", "ODBC;DSN=x", "REMOTA");
    EXPECT_EQ(db->TableDefNames(), (std::vector<std::string>{"T", "MSysLinks", "REMOTA"}));
    // AppendLink called without an attributes argument stores 0.
    EXPECT_EQ(db->TableDefs("REMOTA").Attributes, 0);
}

}  // namespace
}  // namespace vekta::engine::teste
