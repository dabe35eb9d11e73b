/*
 * Maps errno values and error codes to ErroExecucao with the run time's file-error numbers, and
 * gives the reason text used in error details. The overload taking caminho and
 * erroAoIniciarPrograma build on the plain errno mapping, adding a "path: reason" detail from
 * motivoDoSistema.
 */
#include "platform/ErroSistema.h"

#include <cerrno>
#include <cstring>

namespace vekta {
namespace {

ErroExecucao permissaoNegada() { return ErroExecucao(erro::kPermissaoNegada, "Permissão negada"); }

}  // namespace

ErroExecucao erroDoSistema(int codigo, long seAusente) {
    switch (codigo) {
        case ENOENT:
            // Only 53 selects "file not found"; any other seAusente, the default included, gives
            // 76.
            if (seAusente == erro::kArquivoNaoEncontrado) {
                return ErroExecucao(erro::kArquivoNaoEncontrado, "Arquivo não encontrado");
            }
            return ErroExecucao(erro::kCaminhoNaoEncontrado, "Caminho não encontrado");
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return ErroExecucao(erro::kCaminhoNaoEncontrado, "Caminho não encontrado");
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            return ErroExecucao(erro::kDiscoCheio, "Disco cheio");
        case EBUSY:
        case ETXTBSY:
            // Another program holds the file: the run time's answer to a locked file.
            return permissaoNegada();
        // EACCES, EPERM and EROFS reach this case, so a file the user may not write is 75 here,
        // not 70.
        default:
            // A read-only file or folder, a folder where a file was meant, an I/O error.
            return ErroExecucao(erro::kAcessoCaminho, "Erro de acesso ao caminho/arquivo");
    }
}

ErroExecucao erroDoSistema(const std::error_code& ec, long seAusente) {
    // Codes of any other category carry values that are no errno numbers, so they count as an I/O
    // error, which is 75.
    if (ec.category() == std::generic_category() || ec.category() == std::system_category()) {
        return erroDoSistema(ec.value(), seAusente);
    }
    return erroDoSistema(EIO, seAusente);
}

ErroExecucao erroDoSistema(int codigo, const std::string& caminho, long seAusente) {
    // E.g. ENOSPC with "/tmp/a" gives 61 with the detail "/tmp/a: disco cheio".
    return erroDoSistema(codigo, seAusente).comDetalhe(caminho + ": " + motivoDoSistema(codigo));
}

ErroExecucao erroAoIniciarPrograma(int codigo, const std::string& programa) {
    const std::string detalhe = programa + ": " + motivoDoSistema(codigo);
    switch (codigo) {
        case EACCES:
        case EPERM:
            return permissaoNegada().comDetalhe(detalhe);
        case ENOEXEC:
            return erro::argumentoInvalido().comDetalhe(detalhe);
        // A missing program (ENOENT) becomes 53, with the same detail.
        default:
            return erroDoSistema(codigo, programa, erro::kArquivoNaoEncontrado);
    }
}

std::string motivoDoSistema(int codigo) {
    switch (codigo) {
        case EACCES:
        case EPERM:
            return "sem permissão de acesso";
        case EROFS:
            return "sistema de arquivos somente para leitura";
        case ENOENT:
            return "não existe";
        case ENOTDIR:
            return "uma parte do caminho não é uma pasta";
        case EISDIR:
            return "é uma pasta, não um arquivo";
        case ENOSPC:
            return "disco cheio";
        case EDQUOT:
            return "cota de disco esgotada";
        case EFBIG:
            return "o arquivo passaria do tamanho máximo permitido";
        case ELOOP:
            return "links simbólicos demais (um ciclo?)";
        case ENAMETOOLONG:
            return "nome longo demais";
        case EBUSY:
        case ETXTBSY:
            return "em uso por outro programa";
        case EIO:
            return "erro de leitura ou gravação no disco";
        // Codes without a fixed text fall back to the C library's message, in whatever language it
        // uses.
        default:
            return std::strerror(codigo);
    }
}

}  // namespace vekta
