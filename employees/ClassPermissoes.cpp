#include "employees/ClassPermissoes.h"

#include <string>

#include "data/Camada_BaseDados.h"

namespace vekta {
namespace {

constexpr int kTimeOut = 270;
constexpr std::int32_t kMestre = -1;

void executar(std::string sql) { BaseDados().COMANDO_Executar(sql, true, false, true, kTimeOut); }

std::string chaveLinha(std::int32_t codigo, std::int32_t funcionario) {
    return " WHERE CODIGO = " + std::to_string(codigo) +
           " AND FUNCIONARIO = " + std::to_string(funcionario);
}

}  // namespace

void ClassPermissoes::CarregarCache(std::int32_t funcionario) {
    if (funcionario == funcionarioCache_ && cache_) return;
    cache_.emplace();
    auto rs = BaseDados().CONSULTA_Carregar(
        "SELECT Codigo, Habilitado FROM Tabela_Habilita WHERE Funcionario = " +
            std::to_string(funcionario),
        false, true, kTimeOut);
    funcionarioCache_ = funcionario;
    if (!rs) return;
    for (; !rs->Eof(); rs->MoveNext()) {
        const Variant codigo = rs->Value(0);
        if (codigo.nulo()) continue;  // a row without a code answers no question
        // A yes/no column holds no null in the family's databases: a missing flag is "no".
        const Variant habilitado = rs->Value(1);
        // The first row of a code is the one a search finds.
        cache_->try_emplace(codigo.paraLong(), !habilitado.nulo() && habilitado.paraBool());
    }
    rs->Close();
}

bool ClassPermissoes::Permissoes(std::int32_t Codigo, std::int32_t Funcionario, bool Escrita,
                                 bool Valor) {
    if (Funcionario == kMestre) return true;
    CarregarCache(Funcionario);
    auto& cache = *cache_;
    const auto linha = cache.find(Codigo);
    const std::string literal = BaseDados().Con_Boolean(Valor);
    if (linha == cache.end()) {
        executar("INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, HABILITADO) VALUES (" +
                 std::to_string(Codigo) + "," + std::to_string(Funcionario) + "," + literal + ")");
        // Only a row that is in the table may answer from the cache: after a failed insert
        // the next question tries again instead of taking the default for stored.
        cache.emplace(Codigo, Valor);
        return Valor;
    }
    if (!Escrita) return linha->second;
    if (Valor != linha->second) {
        executar("UPDATE TABELA_HABILITA SET HABILITADO = " + literal +
                 chaveLinha(Codigo, Funcionario));
        linha->second = Valor;
    }
    return Valor;
}

std::int16_t ClassPermissoes::Ordenacao(std::int32_t Codigo, std::int32_t Funcionario, bool Escrita,
                                        std::int16_t Valor) {
    if (Funcionario == kMestre) return Valor;
    auto rs = BaseDados().CONSULTA_Carregar(
        "SELECT ORDEM FROM TABELA_HABILITA" + chaveLinha(Codigo, Funcionario), false, true,
        kTimeOut);
    if (!rs) return Valor;
    std::int16_t resultado = Valor;
    if (rs->Eof()) {
        if (Escrita) {
            executar("INSERT INTO TABELA_HABILITA (CODIGO, FUNCIONARIO, ORDEM) VALUES (" +
                     std::to_string(Codigo) + "," + std::to_string(Funcionario) + "," +
                     std::to_string(Valor) + ")");
        }
    } else if (Escrita) {
        executar("UPDATE TABELA_HABILITA SET ORDEM = " + std::to_string(Valor) +
                 chaveLinha(Codigo, Funcionario));
    } else {
        const Variant ordem = rs->Value(0);
        if (!ordem.nulo()) resultado = ordem.paraInteger();
    }
    rs->Close();
    return resultado;
}

}  // namespace vekta
