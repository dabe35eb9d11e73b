// What the Access dialect adds to every statement: the rewrite of an INSERT as the data
// layer's field/value list writes it, and of one that needs nothing rewritten, beside SQLite
// preparing the same statement (the least that running it costs); and how the rewrite grows
// with a statement's length.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "detail/DialetoAccess.h"

namespace {

constexpr char kInsertAccess[] =
    "INSERT INTO TABELA_MOV (CODIGO, DESCRICAO, VALOR, DATA_INCLUSAO, ATIVO) VALUES (-12451299, "
    " 'Venda no balcão' , 1234.56,  CDBL(CVDATE('25/12/2020 14:05:09')) ,  TRUE )";
constexpr char kInsertSimples[] =
    "INSERT INTO TABELA_MOV (CODIGO, DESCRICAO, VALOR, DATA_INCLUSAO, ATIVO) VALUES (-12451299, "
    " 'Venda no balcão' , 1234.56,  44190.587 ,  1 )";

void BM_ReescreverInsertAccess(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(vekta::engine::dialeto::reescrever(kInsertAccess));
}
BENCHMARK(BM_ReescreverInsertAccess);

void BM_ReescreverInsertSemMudanca(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(vekta::engine::dialeto::reescrever(kInsertSimples));
}
BENCHMARK(BM_ReescreverInsertSemMudanca);

// A sum of state.range(0) bytes, "1 + 1 + ...": every operator's call is opened at the same
// place, the worst case for a rewrite that would insert each name into the text.
void BM_ReescreverSomaLonga(benchmark::State& state) {
    std::string sql = "SELECT 1";
    while (sql.size() < static_cast<std::size_t>(state.range(0))) sql += " + 1";
    for (auto _ : state) benchmark::DoNotOptimize(vekta::engine::dialeto::reescrever(sql));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * sql.size()));
}
BENCHMARK(BM_ReescreverSomaLonga)->Arg(64 << 10)->Arg(640 << 10)->Unit(benchmark::kMillisecond);

void BM_SqlitePrepararInsert(benchmark::State& state) {
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) std::abort();
    vekta::engine::dialeto::registrarFuncoes(db);
    sqlite3_exec(db,
                 "CREATE TABLE TABELA_MOV (CODIGO LONG, DESCRICAO TEXT(50), VALOR CURRENCY, "
                 "DATA_INCLUSAO DATE, ATIVO YESNO)",
                 nullptr, nullptr, nullptr);
    const std::string sql = vekta::engine::dialeto::reescrever(kInsertAccess);
    for (auto _ : state) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &s, nullptr);
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
}
BENCHMARK(BM_SqlitePrepararInsert);

}  // namespace

BENCHMARK_MAIN();
