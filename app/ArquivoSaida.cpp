#include "app/ArquivoSaida.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/ErroExecucao.h"

namespace vekta {
namespace {

[[noreturn]] void falhaDoSistema(int codigo, const std::string& caminho) {
    long numero = erro::kAcessoCaminho;
    std::string descricao = "Erro de acesso ao caminho/arquivo";
    switch (codigo) {
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            numero = erro::kDiscoCheio;
            descricao = "Disco cheio";
            break;
        case ENOENT:
        case ENOTDIR:
            numero = erro::kCaminhoNaoEncontrado;
            descricao = "Caminho não encontrado";
            break;
        case EACCES:
        case EPERM:
        case EROFS:
            numero = erro::kPermissaoNegada;
            descricao = "Permissão negada";
            break;
        default:
            break;
    }
    throw ErroExecucao(numero, descricao + ": " + caminho + " (" + std::strerror(codigo) + ")");
}

}  // namespace

ArquivoSeguro::ArquivoSeguro(std::string destino) : destino_(std::move(destino)) {
    std::vector<char> modelo(destino_.begin(), destino_.end());
    const std::string sufixo = ".tmp-XXXXXX";
    modelo.insert(modelo.end(), sufixo.begin(), sufixo.end());
    modelo.push_back('\0');
    const int fd = ::mkstemp(modelo.data());
    if (fd < 0) falhaDoSistema(errno, destino_);
    temporario_ = modelo.data();
    // mkstemp creates the file 0600; the scale software and other users read it as a normal file.
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    ::fchmod(fd, 0666 & ~mascara);
    arquivo_ = ::fdopen(fd, "wb");
    if (arquivo_ == nullptr) {
        const int codigo = errno;
        ::close(fd);
        descartar();
        falhaDoSistema(codigo, destino_);
    }
    std::setvbuf(arquivo_, nullptr, _IOFBF, 1 << 16);
}

ArquivoSeguro::~ArquivoSeguro() { descartar(); }

void ArquivoSeguro::escrever(std::string_view bytes) {
    if (arquivo_ == nullptr) throw ErroExecucao(erro::kAcessoCaminho, "Arquivo fechado: " + destino_);
    if (std::fwrite(bytes.data(), 1, bytes.size(), arquivo_) != bytes.size()) {
        falhaDoSistema(errno, destino_);
    }
}

void ArquivoSeguro::concluir() {
    if (arquivo_ == nullptr) throw ErroExecucao(erro::kAcessoCaminho, "Arquivo fechado: " + destino_);
    std::FILE* f = arquivo_;
    arquivo_ = nullptr;
    const bool gravado = std::fflush(f) == 0 && ::fsync(::fileno(f)) == 0;
    const int codigo = errno;
    const bool fechado = std::fclose(f) == 0;
    if (!gravado || !fechado) {
        const int causa = gravado ? errno : codigo;
        descartar();
        falhaDoSistema(causa, destino_);
    }
    if (std::rename(temporario_.c_str(), destino_.c_str()) != 0) {
        const int causa = errno;
        descartar();
        falhaDoSistema(causa, destino_);
    }
    temporario_.clear();
}

void ArquivoSeguro::descartar() noexcept {
    if (arquivo_ != nullptr) {
        std::fclose(arquivo_);
        arquivo_ = nullptr;
    }
    if (!temporario_.empty()) {
        ::unlink(temporario_.c_str());
        temporario_.clear();
    }
}

}  // namespace vekta
