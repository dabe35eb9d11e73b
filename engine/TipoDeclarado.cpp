/*
 * Maps a column's declared SQL type text to the engine's field type and size. The declaration's
 * first word is looked up in kPalavras. A hit fixes the type, and text words take their size from
 * the first number in parentheses, 255 when there is none. A first word not in the table falls
 * back to SQLite's affinity rules, applied to the whole declaration. tipoDoOriginal uses the same
 * table to tell whether a declaration's first word is marked original.
 */
#include "detail/TipoDeclarado.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "engine/Lexico.h"
#include "engine/Tipos.h"
#include "platform/Texto.h"

namespace vekta::engine {
namespace {

struct Palavra {
    std::string_view palavra;
    int tipo;
    int tamanho;    // -1: the declared size, 255 when none
    bool original;  // a type word of the original engine's SQL; the others come from files
                    // made by other tools, and are only read
};

// Compared exactly with the declaration's first word, the first match winning. Words with a fixed
// size ignore any parentheses, so "INTEGER(10)" is still dbInteger of size 2.
constexpr std::array kPalavras = {
    Palavra{"YESNO", dbBoolean, 1, true},
    Palavra{"BIT", dbBoolean, 1, true},
    Palavra{"BOOLEAN", dbBoolean, 1, true},
    Palavra{"BOOL", dbBoolean, 1, false},
    Palavra{"LOGICAL", dbBoolean, 1, true},
    Palavra{"LOGICAL1", dbBoolean, 1, true},
    Palavra{"BYTE", dbByte, 1, true},
    Palavra{"TINYINT", dbByte, 1, true},
    Palavra{"INTEGER1", dbByte, 1, true},
    Palavra{"INTEGER", dbInteger, 2, true},
    Palavra{"SHORT", dbInteger, 2, true},
    Palavra{"SMALLINT", dbInteger, 2, true},
    Palavra{"INTEGER2", dbInteger, 2, true},
    Palavra{"LONG", dbLong, 4, true},
    Palavra{"INT", dbLong, 4, true},
    Palavra{"INTEGER4", dbLong, 4, true},
    Palavra{"COUNTER", dbLong, 4, true},
    Palavra{"AUTOINCREMENT", dbLong, 4, true},
    Palavra{"BIGINT", dbLong, 4, false},
    Palavra{"MEDIUMINT", dbLong, 4, false},
    Palavra{"CURRENCY", dbCurrency, 8, true},
    Palavra{"MONEY", dbCurrency, 8, true},
    Palavra{"SMALLMONEY", dbCurrency, 8, false},
    Palavra{"SINGLE", dbSingle, 4, true},
    Palavra{"REAL", dbSingle, 4, true},
    Palavra{"FLOAT4", dbSingle, 4, true},
    Palavra{"IEEESINGLE", dbSingle, 4, true},
    Palavra{"DOUBLE", dbDouble, 8, true},
    Palavra{"FLOAT", dbDouble, 8, true},
    Palavra{"FLOAT8", dbDouble, 8, true},
    Palavra{"IEEEDOUBLE", dbDouble, 8, true},
    Palavra{"NUMBER", dbDouble, 8, true},
    Palavra{"NUMERIC", dbDouble, 8, true},
    Palavra{"DECIMAL", dbDouble, 8, true},
    Palavra{"DEC", dbDouble, 8, true},
    Palavra{"DATE", dbDate, 8, true},
    Palavra{"DATETIME", dbDate, 8, true},
    Palavra{"TIME", dbDate, 8, true},
    Palavra{"TIMESTAMP", dbDate, 8, true},
    Palavra{"SMALLDATETIME", dbDate, 8, false},
    Palavra{"TEXT", dbText, -1, true},
    Palavra{"VARCHAR", dbText, -1, true},
    Palavra{"CHAR", dbText, -1, true},
    Palavra{"CHARACTER", dbText, -1, true},
    Palavra{"STRING", dbText, -1, true},
    Palavra{"ALPHANUMERIC", dbText, -1, true},
    Palavra{"NCHAR", dbText, -1, true},
    Palavra{"NATIONAL", dbText, -1, true},  // NATIONAL CHAR [VARYING]
    Palavra{"NVARCHAR", dbText, -1, false},
    Palavra{"VARCHAR2", dbText, -1, false},
    Palavra{"MEMO", dbMemo, 0, true},
    Palavra{"LONGTEXT", dbMemo, 0, true},
    Palavra{"LONGCHAR", dbMemo, 0, true},
    Palavra{"NOTE", dbMemo, 0, true},
    Palavra{"NTEXT", dbMemo, 0, true},
    Palavra{"CLOB", dbMemo, 0, false},
    Palavra{"MEDIUMTEXT", dbMemo, 0, false},
    Palavra{"LONGBINARY", dbLongBinary, 0, true},
    Palavra{"OLEOBJECT", dbLongBinary, 0, true},
    Palavra{"GENERAL", dbLongBinary, 0, true},
    Palavra{"BLOB", dbLongBinary, 0, false},
    Palavra{"BINARY", dbLongBinary, 0, true},
    Palavra{"VARBINARY", dbLongBinary, 0, true},
    Palavra{"IMAGE", dbLongBinary, 0, true},
};

// The size in "(n)" or "(n, m)" after the type word; 0 when there is none. The size may follow
// a word that fixes SQLite's affinity: "STRING TEXT(10)".
int tamanhoEntreParenteses(std::string_view declarado) {
    // Skips significant tokens up to the first '(' symbol and reads the number token after it:
    // "TEXT(50)" gives 50, "DECIMAL(10, 2)" gives 10, and "TEXT(x)" and "TEXT" give 0.
    lexico::Leitor leitor(declarado);
    lexico::Peca p = leitor.significativa();
    while (p.classe != lexico::Classe::Fim &&
           !(p.classe == lexico::Classe::Simbolo && declarado[p.inicio] == '(')) {
        p = leitor.significativa();
    }
    if (p.classe == lexico::Classe::Fim) return 0;
    p = leitor.significativa();
    if (p.classe != lexico::Classe::Numero) return 0;
    long n = 0;
    bool algum = false;
    // Only the token's leading digits count, so "10.5" gives 10; each step caps the value at 1 <<
    // 30 so that it fits an int.
    for (std::size_t i = p.inicio; i < p.fim && lexico::digito(declarado[i]); ++i) {
        n = std::min(n * 10 + (declarado[i] - '0'), 1L << 30);
        algum = true;
    }
    // A size of 0, as in "TEXT(0)", is treated like no size and later becomes 255 or memo.
    return algum ? static_cast<int>(n) : 0;
}

}  // namespace

// True only for a first word marked original in the table: "BOOLEAN" is, while "BOOL" and any word
// outside the table are not.
bool tipoDoOriginal(std::string_view declarado) {
    const std::string palavra = lexico::primeiraPalavra(declarado);
    return std::any_of(kPalavras.begin(), kPalavras.end(),
                       [&](const Palavra& p) { return p.original && p.palavra == palavra; });
}

// E.g. "VARCHAR(40)" gives dbText 40 and "TEXT" gives dbText 255. "VARYING CHARACTER(30)" misses
// the table and goes by affinity, giving dbText 30, while "UNSIGNED BIG INT" gives dbLong 4.
TipoDeclarado tipoDeclarado(std::string_view declarado) {
    const std::string palavra = lexico::primeiraPalavra(declarado);
    const int tamanho = tamanhoEntreParenteses(declarado);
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
            // Text affinity without a size becomes memo, so "VARYING CHARACTER" gives dbMemo 0.
            return tamanho > 0 ? TipoDeclarado{dbText, tamanho} : TipoDeclarado{dbMemo, 0};
        case Afinidade::Blob:
            return {dbLongBinary, 0};
        default:
            return {dbDouble, 8};  // REAL, FLOA, DOUB and NUMERIC affinity alike
    }
}

// Tests substrings of the uppercased text, the first match winning: "POINT" and "FLOATING POINT"
// contain INT and so are integer. A blank declaration is blob. One that matches none of the words
// is numeric, which tipoDeclarado reads as dbDouble 8.
Afinidade afinidade(std::string_view declarado) {
    // SQLite's rules, in SQLite's order, over the whole declaration.
    const std::string todo = texto::maiusculasAscii(declarado);
    const auto contem = [&todo](std::string_view s) { return todo.find(s) != std::string::npos; };
    if (contem("INT")) return Afinidade::Inteiro;
    if (contem("CHAR") || contem("CLOB") || contem("TEXT")) return Afinidade::Texto;
    if (contem("BLOB") || texto::aparar(todo).empty()) return Afinidade::Blob;
    if (contem("REAL") || contem("FLOA") || contem("DOUB")) return Afinidade::Real;
    return Afinidade::Numerico;
}

}  // namespace vekta::engine
