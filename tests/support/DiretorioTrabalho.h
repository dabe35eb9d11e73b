// Test helper: the process's working directory moved to a folder for the lifetime of the guard.
#pragma once

#include <filesystem>

namespace vekta::teste {

class DiretorioTrabalho {
  public:
    explicit DiretorioTrabalho(const std::filesystem::path& pasta)
        : anterior_(std::filesystem::current_path()) {
        std::filesystem::current_path(pasta);
    }
    ~DiretorioTrabalho() {
        std::error_code ec;
        std::filesystem::current_path(anterior_, ec);
    }
    DiretorioTrabalho(const DiretorioTrabalho&) = delete;
    DiretorioTrabalho& operator=(const DiretorioTrabalho&) = delete;

  private:
    std::filesystem::path anterior_;
};

}  // namespace vekta::teste
