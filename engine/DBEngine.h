// The engine for local database files: one per process. A database file is a SQLite file
// whose engine catalog (tables named MSys...) keeps the password hash, table links and index
// flags. Opening holds the lock file "<name>.ldb" beside the database for as long as it is open.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Database.h"
#include "engine/Erros.h"

namespace vekta::engine {

class DBEngine {
  public:
    static DBEngine& instancia();

    void SetOption(int opcao, long valor);
    long Option(int opcao) const;

    // conectar is ";pwd=" followed by the password. Failures: 3024 missing file, 3031 wrong
    // password, 3343/3049 damaged or not a database, 3356 opened exclusively elsewhere,
    // 3045 exclusive open of a file in use.
    std::unique_ptr<Database> OpenDatabase(const std::string& caminho, bool exclusivo,
                                           bool somenteLeitura, const std::string& conectar);
    // A new, empty database file protected by the password in conectar (none when empty).
    // 3204 when the file exists.
    std::unique_ptr<Database> CreateDatabase(const std::string& caminho,
                                             const std::string& conectar);

    // The errors of the engine's last failure.
    const std::vector<ErroItem>& Errors() const;

    // The lock file the engine keeps beside a database file: the extension replaced by .ldb.
    static std::string ArquivoBloqueio(const std::string& caminhoBase);
    // The password in a connect text (";pwd=secret" gives "secret"; key without regard to case).
    static std::string SenhaDaConexao(const std::string& conectar);

  private:
    DBEngine() = default;
    std::map<int, long> opcoes_;
};

}  // namespace vekta::engine
