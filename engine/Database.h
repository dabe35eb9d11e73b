// An open database file of the embedded engine. Closing (or destroying) it releases the file
// and its lock file. Every failure throws ErroExecucao with the engine's number and fills the
// engine's error list.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Recordset.h"
#include "engine/TableDef.h"

namespace vekta::engine {

class Database {
public:
    class Impl;
    explicit Database(std::unique_ptr<Impl> impl);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const std::string& Name() const;  // the path it was opened with

    std::vector<std::string> TableDefNames();
    TableDef TableDefs(std::string_view nome);  // 3265 when there is no such table

    // Records a linked table: its definition and connect string live in the engine's catalog.
    void AppendLink(const std::string& nome, const std::string& conectar,
                    const std::string& tabelaOrigem, long atributos = 0);

    // tipo 0: a table-type recordset for a local table name, else a dynaset.
    std::unique_ptr<Recordset> OpenRecordset(const std::string& origem, int tipo = 0, int opcoes = 0);
    void Execute(const std::string& sql, int opcoes = 0);
    long RecordsAffected() const;

    void Close();
    bool IsOpen() const;

    Impl& impl() { return *impl_; }

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace vekta::engine
