// The one translation of the operating system's failures (errno) into the run time's file
// errors, so that every file operation of the program fails with the same numbers: 53 file
// not found, 61 disk full, 70 permission denied (a file in use), 75 path/file access, 76 path
// not found.
#pragma once

#include <system_error>

#include "platform/ErroExecucao.h"

namespace vekta {

// ENOENT is ambiguous (the file or one of its folders): seAusente says which number the
// caller means, 53 or 76.
[[nodiscard]] ErroExecucao erroDoSistema(int codigo, long seAusente = erro::kCaminhoNaoEncontrado);
[[nodiscard]] ErroExecucao erroDoSistema(const std::error_code& ec,
                                         long seAusente = erro::kCaminhoNaoEncontrado);

// The same failure with its detail: the file concerned and the system's reason in Portuguese.
[[nodiscard]] ErroExecucao erroDoSistema(int codigo, const std::string& caminho,
                                         long seAusente = erro::kCaminhoNaoEncontrado);

// A program that could not be started (the run time's Shell): 70 for one the user may not
// run, 5 for a file that is no program, otherwise as erroDoSistema with 53 for a missing one.
[[nodiscard]] ErroExecucao erroAoIniciarPrograma(int codigo, const std::string& programa);

// The system's reason for a failure, in Portuguese ("sem permissão", "disco cheio", ...).
std::string motivoDoSistema(int codigo);

}  // namespace vekta
