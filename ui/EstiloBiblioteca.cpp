#include "ui/EstiloBiblioteca.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/mod_Arquivos.h"

namespace vekta {
namespace {

RecursosEstilo& recursos() {
    static RecursosEstilo r;
    return r;
}

std::string lerArquivo(const std::string& caminho) {
    std::ifstream entrada(caminhoNativo(caminho), std::ios::binary);
    std::ostringstream conteudo;
    conteudo << entrada.rdbuf();
    return std::move(conteudo).str();
}

bool ehMarcador(const std::string& linha, std::string& nome) {
    constexpr std::string_view kAbre = "/* [", kFecha = "] */";
    std::string_view l(linha);
    while (!l.empty() && (l.back() == '\r' || l.back() == ' ')) l.remove_suffix(1);
    if (l.size() <= kAbre.size() + kFecha.size() || !l.starts_with(kAbre) || !l.ends_with(kFecha)) {
        return false;
    }
    nome = std::string(l.substr(kAbre.size(), l.size() - kAbre.size() - kFecha.size()));
    return true;
}

}  // namespace

std::string CaminhoBiblioteca(const std::string& arquivo) {
    return (std::filesystem::path(kPastaBibliotecas) / arquivo).string();
}

std::string DescricaoEstilo(const std::string& biblioteca, const std::string& ini) {
    std::istringstream linhas(biblioteca);
    std::string linha, nome, folha;
    bool dentro = false;
    while (std::getline(linhas, linha)) {
        if (ehMarcador(linha, nome)) {
            if (dentro) break;
            dentro = nome == ini;
        } else if (dentro) {
            folha += linha;
            folha += '\n';
        }
    }
    return folha;
}

const RecursosEstilo& RecursosGlobais() { return recursos(); }

void CarregarRecursosEstilo(const std::string& biblioteca, const std::string& ini) {
    recursos() = {biblioteca, ini, DescricaoEstilo(lerArquivo(biblioteca), ini)};
    if (AoCarregarRecursos()) AoCarregarRecursos()();
}

std::function<void()>& AoCarregarRecursos() {
    static std::function<void()> observador;
    return observador;
}

}  // namespace vekta
