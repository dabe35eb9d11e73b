// The permissions of the product family: rows (CODIGO, FUNCIONARIO) of TABELA_HABILITA with
// whether the permission is granted (HABILITADO) and a display order (ORDEM). Answers come from
// a cache of one employee's rows, built on the first question about that employee and kept
// until another employee is asked about; a code without a row is created with the caller's
// default, in the cache and in the table. Failures of the queries and commands reach the caller.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>

namespace vekta {

class ClassPermissoes {
  public:
    // Escrita false: whether the permission is granted (Valor is the default of a new row).
    // Escrita true: grants or revokes it as Valor says. Employee -1 holds every permission.
    bool Permissoes(std::int32_t Codigo, std::int32_t Funcionario, bool Escrita, bool Valor);

    // The display order, read from the table every time: Escrita false reads it (Valor when
    // there is no row or no order), Escrita true writes Valor. Employee -1 gets Valor.
    std::int16_t Ordenacao(std::int32_t Codigo, std::int32_t Funcionario, bool Escrita,
                           std::int16_t Valor);

  private:
    void CarregarCache(std::int32_t funcionario);

    std::int32_t funcionarioCache_ = -999;
    // permission code -> granted, for funcionarioCache_; empty optional before the first load
    std::optional<std::unordered_map<std::int64_t, bool>> cache_;
};

}  // namespace vekta
