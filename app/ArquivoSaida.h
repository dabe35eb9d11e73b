// Output files that appear whole or not at all: bytes go to a temporary file beside the
// destination, which replaces the destination only when concluir() succeeds. Dropping an
// unfinished file removes the temporary file and leaves the destination as it was.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace vekta {

class ArquivoSaida {
public:
    virtual ~ArquivoSaida() = default;
    // Failures throw ErroExecucao with the run time's numbers (61 disk full, 75 access, ...).
    virtual void escrever(std::string_view bytes) = 0;
    virtual void concluir() = 0;
};

class AberturaArquivos {
public:
    virtual ~AberturaArquivos() = default;
    virtual std::unique_ptr<ArquivoSaida> abrir(const std::string& caminho) = 0;
};

// The real thing: a temporary file in the destination's folder, renamed over it at the end.
class ArquivoSeguro final : public ArquivoSaida {
public:
    explicit ArquivoSeguro(std::string destino);
    ~ArquivoSeguro() override;
    void escrever(std::string_view bytes) override;
    void concluir() override;

private:
    void descartar() noexcept;
    std::string destino_;
    std::string temporario_;
    std::FILE* arquivo_ = nullptr;
};

class AberturaArquivosReais final : public AberturaArquivos {
public:
    std::unique_ptr<ArquivoSaida> abrir(const std::string& caminho) override {
        return std::make_unique<ArquivoSeguro>(caminho);
    }
};

}  // namespace vekta
