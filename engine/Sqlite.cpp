/*
 * Turns SQLite failures into the engine's error numbers and Portuguese descriptions, and wraps
 * statement preparation, execution and identifier quoting. preparar and executar send every
 * failure code to falhar, which takes the connection's last message, or SQLite's fixed text for
 * the code when there is no connection. It maps code and message through traduzir and passes the
 * result to lancarFalha with the caller's origin. traduzir matches exact extended constraint codes
 * first, then the primary code. Only a plain SQL error is classified by its message text, in
 * traduzirErroSql, where the first matching phrase wins.
 */
#include "detail/Sqlite.h"

#include <cctype>

#include "detail/Falhas.h"
#include "detail/FuncoesAccess.h"
#include "engine/Erros.h"
#include "engine/Lexico.h"

namespace vekta::engine::sqlite {
namespace {

// Shared by the unique, primary key and rowid constraint failures in traduzir, none of which names
// a field or index.
constexpr const char* kTextoChaveDuplicada =
    "As alterações solicitadas para a tabela não tiveram êxito porque criariam valores "
    "duplicados no índice, chave primária ou relação. Altere os dados no campo ou nos campos "
    "que contêm os dados duplicados, remova o índice ou redefina o índice para permitir "
    "entradas duplicadas e tente novamente.";

// The text that follows prefixo in the message, up to the end (SQLite puts the object last).
bool depoisDe(std::string_view mensagem, std::string_view prefixo, std::string& resto) {
    // Searches anywhere in the message, not only at its start, and on a miss leaves resto
    // unchanged; e.g. the prefix "no such table: " in "no such table: main.T" gives resto
    // "main.T".
    const auto pos = mensagem.find(prefixo);
    if (pos == std::string_view::npos) return false;
    resto = std::string(mensagem.substr(pos + prefixo.size()));
    return true;
}

// "main.TABELA" names the table TABELA.
std::string semEsquema(std::string nome) {
    // rfind from position 0 is a starts-with test, so only a leading "main." is removed:
    // "main.Clientes" becomes "Clientes", while "temp.Clientes" stays as it is.
    if (nome.rfind("main.", 0) == 0) nome.erase(0, 5);
    return nome;
}

// The token SQLite names in "near "X": syntax error", or the whole message.
std::string pertoDe(std::string_view mensagem) {
    const auto a = mensagem.find("near \"");
    if (a == std::string_view::npos) return std::string(mensagem);
    // a is the first opening quote and b the last closing quote, so a message ending near "FROM":
    // syntax error gives FROM. When the last quote-colon sits before the token would start, the b
    // < a + 6 test falls back to the whole message.
    const auto b = mensagem.rfind("\": ");
    if (b == std::string_view::npos || b < a + 6) return std::string(mensagem);
    return std::string(mensagem.substr(a + 6, b - a - 6));
}

bool contem(std::string_view mensagem, std::string_view parte) {
    return mensagem.find(parte) != std::string_view::npos;
}

// Order matters because the tests are substring matches. Messages that funcoes::falhaDeFuncao
// recognizes come first and keep their own numbers. The broad syntax test runs last, so a message
// that also names a specific problem gets the specific number.
Falha traduzirErroSql(std::string_view mensagem) {
    if (auto falha = funcoes::falhaDeFuncao(mensagem)) return std::move(*falha);
    std::string objeto;
    if (depoisDe(mensagem, "no such table: ", objeto)) {
        return {codigo::kTabelaNaoEncontrada, falha::textoTabelaNaoEncontrada(semEsquema(objeto))};
    }
    // SQLite names only the first unknown name; the original engine counts them.
    if (depoisDe(mensagem, "no such column: ", objeto)) {
        // The reply always says one parameter was expected; objeto is not used.
        return {codigo::kCampoDesconhecido, "Parâmetros insuficientes. Eram esperados 1."};
    }
    if (depoisDe(mensagem, "no such function: ", objeto)) {
        return {codigo::kFuncaoIndefinida, "Função '" + objeto + "' indefinida na expressão."};
    }
    if (mensagem.rfind("table ", 0) == 0 && contem(mensagem, " already exists")) {
        // The name runs from position 6 up to the phrase: in "table Clientes already exists" the
        // phrase starts at 14, so substr(6, 8) gives "Clientes".
        const auto nome = mensagem.substr(6, mensagem.find(" already exists") - 6);
        return {codigo::kTabelaExiste, falha::textoTabelaJaExiste(semEsquema(std::string(nome)))};
    }
    if (mensagem.rfind("index ", 0) == 0 && contem(mensagem, " already exists")) {
        // Unlike the table case, the index name keeps any "main." prefix.
        const auto nome = mensagem.substr(6, mensagem.find(" already exists") - 6);
        return {codigo::kObjetoExiste, falha::textoObjetoExiste(nome)};
    }
    if (depoisDe(mensagem, "no such index: ", objeto)) {
        return {codigo::kTabelaOuRestricao, falha::kTextoTabelaOuRestricao};
    }
    if (depoisDe(mensagem, "duplicate column name: ", objeto)) {
        return {codigo::kCampoRepetido, falha::kTextoCampoRepetido};
    }
    if (depoisDe(mensagem, "ambiguous column name: ", objeto)) {
        return {codigo::kCampoAmbiguo,
                "O campo especificado '" + objeto +
                    "' pode se referir a mais de uma tabela listada na cláusula FROM da "
                    "instrução SQL."};
    }
    // Both of SQLite's phrasings of a count mismatch, "N values for M columns" and "table T has N
    // columns but M values were supplied", give the same number.
    if ((contem(mensagem, " values for ") && contem(mensagem, " columns")) ||
        (contem(mensagem, " has ") && contem(mensagem, " values were supplied"))) {
        return {codigo::kValoresECampos,
                "O número de valores de consulta e de campos de destino não é o mesmo."};
    }
    if (contem(mensagem, "Expression tree is too large") ||
        contem(mensagem, "parser stack overflow") || contem(mensagem, "too many terms") ||
        contem(mensagem, "too many arguments on function") || contem(mensagem, kPadraoComplexo)) {
        return {
            codigo::kExpressaoComplexa,
            "Esta expressão foi digitada incorretamente ou é muito complexa para ser avaliada."};
    }
    // objeto is whatever follows the prefix, usually the function name with its parentheses, e.g.
    // "mid()".
    if (depoisDe(mensagem, "wrong number of arguments to function ", objeto)) {
        return {codigo::kSintaxe,
                "Número incorreto de argumentos usado com a função na expressão de consulta '" +
                    objeto + "'."};
    }
    if (contem(mensagem, "syntax error") || contem(mensagem, "incomplete input") ||
        contem(mensagem, "unrecognized token")) {
        return {codigo::kSintaxe, "Erro de sintaxe (operador faltando) na expressão de consulta '" +
                                      pertoDe(mensagem) + "'."};
    }
    return {codigo::kErroGeral, std::string(mensagem)};
}

}  // namespace

Falha traduzir(int rc, std::string_view mensagem, std::string_view caminho) {
    const std::string arquivo(caminho);
    // Callers pass the extended code, so these cases match exact constraint kinds. Other kinds,
    // such as a trigger's, fall through to the masked switch and its plain SQLITE_CONSTRAINT case.
    switch (rc) {
        case SQLITE_CONSTRAINT_UNIQUE:
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_ROWID:
            return {codigo::kChaveDuplicada, kTextoChaveDuplicada};
        case SQLITE_CONSTRAINT_NOTNULL: {
            std::string campo;
            // The return value is ignored: SQLite names the column as "table.column", and that is
            // what goes into the text. When the phrase is missing, campo stays empty.
            depoisDe(mensagem, "NOT NULL constraint failed: ", campo);
            return {codigo::kCampoObrigatorio,
                    "O campo '" + campo +
                        "' não pode conter um valor Nulo porque a propriedade Necessário "
                        "deste campo está definida como True. Insira um valor neste "
                        "campo."};
        }
        case SQLITE_CONSTRAINT_FOREIGNKEY:
            return {codigo::kRegistroRelacionado,
                    "Não é possível adicionar ou alterar um registro porque é necessário um "
                    "registro relacionado em outra tabela."};
        case SQLITE_CONSTRAINT_CHECK:
            return {codigo::kRegraValidacao,
                    "Um ou mais valores são proibidos pela regra de validação definida "
                    "para a tabela."};
        default:
            break;
    }
    // The low byte of an extended code is its primary code, e.g. SQLITE_IOERR_READ (266) masks to
    // SQLITE_IOERR (10), so every disk-error variant gets the disk error.
    switch (rc & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return {codigo::kBloqueado, "Não foi possível atualizar; bloqueado por outro usuário."};
        case SQLITE_READONLY:
            return {codigo::kSomenteLeitura,
                    "Não é possível atualizar. Banco de dados ou objeto é somente leitura."};
        case SQLITE_IOERR:
            return {codigo::kErroDisco, falha::kTextoErroDisco};
        case SQLITE_FULL:
            return {codigo::kDiscoCheio, "Não há espaço suficiente no disco."};
        case SQLITE_CORRUPT:
            return {codigo::kBaseCorrompida,
                    "Não é possível abrir o arquivo de banco de dados '" + arquivo +
                        "'. Ele pode não ser um banco de dados que seu aplicativo reconheça ou o "
                        "arquivo pode estar corrompido."};
        case SQLITE_NOTADB:
            return {codigo::kFormatoNaoReconhecido,
                    "Formato de banco de dados '" + arquivo + "' não reconhecido."};
        case SQLITE_CANTOPEN:
            return {codigo::kSemPermissao,
                    "Não foi possível abrir o arquivo '" + arquivo +
                        "'. Ele já está aberto exclusivamente por outro usuário ou você "
                        "precisa de permissão para ver seus dados."};
        case SQLITE_MISMATCH:
            return {codigo::kTiposIncompativeis, falha::kTextoTiposIncompativeis};
        case SQLITE_CONSTRAINT:
            return {codigo::kErroGeral, std::string(mensagem)};
        case SQLITE_ERROR:
            return traduzirErroSql(mensagem);
        default:
            return {codigo::kErroGeral, std::string(mensagem)};
    }
}

void falhar(sqlite3* db, int rc, std::string_view caminho, const char* origem) {
    // With no connection there is no last message, so SQLite's fixed text for rc is used instead.
    // A null message reaches traduzir as empty text.
    const char* mensagem = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    auto falha = traduzir(rc, mensagem != nullptr ? mensagem : "", caminho);
    lancarFalha(falha.numero, std::move(falha.descricao), origem);
}

Instrucao preparar(sqlite3* db, std::string_view sql, std::string_view caminho,
                   const char* origem) {
    sqlite3_stmt* bruta = nullptr;
    const char* resto = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &bruta, &resto);
    // Wrapped before the checks below, so the handle is held by the Instrucao on every way out of
    // this function.
    Instrucao instrucao(bruta);
    if (rc != SQLITE_OK) falhar(db, sqlite3_extended_errcode(db), caminho, origem);
    // resto points just past the first statement. Any later character other than whitespace or ';'
    // means more text, so "SELECT 1; ;" passes but "SELECT 1; SELECT 2" fails.
    if (resto != nullptr) {
        for (const char* p = resto; p < sql.data() + sql.size(); ++p) {
            if (!lexico::espaco(*p) && *p != ';') {
                lancarFalha(codigo::kTextoAposInstrucao,
                            "Caracteres encontrados após o fim da instrução SQL.", origem);
            }
        }
    }
    if (!instrucao) {
        // Only spaces or a comment: nothing to run, which Jet calls an invalid statement.
        lancarFalha(codigo::kInstrucaoInvalida,
                    "Instrução SQL inválida; 'DELETE', 'INSERT', 'PROCEDURE', "
                    "'SELECT' ou 'UPDATE' esperado.",
                    origem);
    }
    return instrucao;
}

// Steps until SQLite stops returning rows, discarding them; only SQLITE_DONE counts as success.
void executar(sqlite3* db, std::string_view sql, std::string_view caminho, const char* origem) {
    auto instrucao = preparar(db, sql, caminho, origem);
    int rc;
    while ((rc = sqlite3_step(instrucao.get())) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) falhar(db, sqlite3_extended_errcode(db), caminho, origem);
}

// Double-quotes an identifier and doubles any quote inside it: a"b becomes "a""b", and an empty
// name becomes a bare pair of quotes.
std::string citar(std::string_view nome) {
    std::string saida = "\"";
    for (char c : nome) {
        if (c == '"') saida += '"';
        saida += c;
    }
    saida += '"';
    return saida;
}

}  // namespace vekta::engine::sqlite
