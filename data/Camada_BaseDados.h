// The data layer object: the one place through which the system reaches its database. It owns
// the open database, knows the engine kind behind it (0 = local tables, 1 = tables linked to
// SQL Server), and carries the error state, the command's affected rows, the schema queues and
// the values of TABELA_CONFIG. Each operation that takes vRotinaQueChamaTemTratamentoErro
// either lets a failure through as ErroExecucao (true) or reports it itself (false).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/Camada_BaseDados_Estrutura.h"
#include "data/ServidorPassagem.h"
#include "engine/Database.h"
#include "engine/Recordset.h"
#include "platform/ErroExecucao.h"
#include "platform/Variant.h"

namespace vekta {

// The engine kinds that TipoBancoDados holds.
inline constexpr std::int32_t kAccess = 0;     // the database file's own tables
inline constexpr std::int32_t kSqlServer = 1;  // tables linked to SQL Server

class Camada_BaseDados {
  public:
    Camada_BaseDados();
    ~Camada_BaseDados();
    Camada_BaseDados(const Camada_BaseDados&) = delete;
    Camada_BaseDados& operator=(const Camada_BaseDados&) = delete;

    // --- public members, in declaration order ---
    std::unique_ptr<engine::Database> BancoDados;
    std::string BancoDados_Local;
    std::string BancoDados_Senha;
    std::int32_t RegistrosAfetados = 0;
    std::int32_t ErroNumero = 0;
    std::string ErroDescricao;
    std::int32_t TipoBancoDados = kAccess;
    std::string SQL_Servidor;
    std::string SQL_User;
    std::string SQL_Base;
    std::string SQL_Password;
    std::string cConsultaExecutar;
    std::string cConsultaPadrao;
    ColecaoEstrutura EstruturaTabela;
    ColecaoEstrutura EstruturaCampo;
    ColecaoEstrutura EstruturaIndice;
    ColecaoEstrutura EditarCampoValor;
    std::string CodigoFluxoTemp, CodigoMovTemp, CodigoMovBancariaTemp, CodigoChequeTemp,
        CodigoCreditoTemp, CodigoSenhaTemp, CodigoCupomTemp;
    std::int16_t MinhaUN = 0;
    std::string MinhaMaquina;
    std::string VersaoBase;
    std::string VersaoCompletaBase;
    bool EmTransacao = false;
    std::string vBancoOriginal_Conexao;

    // --- connection ---
    void BASE_Definir(std::string& vLocal, const std::string& vSenha,
                      bool vRotinaQueChamaTemTratamentoErro, bool vCopiarSQLParaTemp,
                      bool vTenhoDadosBancoOriginal, bool vTrocarSenha,
                      bool vSQLServerNaoExcluirTemporario, bool vForcarUtilizacaoSQLServerLocal);
    void BASE_Refresh();
    bool Outros_Buscar_Dados_CFG();
    std::string Outros_BuscarNumeroMaquinas() const;
    bool Outros_Arquivos_ExisteDiretorio(const std::string& vDiretorio) const;
    bool Outros_Arquivos_ExisteArquivo(const std::string& vPath) const;
    static std::string Outros_Arquivos_RetornaBanco(const std::string& vLocalBanco);
    void pExcluirArquivoLocal(const std::string& vArquivo) const;
    // The folder for local copies of a linked database file, chosen by the program's identity.
    std::string PastaTemporaria() const;

    // --- failures ---
    void Erro_Limpar();
    void Erro_Carregar();
    void Erro_Carregar(const ErroExecucao& falha);
    std::int16_t Erro_Tratar(bool vMostrarErro, const std::string& vRotinaErro,
                             const std::string& vDetalhe, bool vAtualizacao, bool vLinkDuplicado,
                             bool vMsgMovimentacao, const std::string& sSql);
    std::string Func_Get_Error_DAO();

    // --- queries and commands ---
    std::unique_ptr<engine::Recordset> CONSULTA_Carregar(const std::string& vSQL, bool vEdit,
                                                         bool vRotinaQueChamaTemTratamentoErro,
                                                         std::int16_t& vTimeOut);
    std::unique_ptr<engine::Recordset> CONSULTA_Carregar(const std::string& vSQL, bool vEdit,
                                                         bool vRotinaQueChamaTemTratamentoErro,
                                                         int vTimeOut = 270);
    void CONSULTA_Refresh(engine::Recordset& vRecordset, bool vNoAccess, bool vNoSQLServer);
    void COMANDO_Executar(std::string& vSQL, bool vRotinaQueChamaTemTratamentoErro,
                          bool vRodarComoAccess, bool vDefinirIdioma, std::int16_t vTimeOut);
    void EDITAR_Limpar();

    // --- schema inspection ---
    bool Existe_Tabela(const std::string& vTabela) const;
    bool Existe_Campo(const std::string& vTabela, const std::string& vCampo) const;
    bool Existe_Indice(const std::string& vTabela, const std::string& vIndice) const;
    bool Existe_Indice_PrimarioExclusivo(const std::string& vTabela,
                                         const std::string& vIndice) const;
    std::int32_t Tipo_Campo_Tabela(const std::string& vTabela, const std::string& vCampo) const;
    std::int16_t Tamanho_Campo(const std::string& vTabela, const std::string& vCampo) const;
    std::int16_t CONSULTA_TamanhoCampo(const std::string& vTabela, const std::string& vCampo);

    // --- value literals ---
    std::string Con_Texto(const std::string& vExpressao) const;
    std::string Con_Valor(const Variant& vValor, bool vDivisao = false) const;
    std::string Con_Boolean(bool vTrue) const;
    std::string Con_DataHora(const std::string& vExpressao, bool vComHora, bool vComFormatacao,
                             bool vComApostrofe, bool vSoHora) const;
    std::string Con_Data(const std::string& vExpressao, const std::string& vAlias = {}) const;
    std::string Con_Money(const std::string& vExpressao) const;
    std::string Con_Str(const std::string& vExpressao) const;
    std::string Con_CaracterEspecial(const std::string& vExpressao) const;

    // --- expression functions and formatting expressions ---
    std::string Con_IsNull(const std::string& vExpressao, bool vNot = false) const;
    std::string Con_IIf(const std::string& vExpressao, const std::string& vParteVerdadeira,
                        const std::string& vParteFalsa, bool vNaoFinalizar = false) const;
    std::string Con_Not(const std::string& vCampo) const;
    std::string Con_IsDate(const std::string& vExpressao) const;
    std::string Con_IsNumeric(const std::string& vExpressao, bool vNumerico = true) const;
    std::string Con_Inteiro(const std::string& vExpressao) const;
    std::string Con_Val(const std::string& vExpressao) const;
    std::string Con_Mid(const std::string& vExpressao, const std::string& vStart,
                        const std::string& vLength) const;
    std::string Con_InStr(const std::string& vExpressao, const std::string& vProcurarPor,
                          std::int16_t vStart = 0) const;
    std::string Con_ASC(const std::string& vExpressao) const;
    std::string Con_Trim(const std::string& vExpressao) const;
    std::string Con_Ucase(const std::string& vExpressao) const;
    // vTipoDiferenca: 0 days, 1 months, 2 years.
    std::string Con_DateDiff(std::int32_t vTipoDiferenca, const std::string& vData1,
                             const std::string& vData2) const;
    std::string Con_DateAdd(std::int32_t vTipoDiferenca, const std::string& vData1,
                            const std::string& vData2) const;
    std::string Con_Now() const;
    std::string Con_Idioma() const;

    // vTipoFormatacao: the format code 0-27.
    std::string Con_Format(const std::string& vExpressao, std::int32_t vTipoFormatacao) const;
    std::string Con_FormatZero(const std::string& vExpressao, std::int16_t vQtdZeros) const;
    std::string Con_FormatCasasDecimais(const std::string& vExpressao,
                                        std::int16_t vQtdCasas) const;
    std::string Con_FormatTextoEmValor(const std::string& vExpressao, bool vMonetario,
                                       std::int16_t vDivisor) const;

    // --- record editing, temporary codes, record copy ---
    // vTipo: 0 text, 1 plain, 2 number, 3 date, 4 date and time, 5 boolean, 6 plain.
    void EDITAR_CampoValor(const std::string& vCampo, const Variant& vValor, std::int32_t vTipo);
    void EDITAR_Executar_INSERT(const std::string& vTabela, bool vRotinaQueChamaTemTratamentoErro,
                                bool vCopiandoRegistro = false,
                                bool bInsert_Key_Unidade_Negocio = false);
    void EDITAR_Executar_UPDATE(const std::string& vTabela, const std::string& vWhere,
                                bool vRotinaQueChamaTemTratamentoErro,
                                bool vRodarComoAccess = false, std::int16_t vTimeOut = 270);
    std::string Func_Get_SQL_EDITAR_Executar_UPDATE(const std::string& vTabela,
                                                    const std::string& vWhere,
                                                    bool vRotinaQueChamaTemTratamentoErro = false,
                                                    bool vRodarComoAccess = false,
                                                    std::int16_t vTimeOut = 270) const;
    // The statement EDITAR_Executar_INSERT sends, identity wrapping included, built from the
    // list without running it or emptying the list.
    std::string Func_Get_SQL_EDITAR_Executar_INSERT(const std::string& vTabela,
                                                    bool bInsert_Key_Unidade_Negocio = false) const;

    std::string Editar_Buscar_CodigoFluxo();
    std::string Editar_Buscar_CodigoMov();
    std::string Editar_Buscar_CodigoMovBancaria();
    std::string Editar_Buscar_CodigoCheque();
    std::string Editar_Buscar_CodigoCredito();
    std::string Editar_Buscar_CodigoSenha();
    std::string Editar_Buscar_CodigoCupom();
    void Editar_Trocar_CodigoFluxo();
    void Editar_Trocar_CodigoMov();
    void Editar_Trocar_CodigoMovBancaria();
    void Editar_Trocar_CodigoCheque();
    void Editar_Trocar_CodigoCredito();
    void Editar_Trocar_CodigoSenha();
    void Editar_Trocar_CodigoCupom();

    bool EDITAR_CopiarRegistros(engine::Recordset& RSTabelaOrigem, const std::string& vRestricoes,
                                const std::string& vNaoNulos,
                                const std::string& vTabelaRecebidaDireto = {});

    // The run time's pseudo-random sequence (24-bit linear congruential); a program that never
    // seeds it, as this one, starts every run from the same fixed seed.
    class GeradorRnd {
      public:
        explicit GeradorRnd(std::uint32_t semente = 0x50000) : estado_(semente & 0xFFFFFFu) {}
        float operator()();

      private:
        std::uint32_t estado_;
    };

    // What the temporary codes take from the run time: the generator of Editar_Buscar_... and
    // the steady clock (seconds) and short sleep of Aguardar. Tests put their own in
    // rotinasExecucao (not owned; nullptr means these) for known codes and waits that take no
    // real time.
    class RotinasExecucao {
      public:
        virtual ~RotinasExecucao() = default;
        virtual float Rnd();
        virtual double segundos();
        virtual void dormir(double segundos);
    };
    RotinasExecucao* rotinasExecucao = nullptr;

    // --- stored queries, seek, version upgrade ---
    // Makes sure the pass-through query of cConsultaExecutar (vExecutar) or cConsultaPadrao
    // exists, bound to the link of TABELA_CONFIG. Reports its own failures.
    void CONSULTA_CriarConsultaPassagem(bool vExecutar);
    // Removes this program's pass-through queries; every failure is ignored.
    void CONSULTA_Limpar();
    // Access: puts vRecordset, a table-type recordset, on the row whose vIndex keys are vValores;
    // SQL Server: replaces it by the rows where vCampos equal vValores. Lists are "|"-separated.
    // True when no row matches; false when one does, with no database, or after a reported failure.
    bool CONSULTA_Seek(std::unique_ptr<engine::Recordset>& vRecordset, const std::string& vTabela,
                       const std::string& vIndex, const std::string& vCampos,
                       const std::string& vValores, const std::string& vFormato,
                       bool vRotinaQueChamaTemTratamentoErro);
    // Hands the file to the converter of version-6 databases and ends the program; returns
    // only when that fails (after its message).
    void Atualizar_6x7(std::string& vBase);

    // --- schema queue, executor, conformity check ---
    // Queueing: each appends one record to its queue; nothing is checked or executed here.
    void Est_Tabela_Criar(const std::string& vTabela, const std::string& vCamposSeparadosPorVirgula,
                          bool vIgnorarErro);
    void Est_Tabela_Deletar(const std::string& vTabela, bool vIgnorarErro);
    void Est_Tabela_AlterarNome(const std::string& vTabela, const std::string& vTabelaDestino,
                                bool vIgnorarErro);
    void Est_Campo_Criar(const std::string& vTabela, const std::string& vCampo, bool vIgnorarErro);
    void Est_Campo_Deletar(const std::string& vTabela, const std::string& vCampo,
                           bool vIgnorarErro);
    void Est_Campo_AlterarNome(const std::string& vTabela, const std::string& vCampoOrigem,
                               const std::string& vCampoDestino, bool vIgnorarErro);
    void Est_Campo_AlterarValorPadrao(const std::string& vTabela, const std::string& vCampo,
                                      const std::string& vValorPadrao, bool vCampoTexto,
                                      bool vIgnorarErro);
    void Est_Campo_AlterarTamanho(const std::string& vTabela, const std::string& vCampo,
                                  std::int16_t vTamanho, bool vIgnorarErro);
    void Est_Indice_Criar(const std::string& vTabela, const std::string& vCamposSeparadosPorVirgula,
                          const std::string& vIndice, bool vUnico, bool vPrimario,
                          bool vIgnorarErro);
    void Est_Indice_Deletar(const std::string& vTabela, const std::string& vIndice,
                            bool vIgnorarErro);
    void Est_Indice_AlterarNome(const std::string& vTabela, const std::string& vIndiceOrigem,
                                const std::string& vIndiceDestino, bool vIgnorarErro);
    // Criado of the first queued record of that kind, table and name; false when none.
    bool Est_Campo_Criado(std::int32_t vTipoOperacao, const std::string& vTabela,
                          const std::string& vCampo) const;
    bool Est_Indice_Criado(std::int32_t vTipoOperacao, const std::string& vTabela,
                           const std::string& vIndice) const;

    // Applies the three queues in one run and refreshes the server links; a failure that is
    // neither allowed nor ignored is reported (vMostrarErro: show it) and ends the run.
    void ESTRUTURA_Executar(bool vMostrarErro);
    // One Access column definition ("NAME TEXT(50)") in SQL Server's types.
    std::string Est_TrocarTipoCampo(const std::string& vCampo) const;
    void Est_Tabela_Vincular(const std::string& vTabela);
    void Est_Tabela_AtualizarVinculos();
    // Deletes, through the executor, each index that a queued creation names but whose flags
    // differ; sMSG_LOG receives the report line.
    void Sub_Verifica_Se_Indice_do_DB_E_o_mesmo_que_estou_tentando_criar(std::string& sMSG_LOG);

    // Where pass-through statements go on engine kind 1 (commands and the schema executor's
    // statements). The default, and what an empty pointer puts back, is the stand-in that
    // answers as a lost connection.
    void usarServidor(std::shared_ptr<ServidorPassagem> servidor);

  private:
    // --- private: record editing ---
    // tabela: one of the seven movement tables, by its position in their table.
    std::string buscarCodigoTemporario(int tabela);
    void trocarCodigoTemporario(int tabela);
    // The reassignment that follows an INSERT into one of the movement tables; other tables
    // have none.
    void trocarCodigoTemporarioDaTabela(const std::string& vTabelaMaiuscula);
    void Aguardar(double segundos);
    RotinasExecucao& rotinas();
    std::string SQLDaConsulta(const std::string& nome) const;

    // --- private: stored queries, seek, version upgrade ---
    bool Existe_Consulta(const std::string& vNome) const;

    // --- private: schema ---
    bool Func_Deletar_Indice_Primario(const std::string& vComando);
    bool Func_Tabela_tem_este_Indice(const std::string& vTabela, const std::string& vIndice,
                                     std::string& vMensagem, bool vPrimario, bool vUnico,
                                     bool vIgnoraNulos);
    struct ExecucaoEstrutura;  // the state of one run of ESTRUTURA_Executar

    void Trocar_Senha(const std::string& vLocal, const std::string& vSenha);
    void tratarFalhaConexao(const ErroExecucao& falha, int linha, const std::string& vLocal);
    std::string conexaoTabelaConfig();

    // the run time's current failure, as Erro_Carregar captures it (a FalhaBase keeps its type)
    std::unique_ptr<ErroExecucao> falhaAtual_;
    std::shared_ptr<ServidorPassagem> servidor_;

    std::string BancoDados_Origem;
    std::string Conexao_Copia;
    std::string BancoDados_Copia;
};

// The program's one data layer object, created on first use; releasing it closes its database.
Camada_BaseDados& BaseDados();
void LiberarBaseDados();
// Drops the global reference; when chamador is the global object itself, it is kept alive
// until the next LiberarBaseDados (its method is still running).
void SoltarBaseDadosGlobal(const Camada_BaseDados* chamador);
bool BaseDadosCriada();

}  // namespace vekta
