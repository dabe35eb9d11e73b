/*
 * Checks that erroDoSistema and erroAoIniciarPrograma turn errno codes into the run time's error
 * numbers. Each table row is run through every overload: the bare code, the code with a path, and
 * a std::error_code. All three must give the same number, and the detail text is the path, a colon
 * and motivoDoSistema's reason.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/ErroSistema.h"

namespace vekta {
namespace {

// The one translation of the system's failures: every file operation and the start of a
// program answer with these numbers.
TEST(ErroSistema, EachSystemFailureHasTheRunTimesNumber) {
    // seAusente only changes the answer for ENOENT, which hands it back unchanged. Every other
    // code maps to a fixed number whatever seAusente holds; ENOTDIR, for example, gives
    // kCaminhoNaoEncontrado even when kArquivoNaoEncontrado is passed.
    struct Caso {
        int codigo;
        long seAusente;
        long numero;
    };
    const Caso casos[] = {
        {ENOENT, erro::kArquivoNaoEncontrado, erro::kArquivoNaoEncontrado},
        {ENOENT, erro::kCaminhoNaoEncontrado, erro::kCaminhoNaoEncontrado},
        {ENOTDIR, erro::kArquivoNaoEncontrado, erro::kCaminhoNaoEncontrado},
        {ENAMETOOLONG, erro::kArquivoNaoEncontrado, erro::kCaminhoNaoEncontrado},
        {ENOSPC, erro::kCaminhoNaoEncontrado, erro::kDiscoCheio},
        {EDQUOT, erro::kCaminhoNaoEncontrado, erro::kDiscoCheio},
        {EBUSY, erro::kCaminhoNaoEncontrado, erro::kPermissaoNegada},
        {ETXTBSY, erro::kCaminhoNaoEncontrado, erro::kPermissaoNegada},
        {EACCES, erro::kCaminhoNaoEncontrado, erro::kAcessoCaminho},
        {EPERM, erro::kCaminhoNaoEncontrado, erro::kAcessoCaminho},
        {EROFS, erro::kCaminhoNaoEncontrado, erro::kAcessoCaminho},
        {EISDIR, erro::kCaminhoNaoEncontrado, erro::kAcessoCaminho},
        {EIO, erro::kCaminhoNaoEncontrado, erro::kAcessoCaminho},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(erroDoSistema(c.codigo, c.seAusente).numero(), c.numero);
        const auto comArquivo = erroDoSistema(c.codigo, "/x/CADTXT.TXT", c.seAusente);
        EXPECT_EQ(comArquivo.numero(), c.numero);
        EXPECT_EQ(comArquivo.detalhe(), "/x/CADTXT.TXT: " + motivoDoSistema(c.codigo));
        // Built in the generic category, the error_code carries the same errno value, so this
        // overload must agree with the int one.
        const std::error_code ec(c.codigo, std::generic_category());
        EXPECT_EQ(erroDoSistema(ec, c.seAusente).numero(), c.numero);
    }
}

// Starting a program uses its own table: EACCES and EPERM give kPermissaoNegada here, not
// kAcessoCaminho, and ENOEXEC gives kChamadaInvalida.
TEST(ErroSistema, AProgramThatCannotStartAnswersAsTheRunTimesShell) {
    struct Caso {
        int codigo;
        long numero;
    };
    const Caso casos[] = {
        {ENOENT, erro::kArquivoNaoEncontrado},  {EACCES, erro::kPermissaoNegada},
        {EPERM, erro::kPermissaoNegada},        {ENOEXEC, erro::kChamadaInvalida},
        {ENOTDIR, erro::kCaminhoNaoEncontrado}, {EIO, erro::kAcessoCaminho},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.codigo);
        const auto falha = erroAoIniciarPrograma(c.codigo, "Dlls/MigraBase6x7.DLL");
        EXPECT_EQ(falha.numero(), c.numero);
        EXPECT_EQ(falha.detalhe(), "Dlls/MigraBase6x7.DLL: " + motivoDoSistema(c.codigo));
    }
}

}  // namespace
}  // namespace vekta
