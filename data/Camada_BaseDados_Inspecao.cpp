// Schema questions answered from the engine's table definitions. Every failure on the way is
// absorbed into the negative answer and leaves no trace in the error state.
#include "data/Camada_BaseDados.h"
#include "engine/Tipos.h"
#include "platform/Texto.h"

namespace vekta {
namespace {

template <typename R, typename F>
R perguntar(const std::unique_ptr<engine::Database>& base, R negativa, F pergunta) {
    if (!base || !base->IsOpen()) return negativa;
    try {
        return pergunta(*base);
    } catch (const ErroExecucao&) {
        return negativa;
    }
}

}  // namespace

bool Camada_BaseDados::Existe_Tabela(const std::string& vTabela) const {
    return perguntar(BancoDados, false, [&](engine::Database& b) {
        b.TableDefs(vTabela);
        return true;
    });
}

bool Camada_BaseDados::Existe_Campo(const std::string& vTabela, const std::string& vCampo) const {
    return perguntar(BancoDados, false, [&](engine::Database& b) {
        b.TableDefs(vTabela).Campo(vCampo);
        return true;
    });
}

bool Camada_BaseDados::Existe_Indice(const std::string& vTabela, const std::string& vIndice) const {
    return perguntar(BancoDados, false, [&](engine::Database& b) {
        b.TableDefs(vTabela).Indice(vIndice);
        return true;
    });
}

bool Camada_BaseDados::Existe_Indice_PrimarioExclusivo(const std::string& vTabela,
                                                       const std::string& vIndice) const {
    return perguntar(BancoDados, false, [&](engine::Database& b) {
        const engine::TableDef tabela = b.TableDefs(vTabela);
        const auto& indice = tabela.Indice(vIndice);
        return indice.Primary && indice.Unique;
    });
}

std::int32_t Camada_BaseDados::Tipo_Campo_Tabela(const std::string& vTabela,
                                                 const std::string& vCampo) const {
    return perguntar(BancoDados, std::int32_t{0}, [&](engine::Database& b) {
        return static_cast<std::int32_t>(b.TableDefs(vTabela).Campo(vCampo).Type);
    });
}

std::int16_t Camada_BaseDados::Tamanho_Campo(const std::string& vTabela,
                                             const std::string& vCampo) const {
    return perguntar(BancoDados, std::int16_t{0}, [&](engine::Database& b) {
        return static_cast<std::int16_t>(b.TableDefs(vTabela).Campo(vCampo).Size);
    });
}

std::int16_t Camada_BaseDados::CONSULTA_TamanhoCampo(const std::string& vTabela,
                                                     const std::string& vCampo) {
    // Always the program's one data layer object, whichever object is asked.
    Camada_BaseDados& global = BaseDados();
    if (global.TipoBancoDados == kAccess) {
        const std::int16_t tamanho = global.Tamanho_Campo(vTabela, vCampo);
        return global.Existe_Campo(vTabela, vCampo) ? tamanho : std::int16_t{-1};
    }
    // The names travel inside literals: their apostrophes are doubled so a name cannot end the
    // literal early.
    const std::string sql =
        "SELECT CHARACTER_MAXIMUM_LENGTH FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_NAME = '" +
        texto::apostrofesDobrados(vTabela) + "' AND COLUMN_NAME = '" +
        texto::apostrofesDobrados(vCampo) + "'";
    try {
        auto rs = global.CONSULTA_Carregar(sql, false, true, 270);
        if (!rs || rs->Eof()) return -1;
        const Variant v = rs->Value("CHARACTER_MAXIMUM_LENGTH");
        if (v.nulo()) return -1;
        return v.paraInteger();
    } catch (const ErroExecucao&) {
        return -1;
    }
}

}  // namespace vekta
