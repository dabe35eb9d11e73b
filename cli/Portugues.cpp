/*
 * Puts CLI11's help and errors in Portuguese. usarPortugues relabels the help formatter and
 * installs mensagemDeUso as the failure message. mensagemDeUso wraps traduzir's text with the
 * program's name and a pointer to --help. traduzir picks the error's kind by its dynamic type and
 * rebuilds the English text from pieces cut with antesDe and depoisDe. An error it does not know
 * keeps its English text behind a generic prefix.
 */
#include "cli/Portugues.h"

#include <CLI/CLI.hpp>
#include <string_view>

namespace vekta::cli {
namespace {

bool comeca(std::string_view texto, std::string_view inicio) {
    // substr clamps to the text's length, so a text shorter than inicio compares unequal instead
    // of throwing.
    return texto.substr(0, inicio.size()) == inicio;
}

// The part after the first ": ", where CLI11 puts the option's name before its own words.
std::string_view depoisDe(std::string_view texto, std::string_view marca) {
    const auto p = texto.find(marca);
    // When marca is absent the whole text is returned, so a changed English message still shows
    // up, just untranslated.
    return p == std::string_view::npos ? texto : texto.substr(p + marca.size());
}

std::string_view antesDe(std::string_view texto, std::string_view marca) {
    const auto p = texto.find(marca);
    // The part before the first marca, or the whole text when it is absent.
    return p == std::string_view::npos ? texto : texto.substr(0, p);
}

// CLI11 names some errors after the command they came from, so the kind is asked of the type.
std::string traduzir(const CLI::Error& erro) {
    const std::string_view texto = erro.what();
    if (dynamic_cast<const CLI::ExtrasError*>(&erro) != nullptr) {
        return "argumento não esperado: " + std::string(depoisDe(texto, "expected: "));
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&erro) != nullptr) {
        return "falta o valor de " + std::string(antesDe(texto, ":"));
    }
    if (dynamic_cast<const CLI::ConversionError*>(&erro) != nullptr) {
        if (comeca(texto, "Could not convert: ")) {
            const auto resto = depoisDe(texto, "Could not convert: ");
            // For "Could not convert: --esperar = abc" this gives "valor inválido para --esperar:
            // abc".
            return "valor inválido para " + std::string(antesDe(resto, " = ")) + ": " +
                   std::string(depoisDe(resto, " = "));
        }
        return "valor inválido: " + std::string(texto);
    }
    if (dynamic_cast<const CLI::ValidationError*>(&erro) != nullptr) {
        // "--opcao: ..." from CLI11's own checks; ours speak Portuguese already.
        const auto opcao = antesDe(texto, ": ");
        const auto resto = depoisDe(texto, ": ");
        if (const auto p = resto.find(" not in range "); p != std::string_view::npos) {
            auto valor = resto.substr(0, p);
            // For a rest of "Value 90000 not in range ..." the number shown is "90000", without
            // the word "Value".
            if (comeca(valor, "Value ")) valor.remove_prefix(6);
            return std::string(opcao) + ": \"" + std::string(valor) +
                   "\" não é um número dentro da faixa permitida";
        }
        // Checked after " not in range " because that text also contains " not in "; the 8 skips
        // exactly " not in ".
        if (const auto p = resto.find(" not in "); p != std::string_view::npos) {
            return std::string(opcao) + ": \"" + std::string(resto.substr(0, p)) +
                   "\" não é um dos valores " + std::string(resto.substr(p + 8));
        }
        // The messages of this program's own validators, already in Portuguese.
        return std::string(texto);
    }
    if (dynamic_cast<const CLI::ExcludesError*>(&erro) != nullptr) {
        return std::string(antesDe(texto, " excludes ")) + " não pode ser usada com " +
               std::string(depoisDe(texto, " excludes "));
    }
    if (dynamic_cast<const CLI::RequiredError*>(&erro) != nullptr) {
        return "falta um argumento obrigatório: " + std::string(antesDe(texto, " is required"));
    }
    // Any other kind keeps CLI11's English text after a Portuguese prefix.
    return "uso incorreto: " + std::string(texto);
}

}  // namespace

std::string mensagemDeUso(const CLI::Error& erro) {
    return "exporta-balanca: " + traduzir(erro) + "\nVeja \"exporta-balanca --help\".\n";
}

void usarPortugues(CLI::App& app) {
    auto formato = app.get_formatter();
    formato->label("Usage", "Uso");
    formato->label("OPTIONS", "OPÇÕES");
    formato->label("SUBCOMMAND", "COMANDO");
    formato->label("SUBCOMMANDS", "COMANDOS");
    formato->label("Positionals", "Argumentos");
    formato->label("REQUIRED", "OBRIGATÓRIO");
    formato->label("Env", "Ambiente");
    formato->label("Needs", "Requer");
    formato->label("Excludes", "Exclui");
    formato->label("TEXT", "TEXTO");
    formato->label("INT", "NÚMERO");
    formato->label("UINT", "NÚMERO");
    formato->label("FLOAT", "NÚMERO");
    // A wider column for option names, so the Portuguese labels such as "CAMINHO" and
    // "dos|windows" fit beside them.
    formato->column_width(34);
    // Applies to options added after this call, which is why it has to run before they are
    // declared.
    app.option_defaults()->group("Opções");
    app.set_help_flag("-h,--help", "Mostra esta ajuda e sai");
    // app.exit uses this for every error it prints, so usage faults reach the terminal in
    // Portuguese.
    app.failure_message(
        [](const CLI::App*, const CLI::Error& erro) { return mensagemDeUso(erro); });
}

}  // namespace vekta::cli
