// The export run through its core entry point, on a real database file, with the files written
// to memory so that write failures can be injected at any byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "app/ExportarBalanca.h"
#include "data/Camada_BaseDados.h"
#include "platform/ErroExecucao.h"
#include "platform/ServicosGravados.h"
#include "tests/support/BaseTeste.h"
#include "tests/support/DiretorioTrabalho.h"
#include "tests/support/PastaTemporaria.h"

namespace vekta {
namespace {

namespace fs = std::filesystem;

// Files kept in memory; a file replaces its destination only on substituir, and writing fails
// once `limite` bytes have been written in all.
class ArquivosEmMemoria final : public AberturaArquivos {
  public:
    // Maps each path to the content it had when substituir was called. Only these entries count as
    // destinations that were really replaced.
    std::map<std::string, std::string> substituidos;
    std::vector<std::string> concluidos;  // in the order they were completed
    // The npos default is effectively no limit. Tests set a byte count after which any write
    // fails.
    std::size_t limite = std::string::npos;
    // A running total over every file this object opened, so the limit applies across all of them.
    std::size_t escritos = 0;
    // Counts calls to abrir, including files that never get completed.
    int abertos = 0;

    // Each file keeps a reference to this object, which therefore must outlive the files.
    std::unique_ptr<ArquivoSaida> abrir(const std::string& caminho) override {
        ++abertos;
        return std::make_unique<Arquivo>(*this, caminho);
    }

  private:
    class Arquivo final : public ArquivoSaida {
      public:
        Arquivo(ArquivosEmMemoria& dono, std::string caminho)
            : dono_(dono), caminho_(std::move(caminho)) {}
        void escrever(std::string_view bytes) override {
            // The limit is checked before anything is kept. With escritos 0, limite 40 and a
            // 41-byte chunk, the chunk throws and escritos stays 0.
            if (dono_.escritos + bytes.size() > dono_.limite)
                throw ErroExecucao(erro::kDiscoCheio, "Disco cheio");
            dono_.escritos += bytes.size();
            conteudo_ += bytes;
        }
        // Completing only records the path. Content reaches substituidos only through substituir,
        // so a file can be complete without replacing its destination.
        void concluir() override { dono_.concluidos.push_back(caminho_); }
        void substituir() override { dono_.substituidos[caminho_] = conteudo_; }

      private:
        ArquivosEmMemoria& dono_;
        std::string caminho_;
        std::string conteudo_;
    };
};

// Records events as text ("mostrar", then the file name with its total, then "ocultar"). avancos
// is reset on each new file, so after a run it holds the last file's count.
class Progresso final : public AcompanhamentoExportacao {
  public:
    std::vector<std::string> eventos;
    bool exibe = true;
    bool exibeProgresso() const override { return exibe; }
    void mostrarProgresso() override { eventos.push_back("mostrar"); }
    void iniciarArquivo(const std::string& caminho, long total) override {
        eventos.push_back(fs::path(caminho).filename().string() + " " + std::to_string(total));
        avancos = 0;
    }
    void avancar() override { ++avancos; }
    void ocultarProgresso() override { eventos.push_back("ocultar"); }
    long avancos = 0;
};

class ExportarCore : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(pasta_ / "balanca");
        // All 300 products have both flags set, so every one qualifies. Each has code i,
        // description "Item i", price 1.5 and validade 7.
        teste::criarBase(
            pasta_ / "vekta.mdb", "quintavo",
            {teste::kCriarConfig, "INSERT INTO TABELA_CONFIG VALUES ('11.01.001', 1)",
             "CREATE TABLE TABELA_PRO (Codigo LONG, Descricao TEXT(50), Descricao_reduzida "
             "TEXT(22), "
             "unidade TEXT(3), Preco_Venda CURRENCY, Inicio_Promocao DATE, Final_Promocao DATE, "
             "DiasPromocao TEXT(7), preco_promocao CURRENCY, dias_validade INTEGER, "
             "USA_BALANCA YESNO, SITUACAO YESNO)",
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
             "INSERT INTO TABELA_PRO SELECT i, 'Item ' || i, NULL, 'KG', 1.5, NULL, NULL, NULL, "
             "NULL, 7, 1, 1 FROM n"});
        parametros_.caminhoProdutos = pasta_ / "balanca/CADTXT.TXT";
        parametros_.caminhoSetores = pasta_ / "balanca/SETORTXT.TXT";
        parametros_.legendaSetor = "GERAL";
        parametros_.senhaBase = "quintavo";
    }
    // Releases the data layer even when a test stops before the run does.
    void TearDown() override { LiberarBaseDados(); }

    DesfechoExportacao exportar() {
        // The run looks for the database in the working directory. Removing pasta_/vekta.mdb gives
        // SemBase.
        teste::DiretorioTrabalho aqui(pasta_.caminho());
        return ExportarBalanca(parametros_, progresso_, arquivos_);
    }

    teste::PastaTemporaria pasta_;
    ServicosGravados servicos_;
    // The platform services go to servicos_, which records messages, pointer changes and ends of
    // the program.
    ServicosInstalados instalados_{servicos_};
    ParametrosExportacao parametros_;
    Progresso progresso_;
    ArquivosEmMemoria arquivos_;
};

TEST_F(ExportarCore, ReportsProgressPerFileAndReleasesTheDatabase) {
    const auto fim = exportar();
    EXPECT_EQ(fim.resultado, ResultadoExportacao::Sucesso);
    EXPECT_EQ(fim.mensagem, "A operação foi encerrada com sucesso!");
    EXPECT_EQ(fim.icone, caixa::kInformacao);
    EXPECT_EQ(progresso_.eventos,
              (std::vector<std::string>{"mostrar", "CADTXT.TXT 300", "SETORTXT.TXT 300"}));
    // Both files list all 300 products, and avancos holds the last file's count.
    EXPECT_EQ(progresso_.avancos, 300);
    EXPECT_EQ(arquivos_.substituidos.size(), 2u);
    EXPECT_EQ(arquivos_.substituidos[parametros_.caminhoProdutos].substr(0, 41),
              "000001PITEM 1                0000150007\r\n");
    // The busy pointer is shown and then restored.
    EXPECT_EQ(servicos_.ponteiros, (std::vector<bool>{true, false}));
    EXPECT_FALSE(BaseDadosCriada()) << "the data layer object is released at the end of the run";
    EXPECT_FALSE(fs::exists(pasta_ / "vekta.ldb"));
    EXPECT_TRUE(servicos_.mensagens.empty()) << "the front end shows the outcome, not the run";
}

TEST_F(ExportarCore, AProgressNobodySeesGetsNoTotalAndTheFilesStayTheSame) {
    // Some products left out by each condition, so that a count with another rule would show.
    engine::DBEngine::instancia()
        .OpenDatabase(pasta_ / "vekta.mdb", false, false, ";pwd=quintavo")
        ->Execute(
            "UPDATE TABELA_PRO SET USA_BALANCA = Codigo % 7 <> 0, SITUACAO = Codigo % 11 <> 0");
    std::map<bool, std::map<std::string, std::string>> arquivos;
    for (const bool exibe : {true, false}) {
        SCOPED_TRACE(exibe);
        progresso_ = Progresso{};
        progresso_.exibe = exibe;
        arquivos_ = ArquivosEmMemoria{};
        const auto fim = exportar();
        ASSERT_EQ(fim.resultado, ResultadoExportacao::Sucesso) << fim.mensagem;
        EXPECT_EQ(fim.produtos, 234);
        // With the display off the total is 0. avancos still reaches 234, and the files match byte
        // for byte, so hiding progress skips only the count.
        const std::string total = exibe ? "234" : "0";
        EXPECT_EQ(progresso_.eventos, (std::vector<std::string>{"mostrar", "CADTXT.TXT " + total,
                                                                "SETORTXT.TXT " + total}));
        EXPECT_EQ(progresso_.avancos, 234);
        arquivos[exibe] = arquivos_.substituidos;
    }
    EXPECT_EQ(arquivos[false], arquivos[true]);
    // 234 lines of 41 bytes.
    EXPECT_EQ(arquivos[true][parametros_.caminhoProdutos].size(), 234u * 41);
}

TEST_F(ExportarCore, AWriteFailureAtAnyPointLeavesBothDestinationsAsTheyWere) {
    // the product file is 300 lines of 41 bytes; the sector file 300 of 27
    const std::size_t limites[] = {0, 1, 40, 12299, 12300, 12301, 12300 + 8099};
    for (const std::size_t limite : limites) {
        SCOPED_TRACE(limite);
        arquivos_ = ArquivosEmMemoria{};
        arquivos_.limite = limite;
        const auto fim = exportar();
        EXPECT_EQ(fim.resultado, ResultadoExportacao::Falha);
        EXPECT_EQ(fim.mensagem, "Ocorreu o erro 61 e a operação não será efetuada !");
        EXPECT_EQ(fim.icone, caixa::kCritico);
        // A complete product file waits for the sector file, and goes with it.
        EXPECT_EQ(arquivos_.concluidos.size(), limite >= 12300 ? 1u : 0u);
        // No destination is replaced in any case. The pointer is restored and the data layer
        // released even after the failure.
        EXPECT_TRUE(arquivos_.substituidos.empty());
        EXPECT_EQ(servicos_.ponteiros.back(), false);
        EXPECT_FALSE(BaseDadosCriada());
    }
}

TEST_F(ExportarCore, AMissingSectorFolderComesAfterTheCompleteProductFileAndKeepsItsDestination) {
    // The sector file's folder does not exist, while the product folder does.
    parametros_.caminhoSetores = pasta_ / "falta/SETORTXT.TXT";
    const auto fim = exportar();
    EXPECT_EQ(fim.resultado, ResultadoExportacao::CaminhoInvalido);
    EXPECT_EQ(fim.mensagem, "Caminho inválido");
    // The product file was completed, but its destination is left as it was because the sector
    // file never was.
    EXPECT_EQ(arquivos_.concluidos, std::vector<std::string>{parametros_.caminhoProdutos});
    EXPECT_TRUE(arquivos_.substituidos.empty());
}

// Changes the products from another connection when the sector file starts, as another program
// of the shop may do in the middle of a run.
class ProgressoComAlteracao final : public AcompanhamentoExportacao {
  public:
    // base_ is the database path. The change happens only when the sector file starts, after the
    // product file has been read.
    explicit ProgressoComAlteracao(std::string base) : base_(std::move(base)) {}
    void iniciarArquivo(const std::string& caminho, long) override {
        if (fs::path(caminho).filename() != "SETORTXT.TXT") return;
        try {
            auto outra =
                engine::DBEngine::instancia().OpenDatabase(base_, false, false, ";pwd=quintavo");
            // Removes code 1 and adds ten new codes, so a second read would list different
            // products.
            outra->Execute("DELETE FROM TABELA_PRO WHERE Codigo = 1");
            outra->Execute(
                "INSERT INTO TABELA_PRO SELECT 9000 + Codigo, Descricao, Descricao_reduzida, "
                "unidade, "
                "Preco_Venda, NULL, NULL, NULL, NULL, 7, 1, 1 FROM TABELA_PRO WHERE Codigo <= 10");
            alterou = true;
        } catch (const ErroExecucao& e) {
            falha = e.numero();  // the run holds its snapshot: the change waits, and gives up
        }
    }
    bool alterou = false;
    long falha = 0;

  private:
    std::string base_;
};

TEST_F(ExportarCore, BothFilesListTheProductsOfOneSnapshot) {
    const auto codigos = [](const std::string& conteudo, std::size_t inicio) {
        std::vector<std::string> r;
        // Takes six characters at offset inicio from each CRLF-ended line. Product lines start
        // with the code, and sector lines hold it at offset 12.
        for (std::size_t p = 0; p < conteudo.size(); p = conteudo.find("\r\n", p) + 2) {
            r.push_back(conteudo.substr(p + inicio, 6));
        }
        return r;
    };
    // With a write-ahead log (as other tools may leave the file) a writer does not wait for
    // readers; with the rollback journal it waits until the run ends, and gives up.
    for (const char* diario : {"WAL", "DELETE"}) {
        SCOPED_TRACE(diario);
        // The journal mode is set on the file through its own connection before each run.
        engine::DBEngine::instancia()
            .OpenDatabase(pasta_ / "vekta.mdb", false, false, ";pwd=quintavo")
            ->Execute(std::string("PRAGMA journal_mode = ") + diario);
        arquivos_ = ArquivosEmMemoria{};
        ProgressoComAlteracao alteracao(pasta_ / "vekta.mdb");
        {
            teste::DiretorioTrabalho aqui(pasta_.caminho());
            const auto fim = ExportarBalanca(parametros_, alteracao, arquivos_);
            ASSERT_EQ(fim.resultado, ResultadoExportacao::Sucesso) << fim.mensagem;
        }
        // Only WAL requires the change to go through. Under DELETE, falha holds the writer's error
        // instead.
        if (std::string(diario) == "WAL") EXPECT_TRUE(alteracao.alterou) << alteracao.falha;
        const auto produtos = codigos(arquivos_.substituidos[parametros_.caminhoProdutos], 0);
        const auto setores = codigos(arquivos_.substituidos[parametros_.caminhoSetores], 12);
        EXPECT_FALSE(produtos.empty());
        // Either way both files list the same codes, so both come from one read of the products.
        EXPECT_EQ(setores, produtos);
    }
}

TEST_F(ExportarCore, RefusedValuesOpenNoDestinationForGood) {
    {
        auto base = engine::DBEngine::instancia().OpenDatabase(pasta_ / "vekta.mdb", false, false,
                                                               ";pwd=quintavo");
        // One value is out of range, on the last product.
        base->Execute("UPDATE TABELA_PRO SET dias_validade = 1000 WHERE Codigo = 300");
    }
    const auto fim = exportar();
    EXPECT_EQ(fim.resultado, ResultadoExportacao::ValoresRecusados);
    EXPECT_EQ(fim.mensagem,
              "Os produtos abaixo têm valores que não cabem nos arquivos da balança e a operação "
              "não será "
              "efetuada:\r\nCódigo 300: validade fora da faixa de 0 a 999 dias");
    // The refusal is found before any file is completed. At most one file is even opened, and no
    // destination is touched.
    EXPECT_TRUE(arquivos_.concluidos.empty());
    EXPECT_LE(arquivos_.abertos, 1);
}

TEST_F(ExportarCore, MissingDatabaseHidesTheProgressBeforeTheBusyPointer) {
    fs::remove(pasta_ / "vekta.mdb");
    const auto fim = exportar();
    EXPECT_EQ(fim.resultado, ResultadoExportacao::SemBase);
    EXPECT_EQ(fim.icone, caixa::kCritico);
    // The only event is hiding the progress, and no pointer change is recorded. The missing file
    // is found before the busy pointer is shown.
    EXPECT_EQ(progresso_.eventos, (std::vector<std::string>{"ocultar"}));
    EXPECT_TRUE(servicos_.ponteiros.empty());
}

TEST_F(ExportarCore, AConnectionFailureEndsTheProgramThroughThePlatform) {
    parametros_.senhaBase = "errada";
    // A wrong password ends the program through the platform. One end and one message are
    // recorded, and the pointer is still restored.
    EXPECT_THROW(exportar(), ProgramaEncerrado);
    EXPECT_EQ(servicos_.encerramentos, 1);
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    EXPECT_EQ(servicos_.mensagens[0].texto,
              "A base de dados do Vekta não se encontra na versão 9! Erro na linha: 310");
    EXPECT_EQ(servicos_.ponteiros, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace vekta
