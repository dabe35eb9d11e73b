// Helpers of the schema, seek and stored-query tests: the file fixture, a reader of one value,
// and a stand-in for the server that records the executor's statements and fails the ones it is
// told to.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/Camada_BaseDados.h"
#include "data/FalhaBase.h"
#include "data/ServidorPassagem.h"
#include "tests/data/BaseEmArquivo.h"

namespace vekta::teste {

// The first column of the first row of sql, as text ("" for null, "<none>" with no row).
inline std::string lerPrimeiro(Camada_BaseDados& base, const std::string& sql) {
    auto rs = base.CONSULTA_Carregar(sql, false, true);
    if (!rs || rs->Eof()) return "<none>";
    return rs->Value(0).paraTextoOu("");
}

// What the executor sends to SQL Server. A statement listed in falhas fails the way the server
// would: ODBC call failed (3146), with the server's own error first in the failure's list.
class ServidorGravado : public ServidorPassagem {
  public:
    void executar(std::string& vSQL) override {
        comandos.push_back(vSQL);
        const auto f = falhas.find(vSQL);
        if (f == falhas.end()) return;
        throw FalhaBase(3146, "ODBC--falha na chamada.", {{f->second.first, f->second.second}});
    }

    std::vector<std::string> comandos;
    std::map<std::string, std::pair<long, std::string>> falhas;
};

inline const char* const kDetalheVinculos = "Atualizando os vínculos das tabelas!";

}  // namespace vekta::teste
