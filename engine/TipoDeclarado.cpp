#include "engine/TipoDeclarado.h"

#include <array>
#include <cctype>
#include <string>

#include "engine/Tipos.h"
#include "platform/Texto.h"

namespace vekta::engine {
namespace {

struct Palavra {
    std::string_view palavra;
    int tipo;
    int tamanho;  // -1: the declared size, 255 when none
};

constexpr std::array kPalavras = {
    Palavra{"YESNO", dbBoolean, 1},
    Palavra{"BIT", dbBoolean, 1},
    Palavra{"BOOLEAN", dbBoolean, 1},
    Palavra{"BOOL", dbBoolean, 1},
    Palavra{"LOGICAL", dbBoolean, 1},
    Palavra{"LOGICAL1", dbBoolean, 1},
    Palavra{"BYTE", dbByte, 1},
    Palavra{"TINYINT", dbByte, 1},
    Palavra{"INTEGER1", dbByte, 1},
    Palavra{"INTEGER", dbInteger, 2},
    Palavra{"SHORT", dbInteger, 2},
    Palavra{"SMALLINT", dbInteger, 2},
    Palavra{"INTEGER2", dbInteger, 2},
    Palavra{"LONG", dbLong, 4},
    Palavra{"INT", dbLong, 4},
    Palavra{"INTEGER4", dbLong, 4},
    Palavra{"COUNTER", dbLong, 4},
    Palavra{"AUTOINCREMENT", dbLong, 4},
    Palavra{"BIGINT", dbLong, 4},
    Palavra{"MEDIUMINT", dbLong, 4},
    Palavra{"CURRENCY", dbCurrency, 8},
    Palavra{"MONEY", dbCurrency, 8},
    Palavra{"SMALLMONEY", dbCurrency, 8},
    Palavra{"SINGLE", dbSingle, 4},
    Palavra{"REAL", dbSingle, 4},
    Palavra{"FLOAT4", dbSingle, 4},
    Palavra{"IEEESINGLE", dbSingle, 4},
    Palavra{"DOUBLE", dbDouble, 8},
    Palavra{"FLOAT", dbDouble, 8},
    Palavra{"FLOAT8", dbDouble, 8},
    Palavra{"IEEEDOUBLE", dbDouble, 8},
    Palavra{"NUMBER", dbDouble, 8},
    Palavra{"NUMERIC", dbDouble, 8},
    Palavra{"DECIMAL", dbDouble, 8},
    Palavra{"DATE", dbDate, 8},
    Palavra{"DATETIME", dbDate, 8},
    Palavra{"TIME", dbDate, 8},
    Palavra{"TIMESTAMP", dbDate, 8},
    Palavra{"SMALLDATETIME", dbDate, 8},
    Palavra{"TEXT", dbText, -1},
    Palavra{"VARCHAR", dbText, -1},
    Palavra{"CHAR", dbText, -1},
    Palavra{"CHARACTER", dbText, -1},
    Palavra{"STRING", dbText, -1},
    Palavra{"ALPHANUMERIC", dbText, -1},
    Palavra{"NVARCHAR", dbText, -1},
    Palavra{"NCHAR", dbText, -1},
    Palavra{"VARCHAR2", dbText, -1},
    Palavra{"MEMO", dbMemo, 0},
    Palavra{"LONGTEXT", dbMemo, 0},
    Palavra{"LONGCHAR", dbMemo, 0},
    Palavra{"NOTE", dbMemo, 0},
    Palavra{"NTEXT", dbMemo, 0},
    Palavra{"CLOB", dbMemo, 0},
    Palavra{"MEDIUMTEXT", dbMemo, 0},
    Palavra{"LONGBINARY", dbLongBinary, 0},
    Palavra{"OLEOBJECT", dbLongBinary, 0},
    Palavra{"GENERAL", dbLongBinary, 0},
    Palavra{"BLOB", dbLongBinary, 0},
    Palavra{"BINARY", dbLongBinary, 0},
    Palavra{"VARBINARY", dbLongBinary, 0},
    Palavra{"IMAGE", dbLongBinary, 0},
};

// The size in "(n)" or "(n, m)" after the type word; 0 when there is none.
int tamanhoEntreParenteses(std::string_view resto) {
    std::size_t i = 0;
    while (i < resto.size() && std::isspace(static_cast<unsigned char>(resto[i]))) ++i;
    if (i >= resto.size() || resto[i] != '(') return 0;
    ++i;
    while (i < resto.size() && std::isspace(static_cast<unsigned char>(resto[i]))) ++i;
    long n = 0;
    bool algum = false;
    while (i < resto.size() && std::isdigit(static_cast<unsigned char>(resto[i]))) {
        n = std::min(n * 10 + (resto[i] - '0'), 1L << 30);
        algum = true;
        ++i;
    }
    return algum ? static_cast<int>(n) : 0;
}

}  // namespace

TipoDeclarado tipoDeclarado(std::string_view declarado) {
    std::size_t i = 0;
    while (i < declarado.size() && std::isspace(static_cast<unsigned char>(declarado[i]))) ++i;
    std::string palavra;
    while (i < declarado.size() &&
           (std::isalnum(static_cast<unsigned char>(declarado[i])) || declarado[i] == '_')) {
        palavra += static_cast<char>(std::toupper(static_cast<unsigned char>(declarado[i])));
        ++i;
    }
    // The size may follow a word that fixes SQLite's affinity: "STRING TEXT(10)".
    const auto parentese = declarado.find('(');
    const int tamanho = parentese == std::string_view::npos
                            ? 0
                            : tamanhoEntreParenteses(declarado.substr(parentese));
    for (const auto& p : kPalavras) {
        if (p.palavra == palavra) {
            if (p.tamanho >= 0) return {p.tipo, p.tamanho};
            return {p.tipo, tamanho > 0 ? tamanho : 255};
        }
    }

    switch (afinidade(declarado)) {
        case Afinidade::Inteiro:
            return {dbLong, 4};
        case Afinidade::Texto:
            return tamanho > 0 ? TipoDeclarado{dbText, tamanho} : TipoDeclarado{dbMemo, 0};
        case Afinidade::Blob:
            return {dbLongBinary, 0};
        default:
            return {dbDouble, 8};  // REAL, FLOA, DOUB and NUMERIC affinity alike
    }
}

Afinidade afinidade(std::string_view declarado) {
    // SQLite's rules, in SQLite's order, over the whole declaration.
    std::string todo;
    for (char c : declarado) todo += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const auto contem = [&todo](std::string_view s) { return todo.find(s) != std::string::npos; };
    if (contem("INT")) return Afinidade::Inteiro;
    if (contem("CHAR") || contem("CLOB") || contem("TEXT")) return Afinidade::Texto;
    if (contem("BLOB") || texto::aparar(todo).empty()) return Afinidade::Blob;
    if (contem("REAL") || contem("FLOA") || contem("DOUB")) return Afinidade::Real;
    return Afinidade::Numerico;
}

}  // namespace vekta::engine
