// Creation, termination and connection of the data layer object, with the local-copy logic for
// database files whose tables are linked to SQL Server.
#include "data/Camada_BaseDados.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "data/SemServidor.h"
#include "engine/DBEngine.h"
#include "engine/Tipos.h"
#include "platform/Ambiente.h"
#include "platform/Servicos.h"
#include "platform/Texto.h"
#include "platform/mod_Arquivos.h"

namespace vekta {
namespace fs = std::filesystem;

namespace {

// Manages the data layer object's life, its connection to a database file and the program-wide
// instance. BASE_Definir closes any open database and opens the given file. It reads
// TABELA_CONFIG's link to choose local tables or SQL Server. For a linked file outside the user's
// home folder, it copies the file into a per-program folder there and calls itself on the copy. A
// failure either goes back to the caller as ErroExecucao or goes to tratarFalhaConexao, which
// reports it with the step number and then asks the services to end the program. BaseDados creates
// the global object on first use, and SoltarBaseDadosGlobal parks it while one of its own methods
// is still running.
constexpr char kCrLf[] = "\r\n";

std::string perfilUsuario() { return ambiente::pastaPessoal(); }

// The value that follows key in a connect string, up to the next ";" (exact, case-sensitive).
std::string valorConexao(const std::string& conexao, const std::string& chave) {
    // Takes the first occurrence of the key anywhere in the string; a missing key gives empty.
    // Example: "ODBC;SERVER=s1;DATABASE=loja" with "DATABASE=" finds no later ";" and so returns
    // "loja".
    const auto p = conexao.find(chave);
    if (p == std::string::npos) return {};
    const auto inicio = p + chave.size();
    const auto fim = conexao.find(';', inicio);
    return conexao.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio);
}

}  // namespace

Camada_BaseDados::Camada_BaseDados() : servidor_(std::make_shared<SemServidor>()) {
    auto& motor = engine::DBEngine::instancia();
    motor.SetOption(engine::dbMaxLocksPerFile, 120000);
    motor.SetOption(engine::dbMaxBufferSize, 60000);
}

// Close is wrapped because a destructor must not throw; the database pointer is released whether
// or not closing worked.
Camada_BaseDados::~Camada_BaseDados() {
    EstruturaTabela.clear();
    EstruturaCampo.clear();
    EstruturaIndice.clear();
    try {
        if (BancoDados) BancoDados->Close();
    } catch (...) {
        // termination ignores every failure
    }
    BancoDados.reset();
}

// A title containing VERIFICADOR, compared in upper case, wins over the executable name.
// Otherwise, "krt" and "vekta" match in any case, and any other executable gets its own folder as
// spelled, e.g. "Loja" gives home + "/Temp/Loja/". The trailing slash matters because callers
// append the file name directly.
std::string Camada_BaseDados::PastaTemporaria() const {
    const auto& s = servicos();
    const std::string p = perfilUsuario();
    const std::string executavel = s.nomeExecutavel();
    if (texto::maiusculas(s.tituloAplicacao()).find("VERIFICADOR") != std::string::npos) {
        return p + "/Temp/Totem/";
    }
    const std::string nome = texto::maiusculas(executavel);
    if (nome == "KRT") return p + "/Temp/KRT/";
    if (nome == "VEKTA") return p + "/Temp/";
    return p + "/Temp/" + executavel + "/";
}

void Camada_BaseDados::usarServidor(std::shared_ptr<ServidorPassagem> servidor) {
    servidor_ = servidor ? std::move(servidor) : std::make_shared<SemServidor>();
}

// Requires an open database that has TABELA_CONFIG.
std::string Camada_BaseDados::conexaoTabelaConfig() {
    return BancoDados->TableDefs("TABELA_CONFIG").Connect;
}

void Camada_BaseDados::BASE_Definir(std::string& vLocal, const std::string& vSenha,
                                    bool vRotinaQueChamaTemTratamentoErro, bool vCopiarSQLParaTemp,
                                    bool vTenhoDadosBancoOriginal, bool vTrocarSenha,
                                    bool vSQLServerNaoExcluirTemporario,
                                    bool vForcarUtilizacaoSQLServerLocal) {
    // The step numbers are what the user reads as "Erro na linha" when the connection fails:
    // each one is set just before a call that can fail and keeps the number it has always had.
    int linha = 0;
    // Clears the previous error state first, so an earlier failure is not reported as this one.
    Erro_Limpar();
    try {
        // The old database is closed before the open is tried, so a failed open leaves the object
        // with no database at all.
        if (BancoDados) {
            BancoDados->Close();
            BancoDados.reset();
        }
        if (vTrocarSenha) {
            linha = 110;
            Trocar_Senha(vLocal, vSenha);
        }
        // vLocal is a reference, so the caller sees the rewritten path. Example:
        // "D:\Dados\vekta.mdb" run as VEKTA becomes home + "/Temp/vekta.mdb", opened as the
        // original with no copying.
        if (vForcarUtilizacaoSQLServerLocal) {
            vCopiarSQLParaTemp = false;
            vTenhoDadosBancoOriginal = true;
            const std::string pasta = PastaTemporaria();
            vLocal = pasta + Outros_Arquivos_RetornaBanco(vLocal);
        }
        BancoDados_Local = vLocal;
        BancoDados_Senha = vSenha;
        linha = 310;
        BancoDados = engine::DBEngine::instancia().OpenDatabase(BancoDados_Local, false, false,
                                                                BancoDados_Senha);
        if (Existe_Tabela("TABELA_CONFIG")) {
            linha = 330;
            // A blank connect string on TABELA_CONFIG means local tables; any text means the
            // tables are linked to SQL Server.
            TipoBancoDados = texto::aparar(conexaoTabelaConfig()).empty() ? kAccess : kSqlServer;
            // Only the first, non-recursive call records the original path and link; the recursive
            // calls pass true, so these values survive the reopen on the copy.
            if (!vTenhoDadosBancoOriginal) {
                BancoDados_Origem = vLocal;
                linha = 360;
                vBancoOriginal_Conexao = conexaoTabelaConfig();
            }
            // Parsed from the original's link, not the copy's, so the server fields stay the same
            // after reconnecting.
            if (TipoBancoDados == kSqlServer) {
                SQL_Servidor = valorConexao(vBancoOriginal_Conexao, "SERVER=");
                SQL_User = valorConexao(vBancoOriginal_Conexao, "UID=");
                SQL_Base = valorConexao(vBancoOriginal_Conexao, "DATABASE=");
                SQL_Password = valorConexao(vBancoOriginal_Conexao, "PWD=");
            }
        } else {
            TipoBancoDados = kAccess;
        }
        if (TipoBancoDados == kSqlServer && vCopiarSQLParaTemp) {
            const std::string p = perfilUsuario();
            // A path under the home folder (case-insensitive substring) is treated as already
            // being a local copy.
            if (texto::maiusculas(vLocal).find(texto::maiusculas(p)) == std::string::npos) {
                Conexao_Copia = vBancoOriginal_Conexao;
                linha = 500;
                if (!PastaExiste(p + "/Temp")) CriarPasta(p + "/Temp");
                const std::string t = PastaTemporaria();
                linha = 610;
                if (!Outros_Arquivos_ExisteDiretorio(t)) CriarPasta(t);
                BancoDados_Origem = vLocal;
                linha = 630;
                vBancoOriginal_Conexao = conexaoTabelaConfig();
                BancoDados->Close();
                BancoDados.reset();
                const std::string n = Outros_Arquivos_RetornaBanco(vLocal);
                const std::string bloqueio = engine::DBEngine::ArquivoBloqueio(t + n);
                BancoDados_Copia = t + n;
                // An existing copy is deleted only when the caller allows it and no lock file
                // shows it open. A copy that is in use is therefore reused as it is.
                if (Outros_Arquivos_ExisteArquivo(t + n)) {
                    if (!vSQLServerNaoExcluirTemporario) {
                        if (!ArquivoExiste(bloqueio)) {
                            pExcluirArquivoLocal(t + n);
                        }
                    }
                }
                if (!Outros_Arquivos_ExisteArquivo(t + n)) {
                    if (!ArquivoExiste(bloqueio)) {
                        linha = 740;
                        // A copy that fails is reported as itself, not later as a missing
                        // or outdated copy.
                        CopiarArquivo(vLocal, t + n, false);
                    }
                }
                // Reopens on the copy with copying off and the original data kept, so the
                // recursion stops at one level.
                linha = 760;
                std::string copia = t + n;
                BASE_Definir(copia, vSenha, vRotinaQueChamaTemTratamentoErro, false, true, false,
                             false, false);
            } else {
                // The copy is stale only when it is not the original itself and its link differs
                // from the one recorded when it was made; then it is copied again from the origin
                // and reopened.
                linha = 780;
                if (texto::maiusculas(vLocal) != texto::maiusculas(BancoDados_Origem) &&
                    conexaoTabelaConfig() != Conexao_Copia) {
                    BancoDados->Close();
                    BancoDados.reset();
                    linha = 810;
                    CopiarArquivo(BancoDados_Origem, vLocal, false);
                    linha = 820;
                    BASE_Definir(vLocal, vSenha, vRotinaQueChamaTemTratamentoErro, false, true,
                                 false, false, false);
                }
            }
        }
        // Also runs in the outer call after a recursive reopen returns, so the configuration is
        // read a second time from the same copy.
        linha = 860;
        Outros_Buscar_Dados_CFG();
        MinhaMaquina = Outros_BuscarNumeroMaquinas();
    } catch (const ErroExecucao& falha) {
        // The caller handles it; the step number is then not reported.
        if (vRotinaQueChamaTemTratamentoErro) throw;
        tratarFalhaConexao(falha, linha, vLocal);
    }
}

void Camada_BaseDados::tratarFalhaConexao(const ErroExecucao& falha, int linha,
                                          const std::string& vLocal) {
    // Every branch below ends by asking the services to end the program.
    Erro_Carregar(falha);
    std::string texto;
    switch (falha.numero()) {
        case engine::codigo::kBaseCorrompida:
        case engine::codigo::kFormatoNaoReconhecido:
            texto = "A Base de dados precisa ser reparada.";
            break;
        case engine::codigo::kArquivoNaoEncontrado:
            texto =
                "O programa não encontrou a base de dados. Para instalá-la use o CD original do "
                "Vekta.";
            break;
        case engine::codigo::kErroDisco:
            texto =
                "Ocorreu um erro no acesso a base de dados. Reinicialize o seu computador para "
                "solucionar este problema.";
            break;
        case engine::codigo::kSenhaInvalida:
            texto = "A base de dados do Vekta não se encontra na versão 9!";
            break;
        default:
            texto = "Ocorreu o erro " + std::to_string(falha.numero()) +
                    ". Entre em contato com seu fornecedor, informe o número do erro para "
                    "solucionar este problema.";
    }
    texto += " Erro na linha: " + std::to_string(linha);
    // This failure is shown as a critical box without the database path; every other failure goes
    // through Erro_Tratar with the path on a second line.
    if (falha.numero() == engine::codigo::kSenhaInvalida) {
        servicos().mostrarMensagem(texto, caixa::kCritico);
    } else {
        texto += std::string(kCrLf) + "(Base de dados = " + vLocal + ")";
        Erro_Tratar(true, "Camada_BaseDados.BASE_Definir", texto, false, false, false, "");
    }
    servicos().encerrarPrograma();
}

void Camada_BaseDados::BASE_Refresh() {
    // Reopens the file last opened, with local copying enabled, and reports failures itself. The
    // copies exist because BASE_Definir needs a non-const path.
    std::string local = BancoDados_Local;
    const std::string senha = BancoDados_Senha;
    BASE_Definir(local, senha, false, true, false, false, false, false);
}

bool Camada_BaseDados::Outros_Buscar_Dados_CFG() {
    // Defaults are reset first, so a missing field, an empty table or a failed query leaves
    // MinhaUN at 1 and both versions empty. The result is false on every path.
    MinhaUN = 1;
    VersaoBase.clear();
    VersaoCompletaBase.clear();
    if (!Existe_Campo("TABELA_CONFIG", "MINHA_UN") || !Existe_Campo("TABELA_CONFIG", "VERSAO")) {
        return false;
    }
    std::int16_t tempo = 10;
    auto rs = CONSULTA_Carregar("TABELA_CONFIG", false, true, tempo);
    if (rs && !rs->Eof()) {
        const Variant un = rs->Value("MINHA_UN");
        MinhaUN = un.nulo() ? 1 : un.paraInteger();
        const Variant versao = rs->Value("Versao");
        VersaoCompletaBase = versao.paraTextoOu("");
        // The short version keeps two characters without a trailing dot: "9.05" gives "9." and
        // then "9"; "10.2" gives "10".
        VersaoBase = texto::esquerda(VersaoCompletaBase, 2);
        if (!VersaoBase.empty() && VersaoBase.back() == '.')
            VersaoBase = texto::esquerda(VersaoBase, 1);
    }
    if (rs) rs->Close();
    return false;
}

// Always yields "99", whatever the database holds.
std::string Camada_BaseDados::Outros_BuscarNumeroMaquinas() const { return "99"; }

bool Camada_BaseDados::Outros_Arquivos_ExisteDiretorio(const std::string& vDiretorio) const {
    return PastaExiste(vDiretorio);
}

bool Camada_BaseDados::Outros_Arquivos_ExisteArquivo(const std::string& vPath) const {
    return ArquivoExiste(vPath);
}

std::string Camada_BaseDados::Outros_Arquivos_RetornaBanco(const std::string& vLocalBanco) {
    // Both separators count, so paths written for either platform work.
    const auto p = vLocalBanco.find_last_of("/\\");
    // Example: "C:\\Dados/vekta.mdb" gives "vekta.mdb"; a name with no separator is returned
    // whole.
    return p == std::string::npos ? vLocalBanco : vLocalBanco.substr(p + 1);
}

void Camada_BaseDados::pExcluirArquivoLocal(const std::string& vArquivo) const {
    std::error_code ec;
    // The error_code overload makes a missing or locked file a silent no-op; callers check whether
    // the file exists afterwards.
    fs::remove(vArquivo, ec);
}

namespace {
std::unique_ptr<Camada_BaseDados>& instanciaGlobal() {
    static std::unique_ptr<Camada_BaseDados> instancia;
    return instancia;
}
// A global object let go of while one of its own methods was running.
std::unique_ptr<Camada_BaseDados>& aposentada() {
    static std::unique_ptr<Camada_BaseDados> instancia;
    return instancia;
}
}  // namespace

Camada_BaseDados& BaseDados() {
    auto& instancia = instanciaGlobal();
    // Created lazily, so any call after LiberarBaseDados builds a fresh object with no database
    // open.
    if (!instancia) instancia = std::make_unique<Camada_BaseDados>();
    return *instancia;
}

void LiberarBaseDados() {
    // Destroys both the current object and any parked one, closing their databases.
    instanciaGlobal().reset();
    aposentada().reset();
}

void SoltarBaseDadosGlobal(const Camada_BaseDados* chamador) {
    auto& instancia = instanciaGlobal();
    // The object whose method is running stays alive until the next release or the end.
    if (instancia.get() == chamador) {
        // Parking replaces, and so destroys, whatever object was parked before.
        aposentada() = std::move(instancia);
    } else {
        instancia.reset();
    }
}

// Reports only the live global object; a parked one does not count.
bool BaseDadosCriada() { return static_cast<bool>(instanciaGlobal()); }

}  // namespace vekta
