// Test helper for the theme tests: a working directory of its own, with a chosen set of the
// style libraries under Dlls/, and the theme state of the process back to its start.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/DiretorioTrabalho.h"
#include "tests/support/PastaTemporaria.h"
#include "ui/EstiloBiblioteca.h"
#include "ui/Temas.h"

namespace vekta::teste {

inline void reiniciarEstadoTemas() {
    CorLinhaImpar() = 0;
    UsarFonteTema() = false;
    FonteTema() = "Segoe UI";
    TamanhoFonteTema() = 8;
}

class PastaComBibliotecas {
  public:
    explicit PastaComBibliotecas(const std::vector<std::string>& bibliotecas) {
        colocar(bibliotecas);
    }

    void colocar(const std::vector<std::string>& bibliotecas) {
        std::filesystem::create_directories(pasta_.caminho() / kPastaBibliotecas);
        for (const auto& b : bibliotecas) {
            std::filesystem::copy_file(std::filesystem::path(PASTA_DLLS) / b,
                                       pasta_.caminho() / kPastaBibliotecas / b,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
    void removerTodas() { std::filesystem::remove_all(pasta_.caminho() / kPastaBibliotecas); }
    const std::filesystem::path& caminho() const { return pasta_.caminho(); }

  private:
    PastaTemporaria pasta_;
    DiretorioTrabalho aqui_{pasta_.caminho()};
};

inline const std::vector<std::string> kTodasBibliotecas = {"Office2007.dll", "Office2010.dll",
                                                           "Office2013.dll"};

}  // namespace vekta::teste
