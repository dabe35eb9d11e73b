#include "app/ClassINI.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <sstream>

#include "app/ArquivoPerfil.h"
#include "platform/Ambiente.h"
#include "platform/ErroExecucao.h"
#include "platform/Texto.h"
#include "platform/mod_Arquivos.h"

namespace vekta {
namespace fs = std::filesystem;

namespace {

enum class Leitura { Lida, Ausente, Falhou };

// The file's bytes. A missing file is not a failure: a write then starts an empty file, while
// a file that exists but cannot be read must not be replaced by one holding a single key.
Leitura lerArquivo(const fs::path& caminho, std::string& conteudo) {
    std::error_code ec;
    const auto estado = fs::status(caminho, ec);
    if (estado.type() == fs::file_type::not_found) return Leitura::Ausente;
    if (ec || !fs::is_regular_file(estado)) return Leitura::Falhou;
    std::ifstream entrada(caminho, std::ios::binary);
    if (!entrada.is_open()) return Leitura::Falhou;
    std::ostringstream bytes;
    bytes << entrada.rdbuf();
    if (entrada.bad()) return Leitura::Falhou;
    conteudo = std::move(bytes).str();
    return Leitura::Lida;
}

// The administrator's file for every account: the first $XDG_CONFIG_DIRS/vekta/<file> there is
// (default /etc/xdg). Not looked for when VEKTA_INI_DIR names the one settings folder.
std::optional<fs::path> arquivoDoSistema(const std::string& arquivo) {
    for (const auto& pasta : ambiente::pastasConfiguracoesSistema()) {
        const auto caminho = pasta / caminhoNativo(arquivo);
        std::error_code ec;
        if (fs::is_regular_file(caminho, ec)) return caminho;
    }
    return std::nullopt;
}

// The file a read goes to: the user's own, or while the user has none, the system's.
fs::path arquivoDeLeitura(const std::string& usuario, const std::string& nome) {
    const auto proprio = caminhoNativo(usuario);
    std::error_code ec;
    if (fs::symlink_status(proprio, ec).type() != fs::file_type::not_found) return proprio;
    return arquivoDoSistema(nome).value_or(proprio);
}

// The stored value as UTF-8, or nothing when the file, the section or the key is missing.
std::optional<std::string> lerValor(const fs::path& arquivo, const std::string& secao,
                                    const std::string& chave) {
    std::string conteudo;
    if (lerArquivo(arquivo, conteudo) != Leitura::Lida) return std::nullopt;
    return ArquivoPerfil(std::move(conteudo)).valor(secao, chave);
}

// A whole number in decimal text with an optional sign; nothing else may follow.
std::int32_t paraLong(std::string_view t) {
    t = texto::aparar(t);
    bool negativo = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negativo = t.front() == '-';
        t.remove_prefix(1);
    }
    if (t.empty()) throw erro::tiposIncompativeis();
    unsigned long long modulo = 0;
    const auto [fim, ec] = std::from_chars(t.data(), t.data() + t.size(), modulo);
    if (ec == std::errc::invalid_argument || fim != t.data() + t.size())
        throw erro::tiposIncompativeis();
    const unsigned long long limite =
        negativo ? 1ULL + std::numeric_limits<std::int32_t>::max()
                 : static_cast<unsigned long long>(std::numeric_limits<std::int32_t>::max());
    if (ec == std::errc::result_out_of_range || modulo > limite) throw erro::estouro();
    return negativo ? static_cast<std::int32_t>(-static_cast<long long>(modulo))
                    : static_cast<std::int32_t>(modulo);
}

// As the profile-integer function reads a value: its leading digits with an optional sign,
// 0 when there are none.
long long digitosIniciais(std::string_view t) {
    t = texto::aparar(t);
    bool negativo = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negativo = t.front() == '-';
        t.remove_prefix(1);
    }
    long long n = 0;
    for (char c : t) {
        if (c < '0' || c > '9') break;
        // Anything this long is out of range anyway; stop before the arithmetic overflows.
        if (n > std::numeric_limits<std::int32_t>::max()) break;
        n = n * 10 + (c - '0');
    }
    return negativo ? -n : n;
}

std::string semQuebrasDeLinha(const std::string& s) {
    return texto::substituir(texto::substituir(texto::substituir(s, "\r\n", ""), "\r", ""), "\n",
                             "");
}

}  // namespace

std::string ClassINI::GetIniFileName(const std::string& arquivo) const {
    return textoDoCaminho(ambiente::pastaConfiguracoes() / caminhoNativo(arquivo));
}

std::string ClassINI::GetString(const std::string& AppName, const std::string& KeyName,
                                const std::string& DEFAULT, long MaxSize,
                                const std::string& FileName) const {
    if (MaxSize <= 1) return {};
    return texto::esquerda(GetString(AppName, KeyName, DEFAULT, FileName),
                           static_cast<std::size_t>(MaxSize - 1));
}

std::string ClassINI::GetString(const std::string& AppName, const std::string& KeyName,
                                const std::string& DEFAULT, const std::string& FileName) const {
    auto valor = lerValor(arquivoDeLeitura(GetIniFileName(FileName), FileName), AppName, KeyName);
    return valor ? std::move(*valor) : DEFAULT;
}

std::int16_t ClassINI::GetInt(const std::string& AppName, const std::string& KeyName, int DEFAULT,
                              const std::string& FileName) const {
    const auto valor =
        lerValor(arquivoDeLeitura(GetIniFileName(FileName), FileName), AppName, KeyName);
    const long long n = (valor && !valor->empty()) ? digitosIniciais(*valor) : DEFAULT;
    if (n < std::numeric_limits<std::int16_t>::min() ||
        n > std::numeric_limits<std::int16_t>::max()) {
        throw erro::estouro();
    }
    return static_cast<std::int16_t>(n);
}

std::int32_t ClassINI::GetLong(const std::string& AppName, const std::string& KeyName,
                               std::int32_t DEFAULT, std::int16_t MaxSize,
                               const std::string& FileName) const {
    const std::string padrao = std::to_string(DEFAULT);
    std::string valor = GetString(AppName, KeyName, padrao, MaxSize, FileName);
    if (valor.empty()) valor = padrao;
    return paraLong(valor);
}

std::int16_t ClassINI::WriteString(const std::string& AppName, const std::string& KeyName,
                                   const std::string& NewString,
                                   const std::string& FileName) const {
    return WriteStrings(AppName, {{KeyName, NewString}}, FileName);
}

std::int16_t ClassINI::WriteStrings(const std::string& AppName,
                                    const std::vector<std::pair<std::string, std::string>>& valores,
                                    const std::string& FileName) const {
    // The profile functions report a failed write by their result alone.
    try {
        const auto arquivo = caminhoNativo(GetIniFileName(FileName));
        std::string conteudo;
        const auto leitura = lerArquivo(arquivo, conteudo);
        if (leitura == Leitura::Falhou) return 0;
        // A user's first write starts from the administrator's file, so that the settings the
        // user did not change keep their system-wide values.
        if (leitura == Leitura::Ausente) {
            if (const auto sistema = arquivoDoSistema(FileName)) {
                if (lerArquivo(*sistema, conteudo) != Leitura::Lida) conteudo.clear();
            }
        }

        ArquivoPerfil perfil(conteudo);
        for (const auto& [chave, valor] : valores) {
            if (!perfil.definir(AppName, chave, semQuebrasDeLinha(valor))) return 0;
        }
        // Nothing to store: the file keeps its date and a read-only folder is no failure.
        if (leitura == Leitura::Lida && perfil.bytes() == conteudo) return 1;

        if (arquivo.has_parent_path()) {
            std::error_code ec;
            fs::create_directories(arquivo.parent_path(), ec);
            if (ec) return 0;
        }
        return gravarSubstituindo(arquivo, perfil.bytes()) ? 0 : 1;
    } catch (const std::exception&) {
        return 0;
    }
}

ClassINI& INI() {
    static ClassINI instancia;
    return instancia;
}

}  // namespace vekta
