// The export's output files, behind a seam so that tests can write to memory and fail at any
// byte. A file is completed (concluir) without touching its destination, and replaces the
// destination only on substituir; dropping it before then leaves the destination as it was.
// This lets the export replace its two files as a pair, after both are complete.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ArquivoAtomico.h"

namespace vekta {

class ArquivoSaida {
  public:
    virtual ~ArquivoSaida() = default;
    // Failures throw ErroExecucao with the run time's numbers (61 disk full, 75 access, ...).
    virtual void escrever(std::string_view bytes) = 0;
    virtual void concluir() = 0;
    virtual void substituir() = 0;
};

class AberturaArquivos {
  public:
    virtual ~AberturaArquivos() = default;
    // Fails as the run time's open for output does (75 for a file the user may not write).
    virtual std::unique_ptr<ArquivoSaida> abrir(const std::string& caminho) = 0;
};

// The real thing: the program's atomic writer.
class ArquivoSeguro final : public ArquivoSaida {
  public:
    explicit ArquivoSeguro(const std::string& destino);
    void escrever(std::string_view bytes) override;
    void concluir() override;
    void substituir() override;

  private:
    ArquivoAtomico arquivo_;
};

class AberturaArquivosReais final : public AberturaArquivos {
  public:
    std::unique_ptr<ArquivoSaida> abrir(const std::string& caminho) override {
        return std::make_unique<ArquivoSeguro>(caminho);
    }
};

}  // namespace vekta
