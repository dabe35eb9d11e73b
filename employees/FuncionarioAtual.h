// The employee logged in to the application: one process-wide record, zero-filled at start.
// In the scale export nobody logs in, so only Tema is ever set (by the theme routines).
#pragma once

#include <cstdint>

namespace vekta {

struct RegistroFuncionario {
    std::int32_t Codigo = 0;       // 0 = nobody
    std::int32_t Tema = 0;         // current theme id; 0 = not chosen yet
    std::int16_t AcessoTotal = 0;  // 16-bit flag
};

inline RegistroFuncionario& FuncionarioAtual() {
    static RegistroFuncionario registro;
    return registro;
}

}  // namespace vekta
