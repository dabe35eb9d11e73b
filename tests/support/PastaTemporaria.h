// Test helpers: a fresh folder under the system's temporary folder, removed with everything in
// it at the end (the one such folder of every test); an environment variable set for one test;
// and whole-file reads and writes.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

namespace vekta::teste {

class PastaTemporaria {
  public:
    PastaTemporaria() {
        std::random_device aleatorio;
        const auto base = std::filesystem::temp_directory_path();
        for (;;) {
            caminho_ =
                base / ("vekta-teste-" + std::to_string(aleatorio()) + std::to_string(aleatorio()));
            if (std::filesystem::create_directory(caminho_)) break;
        }
    }
    ~PastaTemporaria() {
        // A test may have taken the write permission away to make a write fail; an ordinary user
        // could then not empty the folder.
        std::error_code ec;
        std::filesystem::permissions(caminho_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(caminho_, ec);
    }
    PastaTemporaria(const PastaTemporaria&) = delete;
    PastaTemporaria& operator=(const PastaTemporaria&) = delete;

    const std::filesystem::path& caminho() const { return caminho_; }
    std::string operator/(const std::string& nome) const { return (caminho_ / nome).string(); }

  private:
    std::filesystem::path caminho_;
};

// Sets (or, with nullopt, removes) a variable and puts the old value back at the end.
class VariavelAmbiente {
  public:
    VariavelAmbiente(const char* nome, const std::optional<std::string>& valor) : nome_(nome) {
        if (const char* v = std::getenv(nome)) anterior_ = v;
        definir(valor);
    }
    ~VariavelAmbiente() { definir(anterior_); }
    VariavelAmbiente(const VariavelAmbiente&) = delete;
    VariavelAmbiente& operator=(const VariavelAmbiente&) = delete;

  private:
    void definir(const std::optional<std::string>& valor) {
        if (valor) {
            ::setenv(nome_.c_str(), valor->c_str(), 1);
        } else {
            ::unsetenv(nome_.c_str());
        }
    }

    std::string nome_;
    std::optional<std::string> anterior_;
};

inline std::string lerBytes(const std::filesystem::path& caminho) {
    std::ifstream entrada(caminho, std::ios::binary);
    std::ostringstream bytes;
    bytes << entrada.rdbuf();
    return std::move(bytes).str();
}

inline void gravarBytes(const std::filesystem::path& caminho, const std::string& bytes) {
    std::ofstream saida(caminho, std::ios::binary | std::ios::trunc);
    saida << bytes;
}

inline std::size_t contarOcorrencias(const std::string& s, const std::string& trecho) {
    std::size_t n = 0;
    for (auto p = s.find(trecho); p != std::string::npos; p = s.find(trecho, p + 1)) ++n;
    return n;
}

}  // namespace vekta::teste
