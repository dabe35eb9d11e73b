// Opening and creating database files: passwords, missing and damaged files, the lock file and
// exclusive opens, and the engine's error list after a failure.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <random>

#include "detail/Catalogo.h"
#include "engine/Tipos.h"
#include "tests/engine/EngineTeste.h"

namespace vekta::engine::teste {
namespace {

namespace fs = std::filesystem;

// numeroDaFalha of f run in a child process that gets a few seconds: -1 when it has not ended
// by then (a hang fails the test instead of stopping the suite).
long falhaEmFilho(const std::function<void()>& f) {
    // A pipe carries the number back to the parent, because after fork the child's memory is
    // separate.
    int canal[2];
    // -2 means the child could not be set up, which keeps it apart from -1 for a child that never
    // reported.
    if (pipe(canal) != 0) return -2;
    const pid_t filho = fork();
    if (filho < 0) return -2;
    if (filho == 0) {
        // If numeroDaFalha has not returned within ten seconds, SIGALRM ends the child by its
        // default action before it writes anything.
        alarm(10);
        const long numero = numeroDaFalha(f);
        (void)!write(canal[1], &numero, sizeof numero);
        // _exit skips atexit handlers and static destructors, so the child does not run the test
        // framework's shutdown or flush stdio buffers it shares with the parent.
        _exit(0);
    }
    // The parent closes its copy of the write end. Otherwise read would never see end of file when
    // the child dies without writing, and the parent would block.
    close(canal[1]);
    long numero = -1;
    // A short read, including zero bytes from a child killed by the alarm, gives -1.
    if (read(canal[0], &numero, sizeof numero) != static_cast<ssize_t>(sizeof numero)) numero = -1;
    close(canal[0]);
    int estado = 0;
    // Reaps the child so that it does not linger as a zombie. Its exit status is not examined.
    waitpid(filho, &estado, 0);
    return numero;
}

// The PWD key is matched in any case. The value runs to the next ';' or to the end, keeping spaces
// and other characters. A missing or empty item gives empty text.
TEST(NomesDaConexao, SenhaDaConexaoTakesThePwdItemInAnyCase) {
    const struct {
        std::string conectar;
        std::string senha;
    } casos[] = {
        {";pwd=segredo", "segredo"},
        {";PWD=segredo", "segredo"},
        {";Pwd=com espaço;", "com espaço"},
        {"MS Access;PWD=abc;DATABASE=x", "abc"},
        {";pwd=", ""},
        {"", ""},
        {";uid=admin", ""},
        {"ODBC;DRIVER={FreeTDS};UID=sa;PWD=s3nh@", "s3nh@"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(DBEngine::SenhaDaConexao(c.conectar), c.senha) << c.conectar;
    }
}

// Only the extension of the last path part is replaced, whatever its case. Dots in folder names
// are ignored. A name with no extension, or only a leading dot, gets ".ldb" appended. Backslash
// separators are recognized as well.
TEST(NomesDaConexao, ArquivoBloqueioReplacesTheExtensionWithLdb) {
    const struct {
        std::string base;
        std::string ldb;
    } casos[] = {
        {"vekta.mdb", "vekta.ldb"},
        {"/dados/Vekta.MDB", "/dados/Vekta.ldb"},
        {"/dados/base.sqlite", "/dados/base.ldb"},
        {"/dados/semextensao", "/dados/semextensao.ldb"},
        {"/pasta.v2/semextensao", "/pasta.v2/semextensao.ldb"},
        {"/dados/arquivo.tar.db", "/dados/arquivo.tar.ldb"},
        {"/dados/.oculto", "/dados/.oculto.ldb"},
        {"C:\\Dados\\VEKTA.MDB", "C:\\Dados\\VEKTA.ldb"},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(DBEngine::ArquivoBloqueio(c.base), c.ldb) << c.base;
    }
}

class Abertura : public EngineTeste {};

TEST_F(Abertura, CreateAndOpenWithAPassword) {
    const auto arquivo = caminho("vekta.mdb");
    // CreateDatabase takes the same kind of connect string as OpenDatabase, so the password is set
    // at creation.
    auto criada = DBEngine::instancia().CreateDatabase(arquivo, ";pwd=quintavo");
    criada->Execute("CREATE TABLE T (A LONG)");
    criada->Close();

    auto certa = abrir(arquivo, ";pwd=quintavo");
    EXPECT_TRUE(certa->IsOpen());
    EXPECT_EQ(certa->Name(), arquivo);
    certa->Close();
    EXPECT_FALSE(certa->IsOpen());

    // A wrong password, no password and the right one in a different case all give the same
    // number, so the password comparison is case-sensitive.
    EXPECT_EQ(numeroDaFalha([&] { abrir(arquivo, ";pwd=errada"); }), 3031);
    EXPECT_EQ(numeroDaFalha([&] { abrir(arquivo, ""); }), 3031);
    EXPECT_EQ(numeroDaFalha([&] { abrir(arquivo, ";pwd=QUINTAVO"); }), 3031);
}

TEST_F(Abertura, TheFileKeepsTheHashNeverThePassword) {
    const auto arquivo = caminho("vekta.mdb");
    DBEngine::instancia().CreateDatabase(arquivo, ";pwd=SenhaMuitoSecreta")->Close();
    const std::string bytes = lerArquivo(arquivo);
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.find("SenhaMuitoSecreta"), std::string::npos);
    EXPECT_NE(bytes.find("pbkdf2-sha256$"), std::string::npos);
}

TEST_F(Abertura, HashIsSaltedAndCompared) {
    // Two records made from the same password differ, yet each one matches that password.
    const auto a = catalogo::calcularHash("abc", catalogo::kIteracoesSenha);
    const auto b = catalogo::calcularHash("abc", catalogo::kIteracoesSenha);
    EXPECT_NE(a, b);  // a fresh salt every time
    EXPECT_TRUE(catalogo::hashConfere(a, "abc"));
    EXPECT_TRUE(catalogo::hashConfere(b, "abc"));
    EXPECT_FALSE(catalogo::hashConfere(a, "abd"));
    EXPECT_FALSE(catalogo::hashConfere(a, ""));
    // Unreadable records: empty text, text with no fields, a non-numeric count, another algorithm
    // name, a salt field that cannot be read, a count with trailing characters, and counts below
    // and above the accepted range.
    const char* ilegiveis[] = {"",
                               "abc",
                               "pbkdf2-sha256$x$00$00",
                               "md5$20000$00$00",
                               "pbkdf2-sha256$20000$zz$00",
                               "pbkdf2-sha256$20000x$00$00",
                               "pbkdf2-sha256$1000$00$00",
                               "pbkdf2-sha256$2147483647$00$00"};
    for (const char* r : ilegiveis) {
        // Each record must be rejected as unreadable and must also match no password, so a
        // malformed record can never let an open through.
        EXPECT_FALSE(catalogo::hashLegivel(r)) << r;
        EXPECT_FALSE(catalogo::hashConfere(r, "abc")) << r;
    }
}

// The hash record is read before any password is known: its count of rounds is taken only
// within what the engine writes, anything else is a damaged file and not an open that runs
// for hours. Each open runs in a child with a time limit, so a hang fails the case.
TEST_F(Abertura, ADamagedPasswordRecordIsAnUnrecognizedFormat) {
    const auto arquivo = caminho("vekta.mdb");
    DBEngine::instancia().CreateDatabase(arquivo, ";pwd=quintavo")->Close();
    // Writes straight into the catalog table with SQLite, bypassing the engine, in the way another
    // tool could.
    const auto gravarRegistro = [&](const std::string& registro) {
        basePura("vekta.mdb", "UPDATE MSysConfiguracao SET Valor = '" + registro +
                                  "' WHERE Chave = 'SenhaHash'");
    };
    const auto registroCom = [](const std::string& iteracoes) {
        // Salt and hash of a genuine record, the count replaced.
        auto r = catalogo::calcularHash("quintavo", catalogo::kIteracoesSenha);
        // p is the first character of the iteration count. A record that begins with
        // "pbkdf2-sha256$" has its first '$' at index 13, so p is 14, and the count runs up to the
        // next '$'.
        const auto p = r.find('$') + 1;
        return r.replace(p, r.find('$', p) - p, iteracoes);
    };
    // Counts far above, just above and just below the accepted range, zero, a negative count and a
    // trailing space. Then a record with a field missing, another algorithm name and an unreadable
    // salt.
    const std::string danificados[] = {
        registroCom("2147483647"), registroCom("100001"), registroCom("9999"),
        registroCom("0"),          registroCom("-20000"), registroCom("20000 "),
        "pbkdf2-sha256$20000$00",  "md5$20000$00$00",     "pbkdf2-sha256$20000$zz$00",
    };
    for (const auto& registro : danificados) {
        SCOPED_TRACE(registro);
        gravarRegistro(registro);
        // 3343 is the number of the unrecognized-format failure whose description is checked just
        // below.
        const long numero = falhaEmFilho([&] { abrir(arquivo, ";pwd=quintavo"); });
        EXPECT_EQ(numero, 3343);
        if (numero != 3343) continue;  // the same open here could hold up the suite
        // Only after the child has shown that the open fails quickly is it repeated in this
        // process, to read the description.
        try {
            abrir(arquivo, ";pwd=quintavo");
        } catch (const ErroExecucao& e) {
            EXPECT_EQ(e.descricao(),
                      "Formato de banco de dados '" + arquivo + "' não reconhecido.");
        }
        // A refused open leaves no lock file behind.
        EXPECT_FALSE(fs::exists(caminho("vekta.ldb")));
    }
    // The ends of the accepted range open, with the right password only.
    for (const int iteracoes : {catalogo::kIteracoesMinimas, catalogo::kIteracoesMaximas}) {
        SCOPED_TRACE(iteracoes);
        gravarRegistro(catalogo::calcularHash("quintavo", iteracoes));
        EXPECT_EQ(falhaEmFilho([&] { abrir(arquivo, ";pwd=quintavo"); }), 0);
        EXPECT_EQ(falhaEmFilho([&] { abrir(arquivo, ";pwd=outra"); }), 3031);
    }
}

// The catalog is read from real tables only: anything else under a catalog name (a view that
// never ends, an index, a trigger) makes the file damaged, whatever its case.
TEST_F(Abertura, ACatalogNameThatIsNotATableMakesTheFileDamaged) {
    const struct {
        const char* nome;
        std::string sql;
    } casos[] = {
        {"recursive view as the configuration",
         "CREATE VIEW MSysConfiguracao AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL "
         "SELECT n + 1 FROM r) SELECT 'Outra' AS Chave, n AS Valor FROM r"},
        {"recursive view as the links, lower case",
         "CREATE VIEW msyslinks AS WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
         "FROM r) SELECT n AS Nome, '' AS Conectar, '' AS TabelaOrigem, 0 AS Atributos FROM r"},
        {"index named as the index catalog", "CREATE INDEX MSysIndices ON T (A)"},
        {"trigger named as the stored queries",
         "CREATE TRIGGER MSysConsultas AFTER INSERT ON T BEGIN SELECT 1; END"},
        {"view as the defaults", "CREATE VIEW MSYSPADROES AS SELECT * FROM T"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const auto arquivo =
            basePura(std::string(c.nome) + ".mdb", "CREATE TABLE T (A LONG); " + c.sql + ";");
        // TableDefNames runs inside the child as well, so listing the catalog stays under the same
        // time limit as the open.
        const long numero = falhaEmFilho([&] { abrir(arquivo, ";pwd=quintavo")->TableDefNames(); });
        EXPECT_EQ(numero, 3343);
        if (numero != 3343) continue;  // the same open here could hold up the suite
        EXPECT_EQ(numeroDaFalha([&] { abrir(arquivo); }), 3343);
        // After a failure, the engine's error list holds the same description as the thrown error.
        EXPECT_EQ(DBEngine::instancia().Errors().at(0).Description,
                  "Formato de banco de dados '" + arquivo + "' não reconhecido.");
    }
}

TEST_F(Abertura, AFileWithoutAPasswordOpensWithAnyPassword) {
    const auto criada = caminho("semsenha.mdb");
    DBEngine::instancia().CreateDatabase(criada, "")->Close();
    const auto pura = basePura("pura.db", "CREATE TABLE T (A LONG); INSERT INTO T VALUES (1);");
    // A file the engine created without a password and a file made with plain SQLite both open
    // with no password and with any password.
    for (const auto& arquivo : {criada, pura}) {
        for (const char* conectar : {"", ";pwd=qualquer", ";pwd=quintavo"}) {
            auto db = abrir(arquivo, conectar);
            EXPECT_TRUE(db->IsOpen()) << arquivo << " " << conectar;
        }
    }
    // A file of the plain shell gets no catalog merely by being opened.
    auto db = abrir(pura);
    EXPECT_EQ(db->TableDefNames(), std::vector<std::string>{"T"});
}

TEST_F(Abertura, CreateInAMissingFolderFails) {
    const auto arquivo = caminho("nao/existe/vekta.mdb");
    // Creating a file inside a folder that does not exist gives 3044.
    EXPECT_EQ(numeroDaFalha([&] { DBEngine::instancia().CreateDatabase(arquivo, ""); }), 3044);
}

TEST_F(Abertura, CreateOverAnExistingFileFailsAndLeavesNothing) {
    const auto arquivo = caminho("existe.mdb");
    DBEngine::instancia().CreateDatabase(arquivo, "")->Close();
    // Creating over an existing file gives 3204.
    EXPECT_EQ(numeroDaFalha([&] { DBEngine::instancia().CreateDatabase(arquivo, ""); }), 3204);
    // Nothing of the failed creation is left behind.
    for (const auto& e : fs::directory_iterator(pasta_)) {
        // Any leftover from the failed creation, such as a lock or journal file, would show up
        // here under another name.
        EXPECT_EQ(e.path().filename(), "existe.mdb");
    }
}

TEST_F(Abertura, AMissingFileFailsAndIsNotCreated) {
    const auto arquivo = caminho("nao_existe.mdb");
    try {
        abrir(arquivo);
        FAIL() << "abriu um arquivo inexistente";
    } catch (const ErroExecucao& e) {
        // The thrown error carries number, description and origin, all checked here.
        EXPECT_EQ(e.numero(), 3024);
        EXPECT_EQ(e.descricao(), "Não foi possível encontrar o arquivo '" + arquivo + "'.");
        EXPECT_EQ(e.origem(), "DAO.DBEngine");
    }
    EXPECT_FALSE(fs::exists(arquivo));  // never created by the attempt
    EXPECT_FALSE(fs::exists(caminho("nao_existe.ldb")));
    const auto& erros = DBEngine::instancia().Errors();
    // The engine is shared by every test of the process, yet its list holds this failure alone, so
    // failures from earlier calls are not kept.
    ASSERT_EQ(erros.size(), 1u);
    EXPECT_EQ(erros[0].Number, 3024);
    EXPECT_EQ(erros[0].Description, "Não foi possível encontrar o arquivo '" + arquivo + "'.");
}

TEST_F(Abertura, DamagedFilesAreAnUnrecognizedFormat) {
    const auto aleatorio = caminho("aleatorio.mdb");
    {
        // The fixed seed makes the random file the same on every run.
        std::mt19937 gerador(42);
        std::ofstream out(aleatorio, std::ios::binary);
        for (int i = 0; i < 8192; ++i) out.put(static_cast<char>(gerador() & 0xFF));
    }
    const auto vazio = caminho("vazio.mdb");
    // A zero-length file. The last check confirms it is still empty after the attempted open.
    std::ofstream(vazio).close();
    const auto texto = caminho("texto.mdb");
    std::ofstream(texto) << "isto não é um banco de dados\n";

    for (const auto& arquivo : {aleatorio, vazio, texto}) {
        try {
            abrir(arquivo);
            ADD_FAILURE() << "abriu " << arquivo;
        } catch (const ErroExecucao& e) {
            EXPECT_EQ(e.numero(), 3343) << arquivo;
            EXPECT_EQ(e.descricao(),
                      "Formato de banco de dados '" + arquivo + "' não reconhecido.");
        }
        // For each file, the error list again holds exactly one entry.
        ASSERT_EQ(DBEngine::instancia().Errors().size(), 1u);
        EXPECT_EQ(DBEngine::instancia().Errors()[0].Number, 3343);
        // No lock file is left behind for a file that was refused.
        EXPECT_FALSE(fs::exists(DBEngine::ArquivoBloqueio(arquivo))) << arquivo;
    }
    EXPECT_EQ(fs::file_size(vazio), 0u);  // not turned into a database
}

TEST_F(Abertura, ADamagedSchemaFailsAsDamaged) {
    // A valid header whose schema page is overwritten: SQLite reports it damaged.
    const auto arquivo = basePura("corrompido.db", "CREATE TABLE T (A LONG, B TEXT(50));");
    {
        std::fstream f(arquivo, std::ios::in | std::ios::out | std::ios::binary);
        // Offset 100 is where the SQLite file header ends and the first page's content, the schema
        // table, begins. The header is kept valid and only the schema bytes after it are
        // overwritten.
        f.seekp(100);
        for (int i = 0; i < 200; ++i) f.put(static_cast<char>(0xFF));
    }
    const long numero = numeroDaFalha([&] { abrir(arquivo); });
    // Two failure numbers are accepted here; either one counts as a refusal of the damaged file.
    EXPECT_TRUE(numero == 3049 || numero == 3343) << numero;
}

TEST_F(Abertura, TheLockFileExistsWhileTheDatabaseIsOpen) {
    const auto arquivo = caminho("vekta.mdb");
    const auto ldb = caminho("vekta.ldb");
    DBEngine::instancia().CreateDatabase(arquivo, "")->Close();
    // Creating and then closing a file leaves no lock file.
    EXPECT_FALSE(fs::exists(ldb));

    auto db = abrir(arquivo);
    EXPECT_TRUE(fs::exists(ldb));
    db->Close();
    EXPECT_FALSE(fs::exists(ldb));

    // Two databases of one process: the file stays until the last one closes.
    auto primeira = abrir(arquivo);
    auto segunda = abrir(arquivo);
    EXPECT_TRUE(fs::exists(ldb));
    primeira->Close();
    EXPECT_TRUE(fs::exists(ldb));
    // Resetting the pointer destroys the Database, and the destructor's close removes the lock
    // file.
    segunda.reset();  // the destructor closes too
    EXPECT_FALSE(fs::exists(ldb));
}

// The lock file's path may hold what someone planted there. Nothing is created, written or
// removed through it, and the open is refused as for a file in use: opening without the lock
// would let another process take the file exclusively meanwhile.
TEST_F(Abertura, ALockFileThatIsNotAFileRefusesTheOpenAndIsLeftAlone) {
    const auto arquivo = caminho("vekta.mdb");
    const auto ldb = caminho("vekta.ldb");
    const auto alvo = caminho("outra/alvo.ldb");
    const auto vitima = caminho("outra/vitima.txt");
    DBEngine::instancia().CreateDatabase(arquivo, "")->Close();
    fs::create_directories(caminho("outra"));
    const struct {
        const char* nome;
        std::function<void()> plantar;
    } casos[] = {
        {"link to a missing file", [&] { fs::create_symlink(alvo, ldb); }},
        {"link to an existing file",
         [&] {
             std::ofstream(vitima) << "conteúdo";
             fs::create_symlink(vitima, ldb);
         }},
        {"link to a folder", [&] { fs::create_directory_symlink(caminho("outra"), ldb); }},
        {"folder", [&] { fs::create_directory(ldb); }},
        {"FIFO", [&] { ASSERT_EQ(mkfifo(ldb.c_str(), 0600), 0); }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        c.plantar();
        // symlink_status does not follow a link, so the link's own type is recorded, not its
        // target's.
        const auto antes = fs::symlink_status(ldb).type();
        // Both a shared and an exclusive open are refused, with the in-use number 3045.
        for (const bool exclusivo : {false, true}) {
            try {
                DBEngine::instancia().OpenDatabase(arquivo, exclusivo, false, "");
                ADD_FAILURE() << "opened";
            } catch (const ErroExecucao& e) {
                EXPECT_EQ(e.numero(), 3045);
                EXPECT_EQ(e.descricao(),
                          "Não foi possível usar '" + arquivo + "'; arquivo já está em uso.");
            }
        }
        EXPECT_EQ(fs::symlink_status(ldb).type(), antes) << "left where it was";
        EXPECT_FALSE(fs::exists(alvo)) << "nothing created through the link";
        if (fs::exists(vitima)) {
            EXPECT_EQ(lerArquivo(vitima), "conteúdo");
        }
        // fs::remove deletes the link itself and not its target, then the planted file, so each
        // case starts clean.
        fs::remove(ldb);
        fs::remove(vitima);
    }
    // With the path cleared, a normal open creates and removes its lock file again.
    abrir(arquivo)->Close();
    EXPECT_FALSE(fs::exists(ldb));
}

TEST_F(Abertura, AnExclusiveOpenRefusesOthersAndIsRefusedWhileShared) {
    const auto arquivo = caminho("vekta.mdb");
    DBEngine::instancia().CreateDatabase(arquivo, "")->Close();
    auto& engine = DBEngine::instancia();

    auto exclusiva = engine.OpenDatabase(arquivo, true, false, "");
    try {
        // While the exclusive open holds the file, a shared open is refused with 3356.
        abrir(arquivo);
        FAIL();
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), 3356);
        EXPECT_EQ(e.descricao(),
                  "Você tentou abrir um banco de dados que já está aberto exclusivamente por "
                  "outro usuário.");
    }
    // A second exclusive open is refused with 3356 as well.
    EXPECT_EQ(numeroDaFalha([&] { engine.OpenDatabase(arquivo, true, false, ""); }), 3356);
    exclusiva->Close();
    // Closing the exclusive holder removes the lock file.
    EXPECT_FALSE(fs::exists(caminho("vekta.ldb")));

    auto compartilhada = abrir(arquivo);
    try {
        // The reverse case uses another number: a shared holder makes an exclusive open fail with
        // 3045.
        engine.OpenDatabase(arquivo, true, false, "");
        FAIL();
    } catch (const ErroExecucao& e) {
        EXPECT_EQ(e.numero(), 3045);
        EXPECT_EQ(e.descricao(),
                  "Não foi possível usar '" + arquivo + "'; arquivo já está em uso.");
    }
    // The refused attempt leaves the other holder's lock file alone.
    EXPECT_TRUE(fs::exists(caminho("vekta.ldb")));
    compartilhada->Close();
    EXPECT_FALSE(fs::exists(caminho("vekta.ldb")));
    // Once the shared holder has closed, an exclusive open succeeds.
    engine.OpenDatabase(arquivo, true, false, "")->Close();
}

TEST_F(Abertura, AnExclusiveOpenInAnotherProcessRefusesThisOne) {
    const auto arquivo = caminho("vekta.mdb");
    DBEngine::instancia().CreateDatabase(arquivo, "")->Close();
    int canal[2];
    ASSERT_EQ(pipe(canal), 0);
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        long resultado = 0;
        try {
            // The child opens exclusively and sends one byte once it holds the file. It keeps the
            // file for a second, then closes.
            auto db = DBEngine::instancia().OpenDatabase(arquivo, true, false, "");
            char c = 'x';
            (void)!write(canal[1], &c, 1);
            sleep(1);
            db->Close();
        } catch (...) {
            resultado = 1;
        }
        _exit(static_cast<int>(resultado));
    }
    char c = 0;
    // Waiting for the byte makes this process try its open while the child still holds the file.
    ASSERT_EQ(read(canal[0], &c, 1), 1);
    // The refusal crosses processes, so the exclusive hold is not kept only in this process's
    // memory.
    EXPECT_EQ(numeroDaFalha([&] { abrir(arquivo); }), 3356);
    int estado = 0;
    waitpid(filho, &estado, 0);
    // Exit status 0 means the child's open and close both succeeded.
    EXPECT_EQ(WEXITSTATUS(estado), 0);
    close(canal[0]);
    close(canal[1]);
    abrir(arquivo)->Close();
    EXPECT_FALSE(fs::exists(caminho("vekta.ldb")));
}

TEST_F(Abertura, AReadOnlyFolderOpensWithoutALockFile) {
    const auto arquivo = caminho("vekta.mdb");
    auto criada = DBEngine::instancia().CreateDatabase(arquivo, "");
    criada->Execute("CREATE TABLE T (A LONG)");
    criada->Execute("INSERT INTO T VALUES (7)");
    criada->Close();
    // The folder loses write access for group and others but not for its owner. The owner test
    // files run as one who could otherwise still write there.
    fs::permissions(pasta_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(arquivo, fs::perms::owner_read | fs::perms::owner_write |
                                 fs::perms::group_read | fs::perms::others_read);
    // Root writes anywhere, so the open runs in a child that is not root (nobody) when needed.
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        // Exit 11 stops the test if the folder is still writable, since the case would otherwise
        // prove nothing.
        if (::access(pasta_.c_str(), W_OK) == 0) _exit(11);
        try {
            // The third argument set to true opens read-only, the same call ReadOnlyRefusesChanges
            // checks.
            auto db = DBEngine::instancia().OpenDatabase(arquivo, false, true, "");
            if (fs::exists(caminho("vekta.ldb"))) _exit(12);
            auto rs = db->OpenRecordset("T");
            if (!(rs->Value(0) == Variant(7))) _exit(13);
            db->Close();
        } catch (const ErroExecucao& e) {
            // Each exit code names the step that failed. 20 plus the number modulo 100 keeps the
            // code below 256; for example, 3045 exits as 65.
            _exit(static_cast<int>(20 + e.numero() % 100));
        }
        _exit(0);
    }
    int estado = 0;
    waitpid(filho, &estado, 0);
    // WIFEXITED rules out a child ended by a signal before its exit status is read.
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0);
}

TEST_F(Abertura, ReadOnlyRefusesChanges) {
    const auto arquivo = caminho("vekta.mdb");
    auto criada = DBEngine::instancia().CreateDatabase(arquivo, "");
    criada->Execute("CREATE TABLE T (A LONG)");
    criada->Close();
    auto db = DBEngine::instancia().OpenDatabase(arquivo, false, true, "");
    // A read-only open refuses an INSERT with 3027.
    EXPECT_EQ(numeroDaFalha([&] { db->Execute("INSERT INTO T VALUES (1)"); }), 3027);
    EXPECT_EQ(DBEngine::instancia().Errors().at(0).Description,
              "Não é possível atualizar. Banco de dados ou objeto é somente leitura.");
}

TEST_F(Abertura, OperationsAfterCloseFail) {
    const auto arquivo = caminho("vekta.mdb");
    auto db = DBEngine::instancia().CreateDatabase(arquivo, "");
    db->Close();
    db->Close();  // again: nothing happens
    // After Close, every operation fails with 3420.
    EXPECT_EQ(numeroDaFalha([&] { db->Execute("CREATE TABLE T (A LONG)"); }), 3420);
    EXPECT_EQ(numeroDaFalha([&] { db->OpenRecordset("SELECT 1"); }), 3420);
    EXPECT_EQ(numeroDaFalha([&] { db->TableDefNames(); }), 3420);
}

TEST_F(Abertura, EngineOptionsAreKept) {
    auto& engine = DBEngine::instancia();
    // Options set on the shared engine are returned unchanged by Option.
    engine.SetOption(dbMaxLocksPerFile, 120000);
    engine.SetOption(dbMaxBufferSize, 60000);
    EXPECT_EQ(engine.Option(dbMaxLocksPerFile), 120000);
    EXPECT_EQ(engine.Option(dbMaxBufferSize), 60000);
}

}  // namespace
}  // namespace vekta::engine::teste
