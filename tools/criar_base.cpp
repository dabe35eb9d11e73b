// criar-base: makes a database file for the scale export from a SQL script, protected by the
// database password setting (VEKTA_SENHA_BASE, or its default). Used for the demo database,
// the end-to-end tests and the benchmarks.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ExportarBalanca.h"
#include "engine/DBEngine.h"
#include "platform/ErroExecucao.h"

namespace {

struct Comando {
    std::string sql;
    int linha = 0;  // where the statement's first character stands in the script
};

// Splits a script into statements at semicolons outside literals, quoted names and comments.
std::vector<Comando> comandos(const std::string& script) {
    std::vector<Comando> lista;
    Comando atual;
    int linha = 1;
    char aspas = 0;
    const auto guardar = [&] {
        if (atual.sql.find_first_not_of(" \t\r\n") != std::string::npos) lista.push_back(atual);
        atual = {};
    };
    const auto acrescentar = [&](char c) {
        if (atual.linha == 0 && c != ' ' && c != '\t' && c != '\r' && c != '\n')
            atual.linha = linha;
        atual.sql += c;
    };
    for (std::size_t i = 0; i < script.size(); ++i) {
        const char c = script[i];
        if (aspas != 0) {
            acrescentar(c);
            if (c == aspas) aspas = 0;
        } else if (c == '\'' || c == '"' || c == '[') {
            aspas = c == '[' ? ']' : c;
            acrescentar(c);
        } else if (c == '-' && i + 1 < script.size() && script[i + 1] == '-') {
            while (i + 1 < script.size() && script[i + 1] != '\n') ++i;
        } else if (c == ';') {
            guardar();
        } else {
            acrescentar(c);
        }
        if (c == '\n') ++linha;
    }
    guardar();
    return lista;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "uso: criar-base ARQUIVO SCRIPT.sql\n");
        return 2;
    }
    std::ifstream entrada(argv[2], std::ios::binary);
    if (!entrada) {
        std::fprintf(stderr, "criar-base: não foi possível ler %s\n", argv[2]);
        return 1;
    }
    std::stringstream conteudo;
    conteudo << entrada.rdbuf();
    bool falhaDeComando = false;  // already reported with its line
    try {
        auto base = vekta::engine::DBEngine::instancia().CreateDatabase(
            argv[1], ";pwd=" + vekta::SenhaBaseConfigurada());
        base->Execute("BEGIN");
        for (const auto& comando : comandos(conteudo.str())) {
            try {
                base->Execute(comando.sql);
            } catch (const vekta::ErroExecucao& falha) {
                std::fprintf(stderr, "criar-base: %s, linha %d: erro %ld - %s\n", argv[2],
                             comando.linha, falha.numero(), falha.descricao().c_str());
                falhaDeComando = true;
                throw;
            }
        }
        base->Execute("COMMIT");
        base->Close();
    } catch (const vekta::ErroExecucao& falha) {
        if (!falhaDeComando) {
            std::fprintf(stderr, "criar-base: erro %ld - %s\n", falha.numero(),
                         falha.descricao().c_str());
        }
        if (falha.numero() != vekta::engine::codigo::kBaseExiste)
            std::remove(argv[1]);  // no half-made file
        return 1;
    }
    return 0;
}
