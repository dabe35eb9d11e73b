// The run time's error object: a failure with the number, description and source that the
// engine, the data layer and the export report. Engine failures keep the engine's numbers
// (3024, 3031, ...); failures of the run time itself keep theirs (5, 6, 13, 53, 75, ...).
#pragma once

#include <stdexcept>
#include <string>

namespace vekta {

class ErroExecucao : public std::runtime_error {
  public:
    ErroExecucao(long numero, std::string descricao, std::string origem = {});

    long numero() const noexcept { return numero_; }
    const std::string& descricao() const noexcept { return descricao_; }
    const std::string& origem() const noexcept { return origem_; }
    // What the message of the number leaves out, for a front end to show beside it: the file
    // concerned and the system's reason. Empty when there is nothing to add.
    const std::string& detalhe() const noexcept { return detalhe_; }
    ErroExecucao& comDetalhe(std::string detalhe) {
        detalhe_ = std::move(detalhe);
        return *this;
    }

  private:
    long numero_;
    std::string descricao_;
    std::string origem_;
    std::string detalhe_;
};

// Run-time error numbers that the program raises itself.
namespace erro {
inline constexpr long kChamadaInvalida = 5;  // invalid procedure call or argument
inline constexpr long kEstouro = 6;          // overflow
inline constexpr long kSubscritoForaDoIntervalo = 9;
inline constexpr long kDivisaoPorZero = 11;
inline constexpr long kTiposIncompativeis = 13;  // type mismatch
inline constexpr long kArquivoNaoEncontrado = 53;
inline constexpr long kArquivoJaAberto = 55;
inline constexpr long kDiscoCheio = 61;
inline constexpr long kPermissaoNegada = 70;
inline constexpr long kAcessoCaminho = 75;  // path/file access error
inline constexpr long kCaminhoNaoEncontrado = 76;
inline constexpr long kObjetoNaoDefinido = 91;  // object variable not set
inline constexpr long kUsoInvalidoNulo = 94;    // invalid use of Null

// The failures raised from many places, each with the run time's own text; throw what they
// return. The file errors (53, 61, 70, 75, 76) come from erroDoSistema (ErroSistema.h).
[[nodiscard]] ErroExecucao argumentoInvalido(std::string origem = {});
[[nodiscard]] ErroExecucao estouro(std::string origem = {});
[[nodiscard]] ErroExecucao divisaoPorZero(std::string origem = {});
[[nodiscard]] ErroExecucao tiposIncompativeis(std::string origem = {});
// Using an object that is not there (a recordset or database never opened).
[[nodiscard]] ErroExecucao objetoNaoDefinido(std::string origem = {});
[[nodiscard]] ErroExecucao usoInvalidoNulo(std::string origem = {});
}  // namespace erro

// Thrown by the platform when the program must end at once (the run time's End statement).
// Deliberately not an ErroExecucao: no failure handler may swallow it.
struct ProgramaEncerrado {
    int codigo = 1;
};

}  // namespace vekta
