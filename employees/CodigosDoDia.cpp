#include "employees/CodigosDoDia.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/Ambiente.h"

namespace vekta {
namespace {

// Codes have at most this many digits: enough against guessing, few enough to read out on the
// phone.
constexpr std::uint64_t kModulo = 100'000'000;

// HMAC-SHA256 of "<purpose>:<yyyymmdd>" under the secret; the first eight bytes, big-endian,
// modulo kModulo. Support tools derive the same codes from the same secret.
std::optional<std::string> codigo(const char* finalidade, const DataHora& dia) {
    auto segredo = ambiente::segredoMestre();
    if (!segredo) return std::nullopt;
    // The copy of the secret does not outlive the call.
    struct Apagar {
        std::string& s;
        ~Apagar() { OPENSSL_cleanse(s.data(), s.size()); }
    } apagar{*segredo};
    const ComponentesData c = dia.componentes();
    char mensagem[64];
    const int n = std::snprintf(mensagem, sizeof mensagem, "%s:%04d%02d%02d", finalidade, c.ano,
                                c.mes, c.dia);
    unsigned char resumo[EVP_MAX_MD_SIZE];
    unsigned int tamanho = 0;
    if (HMAC(EVP_sha256(), segredo->data(), static_cast<int>(segredo->size()),
             reinterpret_cast<const unsigned char*>(mensagem), static_cast<std::size_t>(n), resumo,
             &tamanho) == nullptr) {
        return std::nullopt;
    }
    std::uint64_t valor = 0;
    for (int i = 0; i < 8; ++i) valor = (valor << 8) | resumo[i];
    OPENSSL_cleanse(resumo, sizeof resumo);
    return std::to_string(valor % kModulo);
}

}  // namespace

std::optional<std::string> CodigoMestreDoDia(const DataHora& dia) { return codigo("MESTRE", dia); }

std::optional<std::string> CodigoDoDia(const DataHora& dia) { return codigo("CODIGO_DO_DIA", dia); }

bool CodigoConfere(const std::string& digitado, const std::optional<std::string>& codigo) {
    return codigo && digitado.size() == codigo->size() &&
           CRYPTO_memcmp(digitado.data(), codigo->data(), digitado.size()) == 0;
}

}  // namespace vekta
