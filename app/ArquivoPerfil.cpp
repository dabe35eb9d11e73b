#include "app/ArquivoPerfil.h"

#include <algorithm>
#include <vector>

#include "platform/Texto.h"

namespace vekta {
namespace {

constexpr std::string_view kMarcaUtf8 = "\xEF\xBB\xBF";

bool lidoComoUtf8(std::string_view b) {
    return std::any_of(b.begin(), b.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) &&
           texto::utf8Valido(b);
}

bool emBranco(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

bool entreAspas(std::string_view v) {
    return v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front();
}

// Without quotes such a value would not come back as it was written: the reader drops the
// spaces at its ends and a pair of outer quotes.
bool precisaDeAspas(std::string_view v) {
    return !v.empty() && (emBranco(v.front()) || emBranco(v.back()) || entreAspas(v));
}

enum class TipoLinha { Vazia, Secao, Chave, Outra };

// One line by byte offsets into the file. Only ASCII bytes are looked at to find the parts, so
// the same offsets hold whether the file is UTF-8 or Windows-1252.
struct Linha {
    TipoLinha tipo = TipoLinha::Outra;
    std::size_t proxima = 0;  // where the next line begins, past this one's line break
    bool terminada = false;   // ends with a line break
    std::size_t nomeInicio = 0, nomeFim = 0;    // section or key name
    std::size_t valorInicio = 0, valorFim = 0;  // a key's value, quotes included
};

std::vector<Linha> analisar(std::string_view b) {
    std::vector<Linha> linhas;
    std::size_t i = b.substr(0, kMarcaUtf8.size()) == kMarcaUtf8 ? kMarcaUtf8.size() : 0;
    while (i < b.size()) {
        Linha l;
        const auto quebra = b.find('\n', i);
        l.terminada = quebra != std::string_view::npos;
        const std::size_t fimConteudo = l.terminada ? quebra : b.size();
        l.proxima = l.terminada ? quebra + 1 : b.size();

        std::size_t p = i, q = fimConteudo;
        while (p < q && emBranco(b[p])) ++p;
        while (q > p && emBranco(b[q - 1])) --q;
        const std::string_view conteudo = b.substr(0, q);
        if (p == q) {
            l.tipo = TipoLinha::Vazia;
        } else if (b[p] == ';') {
            l.tipo = TipoLinha::Outra;
        } else if (b[p] == '[') {
            const auto fecha = conteudo.rfind(']');
            if (fecha != std::string_view::npos && fecha > p) {
                l.tipo = TipoLinha::Secao;
                l.nomeInicio = p + 1;
                l.nomeFim = fecha;
                while (l.nomeInicio < l.nomeFim && emBranco(b[l.nomeInicio])) ++l.nomeInicio;
                while (l.nomeFim > l.nomeInicio && emBranco(b[l.nomeFim - 1])) --l.nomeFim;
            }
        } else if (const auto igual = conteudo.find('=', p); igual != std::string_view::npos) {
            l.tipo = TipoLinha::Chave;
            l.nomeInicio = p;
            l.nomeFim = igual;
            while (l.nomeFim > l.nomeInicio && emBranco(b[l.nomeFim - 1])) --l.nomeFim;
            std::size_t v = igual + 1;
            while (v < q && emBranco(b[v])) ++v;
            // An empty value written later goes after the blanks that follow "=", so that
            // "Tema = " becomes "Tema = 3".
            if (v == q) {
                while (v < fimConteudo && (b[v] == ' ' || b[v] == '\t')) ++v;
            }
            l.valorInicio = v;
            l.valorFim = std::max(q, v);
        }
        linhas.push_back(l);
        i = l.proxima;
    }
    return linhas;
}

// The line break the file already uses, for the lines added to it.
std::string quebraDoArquivo(std::string_view b) {
    const auto quebra = b.find('\n');
    return quebra != std::string_view::npos && quebra > 0 && b[quebra - 1] == '\r' ? "\r\n" : "\n";
}

struct Local {
    std::optional<std::size_t> secao;  // the section's header line
    std::size_t fimSecao = 0;          // the first line past the section
    std::optional<std::size_t> chave;  // the key's line
};

template <class Decodificar>
Local localizar(const std::vector<Linha>& linhas, std::string_view b, std::string_view secao,
                std::string_view chave, const Decodificar& decodificar) {
    Local local;
    const auto nome = [&](const Linha& l) {
        return decodificar(b.substr(l.nomeInicio, l.nomeFim - l.nomeInicio));
    };
    std::size_t k = 0;
    for (; k < linhas.size(); ++k) {
        if (linhas[k].tipo == TipoLinha::Secao && texto::iguaisSemCaixa(nome(linhas[k]), secao)) {
            local.secao = k;
            break;
        }
    }
    if (!local.secao) return local;
    for (++k; k < linhas.size() && linhas[k].tipo != TipoLinha::Secao; ++k) {
        if (!local.chave && linhas[k].tipo == TipoLinha::Chave &&
            texto::iguaisSemCaixa(nome(linhas[k]), chave)) {
            local.chave = k;
        }
    }
    local.fimSecao = k;
    return local;
}

}  // namespace

ArquivoPerfil::ArquivoPerfil(std::string bytes)
    : bytes_(std::move(bytes)), utf8_(lidoComoUtf8(bytes_)) {}

std::string ArquivoPerfil::texto(std::string_view bytes) const {
    return utf8_ ? std::string(bytes) : texto::deCp1252(bytes);
}

std::optional<std::string> ArquivoPerfil::codificado(std::string_view utf8) const {
    if (utf8_) {
        if (!texto::utf8Valido(utf8)) return std::nullopt;
        return std::string(utf8);
    }
    return texto::paraCp1252Exato(utf8);
}

std::optional<std::string> ArquivoPerfil::valor(std::string_view secao,
                                                std::string_view chave) const {
    const std::string_view b = bytes_;
    const auto linhas = analisar(b);
    const auto local =
        localizar(linhas, b, secao, chave, [this](std::string_view t) { return texto(t); });
    if (!local.chave) return std::nullopt;
    const auto& l = linhas[*local.chave];
    std::string_view v = b.substr(l.valorInicio, l.valorFim - l.valorInicio);
    if (entreAspas(v)) v = v.substr(1, v.size() - 2);
    return texto(v);
}

bool ArquivoPerfil::definir(std::string_view secao, std::string_view chave,
                            std::string_view valor) {
    if (utf8_) return editar(secao, chave, valor);
    const std::string antes = bytes_;
    if (!editar(secao, chave, valor)) return false;
    if (!lidoComoUtf8(bytes_)) return true;
    // The Windows-1252 bytes now happen to form UTF-8 ("ÏŸ" is CF 9F, "Â°" is C2 B0, or the
    // write removed the only byte that did not): the next read would take the whole file as
    // UTF-8 and every accented value, this one included, would come back as other letters. The
    // file goes over to UTF-8 instead, where each of them keeps its meaning.
    bytes_ = texto::deCp1252(antes);
    utf8_ = true;
    if (editar(secao, chave, valor)) return true;
    bytes_ = antes;
    utf8_ = false;
    return false;
}

bool ArquivoPerfil::editar(std::string_view secao, std::string_view chave, std::string_view valor) {
    // A line break would end the line early and make the rest a line of its own.
    for (const auto t : {secao, chave, valor}) {
        if (t.find_first_of("\r\n") != std::string_view::npos) return false;
    }
    auto novo = codificado(valor);
    if (!novo) return false;

    const std::string_view b = bytes_;
    const auto linhas = analisar(b);
    const auto local =
        localizar(linhas, b, secao, chave, [this](std::string_view t) { return texto(t); });

    if (local.chave) {
        const auto& l = linhas[*local.chave];
        const std::string_view antigo = b.substr(l.valorInicio, l.valorFim - l.valorInicio);
        // A value the administrator quoted keeps its quotes.
        const char aspas = entreAspas(antigo) ? antigo.front() : precisaDeAspas(valor) ? '"' : 0;
        if (aspas != 0) *novo = aspas + *novo + aspas;
        bytes_.replace(l.valorInicio, antigo.size(), *novo);
        return true;
    }

    const auto nomeChave = codificado(chave);
    if (!nomeChave) return false;
    if (precisaDeAspas(valor)) *novo = '"' + *novo + '"';
    const std::string linhaNova = *nomeChave + "=" + *novo;
    const std::string quebra = quebraDoArquivo(b);

    if (local.secao) {
        // After the section's last line that is not blank: blank lines before the next section
        // stay where they are.
        std::size_t ultima = *local.secao;
        for (std::size_t k = ultima + 1; k < local.fimSecao; ++k) {
            if (linhas[k].tipo != TipoLinha::Vazia) ultima = k;
        }
        const auto& l = linhas[ultima];
        bytes_.insert(l.proxima, l.terminada ? linhaNova + quebra : quebra + linhaNova);
        return true;
    }

    const auto nomeSecao = codificado(secao);
    if (!nomeSecao) return false;
    const std::string bloco = "[" + *nomeSecao + "]" + quebra + linhaNova;
    // A file without a line break at its end keeps it that way.
    if (bytes_.empty() || bytes_.back() == '\n' || bytes_ == kMarcaUtf8) {
        bytes_ += bloco + quebra;
    } else {
        bytes_ += quebra + bloco;
    }
    return true;
}

}  // namespace vekta
