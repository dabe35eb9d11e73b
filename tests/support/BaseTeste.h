// Test helpers for database files: a file made from a few statements through the engine, with
// or without a password.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/DBEngine.h"

namespace vekta::teste {

inline void criarBase(const std::string& caminho, const std::string& senha,
                      std::initializer_list<std::string> comandos) {
    auto base =
        engine::DBEngine::instancia().CreateDatabase(caminho, senha.empty() ? "" : ";pwd=" + senha);
    for (const auto& sql : comandos) base->Execute(sql);
    base->Close();
}

inline const char* const kCriarConfig =
    "CREATE TABLE TABELA_CONFIG (VERSAO TEXT(20), MINHA_UN INTEGER)";

}  // namespace vekta::teste
