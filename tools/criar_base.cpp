// criar-base: makes a database file for the scale export from a SQL script, protected by the
// database password setting (VEKTA_SENHA_BASE, or its default). Used for the demo database,
// the end-to-end tests and the benchmarks.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ExportarBalanca.h"
#include "engine/DBEngine.h"
#include "engine/Lexico.h"
#include "platform/ErroExecucao.h"

namespace {

struct Comando {
    std::string sql;
    int linha = 0;  // where the statement's first character stands in the script
};

// Splits a script into statements at semicolons outside literals, quoted names and comments.
// Line comments are left out; a piece with nothing but spaces and comments runs nothing.
std::vector<Comando> comandos(const std::string& script) {
    using vekta::engine::lexico::Classe;
    std::vector<Comando> lista;
    Comando atual;
    bool temInstrucao = false;
    int linha = 1;
    vekta::engine::lexico::Leitor leitor(script, vekta::engine::lexico::Dialeto::Access);
    for (auto p = leitor.proxima(); p.classe != Classe::Fim; p = leitor.proxima()) {
        const std::string_view texto = leitor.texto(p);
        if (p.classe == Classe::Simbolo && texto == ";") {
            if (temInstrucao) lista.push_back(std::move(atual));
            atual = {};
            temInstrucao = false;
        } else if (p.classe != Classe::Comentario || texto.substr(0, 2) != "--") {
            if (atual.linha == 0 && p.classe != Classe::Espaco) atual.linha = linha;
            if (p.classe != Classe::Espaco && p.classe != Classe::Comentario) temInstrucao = true;
            atual.sql += texto;
        }
        linha += static_cast<int>(std::count(texto.begin(), texto.end(), '\n'));
    }
    if (temInstrucao) lista.push_back(std::move(atual));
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
