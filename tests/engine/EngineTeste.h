// The engine tests work on real files in the shared temporary folder. Files "made by another
// tool" are written with SQLite directly, without the engine's catalog.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/DBEngine.h"
#include "platform/ErroExecucao.h"
#include "tests/support/Falha.h"
#include "tests/support/PastaTemporaria.h"

namespace vekta::engine::teste {

class EngineTeste : public ::testing::Test {
  protected:
    std::string caminho(const std::string& nome) const { return (pasta_ / nome).string(); }

    // A database file as the sqlite3 shell would make it: the statements and nothing else.
    std::string basePura(const std::string& nome, const std::string& sql) const {
        const std::string arquivo = caminho(nome);
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(arquivo.c_str(), &db), SQLITE_OK);
        char* erro = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &erro), SQLITE_OK)
            << (erro != nullptr ? erro : "") << "\n"
            << sql;
        sqlite3_free(erro);
        sqlite3_close(db);
        return arquivo;
    }

    static std::string lerArquivo(const std::string& arquivo) {
        return vekta::teste::lerBytes(arquivo);
    }

    static std::unique_ptr<Database> abrir(const std::string& arquivo,
                                           const std::string& conectar = "") {
        return DBEngine::instancia().OpenDatabase(arquivo, false, false, conectar);
    }

    vekta::teste::PastaTemporaria temporaria_;
    std::filesystem::path pasta_ = temporaria_.caminho();
};

using vekta::teste::numeroDaFalha;

}  // namespace vekta::engine::teste
