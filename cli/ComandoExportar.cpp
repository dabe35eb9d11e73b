#include "cli/ComandoExportar.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "app/EsperaBase.h"
#include "app/ExportarBalanca.h"
#include "app/Module.h"
#include "app/ParametrosConfigurados.h"
#include "app/RegistroExportacao.h"
#include "platform/ErroExecucao.h"
#include "platform/ErroSistema.h"
#include "platform/ServicosConsole.h"
#include "platform/Texto.h"
#include "platform/mod_Arquivos.h"

namespace vekta::cli {
namespace {

// The terminal's width in columns; 80 when it cannot be asked.
int larguraTerminal() {
    winsize janela{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &janela) == 0 && janela.ws_col > 0) return janela.ws_col;
    return 80;
}

// A progress bar on standard error that fits the terminal's width, redrawn only when the
// percentage changes.
class BarraProgresso final : public AcompanhamentoExportacao {
  public:
    void iniciarArquivo(const std::string& caminho, long total) override {
        terminar();
        nome_ = caminho.substr(caminho.find_last_of("/\\") + 1);
        total_ = total;
        posicao_ = 0;
        percentual_ = -1;
        desenhar();
    }
    void avancar() override {
        ++posicao_;
        desenhar();
    }
    void ocultarProgresso() override { terminar(); }
    ~BarraProgresso() override { terminar(); }

  private:
    void desenhar() {
        const int percentual = total_ > 0 ? static_cast<int>(posicao_ * 100 / total_) : 100;
        if (percentual == percentual_) return;
        percentual_ = percentual;
        // "NOME_DO_ARQUIVO [####    ] 100%" within the line, never wrapping: the name takes at
        // most 14 columns, the bar what is left of the width less the brackets and the figure.
        const int colunas = larguraTerminal();
        const std::string nome = texto::esquerda(nome_, 14);
        const int barra = std::max(0, std::min(30, colunas - 1 - 14 - 3 - 5));
        const int cheios = percentual * barra / 100;
        if (barra > 0) {
            std::fprintf(stderr, "\r%-14s [%s%s] %3d%%", nome.c_str(),
                         std::string(cheios, '#').c_str(), std::string(barra - cheios, ' ').c_str(),
                         percentual);
        } else {
            std::fprintf(stderr, "\r%3d%%", percentual);
        }
        std::fflush(stderr);
        desenhada_ = true;
    }
    void terminar() {
        if (desenhada_) std::fputc('\n', stderr);
        desenhada_ = false;
    }

    std::string nome_;
    long total_ = 0;
    long posicao_ = 0;
    int percentual_ = -1;
    bool desenhada_ = false;
};

// What the data layer's own message about a database that would not open leaves out: a file
// made by Microsoft Access (which this program cannot read) is not a damaged file.
std::string diagnosticoDaBase(const std::string& arquivo) {
    std::ifstream entrada(caminhoNativo(arquivo), std::ios::binary);
    if (!entrada) return arquivo + ": " + motivoDoSistema(errno);
    char cabecalho[32] = {};
    entrada.read(cabecalho, sizeof cabecalho);
    const std::string_view inicio(cabecalho, static_cast<std::size_t>(entrada.gcount()));
    if (inicio.size() >= 19 &&
        (inicio.substr(4, 15) == "Standard Jet DB" || inicio.substr(4, 15) == "Standard ACE DB")) {
        return arquivo +
               ": é um arquivo do Microsoft Access, que este programa não abre; a base deve ser um "
               "arquivo "
               "SQLite (veja criar-base)";
    }
    if (inicio.substr(0, 16) != std::string_view("SQLite format 3\0", 16)) {
        return arquivo + ": não é um arquivo de base de dados SQLite";
    }
    return {};
}

// Seconds as the operator typed them, with the Brazilian comma: 300, 0,3, 2,5.
std::string segundosEmTexto(double segundos) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%.1f", segundos);
    std::string r = texto;
    if (r.size() > 2 && r.compare(r.size() - 2, 2, ".0") == 0) r.resize(r.size() - 2);
    for (char& c : r) {
        if (c == '.') c = ',';
    }
    return r;
}

const char* nomeDoDesfecho(ResultadoExportacao r, bool verificar) {
    switch (r) {
        case ResultadoExportacao::Sucesso:
            return verificar ? "verificado" : "sucesso";
        case ResultadoExportacao::ValoresRecusados:
            return "recusa";
        case ResultadoExportacao::CaminhoInvalido:
            return "caminho inválido";
        case ResultadoExportacao::SemBase:
            return "sem base";
        case ResultadoExportacao::VersaoDiferente:
            return "versão diferente";
        case ResultadoExportacao::Falha:
            break;
    }
    return "falha";
}

// The first line of a message, for the log.
std::string primeiraLinha(const std::string& mensagem) {
    return mensagem.substr(0, mensagem.find_first_of("\r\n"));
}

void imprimir(std::FILE* saida, const std::string& texto) {
    std::fprintf(saida, "%s\n", plataforma::quebrasDeLinhaDoTerminal(texto).c_str());
}

}  // namespace

int executarExportar(const OpcoesExportar& opcoes) {
    plataforma::ServicosConsole console;
    plataforma::ServicosInstalados instalados(console);
    const auto inicio = std::chrono::system_clock::now();
    const auto relogio = std::chrono::steady_clock::now();

    LerConfiguracao();
    EscolhasExportacao escolhas;
    // A path typed on the command line is taken from the working directory, as a shell user
    // expects; stored settings keep the meaning they have in the settings file.
    if (opcoes.produtos) escolhas.caminhoProdutos = caminhoAbsoluto(*opcoes.produtos);
    if (opcoes.setores) escolhas.caminhoSetores = caminhoAbsoluto(*opcoes.setores);
    escolhas.legendaSetor = opcoes.legenda;
    if (opcoes.programa) {
        escolhas.programa =
            *opcoes.programa == "windows" ? ProgramaBalanca::Windows : ProgramaBalanca::Dos;
    }
    if (opcoes.descricao) {
        escolhas.descricao =
            *opcoes.descricao == "reduzida" ? TipoDescricao::Reduzida : TipoDescricao::Completa;
    }
    ParametrosExportacao parametros = ParametrosConfigurados(Configuracao(), escolhas);
    if (opcoes.base) parametros.arquivoBase = *opcoes.base;
    parametros.somenteVerificar = opcoes.verificar;

    RegistroExportacao registro;
    registro.inicio = inicio;
    registro.caminhoProdutos = parametros.caminhoProdutos;
    registro.caminhoSetores = parametros.caminhoSetores;
    const auto registrar = [&](const std::string& desfecho, long produtos) {
        if (opcoes.verificar) return;  // a dry run changes nothing worth a record
        registro.desfecho = desfecho;
        registro.produtos = produtos;
        registro.duracao = std::chrono::steady_clock::now() - relogio;
        RegistrarExportacao(registro);
    };

    if (opcoes.esperar) {
        const auto limite = std::chrono::milliseconds(std::llround(*opcoes.esperar * 1000));
        if (!EsperarBaseLivre(parametros.arquivoBase, parametros.senhaBase, limite)) {
            const std::string mensagem = "A base de dados " + parametros.arquivoBase +
                                         " continua em uso por outro programa depois de " +
                                         segundosEmTexto(*opcoes.esperar) +
                                         " segundo(s) de espera.";
            imprimir(stderr, mensagem);
            registrar("falha: " + mensagem, 0);
            return 1;
        }
    }

    DesfechoExportacao fim;
    try {
        if (::isatty(STDERR_FILENO) && !opcoes.quieto) {
            BarraProgresso barra;
            fim = ExportarBalanca(parametros, barra);
        } else {
            AcompanhamentoExportacao silencioso;
            fim = ExportarBalanca(parametros, silencioso);
        }
    } catch (const ProgramaEncerrado& encerrado) {
        // The data layer has shown its message already; the file's own state says why.
        const std::string diagnostico = diagnosticoDaBase(parametros.arquivoBase);
        if (!diagnostico.empty()) imprimir(stderr, diagnostico);
        registrar("falha: a base de dados não pôde ser aberta", 0);
        return encerrado.codigo;
    }

    const bool sucesso = fim.resultado == ResultadoExportacao::Sucesso;
    if (!sucesso || !opcoes.quieto) imprimir(sucesso ? stdout : stderr, fim.mensagem);
    for (const auto& recusa : fim.recusas) imprimir(sucesso ? stdout : stderr, recusa);
    if (!fim.detalhe.empty()) imprimir(stderr, fim.detalhe);
    registrar(std::string(nomeDoDesfecho(fim.resultado, opcoes.verificar)) +
                  (sucesso ? "" : ": " + primeiraLinha(fim.mensagem)),
              fim.produtos);
    if (opcoes.verificar) return sucesso ? 0 : 1;

    if (sucesso && !opcoes.quieto) {
        if (fim.produtos > 0) {
            imprimir(stdout, std::to_string(fim.produtos) + " produto(s) gravado(s) em " +
                                 parametros.caminhoProdutos);
            imprimir(stdout, std::to_string(fim.produtos) + " produto(s) gravado(s) em " +
                                 parametros.caminhoSetores);
        } else {
            imprimir(
                stderr,
                "Aviso: nenhum produto ativo marcado para a balança; nenhum arquivo foi alterado.");
        }
    }
    // What the run refused must not become the next run's default.
    if (fim.resultado == ResultadoExportacao::ValoresRecusados) return 1;
    if (opcoes.gravar && fim.resultado != ResultadoExportacao::VersaoDiferente) {
        if (const auto falha = GravarConfiguracaoVerificada(); !falha.empty()) {
            imprimir(stderr, falha);
            return 1;
        }
    }
    return sucesso ? 0 : 1;
}

}  // namespace vekta::cli
