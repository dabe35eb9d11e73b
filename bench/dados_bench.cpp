// The cost the data layer adds to one statement: a COMANDO_Executar INSERT and a
// CONSULTA_Carregar of one row read field by field, against the same statement texts prepared,
// stepped and finalized on SQLite directly, on the same kind of file in the same folder.
// Target: the data layer at most twice the direct cost. Run with bench/dados.sh.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/Camada_BaseDados.h"
#include "engine/DBEngine.h"

namespace {

namespace fs = std::filesystem;
using vekta::Camada_BaseDados;

// The Access column types go through the engine when the file is made, so both sides read the very
// same table.
constexpr char kCriar[] =
    "CREATE TABLE TABELA_MOV (CODIGO LONG PRIMARY KEY, DESCRICAO TEXT(50), VALOR CURRENCY, "
    "DATA_INCLUSAO DATE, ATIVO YESNO)";
// Rows prefilled before each benchmark; the queries cycle through codes 1 to kLinhas, and the
// inserts start above them.
constexpr int kLinhas = 10000;

// A folder in memory when there is one: the comparison is about the work above SQLite, not
// about the disk's flushes, which both sides pay alike.
fs::path pastaDeTrabalho() {
    // /dev/shm is tried first; without it the system's temporary folder is used.
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string modelo = (base / "vekta-bench-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the string's own buffer, which is why a mutable std::string
    // is passed; with no folder the benchmark cannot run, so it aborts.
    if (mkdtemp(modelo.data()) == nullptr) std::abort();
    return modelo;
}

struct Arquivo {
    // pasta is declared before caminho, so it is initialized first and caminho can be built from
    // it; swapping the two members would read an empty path.
    fs::path pasta = pastaDeTrabalho();
    std::string caminho = (pasta / "bench.mdb").string();

    Arquivo() {
        auto base = vekta::engine::DBEngine::instancia().CreateDatabase(caminho, "");
        base->Execute(kCriar);
        for (int i = 1; i <= kLinhas; ++i) base->Execute(insercao(i));
    }
    // Each benchmark owns its Arquivo, so each one starts from a fresh file, and the whole folder
    // is removed when it ends.
    ~Arquivo() { fs::remove_all(pasta); }

    // The data layer's form of the row: CDBL(CVDATE(...)) and TRUE must be rewritten before SQLite
    // can run the statement.
    static std::string insercao(long codigo) {
        return "INSERT INTO TABELA_MOV (CODIGO, DESCRICAO, VALOR, DATA_INCLUSAO, ATIVO) VALUES (" +
               std::to_string(codigo) +
               ",  'Venda de balcão' , 12.5, CDBL(CVDATE('14/12/2026 10:30:00')), TRUE)";
    }
    // The same row, with a plain number and 1 in place of the Access functions and TRUE, so SQLite
    // runs it as written.
    static std::string insercaoDireta(long codigo) {
        return "INSERT INTO TABELA_MOV (CODIGO, DESCRICAO, VALOR, DATA_INCLUSAO, ATIVO) VALUES (" +
               std::to_string(codigo) + ",  'Venda de balcão' , 12.5, 46370.4375, 1)";
    }
    // One SELECT text shared by both query benchmarks, so their only difference is the layer under
    // them.
    static std::string consulta(long codigo) {
        return "SELECT CODIGO, DESCRICAO, VALOR, DATA_INCLUSAO, ATIVO FROM TABELA_MOV WHERE CODIGO "
               "= " +
               std::to_string(codigo);
    }
};

void BM_ComandoExecutarInsert(benchmark::State& estado) {
    Arquivo arquivo;
    Camada_BaseDados dados;
    std::string local = arquivo.caminho;
    dados.BASE_Definir(local, "", true, false, false, false, false, false);
    // Inserted codes start after the prefill: the first is 10001, so the primary key never
    // collides.
    long codigo = kLinhas;
    for (auto _ : estado) {
        std::string sql = Arquivo::insercao(++codigo);
        dados.COMANDO_Executar(sql, true, false, true, 270);
        // Keeps the affected-row count in use so the call cannot be optimized away.
        benchmark::DoNotOptimize(dados.RegistrosAfetados);
    }
}

void BM_SqliteInsert(benchmark::State& estado) {
    Arquivo arquivo;
    sqlite3* db = nullptr;
    // No CREATE flag: the file must already exist, which Arquivo guarantees. NOMUTEX drops
    // SQLite's per-connection locking, since only this thread uses it.
    sqlite3_open_v2(arquivo.caminho.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    long codigo = kLinhas;
    for (auto _ : estado) {
        const std::string sql = Arquivo::insercaoDireta(++codigo);
        sqlite3_stmt* s = nullptr;
        // Prepare, step and finalize run on every iteration, matching the data layer's work for a
        // statement given as text.
        sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
        if (sqlite3_step(s) != SQLITE_DONE) estado.SkipWithError("insert");
        // Reads the change count, the direct counterpart of RegistrosAfetados.
        benchmark::DoNotOptimize(sqlite3_changes(db));
        sqlite3_finalize(s);
    }
    sqlite3_close_v2(db);
}

void BM_ConsultaCarregarUmaLinha(benchmark::State& estado) {
    Arquivo arquivo;
    Camada_BaseDados dados;
    std::string local = arquivo.caminho;
    dados.BASE_Definir(local, "", true, false, false, false, false, false);
    long codigo = 0;
    for (auto _ : estado) {
        auto rs =
            dados.CONSULTA_Carregar(Arquivo::consulta(codigo++ % kLinhas + 1), false, true, 270);
        // Every field is read, so the cost of converting values counts on this side too.
        for (int i = 0; i < rs->FieldCount(); ++i) benchmark::DoNotOptimize(rs->Value(i));
        // The result is closed on every iteration, as sqlite3_finalize is on the direct side.
        rs->Close();
    }
}

void BM_SqliteUmaLinha(benchmark::State& estado) {
    Arquivo arquivo;
    sqlite3* db = nullptr;
    sqlite3_open_v2(arquivo.caminho.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    long codigo = 0;
    for (auto _ : estado) {
        const std::string sql = Arquivo::consulta(codigo++ % kLinhas + 1);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr);
        if (sqlite3_step(s) != SQLITE_ROW) estado.SkipWithError("select");
        for (int i = 0; i < sqlite3_column_count(s); ++i) {
            // Text is copied into a std::string, as the data layer hands back owned values; every
            // other column, null included, is read as a double.
            if (sqlite3_column_type(s, i) == SQLITE_TEXT) {
                benchmark::DoNotOptimize(
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, i))));
            } else {
                benchmark::DoNotOptimize(sqlite3_column_double(s, i));
            }
        }
        sqlite3_finalize(s);
    }
    sqlite3_close_v2(db);
}

// All four run in the same process on the same kind of file, so their times can be set side by
// side.
BENCHMARK(BM_ComandoExecutarInsert);
BENCHMARK(BM_SqliteInsert);
BENCHMARK(BM_ConsultaCarregarUmaLinha);
BENCHMARK(BM_SqliteUmaLinha);

}  // namespace

BENCHMARK_MAIN();
