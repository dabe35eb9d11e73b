#include "app/LinhasBalanca.h"

#include <cstdio>

#include "employees/mod_Cust_Modulo.h"
#include "platform/ErroExecucao.h"
#include "platform/Texto.h"

namespace vekta {
namespace {

constexpr std::size_t kLarguraCodigo = 6;
constexpr std::size_t kLarguraDescricao = 22;
constexpr std::int64_t kMaiorPreco = 9999999;  // 99999,99 in hundredths: seven digits
constexpr std::int32_t kMaiorValidade = 999;

struct Dobra {
    std::string_view acentuada;
    char simples;
};
constexpr Dobra kDobras[] = {
    {"Á", 'A'}, {"Ã", 'A'}, {"Â", 'A'}, {"À", 'A'}, {"É", 'E'}, {"Ê", 'E'}, {"Í", 'I'},
    {"Ó", 'O'}, {"Ô", 'O'}, {"Õ", 'O'}, {"Ú", 'U'}, {"Ç", 'C'},
};

std::string comZeros(std::int64_t valor, int digitos) {
    char b[32];
    std::snprintf(b, sizeof b, "%0*lld", digitos, static_cast<long long>(valor));
    return b;
}

std::int32_t diasValidade(const ProdutoBalanca& p) {
    return p.dias_validade.nulo() ? 0 : p.dias_validade.paraLong();
}

bool codigoNegativo(const Variant& codigo) {
    if (codigo.numerico()) return codigo.paraDouble() < 0;
    return codigo.paraTexto().starts_with('-');
}

}  // namespace

std::string RemoverAcentos(std::string_view texto) {
    const std::string maiusculo = texto::maiusculas(texto);
    std::string r;
    r.reserve(maiusculo.size());
    for (std::size_t i = 0; i < maiusculo.size();) {
        if (static_cast<unsigned char>(maiusculo[i]) < 0x80) {
            r += maiusculo[i++];
            continue;
        }
        bool dobrado = false;
        for (const auto& d : kDobras) {
            if (std::string_view(maiusculo).substr(i, d.acentuada.size()) == d.acentuada) {
                r += d.simples;
                i += d.acentuada.size();
                dobrado = true;
                break;
            }
        }
        if (!dobrado) {
            // copy the whole multi-byte character
            std::size_t fim = i + 1;
            while (fim < maiusculo.size() && (static_cast<unsigned char>(maiusculo[fim]) & 0xC0) == 0x80) ++fim;
            r.append(maiusculo, i, fim - i);
            i = fim;
        }
    }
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
    const std::string t = codigo.paraTexto();
    const std::size_t n = texto::tamanho(t);
    if (n > kLarguraCodigo) return texto::esquerda(t, kLarguraCodigo);
    return std::string(kLarguraCodigo - n, '0') + t;
}

std::string LinhaProduto(const ProdutoBalanca& p, ProgramaBalanca programa, TipoDescricao descricao,
                         std::int64_t precoCentesimos) {
    std::string linha = CampoCodigo(p.Codigo);
    linha += texto::maiusculas(texto::esquerda(p.unidade.paraTextoOu(""), 1)) == "U" ? 'U' : 'P';
    std::string escolhida;
    if (descricao == TipoDescricao::Completa) {
        escolhida = p.Descricao.paraTextoOu("");
    } else {
        escolhida = !p.Descricao_reduzida.nulo() ? p.Descricao_reduzida.paraTexto()
                                                 : p.Descricao.paraTextoOu("");
    }
    linha += texto::campoFixo(RemoverAcentos(escolhida), kLarguraDescricao);
    const std::string preco = comZeros(precoCentesimos < 0 ? -precoCentesimos : precoCentesimos, 7);
    linha += preco.substr(preco.size() - 7);
    linha += comZeros(diasValidade(p), 3);
    if (programa == ProgramaBalanca::Dos) linha += "000";
    return linha;
}

std::string LinhaSetor(std::string_view legenda, const Variant& codigo, std::int64_t sequencia) {
    std::string linha(legenda);
    const std::size_t n = texto::tamanho(legenda);
    if (n < kLarguraLegenda) linha.append(kLarguraLegenda - n, ' ');
    linha += CampoCodigo(codigo);
    linha += comZeros(sequencia, 4);
    linha += "000";
    return linha;
}

std::vector<std::string> MotivosRecusa(const ProdutoBalanca& p, std::int64_t precoCentesimos) {
    std::vector<std::string> motivos;
    if (texto::tamanho(p.Codigo.paraTexto()) > kLarguraCodigo) {
        motivos.emplace_back("código com mais de 6 caracteres");
    }
    if (codigoNegativo(p.Codigo)) motivos.emplace_back("código negativo");
    if (precoCentesimos < 0 || precoCentesimos > kMaiorPreco) {
        motivos.emplace_back("preço fora da faixa de 0,00 a 99999,99");
    }
    const std::int32_t validade = diasValidade(p);
    if (validade < 0 || validade > kMaiorValidade) {
        motivos.emplace_back("validade fora da faixa de 0 a 999 dias");
    }
    return motivos;
}

}  // namespace vekta
