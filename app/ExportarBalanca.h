// One export run: reads every active product flagged for scale use from vekta.mdb in the
// working directory and writes the product file and the sector file. Both files come from one
// snapshot of the products and change as a pair: each is written to a temporary file, and the
// two replace their destinations only when both are complete. A failure at any point leaves
// both destinations as they were; so do products whose values do not fit the scale's fields.
#pragma once

#include <string>
#include <vector>

#include "app/ArquivoSaida.h"
#include "app/LinhasBalanca.h"

namespace vekta {

struct ParametrosExportacao {
    std::string caminhoProdutos;  // the setting Caminho
    std::string caminhoSetores;   // the setting Setor
    std::string legendaSetor;     // used as typed, not trimmed
    ProgramaBalanca programa = ProgramaBalanca::Windows;
    TipoDescricao descricao = TipoDescricao::Completa;
    std::string senhaBase;                  // the database password
    std::string arquivoBase = "vekta.mdb";  // relative paths from the working directory
    // A dry run: reads every qualifying product and names each one whose values do not fit,
    // with no limit on the list; no file is opened for output.
    bool somenteVerificar = false;
};

// What the front end shows while a run goes on; by default, nothing.
class AcompanhamentoExportacao {
  public:
    virtual ~AcompanhamentoExportacao() = default;
    // Whether someone sees the progress. Counting the products for its total costs a query of
    // its own, made only when this is true.
    virtual bool exibeProgresso() const { return false; }
    virtual void mostrarProgresso() {}
    // A file starts: position 0, maximum total (0 when the progress is not shown).
    virtual void iniciarArquivo(const std::string& /*caminho*/, long /*total*/) {}
    virtual void avancar() {}
    virtual void ocultarProgresso() {}
};

enum class ResultadoExportacao {
    Sucesso,
    SemBase,          // vekta.mdb is not in the working directory
    VersaoDiferente,  // the program must end without writing its settings
    CaminhoInvalido,
    ValoresRecusados,
    Falha,
};

struct DesfechoExportacao {
    ResultadoExportacao resultado = ResultadoExportacao::Sucesso;
    std::string mensagem;
    int icone = 0;  // message-box icon flag
    // What the message leaves out, for the command line: the file concerned and the system's
    // reason. Empty when there is nothing to add.
    std::string detalhe;
    long produtos = 0;  // lines written to each of the two files (checked, on a dry run)
    std::vector<std::string> recusas;  // a dry run's whole list, one line per product
};

DesfechoExportacao ExportarBalanca(const ParametrosExportacao& parametros,
                                   AcompanhamentoExportacao& acompanhamento,
                                   AberturaArquivos& abertura);
DesfechoExportacao ExportarBalanca(const ParametrosExportacao& parametros,
                                   AcompanhamentoExportacao& acompanhamento);

// The database password setting: the environment variable VEKTA_SENHA_BASE, or its default.
std::string SenhaBaseConfigurada();

inline constexpr std::size_t kMaximoProdutosListados = 20;

}  // namespace vekta
