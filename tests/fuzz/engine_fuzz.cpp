// One statement (the whole input) through the engine on a small database file: opened as a
// recordset whose rows and values are all read, else run with Execute. Every input starts from
// the same file, copied afresh, so an input that changes the data or the schema is reproduced
// alone. Failures with the engine's or the run time's numbers are answers; anything else (a
// crash, undefined behaviour, another exception, a hang in the engine's own code) is a fault.
//
// SQLite's own work is bounded (a statement may ask for endless rows legitimately); the
// engine's C++ code, the rewrite and the registered functions are not.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/DBEngine.h"
#include "engine/Tipos.h"
#include "platform/ErroExecucao.h"
#include "tests/fuzz/Apoio.h"

namespace {

using namespace vekta;
namespace fs = std::filesystem;

// Every data type of the engine, the edges of their ranges, nulls, accents, an index, a
// second table to join and a stored query.
const char* const kEsquema[] = {
    "CREATE TABLE T (ID COUNTER, B YESNO, Y BYTE, I INTEGER, L LONG, C CURRENCY, S SINGLE, "
    "D DOUBLE, DT DATE, TX TEXT(50), M MEMO)",
    "CREATE UNIQUE INDEX IX_L ON T (L)",
    "INSERT INTO T (B, Y, I, L, C, S, D, DT, TX, M) VALUES (TRUE, 255, 32767, 2147483647, "
    "922337203685477.5807, 1.5, 1.7976931348623157E+308, #12/25/2020 14:05:09#, 'Pão de açúcar', "
    "'linha 1' & CHR(13) & CHR(10) & 'linha 2')",
    "INSERT INTO T (B, Y, I, L, C, S, D, DT, TX, M) VALUES (FALSE, 0, -32768, -2147483648, "
    "-922337203685477.5808, -3.4E+38, 4.9E-324, #1/1/100#, '', 'x')",
    "INSERT INTO T (B, Y, I, L, C, S, D, DT, TX, M) VALUES (NULL, NULL, NULL, 0, NULL, NULL, "
    "NULL, NULL, NULL, NULL)",
    "INSERT INTO T (B, Y, I, L, C, S, D, DT, TX, M) VALUES (TRUE, 7, 1, 12, 39.9, 0, -0.5, "
    "#12/31/9999 23:59:59#, '1.234,56', '31/12/2020')",
    "CREATE TABLE U (Codigo LONG, Nome TEXT(20), Criado DATE)",
    "INSERT INTO U (Codigo, Nome, Criado) VALUES (12, 'QUEIJO', NOW())",
    "INSERT INTO U (Codigo, Nome, Criado) VALUES (-1, 'O''Brien [x]', NULL)",
};

fs::path modelo;
long passos = 0;
constexpr long kLimitePassos = 20000;  // callbacks of 1000 instructions each

int contarPassos(void*) { return ++passos > kLimitePassos ? 1 : 0; }

int limitarConexao(sqlite3* db, const char**, const void*) {
    sqlite3_progress_handler(db, 1000, contarPassos, nullptr);
    return SQLITE_OK;
}

std::unique_ptr<engine::Database> abrir(const fs::path& arquivo) {
    return engine::DBEngine::instancia().OpenDatabase(arquivo.string(), false, false, "");
}

void lerTudo(engine::Recordset& rs) {
    const int campos = rs.FieldCount();
    for (int linhas = 0; linhas < 200 && !rs.Eof(); ++linhas) {
        for (int i = 0; i < campos; ++i) {
            (void)rs.FieldType(i);
            (void)rs.FieldName(i);
            const Variant v = rs.Value(i);
            if (!v.nulo()) {
                try {
                    (void)v.paraTexto();
                } catch (const ErroExecucao&) {
                }
            }
        }
        rs.MoveNext();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(limitarConexao));
    modelo = fuzz::PastaFuzz::caminho() / "modelo.mdb";
    try {
        auto base = engine::DBEngine::instancia().CreateDatabase(modelo.string(), "");
        for (const char* sql : kEsquema) base->Execute(sql);
        base->CreateQueryDef("Q",
                             "SELECT ID, TX & '!' AS X, C * 2 AS C2 FROM T WHERE NOT ISNULL(L)");
        base->Close();
    } catch (const ErroExecucao& e) {
        fuzz::falhar("the fuzzing database is made", e.descricao());
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    const std::string sql(reinterpret_cast<const char*>(dados), tamanho);
    const fs::path arquivo = fuzz::PastaFuzz::caminho() / "base.mdb";
    fs::copy_file(modelo, arquivo, fs::copy_options::overwrite_existing);
    passos = 0;
    try {
        auto base = abrir(arquivo);
        try {
            auto rs = base->OpenRecordset(sql, engine::dbOpenDynaset);
            lerTudo(*rs);
            rs->Close();
        } catch (const ErroExecucao&) {
            passos = 0;
            try {
                base->Execute(sql);
            } catch (const ErroExecucao&) {
            }
        }
        base->Close();
    } catch (const ErroExecucao&) {
    }
    return 0;
}
