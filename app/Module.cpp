#include "app/Module.h"

#include <filesystem>

#include "app/ClassINI.h"
#include "platform/Servicos.h"

namespace vekta {
namespace {

constexpr const char* kSecao = "Balanca";
constexpr const char* kArquivo = "vekta.ini";

// Read buffers, terminator included: a stored value comes back one character shorter.
constexpr long kBufferCaminho = 70;
constexpr long kBufferLegenda = 15;
constexpr long kBufferPrograma = 70;
constexpr long kBufferDescricao = 20;

// The default place of the export's files: the program's own folder. The root already ends
// in a separator and must not get a second one.
std::string naPastaDoPrograma(const std::string& nome) {
    const std::string pasta = plataforma::servicos().pastaPrograma();
    if (pasta.empty()) return nome;
    if (pasta.back() == '/' || pasta.back() == '\\') return pasta + nome;
    return pasta + static_cast<char>(std::filesystem::path::preferred_separator) + nome;
}

}  // namespace

ConfiguracaoBalanca& Configuracao() {
    static ConfiguracaoBalanca configuracao;
    return configuracao;
}

void LerConfiguracao(int indiceDescricaoAtual) {
    auto& c = Configuracao();
    const auto& ini = INI();
    c.Caminho =
        ini.GetString(kSecao, "Caminho", naPastaDoPrograma("CADTXT.TXT"), kBufferCaminho, kArquivo);
    c.Setor =
        ini.GetString(kSecao, "Setor", naPastaDoPrograma("SETORTXT.TXT"), kBufferCaminho, kArquivo);
    c.LegendaSetor = ini.GetString(kSecao, "LegendaSetor", "GERAL", kBufferLegenda, kArquivo);
    c.Programa = ini.GetString(kSecao, "Programa", "WINDOWS", kBufferPrograma, kArquivo);
    c.Descricao = ini.GetString(kSecao, "Descricao", std::to_string(indiceDescricaoAtual),
                                kBufferDescricao, kArquivo);
}

void GravarConfiguracao() {
    const auto& c = Configuracao();
    const auto& ini = INI();
    ini.WriteString(kSecao, "Caminho", c.Caminho, kArquivo);
    ini.WriteString(kSecao, "Setor", c.Setor, kArquivo);
    ini.WriteString(kSecao, "LegendaSetor", c.LegendaSetor, kArquivo);
    ini.WriteString(kSecao, "Programa", c.Programa, kArquivo);
    ini.WriteString(kSecao, "Descricao", c.Descricao, kArquivo);
}

std::string SelecionarPasta(std::uintptr_t janela, const std::string& titulo) {
    std::string pasta = plataforma::servicos().selecionarPasta(janela, titulo);
    // A root keeps its separator: "/" here, "D:\\" on Windows.
    const auto raiz = [&pasta] { return pasta.size() == 1 || (pasta.size() == 3 && pasta[1] == ':'); };
    while (!pasta.empty() && !raiz() && (pasta.back() == '/' || pasta.back() == '\\')) pasta.pop_back();
    return pasta;
}

int MostrarMensagem(const std::string& prompt, int botoes) {
    return plataforma::servicos().mostrarMensagem(prompt, botoes);
}

}  // namespace vekta
