// The database the end-to-end tests export from, made with the engine: TABELA_CONFIG with its
// version and a product table holding the given rows, under the default database password.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/DBEngine.h"
#include "engine/Database.h"
#include "tests/support/BaseTeste.h"

namespace vekta::teste {

inline constexpr char kSenhaPadrao[] = "quintavo";  // the default of the database password setting

inline const std::string kCriarProdutos =
    "CREATE TABLE TABELA_PRO (Codigo LONG PRIMARY KEY, Descricao TEXT(50), Descricao_reduzida "
    "TEXT(22), "
    "unidade TEXT(3), Preco_Venda CURRENCY, Inicio_Promocao DATE, Final_Promocao DATE, "
    "DiasPromocao TEXT(7), "
    "preco_promocao CURRENCY, dias_validade INTEGER, USA_BALANCA YESNO, SITUACAO YESNO)";

// The same table with the code as text, as some shops keep it: codes with letters, control
// characters, too long, or null.
inline const std::string kCriarProdutosCodigoTexto =
    "CREATE TABLE TABELA_PRO (Codigo TEXT(20), Descricao TEXT(50), Descricao_reduzida TEXT(22), "
    "unidade TEXT(3), Preco_Venda CURRENCY, Inicio_Promocao DATE, Final_Promocao DATE, "
    "DiasPromocao TEXT(7), "
    "preco_promocao CURRENCY, dias_validade INTEGER, USA_BALANCA YESNO, SITUACAO YESNO)";

struct OpcoesBase {
    std::string versao = "11.01.001";
    std::string senha = kSenhaPadrao;
    std::string tabela = kCriarProdutos;  // the statement that makes the product table
};

inline void criarBaseExportacao(const std::filesystem::path& arquivo,
                                const std::vector<std::string>& produtos,
                                const OpcoesBase& opcoes = {}) {
    auto base =
        engine::DBEngine::instancia().CreateDatabase(arquivo.string(), ";pwd=" + opcoes.senha);
    base->Execute(kCriarConfig);
    base->Execute("INSERT INTO TABELA_CONFIG VALUES ('" + opcoes.versao + "', 1)");
    base->Execute(opcoes.tabela);
    for (const auto& p : produtos) base->Execute(p);
    base->Close();
}

// Lines as the scale files hold them, each ended by CR LF.
inline std::string crlf(std::initializer_list<std::string> linhas) {
    std::string r;
    for (const auto& l : linhas) r += l + "\r\n";
    return r;
}

}  // namespace vekta::teste
