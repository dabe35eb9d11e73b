// Fixture of the employee routines' tests: a real database file with the employee,
// configuration, permission and business-unit tables, the program's data layer object connected
// to it, recorded message boxes, and a second connection to change rows behind the data
// layer's back.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "data/Camada_BaseDados.h"
#include "employees/mod_Cust_Modulo.h"
#include "engine/DBEngine.h"
#include "platform/ServicosGravados.h"
#include "platform/Texto.h"
#include "tests/support/BaseTeste.h"
#include "tests/support/PastaTemporaria.h"

namespace vekta::teste {

class BaseFuncionarios : public ::testing::Test {
  protected:
    void TearDown() override {
        LiberarBaseDados();
        LiberarCachePermissoes();
        FuncionarioAtual() = {};
    }

    // Creates the tables, runs the extra statements and connects the program's data layer.
    void abrir(std::initializer_list<std::string> extras = {}) {
        criarBase(caminho_, "",
                  {"CREATE TABLE TABELA_CONFIG (VERSAO TEXT(20), MINHA_UN INTEGER, SENHA TEXT(50))",
                   "CREATE TABLE TABELA_FUN (CODIGO LONG, NOME TEXT(50), APELIDO TEXT(30), SENHA "
                   "TEXT(30), "
                   "SENHA_AUXILIAR TEXT(30), GERENTE YESNO, ADMINISTRATIVO YESNO, VENDEDOR YESNO)",
                   "CREATE TABLE TABELA_HABILITA (CODIGO LONG, FUNCIONARIO LONG, HABILITADO YESNO, "
                   "ORDEM INTEGER)",
                   "CREATE TABLE TABELA_UNIDADE_NEGOCIO (CODIGO INTEGER, NOME TEXT(30))"});
        for (const auto& sql : extras) porFora(sql);
        std::string local = caminho_;
        BaseDados().BASE_Definir(local, "", true, false, false, false, false, false);
    }

    // Runs a statement on a connection of its own.
    void porFora(const std::string& sql) {
        auto db = engine::DBEngine::instancia().OpenDatabase(caminho_, false, false, "");
        db->Execute(sql);
        db->Close();
    }

    // The first field of the first row, or "<none>" without a row; nulls read "<null>".
    std::string lerPorFora(const std::string& sql) {
        auto db = engine::DBEngine::instancia().OpenDatabase(caminho_, false, true, "");
        std::string valor = "<none>";
        {
            auto rs = db->OpenRecordset(sql);
            if (!rs->Eof()) valor = rs->Value(0).paraTextoOu("<null>");
        }
        db->Close();
        return valor;
    }

    // An SQL text literal of s.
    static std::string literal(const std::string& s) {
        return "'" + texto::substituir(s, "'", "''") + "'";
    }

    PastaTemporaria pasta_;
    std::string caminho_ = pasta_ / "vekta.mdb";
    ServicosGravados servicos_;
    ServicosInstalados instalados_{servicos_};
};

}  // namespace vekta::teste
