// The settings file through ClassINI. The input is an optional starting file (the bytes before
// a NUL), then section, key and value separated by line feeds (the value is the rest, line
// breaks and all). Reading a file of any bytes must not fail; a value written must read back
// as it was written, without its line breaks, and a second key written after it must not
// disturb it. Names and values the format cannot hold are skipped: names with '=' ']' ';' '['
// or line breaks; texts that are not UTF-8, have characters outside Windows-1252 or NULs; and
// anything with surrounding blanks (the reader trims them, as the profile functions do).
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/ClassINI.h"
#include "platform/ErroExecucao.h"
#include "platform/Texto.h"
#include "tests/fuzz/Apoio.h"

namespace {

using namespace vekta;

constexpr char kArquivo[] = "fuzz.ini";
constexpr char kAusente[] = "\x01-ausente";

bool semBrancosNasPontas(std::string_view s) {
    const auto branco = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    return s.empty() || (!branco(s.front()) && !branco(s.back()));
}

bool cabeNoArquivo(std::string_view s) {
    return s.find('\0') == std::string_view::npos && fuzz::utf8Valido(s) &&
           texto::paraCp1252Exato(s).has_value() && semBrancosNasPontas(s);
}

bool nomeValido(std::string_view s, std::string_view proibidos) {
    return !s.empty() && cabeNoArquivo(s) && s.find_first_of(proibidos) == std::string_view::npos;
}

std::string semQuebras(std::string s) {
    std::string r;
    for (char c : s) {
        if (c != '\r' && c != '\n') r += c;
    }
    return r;
}

void lerTudo(const std::string& secao, const std::string& chave) {
    const ClassINI& ini = INI();
    (void)ini.GetString(secao, chave, "", 255, kArquivo);
    try {
        (void)ini.GetInt(secao, chave, 0, kArquivo);
    } catch (const ErroExecucao&) {
    }
    try {
        (void)ini.GetLong(secao, chave, 0, 255, kArquivo);
    } catch (const ErroExecucao&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("VEKTA_INI_DIR", fuzz::PastaFuzz::caminho().c_str(), 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    std::string_view s(reinterpret_cast<const char*>(dados), tamanho);
    const std::string caminho = INI().GetIniFileName(kArquivo);
    std::error_code ec;
    std::filesystem::remove(caminho, ec);

    if (const auto nul = s.find('\0'); nul != std::string_view::npos) {
        std::FILE* f = std::fopen(caminho.c_str(), "wb");
        if (f == nullptr) std::abort();
        std::fwrite(s.data(), 1, nul, f);
        std::fclose(f);
        s.remove_prefix(nul + 1);
    }
    const auto fimSecao = s.find('\n');
    const std::string secao(s.substr(0, fimSecao));
    std::string chave, valor;
    if (fimSecao != std::string_view::npos) {
        const std::string_view resto = s.substr(fimSecao + 1);
        const auto fimChave = resto.find('\n');
        chave = resto.substr(0, fimChave);
        if (fimChave != std::string_view::npos) valor = resto.substr(fimChave + 1);
    }
    lerTudo(secao, chave);

    const std::string esperado = semQuebras(valor);
    if (!nomeValido(secao, "]\r\n") || !nomeValido(chave, "=[];#\r\n") ||
        !cabeNoArquivo(esperado)) {
        return 0;
    }
    const ClassINI& ini = INI();
    const long maximo = static_cast<long>(texto::tamanho(esperado)) + 2;
    fuzz::exigir(ini.WriteString(secao, chave, valor, kArquivo) != 0, "WriteString succeeds",
                 std::string(s));
    fuzz::exigir(ini.GetString(secao, chave, kAusente, maximo, kArquivo) == esperado,
                 "the value written reads back", std::string(s));
    const std::string outra = texto::iguaisSemCaixa(chave, "outra") ? "outra2" : "outra";
    fuzz::exigir(ini.WriteString(secao, outra, "x", kArquivo) != 0, "second WriteString succeeds",
                 std::string(s));
    fuzz::exigir(ini.GetString(secao, chave, kAusente, maximo, kArquivo) == esperado,
                 "a second key leaves the first as it was", std::string(s));
    lerTudo(secao, chave);
    return 0;
}
