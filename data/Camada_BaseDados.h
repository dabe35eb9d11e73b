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
#include "platform/ErroExecucao.h"
#include "platform/Variant.h"
#include "engine/Database.h"
#include "engine/Recordset.h"

namespace vekta {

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
    std::int32_t TipoBancoDados = 0;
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
    bool Existe_Indice_PrimarioExclusivo(const std::string& vTabela, const std::string& vIndice) const;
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

    // --- record editing, temporary codes, record copy ---

    // --- stored queries, seek, version upgrade ---

    // --- schema queue, executor, conformity check ---

private:
    // --- private: record editing ---

    // --- private: stored queries, seek, version upgrade ---

    // --- private: schema ---

    void Trocar_Senha(const std::string& vLocal, const std::string& vSenha);
    void tratarFalhaConexao(const ErroExecucao& falha, int linha, const std::string& vLocal);
    std::string conexaoTabelaConfig();

    // the run time's current failure, as Erro_Carregar captures it
    std::unique_ptr<ErroExecucao> falhaAtual_;

    std::string BancoDados_Origem;
    std::string Conexao_Copia;
    std::string BancoDados_Copia;
};

// The program's one data layer object, created on first use; releasing it closes its database.
Camada_BaseDados& BaseDados();
void LiberarBaseDados();
bool BaseDadosCriada();

}  // namespace vekta
