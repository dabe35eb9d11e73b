#include "platform/ErroSistema.h"

#include <cerrno>

namespace vekta {

ErroExecucao erroDoSistema(int codigo, long seAusente) {
    switch (codigo) {
        case ENOENT:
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
            return ErroExecucao(erro::kPermissaoNegada, "Permissão negada");
        default:
            // A read-only file or folder, a folder where a file was meant, an I/O error.
            return ErroExecucao(erro::kAcessoCaminho, "Erro de acesso ao caminho/arquivo");
    }
}

ErroExecucao erroDoSistema(const std::error_code& ec, long seAusente) {
    if (ec.category() == std::generic_category() || ec.category() == std::system_category()) {
        return erroDoSistema(ec.value(), seAusente);
    }
    return erroDoSistema(EIO, seAusente);
}

}  // namespace vekta
