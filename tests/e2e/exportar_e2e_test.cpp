// The real executable on real database files in temporary folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/DBEngine.h"
#include "platform/Texto.h"
#include "tests/e2e/BaseExportacao.h"
#include "tests/e2e/Processo.h"
#include "tests/support/BaseTeste.h"
#include "tests/support/PastaTemporaria.h"

namespace vekta {
namespace {

namespace fs = std::filesystem;
using teste::crlf;
using teste::kCriarProdutos;
using teste::kSenhaPadrao;
using teste::lerBytes;

// Only the first four products qualify. Product 9 has 0 in the last column and product 10 has 0 in
// the one before it, and both are left out. Product 4567 has promotion dates around today and a
// promotion price of 0.69.
const std::string kProdutosExemplo[] = {
    "INSERT INTO TABELA_PRO VALUES (123, 'Queijo prato fatiado especial', NULL, 'KG', 39.90, NULL, "
    "NULL, "
    "NULL, NULL, 5, 1, 1)",
    "INSERT INTO TABELA_PRO VALUES (4567, 'Pão francês', 'Pão fr', 'UN', 0.89, date('now', "
    "'localtime', "
    "'-1 day'), date('now', 'localtime', '+1 day'), NULL, 0.69, NULL, 1, 1)",
    "INSERT INTO TABELA_PRO VALUES (8, 'Açaí', 'Açaí red', 'un', 18, NULL, NULL, NULL, NULL, 2, 1, "
    "1)",
    "INSERT INTO TABELA_PRO VALUES (11, 'Jamón ñ', '', 'KG', 99999.99, NULL, NULL, NULL, NULL, "
    "999, 1, 1)",
    "INSERT INTO TABELA_PRO VALUES (9, 'Inativo', NULL, 'KG', 1, NULL, NULL, NULL, NULL, 1, 1, 0)",
    "INSERT INTO TABELA_PRO VALUES (10, 'Fora da balança', NULL, 'UN', 1, NULL, NULL, NULL, NULL, "
    "1, 0, 1)",
};

// Each test gets its own folder with ini, home and balanca subfolders. Tests create the database
// and the settings file themselves.
class Exportar : public ::testing::Test {
  public:
    void SetUp() override {
        fs::create_directories(pasta_ / "ini");
        fs::create_directories(pasta_ / "home");
        fs::create_directories(pasta_ / "balanca");
    }

    // The defaults make a valid version-11 base with the default password and the standard
    // products table. Failure cases change one argument.
    void criarBase(std::vector<std::string> produtos, const std::string& versao = "11.01.001",
                   const std::string& senha = kSenhaPadrao,
                   const std::string& tabela = kCriarProdutos) {
        teste::criarBaseExportacao(pasta_ / "vekta.mdb", produtos, {versao, senha, tabela});
    }

    void criarExemplo() { criarBase({std::begin(kProdutosExemplo), std::end(kProdutosExemplo)}); }

    // processo is taken by value so that a test can add a file-size limit. emplace leaves keys the
    // caller already set, so a caller's VEKTA_SENHA_BASE is kept rather than removed.
    teste::Resultado exportar(std::vector<std::string> opcoes = {},
                              teste::OpcoesProcesso processo = {}) {
        std::vector<std::string> argumentos = {EXPORTA_BALANCA, "exportar"};
        argumentos.insert(argumentos.end(), opcoes.begin(), opcoes.end());
        processo.pasta = pasta_.caminho().string();
        processo.ambiente.emplace("VEKTA_INI_DIR", pasta_ / "ini");
        processo.ambiente.emplace("HOME", pasta_ / "home");
        processo.ambiente.emplace("VEKTA_SENHA_BASE", std::nullopt);
        return teste::rodar(argumentos, processo);
    }

    // The paths are at indexes 1 and 3, which the expected output uses.
    std::vector<std::string> destinos() const {
        return {"--produtos", pasta_ / "balanca/CADTXT.TXT", "--setores",
                pasta_ / "balanca/SETORTXT.TXT"};
    }

    std::string produtos() const { return lerBytes(pasta_ / "balanca/CADTXT.TXT"); }
    std::string setores() const { return lerBytes(pasta_ / "balanca/SETORTXT.TXT"); }

    // Only the two destinations may be in the folder: no temporary file left behind.
    void semSobras() const {
        for (const auto& e : fs::directory_iterator(pasta_ / "balanca")) {
            const auto nome = e.path().filename().string();
            EXPECT_TRUE(nome == "CADTXT.TXT" || nome == "SETORTXT.TXT") << "left behind: " << nome;
        }
        // A leftover vekta.ldb means the database was not closed.
        EXPECT_FALSE(fs::exists(pasta_ / "vekta.ldb")) << "the database must be closed";
    }

    teste::PastaTemporaria pasta_;
};

TEST_F(Exportar, WritesBothFilesByteForByte) {
    criarExemplo();
    auto dos = destinos();
    const auto r = exportar(dos);
    ASSERT_EQ(r.status, 0) << r.erros;
    // Each destination reports 4 products, since the inactive product and the one left off the
    // scale are not counted.
    EXPECT_EQ(r.saida, "A operação foi encerrada com sucesso!\n4 produto(s) gravado(s) em " +
                           dos[1] + "\n4 produto(s) gravado(s) em " + dos[3] + "\n");
    EXPECT_EQ(r.erros, "");
    // Names are upper-cased, lose their accents and are cut to 22 characters ("QUEIJO PRATO
    // FATIADO E"). The ñ stays as the Windows-1252 byte 0xD1. Products come in insert order, 123
    // before 8.
    EXPECT_EQ(produtos(), crlf({"000123PQUEIJO PRATO FATIADO E0003990005",
                                "004567UPAO FRANCES           0000069000",
                                "000008UACAI                  0001800002",
                                "000011PJAMON \xD1               9999999999"}));
    // Every sector line carries the default legend GERAL padded to 12 characters.
    EXPECT_EQ(setores(), crlf({"GERAL       0001230001000", "GERAL       0045670002000",
                               "GERAL       0000080003000", "GERAL       0000110004000"}));
    semSobras();
    // The settings file must not exist unless --gravar was given.
    EXPECT_FALSE(fs::exists(pasta_ / "ini/vekta.ini")) << "without --gravar no setting is written";
}

// Relative destinations resolve against the working folder. The DOS program adds "000" to each
// product line. A reduced description falls back to the full name when NULL and becomes blanks
// when empty. The legend keeps its leading spaces.
TEST_F(Exportar, DosProgramWithReducedDescriptions) {
    criarExemplo();
    std::vector<std::string> opcoes = {"--produtos", "balanca/CADTXT.TXT", "--setores",
                                       "balanca/SETORTXT.TXT"};
    opcoes.insert(opcoes.end(),
                  {"--programa", "dos", "--descricao", "reduzida", "--legenda", "  AB"});
    const auto r = exportar(opcoes);
    ASSERT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(produtos(), crlf({"000123PQUEIJO PRATO FATIADO E0003990005000",
                                "004567UPAO FR                0000069000000",
                                "000008UACAI RED              0001800002000",
                                "000011P                      9999999999000"}));
    // 27 bytes are one sector line: 25 characters plus CRLF.
    EXPECT_EQ(setores().substr(0, 27), "  AB        0001230001000\r\n");
}

// Without options, the stored DOS program and FRIOS legend are used. The second run overrides two
// of them and stores them, keeping Descricao and the other section as they were.
TEST_F(Exportar, StoredSettingsAreTheDefaultsAndGravarWritesTheUsedOnes) {
    criarExemplo();
    teste::gravarBytes(
        pasta_ / "ini/vekta.ini",
        "; loja\r\n[Outra]\r\nChave=1\r\n[Balanca]\r\nCaminho=" + (pasta_ / "balanca/CADTXT.TXT") +
            "\r\nSetor=" + (pasta_ / "balanca/SETORTXT.TXT") +
            "\r\nLegendaSetor=FRIOS\r\nPrograma=DOS\r\nDescricao=1\r\n");
    auto r = exportar();
    ASSERT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(produtos().substr(0, 44), "000123PQUEIJO PRATO FATIADO E0003990005000\r\n");
    EXPECT_EQ(setores().substr(0, 12), "FRIOS       ");

    // The legend typed in UTF-8 must be stored as the Windows-1252 byte 0xC7.
    r = exportar({"--programa", "windows", "--legenda", "AÇOUGUE", "--gravar"});
    ASSERT_EQ(r.status, 0) << r.erros;
    const std::string ini = lerBytes(pasta_ / "ini/vekta.ini");
    EXPECT_NE(ini.find("Programa=WINDOWS"), std::string::npos) << ini;
    EXPECT_NE(ini.find("LegendaSetor=A\xC7OUGUE"), std::string::npos)
        << "Windows-1252 on disk: " << ini;
    EXPECT_NE(ini.find("Descricao=1"), std::string::npos);
    EXPECT_NE(ini.find("Chave=1"), std::string::npos) << "other sections are kept";
    EXPECT_EQ(setores().substr(0, 12), "A\xC7OUGUE     ");
}

// Each case prepares the folder its own way, and every case must exit 1 with its message on
// standard error, nothing on standard output and no sector file.
TEST_F(Exportar, FailuresShowTheirMessageAndExitWithOne) {
    struct Caso {
        const char* nome;
        std::function<void(Exportar&)> preparar;
        std::vector<std::string> opcoes;
        std::string mensagem;
        bool produtosGravados;
    };
    const std::string balanca = pasta_ / "balanca";
    const Caso casos[] = {
        {"sem base", [](Exportar&) {}, destinos(),
         "A base de dados do VEKTA não se encontra no diretório de trabalho.\nvekta.mdb: não "
         "existe\n",
         false},
        {"versão diferente", [](Exportar& t) { t.criarBase({}, "10.5"); }, destinos(),
         "O banco de dados do VEKTA não está na versão 11!\n", false},
        {"versão ilegível", [](Exportar& t) { t.criarBase({}, "x"); }, destinos(),
         "O banco de dados do VEKTA não está na versão 11!\n", false},
        {"pasta de produtos inexistente",
         [](Exportar& t) { t.criarExemplo(); },
         {"--produtos", balanca + "/nada/CADTXT.TXT", "--setores", balanca + "/SETORTXT.TXT"},
         "Caminho inválido\npasta " + balanca + "/nada: não existe\n",
         false},
        {"pasta de setores inexistente",
         [](Exportar& t) { t.criarExemplo(); },
         {"--produtos", balanca + "/CADTXT.TXT", "--setores", balanca + "/nada/SETORTXT.TXT"},
         "Caminho inválido\npasta " + balanca + "/nada: não existe\n",
         false},
        {"caminho sem separador",
         [](Exportar& t) {
             t.criarExemplo();
             // A Caminho without a folder separator comes from the settings file, since only
             // --setores is passed.
             teste::gravarBytes(t.pasta_ / "ini/vekta.ini", "[Balanca]\r\nCaminho=CADTXT.TXT\r\n");
         },
         {"--setores", balanca + "/SETORTXT.TXT"},
         "Ocorreu o erro 5 e a operação não será efetuada !\n",
         false},
        {"preço nulo",
         [](Exportar& t) {
             t.criarBase(
                 {"INSERT INTO TABELA_PRO VALUES (1, 'A', NULL, 'KG', NULL, NULL, NULL, NULL, "
                  "NULL, 1, 1, 1)"});
         },
         destinos(), "Ocorreu o erro 94 e a operação não será efetuada !\n", false},
        {"código nulo",
         [](Exportar& t) {
             // Without the primary key a NULL code can be inserted.
             const std::string semChave =
                 texto::substituir(kCriarProdutos, "Codigo LONG PRIMARY KEY", "Codigo LONG");
             t.criarBase({"INSERT INTO TABELA_PRO VALUES (NULL, 'A', NULL, 'KG', 1, NULL, NULL, "
                          "NULL, NULL, 1, 1, 1)"},
                         "11.01.001", kSenhaPadrao, semChave);
         },
         destinos(), "Ocorreu o erro 94 e a operação não será efetuada !\n", false},
        {"consulta falha",
         [](Exportar& t) {
             // The base lacks the products table, so the export query fails.
             t.criarBase({}, "11.01.001", kSenhaPadrao, "CREATE TABLE OUTRA (X LONG)");
         },
         destinos(), "Ocorreu o erro 3078 e a operação não será efetuada !\n", false},
        {"preço de promoção nulo",
         [](Exportar& t) {
             t.criarBase(
                 {"INSERT INTO TABELA_PRO VALUES (1, 'A', NULL, 'KG', 1, date('now', 'localtime', "
                  "'-1 day'), "
                  "date('now', 'localtime', '+1 day'), NULL, NULL, 1, 1, 1)"});
         },
         destinos(), "Ocorreu o erro 94 e a operação não será efetuada !\n", false},
        {"legenda longa",
         [](Exportar& t) { t.criarExemplo(); },
         {"--produtos", balanca + "/CADTXT.TXT", "--setores", balanca + "/SETORTXT.TXT",
          "--legenda", "1234567890123"},
         "A legenda do setor tem mais de 12 caracteres e a operação não será efetuada.\n",
         false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The folder, the database and the settings are reset on each case so that no case sees
        // the previous one's files.
        fs::remove_all(pasta_ / "balanca");
        fs::create_directories(pasta_ / "balanca");
        fs::remove(pasta_ / "vekta.mdb");
        fs::remove(pasta_ / "ini/vekta.ini");
        c.preparar(*this);
        const auto r = exportar(c.opcoes, {});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.saida, "");
        EXPECT_EQ(r.erros, c.mensagem);
        EXPECT_EQ(fs::exists(pasta_ / "balanca/CADTXT.TXT"), c.produtosGravados);
        EXPECT_FALSE(fs::exists(pasta_ / "balanca/SETORTXT.TXT"));
        semSobras();
    }
}

// A folder with content inside sits where the product file should be. It cannot be replaced, and
// it must survive intact.
TEST_F(Exportar, ADestinationThatCannotBeReplacedFailsWithAccessError) {
    criarExemplo();
    fs::create_directories(pasta_ / "balanca/CADTXT.TXT/dentro");
    const auto r = exportar(destinos());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.erros, "Ocorreu o erro 75 e a operação não será efetuada !\n" +
                           std::string(pasta_ / "balanca/CADTXT.TXT") +
                           ": é uma pasta, não um arquivo\n");
    EXPECT_TRUE(fs::is_directory(pasta_ / "balanca/CADTXT.TXT/dentro"));
    semSobras();
}

// Out of 25 products, only code 3 fits. The list shows 20 products (1234567, 2 and 18 negative
// codes), and the 4 remaining negatives are summed up in the last line. Code 2's two problems
// share one line, joined by "; ".
TEST_F(Exportar, ValuesThatDoNotFitRefuseTheRunAndTouchNothing) {
    std::vector<std::string> produtos = {
        "INSERT INTO TABELA_PRO VALUES (1234567, 'A', NULL, 'KG', 1, NULL, NULL, NULL, NULL, 1, 1, "
        "1)",
        "INSERT INTO TABELA_PRO VALUES (2, 'B', NULL, 'KG', 100000, NULL, NULL, NULL, NULL, 1000, "
        "1, 1)",
        "INSERT INTO TABELA_PRO VALUES (3, 'C', NULL, 'KG', 1, NULL, NULL, NULL, NULL, 1, 1, 1)",
    };
    for (int i = 0; i < 22; ++i) {
        produtos.push_back("INSERT INTO TABELA_PRO VALUES (" + std::to_string(-10 - i) +
                           ", 'N', NULL, 'KG', 1, NULL, NULL, NULL, NULL, 1, 1, 1)");
    }
    criarBase(produtos);
    // Old destinations must keep their bytes, because the refusal comes before anything is
    // written.
    teste::gravarBytes(pasta_ / "balanca/CADTXT.TXT", "antigo\r\n");
    teste::gravarBytes(pasta_ / "balanca/SETORTXT.TXT", "antigo\r\n");

    const auto r = exportar(destinos());
    EXPECT_EQ(r.status, 1);
    std::string esperado =
        "Os produtos abaixo têm valores que não cabem nos arquivos da balança e a operação não "
        "será efetuada:\n"
        "Código 1234567: código com mais de 6 caracteres\n"
        "Código 2: preço fora da faixa de 0,00 a 99999,99; validade fora da faixa de 0 a 999 "
        "dias\n";
    for (int i = 0; i < 18; ++i)
        esperado += "Código " + std::to_string(-10 - i) + ": código negativo\n";
    esperado += "... e mais 4 produto(s).\n";
    EXPECT_EQ(r.erros, esperado);
    EXPECT_EQ(this->produtos(), "antigo\r\n");
    EXPECT_EQ(setores(), "antigo\r\n");
    semSobras();
}

TEST_F(Exportar, AWriteFailureKeepsTheOldFileWhole) {
    std::vector<std::string> produtos = {
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
        "INSERT INTO TABELA_PRO SELECT i, 'Produto ' || i, NULL, 'KG', 10, NULL, NULL, NULL, NULL, "
        "3, 1, 1 FROM n"};
    criarBase(produtos);
    const std::string antigo = "000001PANTIGO                0000100003\r\n";
    teste::gravarBytes(pasta_ / "balanca/CADTXT.TXT", antigo);

    teste::OpcoesProcesso limitado;
    // rodar ignores SIGXFSZ in the child, so the oversized write fails with EFBIG instead of
    // killing the run.
    limitado.limiteArquivo = 64 * 1024;  // the product file needs about 200 KB
    const auto r = exportar(destinos(), limitado);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.erros, "Ocorreu o erro 61 e a operação não será efetuada !\n" +
                           std::string(pasta_ / "balanca/CADTXT.TXT") +
                           ": o arquivo passaria do tamanho máximo permitido\n");
    EXPECT_EQ(this->produtos(), antigo);
    // The sector file was never created, which shows that the product file is written first and a
    // failure stops the pair.
    EXPECT_FALSE(fs::exists(pasta_ / "balanca/SETORTXT.TXT"));
    semSobras();
}

// Product lines are 39 characters plus CRLF, 41 bytes. Sector lines take 27 bytes up to the 9999th
// product and 28 from the 10000th on, where the sequence field grows from 4 to 5 digits.
TEST_F(Exportar, AnyNumberOfProducts) {
    criarBase(
        {"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
         "INSERT INTO TABELA_PRO SELECT i, 'Produto ' || i, NULL, 'UN', i / 100.0, NULL, NULL, "
         "NULL, NULL, "
         "i % 1000, 1, 1 FROM n"});
    const auto r = exportar(destinos());
    ASSERT_EQ(r.status, 0) << r.erros;
    const std::string p = produtos();
    const std::string s = setores();
    EXPECT_EQ(p.size(), 40000u * 41);
    EXPECT_EQ(s.size(), 9999u * 27 + (40000u - 9999) * 28);
    EXPECT_EQ(p.substr(p.size() - 41), "040000UPRODUTO 40000         0040000000\r\n");
    // The 10000th sector line starts at offset 9999 × 27.
    EXPECT_EQ(s.substr(9999 * 27, 28), "GERAL       01000010000000\r\n");
}

// The only product is not marked for the scale. The run still ends with status 0 and a warning,
// leaves the old product file and creates no sector file.
TEST_F(Exportar, NoQualifyingProductTouchesNothing) {
    criarBase(
        {"INSERT INTO TABELA_PRO VALUES (1, 'A', NULL, 'KG', 1, NULL, NULL, NULL, NULL, 1, 0, 1)"});
    teste::gravarBytes(pasta_ / "balanca/CADTXT.TXT", "antigo");
    const auto r = exportar(destinos());
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.saida, "A operação foi encerrada com sucesso!\n");
    EXPECT_EQ(r.erros,
              "Aviso: nenhum produto ativo marcado para a balança; nenhum arquivo foi alterado.\n");
    EXPECT_EQ(produtos(), "antigo");
    EXPECT_FALSE(fs::exists(pasta_ / "balanca/SETORTXT.TXT"));
}

TEST_F(Exportar, DamagedOrWrongPasswordDatabaseEndsWithTheDataLayersMessage) {
    // 8192 repeated bytes are not a database, so the data layer's repair message is expected.
    teste::gravarBytes(pasta_ / "vekta.mdb", std::string(8192, '\x5A'));
    auto r = exportar(destinos());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.erros.find("A Base de dados precisa ser reparada. Erro na linha: 310\n(Base de "
                           "dados = vekta.mdb)"),
              std::string::npos)
        << r.erros;

    fs::remove(pasta_ / "vekta.mdb");
    // A base with a different password fails with the version message, and the message must not
    // reveal the password.
    criarBase({}, "11.01.001", "outra");
    r = exportar(destinos());
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.erros,
              "A base de dados do Vekta não se encontra na versão 9! Erro na linha: 310\n");
    EXPECT_EQ(r.erros.find("outra"), std::string::npos);

    // the password setting opens it
    teste::OpcoesProcesso comSenha;
    comSenha.ambiente.emplace("VEKTA_SENHA_BASE", "outra");
    std::vector<std::string> argumentos = {EXPORTA_BALANCA, "exportar"};
    auto d = destinos();
    argumentos.insert(argumentos.end(), d.begin(), d.end());
    comSenha.pasta = pasta_.caminho().string();
    comSenha.ambiente.emplace("VEKTA_INI_DIR", pasta_ / "ini");
    r = teste::rodar(argumentos, comSenha);
    EXPECT_EQ(r.status, 0) << r.erros;
}

TEST_F(Exportar, BadUsageExitsWithTwo) {
    // An unknown program value is bad usage with status 2, and --help exits 0 with a text that
    // names the exportar command.
    const auto r = exportar({"--programa", "unix"});
    EXPECT_EQ(r.status, 2);
    const auto ajuda = teste::rodar({EXPORTA_BALANCA, "--help"}, {});
    EXPECT_EQ(ajuda.status, 0);
    EXPECT_NE(ajuda.saida.find("exportar"), std::string::npos);
}

TEST_F(Exportar, WithoutACommandAndWithoutADisplayTheWindowFailsAtOnce) {
    teste::OpcoesProcesso semTela;
    semTela.pasta = pasta_.caminho().string();
    // With all three display variables removed, starting without a command must fail at once and
    // point to the command-line form.
    for (const char* variavel : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        semTela.ambiente.emplace(variavel, std::nullopt);
    }
    const auto r = teste::rodar({EXPORTA_BALANCA}, semTela);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.saida, "");
    EXPECT_NE(r.erros.find("não há tela para abrir a janela"), std::string::npos) << r.erros;
    EXPECT_NE(r.erros.find("exporta-balanca exportar"), std::string::npos) << r.erros;
}

TEST_F(Exportar, DemoDatabaseExports) {
    // The demo script builds a base in the test folder, and exporting it must give 20 product
    // lines, one of them product 123.
    const auto criada = teste::rodar({CRIAR_BASE, pasta_ / "vekta.mdb", SCRIPT_DEMO}, {});
    ASSERT_EQ(criada.status, 0) << criada.erros;
    const auto r = exportar(destinos());
    ASSERT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(teste::contarOcorrencias(produtos(), "\r\n"), 20u);
    EXPECT_NE(produtos().find("000123PQUEIJO PRATO FATIADO E0003990005\r\n"), std::string::npos);
}

}  // namespace
}  // namespace vekta
