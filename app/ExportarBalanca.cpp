#include "app/ExportarBalanca.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <utility>

#include "data/Camada_BaseDados.h"
#include "platform/Ambiente.h"
#include "platform/ErroExecucao.h"
#include "platform/ErroSistema.h"
#include "platform/Servicos.h"
#include "platform/Texto.h"
#include "platform/mod_Arquivos.h"

namespace vekta {
namespace {

constexpr char kCrLf[] = "\r\n";

// The busy pointer from the database connection to the end of the run, whatever the outcome.
class PonteiroOcupado {
  public:
    PonteiroOcupado() { servicos().ponteiroOcupado(true); }
    ~PonteiroOcupado() { servicos().ponteiroOcupado(false); }
    PonteiroOcupado(const PonteiroOcupado&) = delete;
    PonteiroOcupado& operator=(const PonteiroOcupado&) = delete;
};

// Releases the program's data layer object (closing its database) when the run ends.
class BaseDaExportacao {
  public:
    ~BaseDaExportacao() {
        if (BaseDadosCriada()) LiberarBaseDados();
    }
};

bool arquivoVisivel(const char* nome) {
    struct stat info {};
    return ::stat(nome, &info) == 0 && S_ISREG(info.st_mode);
}

// The folder of a destination: everything before its last separator. A path without any
// separator fails like the run time's Left with a negative length.
std::string pastaDoCaminho(const std::string& caminho) {
    const auto p = caminho.find_last_of("/\\");
    if (p == std::string::npos) {
        throw erro::argumentoInvalido();
    }
    return p == 0 ? std::string("/") : caminho.substr(0, p);
}

// The count for the progress and the pass over the products read one snapshot, so the count is
// the rows the files list: a change another program makes meanwhile waits for the run's end
// (rollback journal) or is not seen by it (write-ahead log).
class LeituraUnica {
  public:
    explicit LeituraUnica(engine::Database* base) : base_(base) {
        if (base_ != nullptr) base_->Execute("BEGIN");
    }
    ~LeituraUnica() {
        try {
            terminar();
        } catch (const ErroExecucao&) {
            // closing the database ends the transaction as well
        }
    }
    LeituraUnica(const LeituraUnica&) = delete;
    LeituraUnica& operator=(const LeituraUnica&) = delete;

    void terminar() {
        engine::Database* base = std::exchange(base_, nullptr);
        if (base != nullptr && base->IsOpen()) base->Execute("COMMIT");
    }

  private:
    engine::Database* base_;
};

// The number of rows the progress counts to, in the run's snapshot. SQLite counts them without
// producing their columns, which stepping the recordset to its end and back would do.
long contarProdutos(Camada_BaseDados& base, const std::string& origem) {
    auto rs = base.CONSULTA_Carregar("SELECT COUNT(*) " + origem, false, true, 270);
    if (!rs) return 0;
    const long total = rs->Value(0).paraLong();
    rs->Close();
    return total;
}

DesfechoExportacao desfecho(ResultadoExportacao r, std::string mensagem, int icone) {
    DesfechoExportacao d;
    d.resultado = r;
    d.mensagem = std::move(mensagem);
    d.icone = icone;
    return d;
}

// Column positions of the product table, resolved once per run.
struct ColunasProduto {
    int codigo, unidade, descricao, reduzida, preco, inicio, final, dias, promocao, validade;

    explicit ColunasProduto(const engine::Recordset& rs)
        : codigo(rs.FieldIndex("Codigo")),
          unidade(rs.FieldIndex("unidade")),
          descricao(rs.FieldIndex("Descricao")),
          reduzida(rs.FieldIndex("Descricao_reduzida")),
          preco(rs.FieldIndex("Preco_Venda")),
          inicio(rs.FieldIndex("Inicio_Promocao")),
          final(rs.FieldIndex("Final_Promocao")),
          dias(rs.FieldIndex("DiasPromocao")),
          promocao(rs.FieldIndex("preco_promocao")),
          validade(rs.FieldIndex("dias_validade")) {}

    // Reads the current row into p, which the pass keeps from row to row; the reduced
    // description only for a run that writes it.
    void ler(const engine::Recordset& rs, TipoDescricao tipo, ProdutoBalanca& p) const {
        rs.Value(codigo, p.Codigo);
        rs.Value(unidade, p.unidade);
        rs.Value(descricao, p.Descricao);
        if (tipo == TipoDescricao::Reduzida) rs.Value(reduzida, p.Descricao_reduzida);
        rs.Value(preco, p.Preco_Venda);
        rs.Value(inicio, p.Inicio_Promocao);
        rs.Value(final, p.Final_Promocao);
        rs.Value(dias, p.DiasPromocao);
        rs.Value(promocao, p.preco_promocao);
        rs.Value(validade, p.dias_validade);
    }
};

class Exportacao {
  public:
    // rs stands on its first row; total: how many rows it gives, for the progress.
    Exportacao(const ParametrosExportacao& p, AcompanhamentoExportacao& a,
               AberturaArquivos& abertura, engine::Recordset& rs, long total)
        : p_(p), acompanhamento_(a), abertura_(abertura), rs_(rs), colunas_(rs), total_(total) {}

    // nullopt when the run goes on; otherwise how it ended.
    std::optional<DesfechoExportacao> escreverProdutos() {
        if (auto invalido = verificarPasta(p_.caminhoProdutos)) return invalido;
        produtos_ = abertura_.abrir(p_.caminhoProdutos);
        ArquivoSaida* arquivo = produtos_.get();
        iniciar(p_.caminhoProdutos);
        const DataHora hoje = servicos().agora();
        std::string linhas, linha;
        std::vector<std::string> recusas;
        long recusados = 0;
        ProdutoBalanca produto;
        while (!rs_.Eof()) {
            colunas_.ler(rs_, p_.descricao, produto);
            const std::int64_t preco = PrecoBalanca(produto, hoje);
            const auto motivos = MotivosRecusa(produto, preco);
            if (!motivos.empty()) {
                if (++recusados <= static_cast<long>(kMaximoProdutosListados)) {
                    recusas.push_back(descreverRecusa(produto, motivos));
                }
            } else if (recusados == 0) {
                linha.clear();
                AcrescentarLinhaProduto(linha, produto, p_.programa, p_.descricao, preco);
                acrescentarLinha(linhas, linha);
                descarregar(*arquivo, linhas);
                // The line opens with the code's field, as CampoCodigo gives it.
                guardarCodigo(texto::inicio(linha, kLarguraCodigo));
                ++gravados_;
            }
            acompanhamento_.avancar();
            rs_.MoveNext();
        }
        if (recusados > 0) return mensagemRecusa(recusas, recusados);
        descarregar(*arquivo, linhas, true);
        arquivo->concluir();
        return std::nullopt;
    }

    std::optional<DesfechoExportacao> escreverSetores() {
        if (auto invalido = verificarPasta(p_.caminhoSetores)) return invalido;
        setores_ = abertura_.abrir(p_.caminhoSetores);
        ArquivoSaida* arquivo = setores_.get();
        iniciar(p_.caminhoSetores);
        std::string linhas, linha;
        std::int64_t sequencia = 1;
        for (std::size_t i = 0; i < codigos_.size();) {
            const auto n = static_cast<unsigned char>(codigos_[i]);
            const auto codigo = std::string_view(codigos_).substr(i + 1, n);
            i += 1 + n;
            linha.clear();
            AcrescentarLinhaSetor(linha, p_.legendaSetor, codigo, sequencia);
            acrescentarLinha(linhas, linha);
            ++sequencia;
            acompanhamento_.avancar();
            descarregar(*arquivo, linhas);
        }
        descarregar(*arquivo, linhas, true);
        arquivo->concluir();
        return std::nullopt;
    }

    // Only now, with both files complete, do the destinations change: a failure anywhere
    // before (a missing sector folder, a full disk, a kill) leaves both as they were.
    void substituirOsDois() {
        produtos_->substituir();
        setores_->substituir();
    }

    long gravados() const { return gravados_; }

    // The dry run: every qualifying product read, each one that does not fit named with its
    // description and reasons, including the null values the run would fail on.
    std::vector<std::string> verificarTodos() {
        iniciar(p_.caminhoProdutos);
        const DataHora hoje = servicos().agora();
        std::vector<std::string> recusas;
        ProdutoBalanca produto;
        while (!rs_.Eof()) {
            colunas_.ler(rs_, p_.descricao, produto);
            std::vector<std::string> motivos;
            if (produto.Codigo.nulo()) motivos.emplace_back("código nulo");
            std::int64_t preco = 0;
            try {
                preco = PrecoBalanca(produto, hoje);
            } catch (const ErroExecucao& falha) {
                if (falha.numero() != erro::kUsoInvalidoNulo) throw;
                motivos.emplace_back(produto.Preco_Venda.nulo() ? "preço de venda nulo"
                                                                : "preço promocional nulo");
            }
            try {
                for (auto& m : MotivosRecusa(produto, preco)) {
                    if (!motivos.empty() && m.starts_with("preço"))
                        continue;  // the null said it already
                    motivos.push_back(std::move(m));
                }
            } catch (const ErroExecucao& falha) {
                if (falha.numero() != erro::kUsoInvalidoNulo) throw;
                if (motivos.empty()) motivos.emplace_back("valor nulo");
            }
            if (!motivos.empty()) recusas.push_back(descreverRecusa(produto, motivos, true));
            ++gravados_;
            acompanhamento_.avancar();
            rs_.MoveNext();
        }
        return recusas;
    }

  private:
    std::optional<DesfechoExportacao> verificarPasta(const std::string& caminho) {
        const std::string pasta = pastaDoCaminho(caminho);
        if (PastaExiste(pasta)) return std::nullopt;
        servicos().ponteiroOcupado(false);
        acompanhamento_.ocultarProgresso();
        auto d =
            desfecho(ResultadoExportacao::CaminhoInvalido, "Caminho inválido", caixa::kInformacao);
        d.detalhe = "pasta " + pasta + ": " + motivoDoSistema(ENOENT);
        return d;
    }

    // The sector file lists the product file's codes in the same order: kept from the product
    // pass, each field behind its length in bytes (six characters take at most 24), so that the
    // rows are read once.
    void guardarCodigo(std::string_view campo) {
        codigos_ += static_cast<char>(campo.size());
        codigos_ += campo;
    }

    void iniciar(const std::string& caminho) { acompanhamento_.iniciarArquivo(caminho, total_); }

    static void acrescentarLinha(std::string& buffer, const std::string& linha) {
        texto::acrescentarCp1252(buffer, linha);
        buffer += kCrLf;
    }

    static void descarregar(ArquivoSaida& arquivo, std::string& buffer, bool tudo = false) {
        constexpr std::size_t kBloco = 1 << 16;
        if (buffer.empty() || (!tudo && buffer.size() < kBloco)) return;
        arquivo.escrever(buffer);
        buffer.clear();
    }

    // One line of a refusal listing; the dry run adds the product's name (Descricao). A code or
    // a name may hold a line break: it must not split the listing.
    static std::string descreverRecusa(const ProdutoBalanca& produto,
                                       const std::vector<std::string>& motivos,
                                       bool comDescricao = false) {
        std::string linha =
            "Código " + texto::controlesComoEspaco(produto.Codigo.paraTextoOu("(nulo)"));
        if (comDescricao)
            linha += " (" + texto::controlesComoEspaco(produto.Descricao.paraTextoOu("")) + ")";
        linha += ": ";
        for (std::size_t i = 0; i < motivos.size(); ++i) linha += (i ? "; " : "") + motivos[i];
        return linha;
    }

    static DesfechoExportacao mensagemRecusa(const std::vector<std::string>& recusas, long total) {
        std::string m =
            "Os produtos abaixo têm valores que não cabem nos arquivos da balança e a "
            "operação não será efetuada:";
        for (const auto& r : recusas) m += kCrLf + r;
        const long alemDaLista = total - static_cast<long>(recusas.size());
        if (alemDaLista > 0)
            m += std::string(kCrLf) + "... e mais " + std::to_string(alemDaLista) + " produto(s).";
        return desfecho(ResultadoExportacao::ValoresRecusados, m, caixa::kCritico);
    }

    const ParametrosExportacao& p_;
    AcompanhamentoExportacao& acompanhamento_;
    AberturaArquivos& abertura_;
    engine::Recordset& rs_;
    ColunasProduto colunas_;
    std::unique_ptr<ArquivoSaida> produtos_;
    std::unique_ptr<ArquivoSaida> setores_;
    long total_;
    std::string codigos_;
    long gravados_ = 0;
};

DesfechoExportacao falhaDaExecucao(const ErroExecucao& falha) {
    // The number as decimal text right after "erro ", which already ends in the space a
    // positive number's sign leaves.
    auto d = desfecho(
        ResultadoExportacao::Falha,
        "Ocorreu o erro " + std::to_string(falha.numero()) + " e a operação não será efetuada !",
        caixa::kCritico);
    d.detalhe = falha.detalhe();
    return d;
}

DesfechoExportacao resultadoDaVerificacao(std::vector<std::string> recusas, long lidos) {
    DesfechoExportacao d;
    d.produtos = lidos;
    if (recusas.empty()) {
        d.mensagem =
            "Todos os " + std::to_string(lidos) + " produto(s) cabem nos campos da balança.";
        d.icone = caixa::kInformacao;
        return d;
    }
    d.resultado = ResultadoExportacao::ValoresRecusados;
    d.mensagem = std::to_string(recusas.size()) + " de " + std::to_string(lidos) +
                 " produto(s) têm valores que não cabem nos campos da balança:";
    d.icone = caixa::kCritico;
    d.recusas = std::move(recusas);
    return d;
}

}  // namespace

std::string SenhaBaseConfigurada() { return ambiente::senhaBase(); }

DesfechoExportacao ExportarBalanca(const ParametrosExportacao& parametros,
                                   AcompanhamentoExportacao& acompanhamento) {
    AberturaArquivosReais abertura;
    return ExportarBalanca(parametros, acompanhamento, abertura);
}

DesfechoExportacao ExportarBalanca(const ParametrosExportacao& parametros,
                                   AcompanhamentoExportacao& acompanhamento,
                                   AberturaArquivos& abertura) {
    if (!arquivoVisivel(parametros.arquivoBase.c_str())) {
        acompanhamento.ocultarProgresso();
        auto d = desfecho(ResultadoExportacao::SemBase,
                          "A base de dados do VEKTA não se encontra no diretório de trabalho.",
                          caixa::kCritico);
        d.detalhe = parametros.arquivoBase + ": " + motivoDoSistema(ENOENT);
        return d;
    }
    PonteiroOcupado ponteiro;
    BaseDaExportacao liberacao;
    Camada_BaseDados& base = BaseDados();
    std::string local = parametros.arquivoBase;
    base.BASE_Definir(local, ";pwd=" + parametros.senhaBase, false, true, false, false, false,
                      false);

    const int maior = servicos().versao().maior;
    bool versaoCerta = false;
    try {
        versaoCerta = !base.VersaoBase.empty() && Variant(base.VersaoBase).paraDouble() == maior;
    } catch (const ErroExecucao&) {
        versaoCerta = false;  // a version that is not a number is not this program's version
    }
    if (!versaoCerta) {
        return desfecho(
            ResultadoExportacao::VersaoDiferente,
            "O banco de dados do VEKTA não está na versão " + std::to_string(maior) + "!",
            caixa::kCritico);
    }

    long produtos = 0;
    try {
        const std::string origem = std::string("FROM TABELA_PRO ") +
                                   "WHERE USA_BALANCA = " + base.Con_Boolean(true) +
                                   "      AND SITUACAO = " + base.Con_Boolean(true);
        LeituraUnica leitura(base.TipoBancoDados == kAccess ? base.BancoDados.get() : nullptr);
        auto rs = base.CONSULTA_Carregar("SELECT * " + origem, false, true, 270);
        if (rs && !rs->Eof()) {
            if (texto::tamanho(parametros.legendaSetor) > kLarguraLegenda) {
                return desfecho(
                    ResultadoExportacao::ValoresRecusados,
                    "A legenda do setor tem mais de 12 caracteres e a operação não será efetuada.",
                    caixa::kCritico);
            }
            acompanhamento.mostrarProgresso();
            const long total = acompanhamento.exibeProgresso() ? contarProdutos(base, origem) : 0;
            Exportacao exportacao(parametros, acompanhamento, abertura, *rs, total);
            if (parametros.somenteVerificar) {
                auto recusas = exportacao.verificarTodos();
                acompanhamento.ocultarProgresso();
                return resultadoDaVerificacao(std::move(recusas), exportacao.gravados());
            }
            if (auto fim = exportacao.escreverProdutos()) return *fim;
            if (auto fim = exportacao.escreverSetores()) return *fim;
            exportacao.substituirOsDois();
            produtos = exportacao.gravados();
        }
        if (rs) rs->Close();
        leitura.terminar();
        if (base.BancoDados) base.BancoDados->Close();
    } catch (const ErroExecucao& falha) {
        return falhaDaExecucao(falha);
    }
    if (parametros.somenteVerificar) return resultadoDaVerificacao({}, 0);
    auto d = desfecho(ResultadoExportacao::Sucesso, "A operação foi encerrada com sucesso!",
                      caixa::kInformacao);
    d.produtos = produtos;
    return d;
}

}  // namespace vekta
