// The logged-in employee's permissions and the business units they may use.
#include <limits>
#include <memory>

#include "data/Camada_BaseDados.h"
#include "employees/ClassPermissoes.h"
#include "employees/mod_Cust_Modulo.h"
#include "platform/ErroExecucao.h"
#include "platform/Texto.h"

namespace vekta {
namespace {

// The codes the full-access shortcut covers.
constexpr std::int32_t kPrimeiroCodigoAtalho = 1010000;
constexpr std::int32_t kUltimoCodigoAtalho = 9030500;
// A business unit's permission code: kCodigoUnidades + kPassoModulo x module + unit.
constexpr std::int64_t kCodigoUnidades = 7000000;
constexpr std::int64_t kPassoModulo = 10000;

std::unique_ptr<ClassPermissoes>& cachePermissoes() {
    static std::unique_ptr<ClassPermissoes> cache;
    return cache;
}

constexpr const char* kOrigemUnidades = "mod_Cust_Modulo.UnidadesPermitidas";

}  // namespace

void LiberarCachePermissoes() { cachePermissoes().reset(); }

bool Permissao(std::int32_t codigo, const RegistroFuncionario& funcionario, bool Escrita,
               bool Valor, bool semAtalho) {
    auto& cache = cachePermissoes();
    if (!cache) cache = std::make_unique<ClassPermissoes>();
    const RegistroFuncionario& atual = FuncionarioAtual();
    if (atual.AcessoTotal != 0 && codigo >= kPrimeiroCodigoAtalho &&
        codigo <= kUltimoCodigoAtalho && funcionario.Codigo == atual.Codigo && !semAtalho) {
        return true;
    }
    return cache->Permissoes(codigo, funcionario.Codigo, Escrita, Valor);
}

void UnidadesPermitidas(std::string& lista, std::int16_t& contador, std::int16_t modulo) {
    // A failing query is reported by the data layer itself; then no unit is added.
    auto rs = BaseDados().CONSULTA_Carregar("SELECT CODIGO FROM TABELA_UNIDADE_NEGOCIO", false,
                                            false, 270);
    if (!rs) return;
    for (; !rs->Eof(); rs->MoveNext()) {
        const std::int32_t unidade = rs->Value(0).paraLong();
        const std::int64_t codigo = kCodigoUnidades + kPassoModulo * modulo + unidade;
        if (codigo < std::numeric_limits<std::int32_t>::min() ||
            codigo > std::numeric_limits<std::int32_t>::max()) {
            throw erro::estouro(kOrigemUnidades);
        }
        if (!Permissao(static_cast<std::int32_t>(codigo), FuncionarioAtual(), false, true, false))
            continue;
        if (contador == std::numeric_limits<std::int16_t>::max())
            throw erro::estouro(kOrigemUnidades);
        lista += (texto::aparar(lista).empty() ? "" : ",") + std::to_string(unidade);
        ++contador;
    }
    rs->Close();
}

}  // namespace vekta
