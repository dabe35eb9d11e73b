// A failure the data layer raises itself, not the engine: the stand-in for the missing server,
// a duplicate INSERT that the engine took without complaint. It carries the error list the
// engine keeps for its own failures (for a server: the server's errors first), and the data
// layer's reports read that list in place of the engine's.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Erros.h"
#include "platform/ErroExecucao.h"

namespace vekta {

class FalhaBase : public ErroExecucao {
  public:
    // The list holds this failure alone.
    FalhaBase(long numero, const std::string& descricao, std::string origem = "DAO.DBEngine")
        : FalhaBase(numero, descricao, {{numero, descricao}}, std::move(origem)) {}
    FalhaBase(long numero, std::string descricao, std::vector<engine::ErroItem> erros,
              std::string origem = "DAO.DBEngine")
        : ErroExecucao(numero, std::move(descricao), std::move(origem)), erros_(std::move(erros)) {}

    const std::vector<engine::ErroItem>& erros() const noexcept { return erros_; }

  private:
    std::vector<engine::ErroItem> erros_;
};

// The error list that goes with falha: its own for a FalhaBase, otherwise the engine's (which
// the engine fills at each of its failures). No failure: the engine's.
const std::vector<engine::ErroItem>& errosDaFalha(const ErroExecucao* falha);

}  // namespace vekta
