#include "app/LinhasBalanca.h"

#include <cmath>
#include <cstdio>

#include "employees/mod_Cust_Modulo.h"
#include "platform/ErroExecucao.h"
#include "platform/Texto.h"
#include "platform/ValorNumerico.h"

namespace vekta {
namespace {

constexpr std::size_t kLarguraDescricao = 22;
constexpr std::int64_t kMaiorPreco = 9999999;  // 99999,99 in hundredths: seven digits
constexpr std::int32_t kMaiorValidade = 999;

// The accented capitals that the scale cannot show, folded to their plain letters.
char32_t dobrar(char32_t c) {
    switch (c) {
        case U'Á':
        case U'Ã':
        case U'Â':
        case U'À':
            return U'A';
        case U'É':
        case U'Ê':
            return U'E';
        case U'Í':
            return U'I';
        case U'Ó':
        case U'Ô':
        case U'Õ':
            return U'O';
        case U'Ú':
            return U'U';
        case U'Ç':
            return U'C';
        default:
            return c;
    }
}

// At least `digitos` digits, zero-padded on the left; the sign of a negative value is kept.
void acrescentarComZeros(std::string& saida, std::int64_t valor, int digitos) {
    char buf[24];
    char* fim = buf + sizeof buf;
    char* p = fim;
    std::uint64_t v =
        valor < 0 ? 0 - static_cast<std::uint64_t>(valor) : static_cast<std::uint64_t>(valor);
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    while (fim - p < digitos) *--p = '0';
    if (valor < 0) *--p = '-';
    saida.append(p, fim);
}

// Folds, in place from byte `desde`, the accented capitals the scale cannot show. Every folded
// letter is two bytes in UTF-8 and becomes one.
void dobrarAcentos(std::string& r, std::size_t desde) {
    std::size_t escrita = desde;
    for (std::size_t i = desde; i < r.size();) {
        const auto b = static_cast<unsigned char>(r[i]);
        if (b == 0xC3 && i + 1 < r.size()) {
            const char32_t c = 0xC0 + (static_cast<unsigned char>(r[i + 1]) & 0x3F);
            const char32_t plano = dobrar(c);
            if (plano != c) {
                r[escrita++] = static_cast<char>(plano);
                i += 2;
                continue;
            }
        }
        r[escrita++] = r[i++];
    }
    r.resize(escrita);
}

// The text a value gives, without a copy when it holds one.
class TextoDe {
  public:
    explicit TextoDe(const Variant& v) {
        if (const auto* t = std::get_if<std::string>(&v.dados())) {
            texto_ = *t;
        } else {
            copia_ = v.paraTextoOu("");
            texto_ = copia_;
        }
    }
    std::string_view operator*() const { return texto_; }

  private:
    std::string copia_;
    std::string_view texto_;
};

// The description field: the first 22 characters, each control character as a space, upper
// case without accents, padded with spaces. Each step keeps one character for one, so the cut
// may come first.
void acrescentarDescricao(std::string& linha, std::string_view descricao) {
    const std::size_t inicio = linha.size();
    texto::acrescentarMaiusculas(linha, texto::inicio(descricao, kLarguraDescricao));
    // A line break in a description would split the record and could plant a line of its own.
    for (std::size_t i = inicio; i < linha.size(); ++i) {
        const auto b = static_cast<unsigned char>(linha[i]);
        if (b < 0x20 || b == 0x7F) linha[i] = ' ';
    }
    dobrarAcentos(linha, inicio);
    const std::size_t n = texto::tamanho(std::string_view(linha).substr(inicio));
    if (n < kLarguraDescricao) linha.append(kLarguraDescricao - n, ' ');
}

// The shelf-life as the field writes it: Format(x, "000") rounds half away from zero, so a
// fraction stored in the column (2.5) is written as its rounded days (003) and checked as such.
double diasValidade(const ProdutoBalanca& p) {
    return p.dias_validade.nulo() ? 0.0 : arredondadoComoFormat(p.dias_validade.paraDouble());
}

// A whole number of days that fits no field (its range check failed) still fails as the
// run time's overflow rather than writing garbage.
std::int64_t diasInteiros(double dias) {
    if (!(std::fabs(dias) < 9.2e18)) throw erro::estouro();
    return static_cast<std::int64_t>(dias);
}

bool codigoNegativo(const Variant& codigo) {
    if (codigo.numerico()) return codigo.paraDouble() < 0;
    return codigo.paraTexto().starts_with('-');
}

}  // namespace

std::string RemoverAcentos(std::string_view texto) {
    std::string r = texto::maiusculas(texto);
    dobrarAcentos(r, 0);
    return r;
}

std::int64_t PrecoBalanca(const ProdutoBalanca& p, const DataHora& hoje) {
    Moeda preco = p.Preco_Venda.paraMoeda();
    if (!p.Inicio_Promocao.nulo() && !p.Final_Promocao.nulo()) {
        const auto inicio = p.Inicio_Promocao.comoData();
        const auto final = p.Final_Promocao.comoData();
        const DataHora dia = hoje.semHora();
        if (inicio && final && *inicio <= dia && dia <= *final) {
            Variant dias = p.DiasPromocao;  // a copy: the row is never touched
            if (fDiaSemanaPromoValido(dias)) preco = p.preco_promocao.paraMoeda();
        }
    }
    return preco.centesimosInteiros();
}

std::string CampoCodigo(const Variant& codigo) {
    std::string t = codigo.paraTexto();
    const std::size_t n = texto::tamanho(t);
    if (n > kLarguraCodigo) return texto::esquerda(t, kLarguraCodigo);
    t.insert(0, kLarguraCodigo - n, '0');
    return t;
}

void AcrescentarLinhaProduto(std::string& linha, const ProdutoBalanca& p, ProgramaBalanca programa,
                             TipoDescricao descricao, std::int64_t precoCentesimos) {
    linha += CampoCodigo(p.Codigo);
    // Sold by the unit when the unit starts with a U of either case (no other letter upper-cases
    // to it), else by weight.
    const TextoDe unidade(p.unidade);
    linha += (*unidade).starts_with('U') || (*unidade).starts_with('u') ? 'U' : 'P';
    const bool reduzida = descricao == TipoDescricao::Reduzida && !p.Descricao_reduzida.nulo();
    acrescentarDescricao(linha, *TextoDe(reduzida ? p.Descricao_reduzida : p.Descricao));
    // The price's last seven digits.
    const std::size_t preco = linha.size();
    acrescentarComZeros(linha, precoCentesimos < 0 ? -precoCentesimos : precoCentesimos, 7);
    linha.erase(preco, linha.size() - preco - 7);
    acrescentarComZeros(linha, diasInteiros(diasValidade(p)), 3);
    if (programa == ProgramaBalanca::Dos) linha += "000";
}

std::string LinhaProduto(const ProdutoBalanca& p, ProgramaBalanca programa, TipoDescricao descricao,
                         std::int64_t precoCentesimos) {
    std::string linha;
    AcrescentarLinhaProduto(linha, p, programa, descricao, precoCentesimos);
    return linha;
}

void AcrescentarLinhaSetor(std::string& linha, std::string_view legenda,
                           std::string_view campoCodigo, std::int64_t sequencia) {
    linha += legenda;
    const std::size_t n = texto::tamanho(legenda);
    if (n < kLarguraLegenda) linha.append(kLarguraLegenda - n, ' ');
    linha += campoCodigo;
    acrescentarComZeros(linha, sequencia, 4);
    linha += "000";
}

std::string LinhaSetor(std::string_view legenda, std::string_view campoCodigo,
                       std::int64_t sequencia) {
    std::string linha;
    AcrescentarLinhaSetor(linha, legenda, campoCodigo, sequencia);
    return linha;
}

std::vector<std::string> MotivosRecusa(const ProdutoBalanca& p, std::int64_t precoCentesimos) {
    std::vector<std::string> motivos;
    const std::string codigo = p.Codigo.paraTexto();
    if (texto::tamanho(codigo) > kLarguraCodigo) {
        motivos.emplace_back("código com mais de 6 caracteres");
    }
    // A code names the product to the scale: changing a character of it would name another.
    if (texto::temControle(codigo)) motivos.emplace_back("código com caractere inválido");
    if (codigoNegativo(p.Codigo)) motivos.emplace_back("código negativo");
    if (precoCentesimos < 0 || precoCentesimos > kMaiorPreco) {
        motivos.emplace_back("preço fora da faixa de 0,00 a 99999,99");
    }
    const double validade = diasValidade(p);
    if (!(validade >= 0 && validade <= kMaiorValidade)) {
        motivos.emplace_back("validade fora da faixa de 0 a 999 dias");
    }
    return motivos;
}

}  // namespace vekta
