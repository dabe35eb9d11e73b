// The schema queue and its lookups, the column type translation, and the T-SQL that the
// executor sends to SQL Server (seen through a recording stand-in for the server).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "data/Camada_BaseDados.h"
#include "tests/data/EstruturaTeste.h"

namespace vekta {
namespace {

using Registro = Camada_BaseDados_Estrutura;

// Ties every member into one tuple so a single comparison covers all of them. A member added to
// the record must be added here too, or it goes unchecked.
auto campos(const Registro& r) {
    return std::tie(r.TipoOperacao, r.Tabela, r.Campo, r.Indice, r.TabelaDestino, r.CampoDestino,
                    r.IndiceDestino, r.ValorPadrao, r.CampoTexto, r.Criado, r.Unico, r.Primario,
                    r.CamposSeparadosPorVirgula, r.IgnorarErro, r.comCampo, r.comValor);
}

// Only the members the method itself fills may differ from a new record.
Registro registro(std::function<void(Registro&)> preencher) {
    // Starts from a default record, so every member the callback leaves alone must keep its
    // constructor value in the queued record.
    Registro r;
    preencher(r);
    return r;
}

TEST(FilaEstrutura, EachMethodQueuesOneRecordWithOnlyItsMembers) {
    struct Caso {
        const char* metodo;
        std::function<void(Camada_BaseDados&)> enfileirar;
        ColecaoEstrutura Camada_BaseDados::*fila;
        Registro esperado;
    };
    // Kinds are 0 create (the default), 1 delete, 2 rename, 3 default value, 4 size. A field
    // creation keeps the whole definition in Campo. A default's fourth argument sets CampoTexto
    // and its fifth sets IgnorarErro. A size always sets CampoTexto. An index creation maps its
    // three flags to Unico, Primario and IgnorarErro.
    const Caso casos[] = {
        {"Est_Tabela_Criar",
         [](auto& b) { b.Est_Tabela_Criar("T", "ID LONG,NOME TEXT(10)", true); },
         &Camada_BaseDados::EstruturaTabela, registro([](Registro& r) {
             r.Tabela = "T";
             r.CamposSeparadosPorVirgula = "ID LONG,NOME TEXT(10)";
             r.IgnorarErro = true;
         })},
        {"Est_Tabela_Deletar", [](auto& b) { b.Est_Tabela_Deletar("T", false); },
         &Camada_BaseDados::EstruturaTabela, registro([](Registro& r) {
             r.TipoOperacao = 1;
             r.Tabela = "T";
         })},
        {"Est_Tabela_AlterarNome", [](auto& b) { b.Est_Tabela_AlterarNome("T", "U", true); },
         &Camada_BaseDados::EstruturaTabela, registro([](Registro& r) {
             r.TipoOperacao = 2;
             r.Tabela = "T";
             r.TabelaDestino = "U";
             r.IgnorarErro = true;
         })},
        {"Est_Campo_Criar", [](auto& b) { b.Est_Campo_Criar("T", "nome TEXT(50)", false); },
         &Camada_BaseDados::EstruturaCampo, registro([](Registro& r) {
             r.Tabela = "T";
             r.Campo = "nome TEXT(50)";
         })},
        {"Est_Campo_Deletar", [](auto& b) { b.Est_Campo_Deletar("T", "C", true); },
         &Camada_BaseDados::EstruturaCampo, registro([](Registro& r) {
             r.TipoOperacao = 1;
             r.Tabela = "T";
             r.Campo = "C";
             r.IgnorarErro = true;
         })},
        {"Est_Campo_AlterarNome",
         [](auto& b) { b.Est_Campo_AlterarNome("T", "VELHO", "NOVO", false); },
         &Camada_BaseDados::EstruturaCampo, registro([](Registro& r) {
             r.TipoOperacao = 2;
             r.Tabela = "T";
             r.Campo = "VELHO";
             r.CampoDestino = "NOVO";
         })},
        {"Est_Campo_AlterarValorPadrao",
         [](auto& b) { b.Est_Campo_AlterarValorPadrao("T", "C", "abc", true, false); },
         &Camada_BaseDados::EstruturaCampo, registro([](Registro& r) {
             r.TipoOperacao = 3;
             r.Tabela = "T";
             r.Campo = "C";
             r.ValorPadrao = "abc";
             r.CampoTexto = true;
         })},
        {"Est_Campo_AlterarTamanho",
         [](auto& b) { b.Est_Campo_AlterarTamanho("T", "C", 50, false); },
         &Camada_BaseDados::EstruturaCampo, registro([](Registro& r) {
             r.TipoOperacao = 4;
             r.Tabela = "T";
             r.Campo = "C";
             // The size is kept as text in parentheses, ready to follow a type name such as
             // NVARCHAR.
             r.CampoDestino = "(50)";
             r.CampoTexto = true;
         })},
        {"Est_Campo_AlterarTamanho negative",
         [](auto& b) { b.Est_Campo_AlterarTamanho("T", "C", -7, false); },
         &Camada_BaseDados::EstruturaCampo, registro([](Registro& r) {
             r.TipoOperacao = 4;
             r.Tabela = "T";
             r.Campo = "C";
             // A negative size is queued as given, with no check.
             r.CampoDestino = "(-7)";
             r.CampoTexto = true;
         })},
        {"Est_Indice_Criar",
         [](auto& b) { b.Est_Indice_Criar("T", "A,B", "IX", true, true, true); },
         &Camada_BaseDados::EstruturaIndice, registro([](Registro& r) {
             r.Tabela = "T";
             r.Indice = "IX";
             r.CamposSeparadosPorVirgula = "A,B";
             r.Unico = true;
             r.Primario = true;
             r.IgnorarErro = true;
         })},
        {"Est_Indice_Deletar", [](auto& b) { b.Est_Indice_Deletar("T", "IX", false); },
         &Camada_BaseDados::EstruturaIndice, registro([](Registro& r) {
             r.TipoOperacao = 1;
             r.Tabela = "T";
             r.Indice = "IX";
         })},
        {"Est_Indice_AlterarNome",
         [](auto& b) { b.Est_Indice_AlterarNome("T", "IX", "IY", false); },
         &Camada_BaseDados::EstruturaIndice, registro([](Registro& r) {
             r.TipoOperacao = 2;
             r.Tabela = "T";
             r.Indice = "IX";
             r.IndiceDestino = "IY";
         })},
    };
    ServicosGravados servicos;
    ServicosInstalados instalados(servicos);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.metodo);
        Camada_BaseDados base;
        // Queued twice to show that repeating an operation adds a second record instead of
        // merging.
        c.enfileirar(base);
        c.enfileirar(base);
        // The edit list shares the record type, so it is checked as well: no queue method may add
        // to it.
        const ColecaoEstrutura* filas[] = {&base.EstruturaTabela, &base.EstruturaCampo,
                                           &base.EstruturaIndice, &base.EditarCampoValor};
        for (const auto* fila : filas) {
            EXPECT_EQ(fila->size(), fila == &(base.*c.fila) ? 2u : 0u)
                << "the same operation twice is two records, in its own queue only";
        }
        for (const auto& r : base.*c.fila) EXPECT_EQ(campos(r), campos(c.esperado));
    }
}

class FilaConsultada : public ::testing::Test {
  protected:
    ServicosGravados servicos_;
    ServicosInstalados instalados_{servicos_};
    Camada_BaseDados base_;
};

TEST_F(FilaConsultada, LookupAnswersTheFirstExactMatch) {
    // Empty queues answer false for any kind.
    EXPECT_FALSE(base_.Est_Campo_Criado(0, "T", "C"));
    EXPECT_FALSE(base_.Est_Indice_Criado(0, "T", "I"));

    // The lookups take the operation kind first, so these deletion records are found with kind 1.
    base_.Est_Campo_Deletar("T", "C", false);
    base_.Est_Campo_Deletar("T", "C", false);
    // Only the second record is marked; the lookup stops at the first match and reports that
    // record's flag.
    base_.EstruturaCampo[1].Criado = true;
    EXPECT_FALSE(base_.Est_Campo_Criado(1, "T", "C")) << "only the first match counts";
    base_.EstruturaCampo[0].Criado = true;
    base_.EstruturaCampo[1].Criado = false;
    EXPECT_TRUE(base_.Est_Campo_Criado(1, "T", "C"));
    EXPECT_FALSE(base_.Est_Campo_Criado(1, "t", "C")) << "exact case";
    EXPECT_FALSE(base_.Est_Campo_Criado(1, "T", "C ")) << "no trimming";
    EXPECT_FALSE(base_.Est_Campo_Criado(0, "T", "C")) << "another kind";

    // The index lookup searches EstruturaIndice, so a field lookup with the same names finds
    // nothing there.
    base_.Est_Indice_Deletar("T", "I", false);
    base_.EstruturaIndice[0].Criado = true;
    EXPECT_FALSE(base_.Est_Indice_Criado(0, "T", "I")) << "a deletion is not a creation";
    EXPECT_TRUE(base_.Est_Indice_Criado(1, "T", "I"));
    EXPECT_FALSE(base_.Est_Campo_Criado(1, "T", "I")) << "each lookup reads its own queue";
}

TEST(TrocarTipoCampo, TranslatesOneAccessDefinition) {
    struct Caso {
        const char* access;
        const char* servidor;
    };
    // The first word is the field name, kept as written, with extra spaces between words
    // collapsed; the type is matched regardless of case. NOT NULL is dropped after TEXT, while
    // COUNTER becomes an identity column that carries NOT NULL. A bare type with no name gives
    // only the server type.
    const Caso casos[] = {
        {"Nome text(10)", "Nome NVARCHAR(10)"},
        {"N TEXT(50) NOT NULL", "N NVARCHAR(50)"},
        {"OBS MEMO", "OBS NVARCHAR(MAX)"},
        {"B BYTE", "B TINYINT"},
        {"I integer", "I SMALLINT"},
        {"L LONG", "L INT"},
        {"S SINGLE", "S REAL"},
        {"VALOR DOUBLE", "VALOR FLOAT"},
        {"D DATE", "D DATETIME"},
        {"D DATETIME", "D DATETIME"},
        {"P CURRENCY", "P MONEY"},
        {"ID COUNTER", "ID INT IDENTITY(1,1) NOT NULL"},
        {"ATIVO YESNO", "ATIVO BIT"},
        {"N LONG NOT NULL", "N BIT"},
        {"DOUBLE", "FLOAT"},
        {"TEXT(8)", "NVARCHAR(8)"},
        {"Campo  LONG", "Campo INT"},
    };
    ServicosGravados servicos;
    ServicosInstalados instalados(servicos);
    Camada_BaseDados base;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.access);
        EXPECT_EQ(base.Est_TrocarTipoCampo(c.access), c.servidor);
    }

    struct Falha {
        const char* access;
        long numero;
    };
    // TEXT with no size or no opening parenthesis fails with 5, a non-numeric size with 13, and a
    // size of 40000 with 6.
    const Falha falhas[] = {
        {"N TEXT", 5}, {"N TEXT)", 5}, {"N TEXT(abc)", 13}, {"N TEXT(40000)", 6}};
    for (const auto& f : falhas) {
        SCOPED_TRACE(f.access);
        try {
            base.Est_TrocarTipoCampo(f.access);
            ADD_FAILURE() << "no failure";
        } catch (const ErroExecucao& e) {
            EXPECT_EQ(e.numero(), f.numero);
        }
    }
}

// The executor on SQL Server: its statements go to the recording stand-in. The link calls have
// no server in this build and fail as a lost connection, which ends the program after the box.
class ExecutorServidor : public teste::BaseEmArquivo {
  protected:
    void SetUp() override {
        // Gives the file its configuration table; with the SQL Server kind set, statements go to
        // servidor_. It keeps each statement it receives in comandos and fails any text listed in
        // falhas with the given number and text, as the tests below rely on.
        abrir({teste::kCriarConfig});
        base_.TipoBancoDados = kSqlServer;
        base_.usarServidor(servidor_);
    }

    void executarAteOFim() {
        // Every run here ends at the link refresh, which throws ProgramaEncerrado after a box with
        // a spaced title; this helper checks that ending.
        EXPECT_THROW(base_.ESTRUTURA_Executar(true), ProgramaEncerrado);
        ASSERT_FALSE(servicos_.mensagens.empty());
        EXPECT_EQ(servicos_.mensagens.back().titulo, "A T E N Ç Ã O");
    }

    std::shared_ptr<teste::ServidorGravado> servidor_ = std::make_shared<teste::ServidorGravado>();
};

// A queueing function and the exact statements the server must receive, in order.
struct CasoServidor {
    const char* nome;
    void (*enfileirar)(Camada_BaseDados&);
    std::vector<std::string> comandos;
};

// Cases print by name in failure messages.
void PrintTo(const CasoServidor& c, std::ostream* os) { *os << c.nome; }

// Each parameter is one queued operation, run on the SQL Server fixture.
class TextosServidor : public ExecutorServidor,
                       public ::testing::WithParamInterface<CasoServidor> {};

TEST_P(TextosServidor, SendsTheStatementsCharForChar) {
    GetParam().enfileirar(base_);
    executarAteOFim();
    EXPECT_EQ(servidor_->comandos, GetParam().comandos);
    // 3151 together with the link detail shows that the run finished every queue and failed only
    // at the link refresh.
    EXPECT_EQ(base_.ErroNumero, 3151);
    EXPECT_NE(base_.ErroDescricao.find(teste::kDetalheVinculos), std::string::npos)
        << "the run reached the link refresh";
}

// Dropping a column or changing a default first drops the constraint named VP_ plus table plus
// field. A default is then added back and existing nulls are filled, quoted with doubled
// apostrophes only for text. A unique primary index becomes CLUSTERED ON [PRIMARY], and the index
// keywords keep their double spaces.
INSTANTIATE_TEST_SUITE_P(
    Operacoes, TextosServidor,
    ::testing::Values(
        CasoServidor{
            "DropTable", [](auto& b) { b.Est_Tabela_Deletar("T", false); }, {"DROP TABLE T"}},
        CasoServidor{"RenameTable",
                     [](auto& b) { b.Est_Tabela_AlterarNome("T", "U", false); },
                     {"EXEC SP_RENAME 'T', 'U'"}},
        CasoServidor{"AddColumn",
                     [](auto& b) { b.Est_Campo_Criar("T", "Nome text(20)", false); },
                     {"ALTER TABLE T ADD Nome NVARCHAR(20)"}},
        CasoServidor{"DropColumn",
                     [](auto& b) { b.Est_Campo_Deletar("T", "C", false); },
                     {"ALTER TABLE T DROP CONSTRAINT [VP_T_C]", "ALTER TABLE T DROP COLUMN C"}},
        CasoServidor{"RenameColumn",
                     [](auto& b) { b.Est_Campo_AlterarNome("T", "C", "D", false); },
                     {"EXEC SP_RENAME 'T.[C]', 'D', 'COLUMN'"}},
        CasoServidor{"TextDefault",
                     [](auto& b) { b.Est_Campo_AlterarValorPadrao("T", "C", "x", true, false); },
                     {"ALTER TABLE T DROP CONSTRAINT [VP_T_C]",
                      "ALTER TABLE T ADD CONSTRAINT [VP_T_C] DEFAULT 'x' FOR C",
                      "UPDATE T SET C = 'x' WHERE C IS NULL"}},
        CasoServidor{"NumberDefault",
                     [](auto& b) { b.Est_Campo_AlterarValorPadrao("T", "C", "0", false, false); },
                     {"ALTER TABLE T DROP CONSTRAINT [VP_T_C]",
                      "ALTER TABLE T ADD CONSTRAINT [VP_T_C] DEFAULT 0 FOR C",
                      "UPDATE T SET C = 0 WHERE C IS NULL"}},
        CasoServidor{
            "ApostropheInTextDefault",
            [](auto& b) { b.Est_Campo_AlterarValorPadrao("T", "C", "D'Ávila", true, false); },
            {"ALTER TABLE T DROP CONSTRAINT [VP_T_C]",
             "ALTER TABLE T ADD CONSTRAINT [VP_T_C] DEFAULT 'D''Ávila' FOR C",
             "UPDATE T SET C = 'D''Ávila' WHERE C IS NULL"}},
        CasoServidor{"Size",
                     [](auto& b) { b.Est_Campo_AlterarTamanho("T", "C", 30, false); },
                     {"ALTER TABLE T ALTER COLUMN C NVARCHAR(30)"}},
        CasoServidor{"UniquePrimaryIndex",
                     [](auto& b) { b.Est_Indice_Criar("T", "A,B", "I", true, true, false); },
                     {"CREATE  UNIQUE  CLUSTERED  INDEX I ON T (A,B) ON [PRIMARY]"}},
        CasoServidor{"PlainIndex",
                     [](auto& b) { b.Est_Indice_Criar("T", "A", "I", false, false, false); },
                     {"CREATE  INDEX I ON T (A)"}},
        CasoServidor{"DropIndex",
                     [](auto& b) { b.Est_Indice_Deletar("T", "I", false); },
                     {"DROP INDEX I ON T"}},
        CasoServidor{"RenameIndex",
                     [](auto& b) { b.Est_Indice_AlterarNome("T", "I", "J", false); },
                     {"EXEC SP_RENAME 'T.[I]', 'J', 'INDEX'"}},
        CasoServidor{"QueuesInOrderTablesFieldsIndexes",
                     [](auto& b) {
                         // Queued indexes first and tables last; the server still receives tables,
                         // then fields, then indexes, each queue in its own order.
                         b.Est_Indice_Deletar("T", "I", false);
                         b.Est_Campo_AlterarTamanho("T", "C", 5, false);
                         b.Est_Tabela_Deletar("V", false);
                         b.Est_Tabela_Deletar("W", false);
                     },
                     {"DROP TABLE V", "DROP TABLE W", "ALTER TABLE T ALTER COLUMN C NVARCHAR(5)",
                      "DROP INDEX I ON T"}}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ExecutorServidor, CreatedTableIsLinkedAtOnceUnlessItAlreadyExisted) {
    // The definition list is split on commas and trimmed around each part before each part is
    // translated.
    base_.Est_Tabela_Criar("NOVA", "ID COUNTER, NOME text(30) ,VALOR CURRENCY", false);
    base_.Est_Campo_Criar("NOVA", "OBS MEMO", false);
    executarAteOFim();
    EXPECT_EQ(
        servidor_->comandos,
        std::vector<std::string>{
            "CREATE TABLE NOVA(ID INT IDENTITY(1,1) NOT NULL,NOME NVARCHAR(30),VALOR MONEY)"});
    EXPECT_EQ(servicos_.mensagens.back().texto,
              "Ocorreu o erro 3151 na ATUALIZAÇÃO da base de dados (SQL Server). ODBC--falha na "
              "conexão.\r\n\r\nCriando Tabela\r\n\tTabela: NOVA\r\n\tCampos: ID COUNTER, NOME "
              "text(30) ,VALOR CURRENCY\r\nNão foi possível se conectar ao SQL Server.\r\n"
              "(Camada_BaseDados.ESTRUTURA_Executar)\r\n\r\nO programa será encerrado!")
        << "the link of the new table is made right after its creation";
    ASSERT_EQ(base_.EstruturaTabela.size(), 1u);
    EXPECT_TRUE(base_.EstruturaTabela[0].Criado) << "marked before it is linked";
    EXPECT_EQ(base_.EstruturaCampo.size(), 1u) << "the field queue was not reached";

    // The same creation on a server that has the table already: passed over, not linked.
    servicos_.mensagens.clear();
    servidor_->comandos.clear();
    // Number 2714 for an existing table is accepted: the creation is passed over without a link
    // and the run goes on to the field.
    servidor_
        ->falhas["CREATE TABLE NOVA(ID INT IDENTITY(1,1) NOT NULL,NOME NVARCHAR(30),VALOR MONEY)"] =
        {2714, "There is already an object named 'NOVA' in the database."};
    executarAteOFim();
    EXPECT_EQ(servidor_->comandos.size(), 2u) << "creation again, then the field";
    // The passed-over creation leaves the table queue empty.
    EXPECT_TRUE(base_.EstruturaTabela.empty());
    EXPECT_NE(base_.ErroDescricao.find(teste::kDetalheVinculos), std::string::npos);
}

TEST_F(ExecutorServidor, AllowedServerFailuresAreTakenFromTheFirstErrorEntry) {
    struct Caso {
        const char* nome;
        void (*enfileirar)(Camada_BaseDados&);
        const char* comando;
        long numero;
    };
    // Each number is one the run accepts for that statement; after it the run keeps going and
    // reaches the later DEPOIS deletions.
    const Caso casos[] = {
        {"drop table", [](auto& b) { b.Est_Tabela_Deletar("T", false); }, "DROP TABLE T", 3701},
        {"rename table", [](auto& b) { b.Est_Tabela_AlterarNome("T", "U", false); },
         "EXEC SP_RENAME 'T', 'U'", 15225},
        {"add column", [](auto& b) { b.Est_Campo_Criar("T", "C LONG", false); },
         "ALTER TABLE T ADD C INT", 2705},
        {"drop column without default", [](auto& b) { b.Est_Campo_Deletar("T", "C", false); },
         "ALTER TABLE T DROP CONSTRAINT [VP_T_C]", 3728},
        {"drop missing column", [](auto& b) { b.Est_Campo_Deletar("T", "C", false); },
         "ALTER TABLE T DROP COLUMN C", 4924},
        {"rename column", [](auto& b) { b.Est_Campo_AlterarNome("T", "C", "D", false); },
         "EXEC SP_RENAME 'T.[C]', 'D', 'COLUMN'", 15248},
        {"first default",
         [](auto& b) { b.Est_Campo_AlterarValorPadrao("T", "C", "1", false, false); },
         "ALTER TABLE T DROP CONSTRAINT [VP_T_C]", 3728},
        {"index exists", [](auto& b) { b.Est_Indice_Criar("T", "A", "I", false, false, false); },
         "CREATE  INDEX I ON T (A)", 1913},
        {"second clustered", [](auto& b) { b.Est_Indice_Criar("T", "A", "I", false, true, false); },
         "CREATE  CLUSTERED  INDEX I ON T (A) ON [PRIMARY]", 1902},
        {"drop index", [](auto& b) { b.Est_Indice_Deletar("T", "I", false); }, "DROP INDEX I ON T",
         3701},
        {"rename index", [](auto& b) { b.Est_Indice_AlterarNome("T", "I", "J", false); },
         "EXEC SP_RENAME 'T.[I]', 'J', 'INDEX'", 15335},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        servidor_->comandos.clear();
        // Only this case's statement fails; the DEPOIS drops are queued after it to show that the
        // run continued.
        servidor_->falhas = {{c.comando, {c.numero, "server text"}}};
        c.enfileirar(base_);
        base_.Est_Tabela_Deletar("DEPOIS", false);
        base_.Est_Indice_Deletar("DEPOIS", "I2", false);
        executarAteOFim();
        EXPECT_EQ(base_.ErroNumero, 3151) << "only the link refresh failed";
        EXPECT_NE(std::find(servidor_->comandos.begin(), servidor_->comandos.end(),
                            "DROP INDEX I2 ON DEPOIS"),
                  servidor_->comandos.end())
            << "the run went on after the allowed failure";
    }
}

TEST_F(ExecutorServidor, UnlistedServerFailureIsReportedAndStopsTheRun) {
    base_.Est_Campo_Criar("T", "A LONG", false);
    base_.Est_Campo_AlterarTamanho("T", "B", 10, false);
    base_.Est_Campo_Criar("T", "C LONG", false);
    base_.Est_Indice_Deletar("T", "I", false);
    // 5074 is not accepted for a size change, so the run stops right after this second statement.
    servidor_->falhas["ALTER TABLE T ALTER COLUMN B NVARCHAR(10)"] = {
        5074, "The object 'IX_B' is dependent on column 'B'."};

    base_.ESTRUTURA_Executar(true);

    EXPECT_EQ(servidor_->comandos.size(), 2u);
    EXPECT_EQ(base_.ErroNumero, 5074);
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    EXPECT_EQ(
        servicos_.mensagens[0].texto,
        "Ocorreu o erro 5074 na ATUALIZAÇÃO da base de dados (SQL Server). The object 'IX_B' "
        "is dependent on column 'B'.\r\n\r\nAlterando Tamanho do Campo\r\n\tTabela: "
        "T\r\n\tCampo: B\r\n\tTamanho: (10)\r\n\tCampo Texto: Sim\r\n\r\nA movimentação não "
        "foi efetuada. Você deve refazer a operação.\r\n(Camada_BaseDados.ESTRUTURA_Executar)");
    EXPECT_EQ(base_.ErroDescricao, servicos_.mensagens[0].texto);
    EXPECT_EQ(base_.EstruturaCampo.size(), 3u) << "the queue in progress stays";
    // The A creation is marked done, while the failed B record stays unmarked.
    EXPECT_TRUE(base_.Est_Campo_Criado(0, "T", "A LONG"));
    EXPECT_FALSE(base_.Est_Campo_Criado(4, "T", "B"));
    EXPECT_EQ(base_.EstruturaIndice.size(), 1u) << "so do the queues after it";

    // The next run takes the queue from its first record again.
    servidor_->falhas.clear();
    servidor_->comandos.clear();
    // The rerun skips nothing: all four statements are sent again, A's creation included.
    EXPECT_THROW(base_.ESTRUTURA_Executar(true), ProgramaEncerrado);
    EXPECT_EQ(servidor_->comandos.size(), 4u);
}

TEST_F(ExecutorServidor, IgnoredFailureGoesOnWithTheNextStatementOfTheSameOperation) {
    // The last argument true lets the constraint failure pass, and the same operation still sends
    // its UPDATE that fills nulls.
    base_.Est_Campo_AlterarValorPadrao("T", "C", "0", false, true);
    servidor_->falhas["ALTER TABLE T ADD CONSTRAINT [VP_T_C] DEFAULT 0 FOR C"] = {1752, "x"};
    executarAteOFim();
    EXPECT_EQ(servidor_->comandos.back(), "UPDATE T SET C = 0 WHERE C IS NULL");
    EXPECT_EQ(base_.ErroNumero, 3151);
}

TEST_F(ExecutorServidor, FailedTranslationIsClassifiedByItsOwnNumber) {
    // Neither an earlier server error of the run that is allowed for a field creation nor the
    // engine's list of an earlier failure may hide the real failure.
    EXPECT_THROW(base_.BancoDados->OpenRecordset("NAO_EXISTE"), ErroExecucao);
    servidor_->falhas["ALTER TABLE T ADD C INT"] = {2705, "stale"};
    base_.Est_Campo_Criar("T", "C LONG", false);
    // TEXT without a size cannot be translated and fails with 5 before any statement is sent for
    // it. The 2705 from the first field was accepted and does not take its place.
    base_.Est_Campo_Criar("T", "NOME TEXT", false);
    // With false the failure is only stored; the run returns instead of showing a box or ending
    // the program.
    base_.ESTRUTURA_Executar(false);
    EXPECT_EQ(base_.ErroNumero, 5);
    EXPECT_TRUE(servicos_.mensagens.empty()) << "vMostrarErro false";
    EXPECT_EQ(servidor_->comandos, std::vector<std::string>{"ALTER TABLE T ADD C INT"});
}

TEST_F(ExecutorServidor, EmptyQueuesStillRefreshTheLinks) {
    // With nothing queued no statement is sent, yet the links are still refreshed and fail as in
    // every run here.
    executarAteOFim();
    EXPECT_TRUE(servidor_->comandos.empty());
    EXPECT_EQ(base_.ErroNumero, 3151);
}

}  // namespace
}  // namespace vekta
