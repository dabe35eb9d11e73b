// The schema executor. Every queued record becomes the statements (or the engine calls) of the
// engine in use, run one step at a time. A failed step is repaired (a second primary index on
// Access), asked about (a busy database), passed over (IgnorarErro, or a failure that means the
// change is in place already) or reported, which ends the run and leaves the queues from the
// one in progress on. The server links are refreshed at the end of every run.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "data/Camada_BaseDados.h"
#include "data/FalhaBase.h"
#include "data/SemServidor.h"
#include "engine/Tipos.h"
#include "platform/Servicos.h"
#include "platform/Texto.h"
#include "platform/Variant.h"

namespace vekta {
namespace {

using Registro = Camada_BaseDados_Estrutura;
namespace codigo = engine::codigo;

constexpr char kCrLf[] = "\r\n";
constexpr char kDetalheVinculos[] = "Atualizando os vínculos das tabelas!";
constexpr char kPerguntaOcupada[] =
    "As modificações na base de dados não puderam ser efetuadas pois a base de dados está "
    "ocupada!\r\n\r\nGostaria de tentar fazer a operação novamente?";

enum class Contexto {
    Nenhum,
    CriarTabela,
    DeletarTabela,
    RenomearTabela,
    CriarCampo,  // also the final link refresh
    DeletarCampo,
    RenomearCampo,
    PadraoOuTamanho,
    CriarIndice,
    DeletarIndice,
    RenomearIndice,
};

// Failures that mean the change is in place already or has nothing to work on; 0 fills.
struct Permitidas {
    Contexto contexto;
    std::array<long, 3> access;
    std::array<long, 3> servidor;  // SQL Server's own numbers
};

constexpr std::array<Permitidas, 10> kPermitidas{{
    {Contexto::CriarTabela, {codigo::kTabelaExiste}, {2714}},
    {Contexto::DeletarTabela, {codigo::kTabelaNaoExiste, codigo::kItemNaoEncontrado}, {3701}},
    {Contexto::RenomearTabela, {codigo::kTabelaExiste, codigo::kItemNaoEncontrado}, {15335, 15225}},
    {Contexto::CriarCampo, {codigo::kCampoExiste, codigo::kItemNaoEncontrado}, {2705}},
    {Contexto::DeletarCampo,
     {codigo::kCampoNaoExiste, codigo::kItemNaoEncontrado, codigo::kTabelaOuRestricao},
     {4924, 4902, 3728}},
    {Contexto::RenomearCampo, {codigo::kCampoRepetido, codigo::kItemNaoEncontrado}, {15335, 15248}},
    {Contexto::PadraoOuTamanho, {}, {3728}},
    {Contexto::CriarIndice,
     {codigo::kIndiceNomeRepetido, codigo::kChavePrimariaExiste},
     {1913, 1902}},
    {Contexto::DeletarIndice,
     {codigo::kIndiceNaoExiste, codigo::kItemNaoEncontrado, codigo::kTabelaOuRestricao},
     {3701}},
    {Contexto::RenomearIndice, {codigo::kIndiceExiste, codigo::kItemNaoEncontrado}, {15335, 15248}},
}};

bool permitida(Contexto contexto, int tipoBanco, long numero) {
    if (numero == 0) return false;
    for (const auto& p : kPermitidas) {
        if (p.contexto != contexto) continue;
        const auto& lista = tipoBanco == kAccess ? p.access : p.servidor;
        for (long n : lista) {
            if (n == numero) return true;
        }
    }
    return false;
}

// Jet's numbers for a table or file that another user holds. Our engine reports a file that
// another connection is writing as 3260; for a schema change that is Jet's 3211.
bool ocupada(int tipoBanco, long numero) {
    return (tipoBanco == kAccess &&
            (numero == codigo::kTabelaEmUso || numero == codigo::kBloqueado)) ||
           numero == 3262 || numero == 3218;
}

std::string valorPadrao(const Registro& r) {
    return r.CampoTexto ? texto::literalSql(r.ValorPadrao) : r.ValorPadrao;
}

std::string restricaoPadrao(const Registro& r) { return "[VP_" + r.Tabela + "_" + r.Campo + "]"; }

std::string trocarTipoCampo(const std::string& campo) {
    const auto espaco = campo.find(' ');
    const std::size_t mantidos = espaco == std::string::npos ? 0 : espaco + 1;
    std::string tipo = texto::maiusculas(campo.substr(mantidos));
    std::int16_t tamanho = 0;
    if (tipo.rfind("TEXT", 0) == 0) {
        const auto fecha = tipo.find(')');
        if (fecha == std::string::npos || fecha < 5) {
            throw erro::argumentoInvalido("Camada_BaseDados.Est_TrocarTipoCampo");
        }
        tamanho = Variant(tipo.substr(5, fecha - 5)).paraInteger();
        tipo = "TEXT";
    }
    tipo = std::string(texto::aparar(tipo));
    static const std::array<std::pair<const char*, const char*>, 10> kTipos{{
        {"MEMO", "NVARCHAR(MAX)"},
        {"BYTE", "TINYINT"},
        {"INTEGER", "SMALLINT"},
        {"LONG", "INT"},
        {"SINGLE", "REAL"},
        {"DOUBLE", "FLOAT"},
        {"DATE", "DATETIME"},
        {"DATETIME", "DATETIME"},
        {"CURRENCY", "MONEY"},
        {"COUNTER", "INT IDENTITY(1,1) NOT NULL"},
    }};
    std::string servidor = "BIT";
    if (tipo == "TEXT") {
        servidor = "NVARCHAR(" + std::to_string(tamanho) + ")";
    } else {
        for (const auto& [access, sqlServer] : kTipos) {
            if (tipo == access) servidor = sqlServer;
        }
    }
    return campo.substr(0, mantidos) + servidor;
}

// The column list of a table creation, one definition at a time in the server's types.
std::string camposServidor(const std::string& lista) {
    std::string resultado;
    std::size_t inicio = 0;
    for (;;) {
        const auto virgula = lista.find(',', inicio);
        const std::string peca = lista.substr(
            inicio, virgula == std::string::npos ? std::string::npos : virgula - inicio);
        if (inicio > 0) resultado += ",";
        resultado += trocarTipoCampo(std::string(texto::aparar(peca)));
        if (virgula == std::string::npos) return resultado;
        inicio = virgula + 1;
    }
}

// --- the statements, one builder each ---

std::string criarTabela(const Registro& r) {
    return "CREATE TABLE " + r.Tabela + "(" + r.CamposSeparadosPorVirgula + ")";
}
std::string criarTabelaServidor(const Registro& r) {
    return "CREATE TABLE " + r.Tabela + "(" + camposServidor(r.CamposSeparadosPorVirgula) + ")";
}
std::string deletarTabela(const Registro& r) { return "DROP TABLE " + r.Tabela; }
std::string renomearTabelaServidor(const Registro& r) {
    return "EXEC SP_RENAME " + texto::literalSql(r.Tabela) + ", " +
           texto::literalSql(r.TabelaDestino);
}
std::string criarCampo(const Registro& r) {
    return "ALTER TABLE " + r.Tabela + " ADD COLUMN " + r.Campo;
}
std::string criarCampoServidor(const Registro& r) {
    return "ALTER TABLE " + r.Tabela + " ADD " + trocarTipoCampo(r.Campo);
}
std::string deletarCampo(const Registro& r) {
    return "ALTER TABLE " + r.Tabela + " DROP COLUMN " + r.Campo;
}
std::string deletarRestricaoPadrao(const Registro& r) {
    return "ALTER TABLE " + r.Tabela + " DROP CONSTRAINT " + restricaoPadrao(r);
}
std::string renomearCampoServidor(const Registro& r) {
    return "EXEC SP_RENAME " + texto::literalSql(r.Tabela + ".[" + r.Campo + "]") + ", " +
           texto::literalSql(r.CampoDestino) + ", 'COLUMN'";
}
std::string preencherPadrao(const Registro& r) {
    return "UPDATE " + r.Tabela + " SET " + r.Campo + " = " + valorPadrao(r) + " WHERE ISNULL(" +
           r.Campo + ")";
}
std::string criarRestricaoPadrao(const Registro& r) {
    return "ALTER TABLE " + r.Tabela + " ADD CONSTRAINT " + restricaoPadrao(r) + " DEFAULT " +
           valorPadrao(r) + " FOR " + r.Campo;
}
std::string preencherPadraoServidor(const Registro& r) {
    return "UPDATE " + r.Tabela + " SET " + r.Campo + " = " + valorPadrao(r) + " WHERE " + r.Campo +
           " IS NULL";
}
std::string alterarTamanho(const Registro& r) {
    return "ALTER TABLE " + r.Tabela + " ALTER COLUMN " + r.Campo + " " + "TEXT" + r.CampoDestino;
}
std::string alterarTamanhoServidor(const Registro& r) {
    return "ALTER TABLE " + r.Tabela + " ALTER COLUMN " + r.Campo + " " +
           trocarTipoCampo("TEXT" + r.CampoDestino);
}
std::string criarIndice(const Registro& r) {
    return "CREATE " + std::string(r.Unico ? "UNIQUE" : "") + " INDEX " + r.Indice + " ON " +
           r.Tabela + " (" + r.CamposSeparadosPorVirgula + ")" +
           (r.Primario ? " WITH PRIMARY" : "");
}
std::string criarIndiceServidor(const Registro& r) {
    return "CREATE " + std::string(r.Unico ? " UNIQUE " : "") + (r.Primario ? " CLUSTERED " : "") +
           " INDEX " + r.Indice + " ON " + r.Tabela + " (" + r.CamposSeparadosPorVirgula + ")" +
           (r.Primario ? " ON [PRIMARY]" : "");
}
std::string deletarIndice(const Registro& r) {
    return "DROP INDEX " + r.Indice + " ON " + r.Tabela;
}
std::string renomearIndiceServidor(const Registro& r) {
    return "EXEC SP_RENAME " + texto::literalSql(r.Tabela + ".[" + r.Indice + "]") + ", " +
           texto::literalSql(r.IndiceDestino) + ", 'INDEX'";
}

// --- the changes Access makes through its table definitions ---

void renomearTabela(engine::Database& b, const Registro& r) {
    b.RenameTableDef(r.Tabela, r.TabelaDestino);
}
void renomearCampo(engine::Database& b, const Registro& r) {
    b.RenameField(r.Tabela, r.Campo, r.CampoDestino);
}
void definirPadrao(engine::Database& b, const Registro& r) {
    b.SetFieldDefault(r.Tabela, r.Campo, r.ValorPadrao);
}
void renomearIndice(engine::Database& b, const Registro& r) {
    b.RenameIndex(r.Tabela, r.Indice, r.IndiceDestino);
}

// One step of an operation: a statement to execute, or a change through the engine.
struct Passo {
    std::string (*sql)(const Registro&) = nullptr;
    void (*motor)(engine::Database&, const Registro&) = nullptr;
};

Passo comando(std::string (*sql)(const Registro&)) { return {sql, nullptr}; }
Passo motor(void (*m)(engine::Database&, const Registro&)) { return {nullptr, m}; }

// A line of the detail: the label and the member it shows (text, or a flag as Sim/Não).
struct Linha {
    const char* rotulo;
    std::string Registro::*texto = nullptr;
    bool Registro::*sinal = nullptr;
};

struct Operacao {
    Contexto contexto;
    const char* titulo;
    std::vector<Linha> linhas;
    std::vector<Passo> access;
    std::vector<Passo> servidor;
    bool vincular = false;  // SQL Server: link the new table unless a failure was passed over
};

const Linha kTabela{"Tabela: ", &Registro::Tabela};
const Linha kCampo{"Campo: ", &Registro::Campo};
const Linha kIndice{"Índice: ", &Registro::Indice};
const Linha kCampos{"Campos: ", &Registro::CamposSeparadosPorVirgula};

// Position = the record's TipoOperacao in its queue.
const std::vector<Operacao>& operacoesTabela() {
    static const std::vector<Operacao> ops{
        {Contexto::CriarTabela,
         "Criando Tabela",
         {kTabela, kCampos},
         {comando(criarTabela)},
         {comando(criarTabelaServidor)},
         true},
        {Contexto::DeletarTabela,
         "Deletando Tabela",
         {kTabela},
         {comando(deletarTabela)},
         {comando(deletarTabela)}},
        {Contexto::RenomearTabela,
         "Alterando Nome de Tabela",
         {kTabela, {"Nova Tabela: ", &Registro::TabelaDestino}},
         {motor(renomearTabela)},
         {comando(renomearTabelaServidor)}},
    };
    return ops;
}

const std::vector<Operacao>& operacoesCampo() {
    static const std::vector<Operacao> ops{
        {Contexto::CriarCampo,
         "Criando Campo",
         {kTabela, kCampo},
         {comando(criarCampo)},
         {comando(criarCampoServidor)}},
        {Contexto::DeletarCampo,
         "Deletando Campo",
         {kTabela, kCampo},
         {comando(deletarCampo)},
         {comando(deletarRestricaoPadrao), comando(deletarCampo)}},
        {Contexto::RenomearCampo,
         "Alterando Nome de Campo",
         {kTabela, kCampo, {"Novo Campo: ", &Registro::CampoDestino}},
         {motor(renomearCampo)},
         {comando(renomearCampoServidor)}},
        {Contexto::PadraoOuTamanho,
         "Alterando Valor Padrão de Campo",
         {kTabela,
          kCampo,
          {"Valor Padrão: ", &Registro::ValorPadrao},
          {"Campo Texto: ", nullptr, &Registro::CampoTexto}},
         {motor(definirPadrao), comando(preencherPadrao)},
         {comando(deletarRestricaoPadrao), comando(criarRestricaoPadrao),
          comando(preencherPadraoServidor)}},
        {Contexto::PadraoOuTamanho,
         "Alterando Tamanho do Campo",
         {kTabela, kCampo, {"Tamanho: ", &Registro::CampoDestino}, {"Campo Texto: Sim"}},
         {comando(alterarTamanho)},
         {comando(alterarTamanhoServidor)}},
    };
    return ops;
}

const std::vector<Operacao>& operacoesIndice() {
    static const std::vector<Operacao> ops{
        {Contexto::CriarIndice,
         "Criando Índice",
         {kTabela,
          kIndice,
          kCampos,
          {"Índice Único: ", nullptr, &Registro::Unico},
          {"Índice Primário: ", nullptr, &Registro::Primario}},
         {comando(criarIndice)},
         {comando(criarIndiceServidor)}},
        {Contexto::DeletarIndice,
         "Deletando Índice",
         {kTabela, kIndice},
         {comando(deletarIndice)},
         {comando(deletarIndice)}},
        {Contexto::RenomearIndice,
         "Alterando Nome de Índice",
         {kTabela, kIndice, {"Novo Índice: ", &Registro::IndiceDestino}},
         {motor(renomearIndice)},
         {comando(renomearIndiceServidor)}},
    };
    return ops;
}

std::string detalheDe(const Operacao& op, const Registro& r) {
    std::string d = op.titulo;
    for (const Linha& l : op.linhas) {
        d += std::string(kCrLf) + "\t" + l.rotulo;
        if (l.texto != nullptr) d += r.*l.texto;
        if (l.sinal != nullptr) d += r.*l.sinal ? "Sim" : "Não";
    }
    return d;
}

}  // namespace

struct Camada_BaseDados::ExecucaoEstrutura {
    enum class Desfecho { Seguir, RepetirPasso, Reiniciar, Encerrar };

    ExecucaoEstrutura(Camada_BaseDados& b, bool mostrar) : base(b), mostrarErro(mostrar) {}

    Camada_BaseDados& base;
    bool mostrarErro;
    // The last statement built: what the primary index repair reads.
    std::string comando;
    std::string detalhe;
    Contexto contexto = Contexto::Nenhum;
    bool ignorar = false;
    // The number of the last failure passed over in the table record in progress.
    long falhaRegistro = 0;

    Desfecho rodar() {
        const std::array<std::pair<ColecaoEstrutura*, const std::vector<Operacao>*>, 3> filas{{
            {&base.EstruturaTabela, &operacoesTabela()},
            {&base.EstruturaCampo, &operacoesCampo()},
            {&base.EstruturaIndice, &operacoesIndice()},
        }};
        for (const auto& [fila, ops] : filas) {
            const Desfecho d = passar(*fila, *ops);
            if (d != Desfecho::Seguir) return d;
        }
        detalhe = kDetalheVinculos;
        contexto = Contexto::CriarCampo;
        ignorar = false;
        return proteger([&] { base.Est_Tabela_AtualizarVinculos(); });
    }

    Desfecho passar(ColecaoEstrutura& fila, const std::vector<Operacao>& ops) {
        const std::size_t total = fila.size();
        for (std::size_t i = 0; i < total && i < fila.size(); ++i) {
            falhaRegistro = 0;
            ignorar = fila[i].IgnorarErro;
            const std::int32_t tipo = fila[i].TipoOperacao;
            if (tipo < 0 || static_cast<std::size_t>(tipo) >= ops.size()) continue;
            const Operacao& op = ops[static_cast<std::size_t>(tipo)];
            contexto = op.contexto;
            detalhe = detalheDe(op, fila[i]);
            for (const Passo& passo : passosDe(op)) {
                const Desfecho d = proteger([&] { executar(passo, fila[i]); });
                if (d != Desfecho::Seguir) return d;
            }
            fila[i].Criado = true;
            if (op.vincular && base.TipoBancoDados == kSqlServer && falhaRegistro == 0) {
                const Desfecho d = proteger([&] { base.Est_Tabela_Vincular(fila[i].Tabela); });
                if (d != Desfecho::Seguir) return d;
            }
        }
        fila.clear();
        return Desfecho::Seguir;
    }

    const std::vector<Passo>& passosDe(const Operacao& op) const {
        static const std::vector<Passo> nenhum;
        if (base.TipoBancoDados == kAccess) return op.access;
        if (base.TipoBancoDados == kSqlServer) return op.servidor;
        return nenhum;
    }

    void executar(const Passo& passo, const Registro& r) {
        if (passo.motor != nullptr) {
            passo.motor(*base.BancoDados, r);
            return;
        }
        comando = passo.sql(r);
        // A copy: the pass-through path wraps the text it is given, and the repair reads ours.
        std::string sql = comando;
        base.COMANDO_Executar(sql, true, false, false, 270);
    }

    template <typename F>
    Desfecho proteger(F&& acao) {
        for (;;) {
            try {
                acao();
                return Desfecho::Seguir;
            } catch (const ErroExecucao& falha) {
                const Desfecho d = tratar(falha);
                if (d != Desfecho::RepetirPasso) return d;
            }
        }
    }

    // On SQL Server the server's own error, the engine's first entry, says what happened; a
    // failure that did not come from the engine (a bad type in a definition) keeps its own.
    std::pair<long, std::string> identificar(const ErroExecucao& falha) const {
        const auto& erros = errosDaFalha(&falha);
        if (base.TipoBancoDados == kSqlServer && !erros.empty() &&
            (falha.numero() == codigo::kErroOdbc || falha.numero() == erros.front().Number)) {
            return {erros.front().Number, erros.front().Description};
        }
        return {falha.numero(), falha.descricao()};
    }

    Desfecho tratar(const ErroExecucao& falha) {
        const auto [numero, descricao] = identificar(falha);
        if (falha.numero() == codigo::kChavePrimariaExiste &&
            base.Func_Deletar_Indice_Primario(comando)) {
            return Desfecho::RepetirPasso;
        }
        if (ocupada(base.TipoBancoDados, numero)) {
            const int resposta = servicos().mostrarMensagem(
                kPerguntaOcupada, caixa::kCritico | caixa::kRepetirCancelar);
            if (resposta == caixa::kRespostaRepetir) return Desfecho::Reiniciar;
        } else if (ignorar || permitida(contexto, base.TipoBancoDados, numero)) {
            falhaRegistro = numero;
            return Desfecho::Seguir;
        }
        base.ErroNumero = static_cast<std::int32_t>(numero);
        base.ErroDescricao = descricao;
        base.Erro_Tratar(mostrarErro, "Camada_BaseDados.ESTRUTURA_Executar", detalhe, true, false,
                         true, "");
        return Desfecho::Encerrar;
    }
};

void Camada_BaseDados::ESTRUTURA_Executar(bool vMostrarErro) {
    if (!BancoDados) return;
    ExecucaoEstrutura execucao(*this, vMostrarErro);
    // A Retry at the busy question starts over; the queues already emptied add nothing.
    while (execucao.rodar() == ExecucaoEstrutura::Desfecho::Reiniciar) {
    }
}

std::string Camada_BaseDados::Est_TrocarTipoCampo(const std::string& vCampo) const {
    return trocarTipoCampo(vCampo);
}

bool Camada_BaseDados::Func_Deletar_Indice_Primario(const std::string& vComando) {
    const auto on = vComando.find(" ON ");
    if (on == std::string::npos || !BancoDados) return false;
    try {
        const std::string resto = vComando.substr(on + 4);
        const std::string tabela = resto.substr(0, resto.find(' '));
        const engine::TableDef def = BancoDados->TableDefs(tabela);
        for (const auto& indice : def.Indexes) {
            if (!indice.Primary) continue;
            BancoDados->Execute("DROP INDEX " + indice.Name + " ON " + tabela,
                                engine::dbFailOnError);
            return true;
        }
        return false;
    } catch (const ErroExecucao&) {
        return false;
    }
}

void Camada_BaseDados::Est_Tabela_Vincular(const std::string& /*vTabela*/) {
    if (TipoBancoDados != kSqlServer) return;
    semServidor();
}

void Camada_BaseDados::Est_Tabela_AtualizarVinculos() {
    if (!BancoDados || TipoBancoDados == kAccess) return;
    semServidor();
}

}  // namespace vekta
