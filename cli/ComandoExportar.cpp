#include "cli/ComandoExportar.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/ServicosConsole.h"
#include "platform/Texto.h"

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
    bool exibeProgresso() const override { return true; }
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

// The run's words on the terminal: the report on standard output, the rest on standard error;
// the progress bar, when there is one, is closed before a line is written under it.
class SaidaTerminal final : public SaidaSemJanela {
  public:
    explicit SaidaTerminal(bool barra) : barra_(barra) {}
    void informar(const std::string& texto) override { imprimir(stdout, texto); }
    void avisar(const std::string& texto) override { imprimir(stderr, texto); }
    AcompanhamentoExportacao& acompanhamento() override {
        if (barra_) return progresso_;
        return silencioso_;
    }

  private:
    void imprimir(std::FILE* saida, const std::string& texto) {
        progresso_.ocultarProgresso();
        std::fprintf(saida, "%s\n", quebrasDeLinhaDoTerminal(texto).c_str());
    }

    bool barra_;
    BarraProgresso progresso_;
    AcompanhamentoExportacao silencioso_;
};

}  // namespace

int executarExportar(const OpcoesExportar& opcoes) {
    ServicosConsole console;
    ServicosInstalados instalados(console);
    SaidaTerminal saida(::isatty(STDERR_FILENO) && !opcoes.quieto);
    return ExportarSemJanela(opcoes, saida);
}

}  // namespace vekta::cli
