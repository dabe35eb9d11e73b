/*
 * Runs the scale export from the command line without a window. It merges the stored settings with
 * the options typed, can first wait for the database to be free, then calls ExportarBalanca and
 * reports its messages through SaidaSemJanela. Except in a dry run, each outcome is written to the
 * export log, and with the save option the settings are stored afterwards. The result is the
 * process exit code: 0 on success, 1 on any failure, or the code carried by ProgramaEncerrado.
 */
#include "app/ExportacaoSemJanela.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "app/EsperaBase.h"
#include "app/Module.h"
#include "app/ParametrosConfigurados.h"
#include "app/RegistroExportacao.h"
#include "platform/ErroExecucao.h"
#include "platform/ErroSistema.h"
#include "platform/mod_Arquivos.h"

namespace vekta {
namespace {

// What the data layer's own message about a database that would not open leaves out: a file
// made by Microsoft Access (which this program cannot read) is not a damaged file.
std::string diagnosticoDaBase(const std::string& arquivo) {
    // When the open fails, errno still holds the system's reason, and motivoDoSistema turns it
    // into the text shown after the path.
    std::ifstream entrada(caminhoNativo(arquivo), std::ios::binary);
    if (!entrada) return arquivo + ": " + motivoDoSistema(errno);
    char cabecalho[32] = {};
    entrada.read(cabecalho, sizeof cabecalho);
    // gcount limits the view to the bytes actually read, so the zero fill of a short file is never
    // compared, and a file under 19 bytes skips the Access test.
    const std::string_view inicio(cabecalho, static_cast<std::size_t>(entrada.gcount()));
    if (inicio.size() >= 19 &&
        (inicio.substr(4, 15) == "Standard Jet DB" || inicio.substr(4, 15) == "Standard ACE DB")) {
        return arquivo +
               ": é um arquivo do Microsoft Access, que este programa não abre; a base deve ser um "
               "arquivo "
               "SQLite (veja criar-base)";
    }
    // The 16 bytes include the NUL that ends SQLite's header text; a shorter file compares unequal
    // here and gets the not-SQLite message.
    if (inicio.substr(0, 16) != std::string_view("SQLite format 3\0", 16)) {
        return arquivo + ": não é um arquivo de base de dados SQLite";
    }
    // Empty means the header is SQLite's, so there is nothing to add to the data layer's own
    // message.
    return {};
}

// Seconds as the operator typed them, with the Brazilian comma: 300, 0,3, 2,5.
std::string segundosEmTexto(double segundos) {
    char texto[32];
    // One decimal, then a bare ".0" is dropped: 300 becomes "300.0" and then "300", and 2.5
    // becomes "2,5".
    std::snprintf(texto, sizeof texto, "%.1f", segundos);
    std::string r = texto;
    if (r.size() > 2 && r.compare(r.size() - 2, 2, ".0") == 0) r.resize(r.size() - 2);
    for (char& c : r) {
        if (c == '.') c = ',';
    }
    return r;
}

// Gives the word that starts a log outcome; Falha, and any value not listed, give "falha".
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
    // With no line break, find_first_of returns npos and the whole message is kept.
    return mensagem.substr(0, mensagem.find_first_of("\r\n"));
}

ParametrosExportacao parametrosDoPedido(const OpcoesSemJanela& opcoes) {
    // The settings file is loaded before Configuracao() below is combined with the command-line
    // choices.
    LerConfiguracao();
    EscolhasExportacao escolhas;
    // A path typed on the command line is taken from the working directory, as a shell user
    // expects; stored settings keep the meaning they have in the settings file.
    if (opcoes.produtos) escolhas.caminhoProdutos = caminhoAbsoluto(*opcoes.produtos);
    if (opcoes.setores) escolhas.caminhoSetores = caminhoAbsoluto(*opcoes.setores);
    escolhas.legendaSetor = opcoes.legenda;
    // Any program name other than "windows" means Dos, and any description other than "reduzida"
    // means Completa; an absent option leaves the choice at its default.
    if (opcoes.programa) {
        escolhas.programa =
            *opcoes.programa == "windows" ? ProgramaBalanca::Windows : ProgramaBalanca::Dos;
    }
    if (opcoes.descricao) {
        escolhas.descricao =
            *opcoes.descricao == "reduzida" ? TipoDescricao::Reduzida : TipoDescricao::Completa;
    }
    ParametrosExportacao parametros = ParametrosConfigurados(Configuracao(), escolhas);
    // The database file and the dry-run flag are set after the merge, so a typed --base replaces
    // the configured file outright.
    if (opcoes.base) parametros.arquivoBase = *opcoes.base;
    parametros.somenteVerificar = opcoes.verificar;
    return parametros;
}

}  // namespace

int ExportarSemJanela(const OpcoesSemJanela& opcoes, SaidaSemJanela& saida) {
    // Wall-clock time stamps the log entry, while the steady clock measures the duration,
    // unaffected by changes to the system time.
    const auto inicio = std::chrono::system_clock::now();
    const auto relogio = std::chrono::steady_clock::now();
    const ParametrosExportacao parametros = parametrosDoPedido(opcoes);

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
        // The wait in seconds becomes rounded milliseconds: 0,3 gives 300 ms and 2,5 gives 2500
        // ms.
        const auto limite = std::chrono::milliseconds(std::llround(*opcoes.esperar * 1000));
        if (!EsperarBaseLivre(parametros.arquivoBase, parametros.senhaBase, limite)) {
            const std::string mensagem = "A base de dados " + parametros.arquivoBase +
                                         " continua em uso por outro programa depois de " +
                                         segundosEmTexto(*opcoes.esperar) +
                                         " segundo(s) de espera.";
            saida.avisar(mensagem);
            registrar("falha: " + mensagem, 0);
            return 1;
        }
    }

    DesfechoExportacao fim;
    try {
        fim = ExportarBalanca(parametros, saida.acompanhamento());
    } catch (const ProgramaEncerrado& encerrado) {
        // The data layer has shown its message already; the file's own state says why.
        const std::string diagnostico = diagnosticoDaBase(parametros.arquivoBase);
        if (!diagnostico.empty()) saida.avisar(diagnostico);
        registrar("falha: a base de dados não pôde ser aberta", 0);
        // The exit code is the one the data layer ended with; the log still gets its own failure
        // entry first.
        return encerrado.codigo;
    }

    const bool sucesso = fim.resultado == ResultadoExportacao::Sucesso;
    const auto relatar = [&](const std::string& texto) {
        sucesso ? saida.informar(texto) : saida.avisar(texto);
    };
    // A success summary is held back by the quiet option, but a failure's message, each refused
    // value and any detail are always shown.
    if (!sucesso || !opcoes.quieto) relatar(fim.mensagem);
    for (const auto& recusa : fim.recusas) relatar(recusa);
    if (!fim.detalhe.empty()) saida.avisar(fim.detalhe);
    // A failure is logged as its word plus the message's first line, for example "recusa: "
    // followed by that line; a success is the word alone.
    registrar(std::string(nomeDoDesfecho(fim.resultado, opcoes.verificar)) +
                  (sucesso ? "" : ": " + primeiraLinha(fim.mensagem)),
              fim.produtos);
    // A dry run ends here: no product summary and no saving of the settings.
    if (opcoes.verificar) return sucesso ? 0 : 1;

    if (sucesso && !opcoes.quieto) {
        if (fim.produtos > 0) {
            saida.informar(std::to_string(fim.produtos) + " produto(s) gravado(s) em " +
                           parametros.caminhoProdutos);
            // Both files receive every product, so the same count is reported for each path.
            saida.informar(std::to_string(fim.produtos) + " produto(s) gravado(s) em " +
                           parametros.caminhoSetores);
        } else {
            saida.avisar(
                "Aviso: nenhum produto ativo marcado para a balança; nenhum arquivo foi alterado.");
        }
    }
    // What the run refused must not become the next run's default.
    if (fim.resultado == ResultadoExportacao::ValoresRecusados) return 1;
    // Saving also runs after failures other than a different version; a non-empty result is an
    // error message and turns the exit code into 1 even after a successful export.
    if (opcoes.gravar && fim.resultado != ResultadoExportacao::VersaoDiferente) {
        if (const auto falha = GravarConfiguracaoVerificada(); !falha.empty()) {
            saida.avisar(falha);
            return 1;
        }
    }
    return sucesso ? 0 : 1;
}

}  // namespace vekta
