#include "app/Module.h"

#include <unistd.h>

#include <filesystem>
#include <utility>
#include <vector>

#include "app/ClassINI.h"
#include "platform/Servicos.h"
#include "platform/Texto.h"
#include "platform/mod_Arquivos.h"

namespace vekta {
namespace {

constexpr const char* kSecao = "Balanca";
constexpr const char* kArquivo = "vekta.ini";

// An installed program's folder (a bin/ folder, or one the user may not write, such as
// /usr/bin) is not the shop's to fill: the files then go to the working directory, which
// holds vekta.mdb.
bool programaInstalado(const std::string& pasta) {
    if (!PastaExiste(pasta)) return false;
    const auto p = caminhoNativo(pasta);
    return p.filename() == "bin" || ::access(p.c_str(), W_OK) != 0;
}

// The default place of the export's files: the program's own folder. The root already ends
// in a separator and must not get a second one.
std::string naPastaDoPrograma(const std::string& nome) {
    const std::string pasta = servicos().pastaPrograma();
    if (pasta.empty()) return nome;
    if (programaInstalado(pasta)) return caminhoAbsoluto(nome);
    if (pasta.back() == '/' || pasta.back() == '\\') return pasta + nome;
    return pasta + static_cast<char>(std::filesystem::path::preferred_separator) + nome;
}

// The five settings in the order they are written.
std::vector<std::pair<std::string, std::string>> valoresGravados() {
    const auto& c = Configuracao();
    return {{"Caminho", c.Caminho},
            {"Setor", c.Setor},
            {"LegendaSetor", c.LegendaSetor},
            {"Programa", c.Programa},
            {"Descricao", c.Descricao}};
}

}  // namespace

ConfiguracaoBalanca& Configuracao() {
    static ConfiguracaoBalanca configuracao;
    return configuracao;
}

// Every setting comes back whole: a path cut short would still name a file, only the wrong
// one, and the export's own checks refuse what does not fit.
void LerConfiguracao(int indiceDescricaoAtual) {
    auto& c = Configuracao();
    const auto& ini = INI();
    c.Caminho = ini.GetString(kSecao, "Caminho", naPastaDoPrograma("CADTXT.TXT"), kArquivo);
    c.Setor = ini.GetString(kSecao, "Setor", naPastaDoPrograma("SETORTXT.TXT"), kArquivo);
    c.LegendaSetor = ini.GetString(kSecao, "LegendaSetor", "GERAL", kArquivo);
    c.Programa = ini.GetString(kSecao, "Programa", "WINDOWS", kArquivo);
    c.Descricao =
        ini.GetString(kSecao, "Descricao", std::to_string(indiceDescricaoAtual), kArquivo);
}

void GravarConfiguracao() {
    const auto& ini = INI();
    for (const auto& [chave, valor] : valoresGravados()) {
        ini.WriteString(kSecao, chave, valor, kArquivo);
    }
}

std::string GravarConfiguracaoVerificada() {
    const auto valores = valoresGravados();
    for (const auto& [chave, valor] : valores) {
        if (!texto::paraCp1252Exato(valor)) {
            return "As configurações não foram gravadas: o valor de " + chave + " (" + valor +
                   ") tem caracteres que não existem em Windows-1252, a codificação do arquivo "
                   "de configurações.";
        }
    }
    const auto& ini = INI();
    if (ini.WriteStrings(kSecao, valores, kArquivo) == 0) {
        return "As configurações não foram gravadas: não foi possível gravar o arquivo " +
               ini.GetIniFileName(kArquivo) + ".";
    }
    return {};
}

std::string SelecionarPasta(std::uintptr_t janela, const std::string& titulo,
                            const std::string& inicial) {
    std::string pasta = servicos().selecionarPasta(janela, titulo, inicial);
    // A root keeps its separator: "/" here, "D:\\" on Windows.
    const auto raiz = [&pasta] {
        return pasta.size() == 1 || (pasta.size() == 3 && pasta[1] == ':');
    };
    while (!pasta.empty() && !raiz() && (pasta.back() == '/' || pasta.back() == '\\'))
        pasta.pop_back();
    return pasta;
}

int MostrarMensagem(const std::string& prompt, int botoes) {
    return servicos().mostrarMensagem(prompt, botoes);
}

}  // namespace vekta
