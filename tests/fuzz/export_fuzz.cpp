// A hostile database under the real export. The input is a SQL script that the sqlite3 shell
// could run: it is run with SQLite directly on a fresh vekta.mdb holding TABELA_CONFIG and
// TABELA_PRO as the program's own database has them (it may change rows, types, the schema
// and the engine's catalog), then ExportarBalanca runs in that working folder. The run must not
// crash or hang, and must answer with one of its outcomes; when it reports success, the files
// it wrote hold lines of the fixed widths without control characters, and there are both of
// them or neither (a table without rows to export writes none).
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ExportarBalanca.h"
#include "data/Camada_BaseDados.h"
#include "engine/DBEngine.h"
#include "platform/ErroExecucao.h"
#include "platform/ServicosGravados.h"
#include "tests/fuzz/Apoio.h"

namespace {

using namespace vekta;
namespace fs = std::filesystem;

// The program's database as demo/vekta.sql makes it, with a handful of rows.
const char* const kEsquema[] = {
    "CREATE TABLE TABELA_CONFIG (VERSAO TEXT(20), MINHA_UN INTEGER)",
    "INSERT INTO TABELA_CONFIG (VERSAO, MINHA_UN) VALUES ('11.01.001', 1)",
    "CREATE TABLE TABELA_PRO (Codigo LONG PRIMARY KEY, Descricao TEXT(50), "
    "Descricao_reduzida TEXT(22), unidade TEXT(3), Preco_Venda CURRENCY, Inicio_Promocao DATE, "
    "Final_Promocao DATE, DiasPromocao TEXT(7), preco_promocao CURRENCY, dias_validade INTEGER, "
    "USA_BALANCA YESNO, SITUACAO YESNO)",
    "INSERT INTO TABELA_PRO VALUES (123, 'Queijo prato fatiado especial', 'QUEIJO PRATO FAT', "
    "'KG', 39.90, NULL, NULL, NULL, NULL, 5, 1, 1)",
    "INSERT INTO TABELA_PRO VALUES (4567, 'Pão francês', 'PAO FRANCES', 'UN', 0.89, "
    "'2026-12-10', '2026-12-20', '1111111', 0.69, NULL, 1, 1)",
    "INSERT INTO TABELA_PRO VALUES (2, 'Maçã gala', NULL, 'KG', 9.49, NULL, NULL, NULL, NULL, "
    "10, 1, 1)",
    "INSERT INTO TABELA_PRO VALUES (20, 'Fora de linha', NULL, 'KG', 34.90, NULL, NULL, NULL, "
    "NULL, 10, 1, 0)",
};

fs::path modelo;
fs::path trabalho;

long passos = 0;
int contarPassos(void*) { return ++passos > 20000 ? 1 : 0; }

// The script may not reach outside its own file.
int autorizar(void*, int acao, const char*, const char*, const char*, const char*) {
    return acao == SQLITE_ATTACH || acao == SQLITE_DETACH ? SQLITE_DENY : SQLITE_OK;
}

void rodarScript(const fs::path& arquivo, const std::string& script) {
    sqlite3* db = nullptr;
    if (sqlite3_open(arquivo.c_str(), &db) == SQLITE_OK) {
        sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1 << 20);
        sqlite3_set_authorizer(db, autorizar, nullptr);
        passos = 0;
        sqlite3_progress_handler(db, 1000, contarPassos, nullptr);
        sqlite3_exec(db, script.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

std::string lerArquivo(const fs::path& caminho) {
    std::ifstream entrada(caminho, std::ios::binary);
    std::ostringstream bytes;
    bytes << entrada.rdbuf();
    return std::move(bytes).str();
}

// Widths in bytes of the Windows-1252 file as written. A sector line carries its own number
// from column 19, zero-padded to four digits: from line 10000 on it is a digit longer.
void conferirLinhas(const fs::path& caminho, std::size_t largura, bool numeradas) {
    const std::string conteudo = lerArquivo(caminho);
    fuzz::exigir(conteudo.empty() || conteudo.ends_with("\r\n"), "file ends with CR LF", conteudo);
    std::size_t inicio = 0;
    std::size_t numero = 0;
    while (inicio < conteudo.size()) {
        ++numero;
        const auto fim = conteudo.find("\r\n", inicio);
        const std::string linha = conteudo.substr(inicio, fim - inicio);
        std::size_t esperada = largura;
        if (numeradas) {
            std::string sequencia = std::to_string(numero);
            if (sequencia.size() < 4) sequencia.insert(0, 4 - sequencia.size(), '0');
            esperada += sequencia.size() - 4;
            fuzz::exigir(linha.size() == esperada, "line of fixed width", linha);
            fuzz::exigir(linha.compare(18, sequencia.size(), sequencia) == 0,
                         "sector line numbered from 1", linha);
        }
        fuzz::exigir(linha.size() == esperada, "line of fixed width", linha);
        for (unsigned char c : linha)
            fuzz::exigir(c >= 32, "line without control characters", linha);
        inicio = fim + 2;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    trabalho = fuzz::PastaFuzz::caminho() / "trabalho";
    modelo = fuzz::PastaFuzz::caminho() / "modelo.mdb";
    fs::create_directories(trabalho);
    try {
        auto base = engine::DBEngine::instancia().CreateDatabase(modelo.string(), "");
        for (const char* sql : kEsquema) base->Execute(sql);
        base->Close();
    } catch (const ErroExecucao& e) {
        fuzz::falhar("the fuzzing database is made", e.descricao());
    }
    fs::current_path(trabalho);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    static ServicosGravados servicos;
    static ServicosInstalados instalados{servicos};
    const std::string script(reinterpret_cast<const char*>(dados), tamanho);

    servicos.mensagens.clear();
    servicos.ponteiros.clear();
    // The working folder stays (it is the process's current folder); what is in it goes.
    for (const auto& entrada : fs::directory_iterator(trabalho)) fs::remove_all(entrada.path());
    fs::create_directories(trabalho / "balanca");
    fs::copy_file(modelo, trabalho / "vekta.mdb");
    rodarScript(trabalho / "vekta.mdb", script);

    ParametrosExportacao parametros;
    parametros.caminhoProdutos = (trabalho / "balanca" / "CADTXT.TXT").string();
    parametros.caminhoSetores = (trabalho / "balanca" / "SETORTXT.TXT").string();
    parametros.legendaSetor = "GERAL";
    parametros.senhaBase = "quintavo";
    // Both layouts and both descriptions, chosen by the input so that a case replays alike.
    parametros.programa = tamanho % 2 ? ProgramaBalanca::Dos : ProgramaBalanca::Windows;
    parametros.descricao = tamanho / 2 % 2 ? TipoDescricao::Reduzida : TipoDescricao::Completa;

    AcompanhamentoExportacao acompanhamento;
    DesfechoExportacao fim;
    try {
        fim = ExportarBalanca(parametros, acompanhamento);
    } catch (const ProgramaEncerrado&) {
        // The data layer ends the program after telling why (a damaged file, for one).
        fim.resultado = ResultadoExportacao::Falha;
    }
    LiberarBaseDados();

    if (fim.resultado == ResultadoExportacao::Sucesso) {
        const bool produtos = fs::exists(parametros.caminhoProdutos);
        const bool setores = fs::exists(parametros.caminhoSetores);
        fuzz::exigir(produtos == setores, "both files or neither", script);
        if (produtos) {
            conferirLinhas(parametros.caminhoProdutos,
                           parametros.programa == ProgramaBalanca::Dos ? 42 : 39, false);
            conferirLinhas(parametros.caminhoSetores, 25, true);
        }
    }
    return 0;
}
