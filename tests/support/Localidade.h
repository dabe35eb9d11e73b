// A process locale whose decimal separator is a comma, for the tests that check a conversion
// does not depend on it.
#pragma once

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

#include "tests/support/PastaTemporaria.h"

namespace vekta::teste {

// LC_NUMERIC with a decimal comma, as the window runs under Brazilian settings (Qt takes the
// user's locale at start). An installed locale when there is one, else a comma-only locale
// compiled into a temporary folder; the test is skipped when neither can be had.
class LocalidadeComVirgula {
  public:
    LocalidadeComVirgula() {
        for (const char* nome : {"pt_BR.UTF-8", "pt_BR.utf8", "de_DE.UTF-8", "de_DE.utf8"}) {
            if (std::setlocale(LC_NUMERIC, nome) != nullptr) {
                ativa_ = true;
                return;
            }
        }
        const std::string definicao = pasta_ / "virgula.def";
        gravarBytes(definicao,
                    "LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\n"
                    "END LC_NUMERIC\n");
        const std::string comando = "localedef -c -i '" + definicao + "' -f ANSI_X3.4-1968 '" +
                                    (pasta_ / "virgula") + "' >/dev/null 2>&1";
        (void)std::system(comando.c_str());  // warns about the missing categories
        caminho_.emplace("LOCPATH", pasta_.caminho().string());
        ativa_ = std::setlocale(LC_NUMERIC, "virgula") != nullptr;
    }
    ~LocalidadeComVirgula() { std::setlocale(LC_NUMERIC, "C"); }
    bool ativa() const { return ativa_; }

  private:
    PastaTemporaria pasta_;
    std::optional<VariavelAmbiente> caminho_;
    bool ativa_ = false;
};

}  // namespace vekta::teste
