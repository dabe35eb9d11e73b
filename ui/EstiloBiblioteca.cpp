#include "ui/EstiloBiblioteca.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Servicos.h"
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
    namespace fs = std::filesystem;
    const auto local = fs::path(kPastaBibliotecas) / caminhoNativo(arquivo);
    std::error_code ec;
    if (fs::is_regular_file(local, ec)) return textoDoCaminho(local);
    // An installed program keeps the family's libraries in its data folder, beside bin/.
    const std::string programa = servicos().pastaPrograma();
    if (!programa.empty()) {
        const auto instalada = caminhoNativo(programa).parent_path() / "share" / "vekta" /
                               kPastaBibliotecas / caminhoNativo(arquivo);
        if (fs::is_regular_file(instalada, ec)) return textoDoCaminho(instalada);
    }
    return textoDoCaminho(local);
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
