#include "ui/Marcacao.h"

#include <map>

namespace vekta {
namespace {

struct Marca {
    std::string nome;
    bool fecha = false;
    std::map<std::string, std::string> atributos;
};

// "<Nome A='1' B='x'>" or "</Nome>", without the angle brackets.
Marca lerMarca(const std::string& corpo) {
    Marca m;
    std::size_t i = 0;
    if (!corpo.empty() && corpo[0] == '/') {
        m.fecha = true;
        i = 1;
    }
    const auto fimNome = corpo.find_first_of(" \t", i);
    m.nome = corpo.substr(i, fimNome == std::string::npos ? std::string::npos : fimNome - i);
    i = fimNome;
    while (i != std::string::npos && i < corpo.size()) {
        const auto igual = corpo.find('=', i);
        const auto abre = corpo.find('\'', igual);
        const auto fecha = abre == std::string::npos ? abre : corpo.find('\'', abre + 1);
        if (igual == std::string::npos || fecha == std::string::npos) break;
        std::string chave = corpo.substr(i, igual - i);
        chave.erase(0, chave.find_first_not_of(" \t"));
        chave.erase(chave.find_last_not_of(" \t") + 1);
        m.atributos[chave] = corpo.substr(abre + 1, fecha - abre - 1);
        i = fecha + 1;
    }
    return m;
}

// "#AARRGGBB" keeps its colour and drops the alpha byte; names pass unchanged.
std::string corHtml(const std::string& cor) {
    if (cor.size() == 9 && cor[0] == '#') return "#" + cor.substr(3);
    return cor;
}

std::string escapar(const std::string& texto) {
    std::string r;
    for (const char c : texto) {
        switch (c) {
            case '&':
                r += "&amp;";
                break;
            case '<':
                r += "&lt;";
                break;
            case '>':
                r += "&gt;";
                break;
            case '"':
                r += "&quot;";
                break;
            default:
                r += c;
        }
    }
    return r;
}

std::string atributo(const Marca& m, const std::string& chave) {
    const auto it = m.atributos.find(chave);
    return it == m.atributos.end() ? std::string() : it->second;
}

std::string abrir(const Marca& m) {
    if (m.nome == "Border") {
        const std::string fundo = corHtml(atributo(m, "Background"));
        const std::string altura = atributo(m, "Height");
        const std::string margem = atributo(m, "Padding").empty() ? "0" : atributo(m, "Padding");
        const std::string cor = fundo.empty() ? std::string() : " bgcolor=\"" + fundo + "\"";
        if (!altura.empty()) {  // a line of its own height, the padding around it
            return "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"0\" style=\"margin: " +
                   margem + "px 0px\"><tr><td height=\"" + altura + "\"" + cor + ">";
        }
        return "<table width=\"100%\" cellspacing=\"0\" cellpadding=\"" + margem + "\"" + cor +
               "><tr><td>";
    }
    if (m.nome == "StackPanel") {
        const std::string fonte = atributo(m, "TextBlock.FontFamily");
        return fonte.empty() ? "<div>" : "<div style=\"font-family: '" + fonte + "'\">";
    }
    if (m.nome == "TextBlock") {
        const std::string cor = atributo(m, "Foreground");
        return cor.empty() ? "<span>" : "<span style=\"color: " + corHtml(cor) + "\">";
    }
    if (m.nome == "Bold") return "<b>";
    if (m.nome == "Italic") return "<i>";
    if (m.nome == "Underline") return "<u>";
    return {};
}

std::string fechar(const std::string& nome) {
    if (nome == "Border") return "</td></tr></table>";
    if (nome == "StackPanel") return "</div>";
    if (nome == "TextBlock") return "</span>";
    if (nome == "Bold") return "</b>";
    if (nome == "Italic") return "</i>";
    if (nome == "Underline") return "</u>";
    return {};
}

}  // namespace

std::string MarcacaoParaHtml(const std::string& marcacao) {
    std::string html;
    std::size_t i = 0;
    while (i < marcacao.size()) {
        const auto abre = marcacao.find('<', i);
        html +=
            escapar(marcacao.substr(i, abre == std::string::npos ? std::string::npos : abre - i));
        if (abre == std::string::npos) break;
        const auto fecha = marcacao.find('>', abre);
        if (fecha == std::string::npos) {
            html += escapar(marcacao.substr(abre));
            break;
        }
        const Marca m = lerMarca(marcacao.substr(abre + 1, fecha - abre - 1));
        html += m.fecha ? fechar(m.nome) : abrir(m);
        i = fecha + 1;
    }
    return html;
}

}  // namespace vekta
