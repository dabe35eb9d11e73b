// Fixture of the data layer tests that need a real database file: the file made from a few
// statements, a data layer connected to it with recorded message boxes, and what the last
// editing call collected.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "data/Camada_BaseDados.h"
#include "platform/ServicosGravados.h"
#include "tests/support/BaseTeste.h"
#include "tests/support/PastaTemporaria.h"

namespace vekta::teste {

class BaseEmArquivo : public ::testing::Test {
  protected:
    // Creates the file from comandos and connects the data layer to it.
    void abrir(std::initializer_list<std::string> comandos) {
        criarBase(caminho_, "", comandos);
        std::string local = caminho_;
        base_.BASE_Definir(local, "", true, false, false, false, false, false);
    }

    // The field names and the literals of the pairs in EditarCampoValor, in order.
    std::vector<std::string> campos() const {
        std::vector<std::string> r;
        for (const auto& par : base_.EditarCampoValor) r.push_back(par.comCampo);
        return r;
    }
    std::vector<std::string> literais() const {
        std::vector<std::string> r;
        for (const auto& par : base_.EditarCampoValor) r.push_back(par.comValor);
        return r;
    }

    PastaTemporaria pasta_;
    std::string caminho_ = pasta_ / "vekta.mdb";
    ServicosGravados servicos_;
    ServicosInstalados instalados_{servicos_};
    Camada_BaseDados base_;
};

}  // namespace vekta::teste
