#include "cli/ComandoExportar.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "app/ExportarBalanca.h"
#include "app/Module.h"
#include "app/ParametrosConfigurados.h"
#include "platform/ErroExecucao.h"
#include "platform/mod_Arquivos.h"
#include "platform/ServicosConsole.h"

namespace vekta::cli {
namespace {

// A progress bar on standard error, redrawn only when the percentage changes.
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
        constexpr int kLargura = 30;
        const int cheios = percentual * kLargura / 100;
        std::fprintf(stderr, "\r%-14s [%s%s] %3d%%", nome_.c_str(), std::string(cheios, '#').c_str(),
                     std::string(kLargura - cheios, ' ').c_str(), percentual);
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

// A path typed on the command line is taken from the working directory, as a shell user
// expects; stored settings keep the meaning they have in the settings file.
std::string caminhoDaOpcao(const std::string& caminho) { return caminhoAbsoluto(caminho); }

}  // namespace

int executarExportar(const OpcoesExportar& opcoes) {
    plataforma::ServicosConsole console;
    plataforma::ServicosInstalados instalados(console);

    LerConfiguracao();
    EscolhasExportacao escolhas;
    if (opcoes.produtos) escolhas.caminhoProdutos = caminhoDaOpcao(*opcoes.produtos);
    if (opcoes.setores) escolhas.caminhoSetores = caminhoDaOpcao(*opcoes.setores);
    escolhas.legendaSetor = opcoes.legenda;
    if (opcoes.programa) {
        escolhas.programa =
            *opcoes.programa == "windows" ? ProgramaBalanca::Windows : ProgramaBalanca::Dos;
    }
    if (opcoes.descricao) {
        escolhas.descricao =
            *opcoes.descricao == "reduzida" ? TipoDescricao::Reduzida : TipoDescricao::Completa;
    }
    const ParametrosExportacao parametros = ParametrosConfigurados(Configuracao(), escolhas);

    DesfechoExportacao fim;
    try {
        if (::isatty(STDERR_FILENO)) {
            BarraProgresso barra;
            fim = ExportarBalanca(parametros, barra);
        } else {
            AcompanhamentoExportacao silencioso;
            fim = ExportarBalanca(parametros, silencioso);
        }
    } catch (const ProgramaEncerrado& encerrado) {
        return encerrado.codigo;  // the data layer has shown its message already
    }

    const bool sucesso = fim.resultado == ResultadoExportacao::Sucesso;
    std::FILE* saida = sucesso ? stdout : stderr;
    std::fprintf(saida, "%s\n", plataforma::quebrasDeLinhaDoTerminal(fim.mensagem).c_str());
    // What the run refused must not become the next run's default.
    if (fim.resultado == ResultadoExportacao::ValoresRecusados) return 1;
    if (opcoes.gravar && fim.resultado != ResultadoExportacao::VersaoDiferente) {
        if (const auto falha = GravarConfiguracaoVerificada(); !falha.empty()) {
            std::fprintf(stderr, "%s\n", falha.c_str());
            return 1;
        }
    }
    return sucesso ? 0 : 1;
}

}  // namespace vekta::cli
