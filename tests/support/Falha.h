// Test helper: the run-time number of the failure a call throws, 0 when it throws none.
#pragma once

#include <functional>

#include "platform/ErroExecucao.h"

namespace vekta::teste {

inline long numeroDaFalha(const std::function<void()>& f) {
    try {
        f();
    } catch (const ErroExecucao& e) {
        return e.numero();
    }
    return 0;
}

}  // namespace vekta::teste
