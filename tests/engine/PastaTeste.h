// The engine tests work on real files in a fresh temporary folder, removed afterwards. Files
// "made by another tool" are written with SQLite directly, without the engine's catalog.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/DBEngine.h"
#include "platform/ErroExecucao.h"
#include "tests/support/Falha.h"

namespace vekta::engine::teste {

class PastaTeste : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string modelo =
            (std::filesystem::temp_directory_path() / "engine_test_XXXXXX").string();
        ASSERT_NE(mkdtemp(modelo.data()), nullptr);
        pasta_ = modelo;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(pasta_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(pasta_, ec);
    }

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
        std::ifstream in(arquivo, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static std::unique_ptr<Database> abrir(const std::string& arquivo,
                                           const std::string& conectar = "") {
        return DBEngine::instancia().OpenDatabase(arquivo, false, false, conectar);
    }

    std::filesystem::path pasta_;
};

using vekta::teste::numeroDaFalha;

}  // namespace vekta::engine::teste
