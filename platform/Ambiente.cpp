/*
 * Every environment variable is read through variavel, which copies getenv's value and tells unset
 * apart from set-but-empty. The folder functions layer fallbacks: the program's own variable, then
 * the XDG one when it is absolute, then a path under HOME. The password functions fall back on
 * built-in defaults, and the master secret has none.
 */
#include "platform/Ambiente.h"

#include <cstdlib>
#include <string_view>

#include "platform/mod_Arquivos.h"

namespace vekta::ambiente {
using vekta::caminhoNativo;
namespace fs = std::filesystem;
namespace {

// The defaults of the password settings: the values the family's programs have always used.
constexpr char kSenhaBasePadrao[] = "quintavo";
constexpr char kSenhaAnterior1Padrao[] = "bicafune";
constexpr char kSenhaAnterior2Padrao[] = "dervisko";

// Returned as is by documentadas, so this order is the order the help lists the settings in.
constexpr Variavel kDocumentadas[] = {
    {kPastaConfiguracoes, "pasta do arquivo de configurações, no lugar da do usuário"},
    {kConfiguracoesUsuario, "pasta das configurações do usuário (~/.config)"},
    {kConfiguracoesSistema, "pastas das configurações do sistema (/etc/xdg)"},
    {kEstadoUsuario, "pasta do registro das exportações (~/.local/state)"},
    {kSenhaBase, "senha da base de dados (nunca é mostrada)"},
    {kSenhaAnterior1, "senha anterior da família, para bases antigas"},
    {kSenhaAnterior2, "outra senha anterior da família, tentada depois"},
    {kSegredoMestre, "segredo do código diário do usuário mestre"},
};

// Unset and set-to-empty both give an empty string, so callers that test empty() treat them alike.
std::string valorOuVazio(const char* nome) { return variavel(nome).value_or(std::string()); }

// Only an unset variable takes the default: one set to an empty value yields an empty string.
std::string valorOuPadrao(const char* nome, const char* padrao) {
    return variavel(nome).value_or(std::string(padrao));
}

}  // namespace

std::span<const Variavel> documentadas() { return kDocumentadas; }

std::optional<std::string> variavel(const char* nome) {
    const char* valor = std::getenv(nome);
    if (valor == nullptr) return std::nullopt;
    return std::string(valor);
}

std::string pastaPessoal() { return valorOuVazio(kPastaPessoal); }

fs::path pastaConfiguracoes() {
    // Unlike the XDG variable below, this one is taken even when relative.
    if (const auto propria = valorOuVazio(kPastaConfiguracoes); !propria.empty()) {
        return caminhoNativo(propria);
    }
    if (const auto xdg = valorOuVazio(kConfiguracoesUsuario);
        !xdg.empty() && caminhoNativo(xdg).is_absolute()) {
        return caminhoNativo(xdg) / "vekta";
    }
    // Without a home folder the settings land in the current folder rather than at the root
    // of the file system.
    return caminhoNativo(pastaPessoal()) / ".config" / "vekta";
}

std::vector<fs::path> pastasConfiguracoesSistema() {
    std::vector<fs::path> pastas;
    // A non-empty VEKTA_INI_DIR makes it the only settings folder, so the list stays empty.
    if (!valorOuVazio(kPastaConfiguracoes).empty()) return pastas;
    std::string lista = valorOuVazio(kConfiguracoesSistema);
    if (lista.empty()) lista = "/etc/xdg";
    std::size_t inicio = 0;
    // The `<=` lets the piece after the last colon be read too. For "/a::b" the pieces are "/a",
    // "" and "b"; the empty one and the relative "b" are dropped, which leaves only /a/vekta.
    while (inicio <= lista.size()) {
        const auto fim = std::min(lista.find(':', inicio), lista.size());
        const fs::path pasta = caminhoNativo(std::string_view(lista).substr(inicio, fim - inicio));
        inicio = fim + 1;
        if (pasta.is_absolute()) pastas.push_back(pasta / "vekta");  // relative ones are invalid
    }
    return pastas;
}

std::optional<fs::path> pastaEstado() {
    if (const auto estado = variavel(kEstadoUsuario);
        estado && caminhoNativo(*estado).is_absolute()) {
        return caminhoNativo(*estado) /
               "vekta";  // a relative XDG_STATE_HOME is invalid and ignored
    }
    // With HOME unset or empty there is no state folder.
    if (const auto casa = pastaPessoal(); !casa.empty()) {
        return caminhoNativo(casa) / ".local" / "state" / "vekta";
    }
    return std::nullopt;
}

std::string senhaBase() { return valorOuPadrao(kSenhaBase, kSenhaBasePadrao); }

std::vector<std::string> senhasAnteriores() {
    return {valorOuPadrao(kSenhaAnterior1, kSenhaAnterior1Padrao),
            valorOuPadrao(kSenhaAnterior2, kSenhaAnterior2Padrao)};
}

std::optional<std::string> segredoMestre() {
    auto segredo = variavel(kSegredoMestre);
    // An empty value counts as unset, so there are no day codes.
    if (!segredo || segredo->empty()) return std::nullopt;
    return segredo;
}

bool haTela() {
    // Any one of them being non-empty is enough; one set to empty counts as absent.
    for (const char* nome : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        if (!valorOuVazio(nome).empty()) return true;
    }
    return false;
}

}  // namespace vekta::ambiente
