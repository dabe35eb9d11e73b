// An open database file of the embedded engine. Closing (or destroying) it releases the file
// and its lock file. Every failure throws ErroExecucao with the engine's number and fills the
// engine's error list.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/QueryDef.h"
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

    // Changes made through the object model, as the original engine's table definitions take
    // them. 3265 when the table, field or index is missing; 3010 (table), 3191 (field) or 3284
    // (index) when the new name is taken. DefaultValue reads back as it was set; new rows get
    // what it means (a word that is neither a number nor True/False/Null is a text).
    void RenameTableDef(std::string_view tabela, std::string_view novoNome);
    void RenameField(std::string_view tabela, std::string_view campo, std::string_view novoNome);
    void SetFieldDefault(std::string_view tabela, std::string_view campo,
                         std::string_view valorPadrao);
    void RenameIndex(std::string_view tabela, std::string_view indice, std::string_view novoNome);

    // Stored query definitions, kept in the engine's catalog. QueryDefs fails with 3265 for
    // a missing name; CreateQueryDef with 3012 when the name is taken; SetQueryDef writes every
    // property of the stored query named q.Name (3265 when missing).
    std::vector<std::string> QueryDefNames();
    QueryDef QueryDefs(std::string_view nome);
    void CreateQueryDef(const std::string& nome, const std::string& sql);
    void SetQueryDef(const QueryDef& q);
    void DeleteQueryDef(std::string_view nome);
    // Runs a stored query: a local one with its SQL text here; a pass-through one (Connect not
    // empty) on the server its connect string names (for now: 3151, no server side yet).
    // OpenRecordset opens a stored query by its name too.
    std::unique_ptr<Recordset> OpenQueryDef(std::string_view nome, int tipo = 0);

    // Changes the file's password (an empty nova removes it); 3031 when antiga is not the
    // current one (the empty text for a file without one). Needs the file opened exclusively
    // (3621 otherwise, as the original engine answers).
    void NewPassword(std::string_view antiga, std::string_view nova);

    // tipo 0: a table-type recordset for a local table name, else a dynaset.
    std::unique_ptr<Recordset> OpenRecordset(const std::string& origem, int tipo = 0,
                                             int opcoes = 0);
    void Execute(const std::string& sql, int opcoes = 0);
    long RecordsAffected() const;

    void Close();
    bool IsOpen() const;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace vekta::engine
