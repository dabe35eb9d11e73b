// The scale file lines on arbitrary values. The input is '|'-separated fields: the ten product
// values as the export reads them from a row, each a kind letter and its text (n null,
// b boolean, i integer, d double, m currency in ten-thousandths, h date as a day number,
// t text), then the price in hundredths (anything not a number: the price the export works
// out for today), the program (0 DOS, 1 Windows), the description kind (0, 1), the sector
// legend and the sector sequence. A product that MotivosRecusa lets through must give a line of
// the fixed width with no control character, as the scale reads it.
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/LinhasBalanca.h"
#include "platform/ErroExecucao.h"
#include "platform/ServicosGravados.h"
#include "platform/Texto.h"
#include "tests/fuzz/Apoio.h"

namespace {

using namespace vekta;

std::vector<std::string_view> campos(std::string_view s) {
    std::vector<std::string_view> lista;
    for (;;) {
        const auto p = s.find('|');
        lista.push_back(s.substr(0, p));
        if (p == std::string_view::npos) return lista;
        s.remove_prefix(p + 1);
    }
}

std::optional<std::int64_t> inteiro(std::string_view t) {
    std::int64_t v = 0;
    const auto [fim, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || fim != t.data() + t.size()) return std::nullopt;
    return v;
}

double real(std::string_view t) { return std::strtod(std::string(t).c_str(), nullptr); }

Variant valor(std::string_view campo) {
    if (campo.empty()) return Nulo{};
    const std::string_view t = campo.substr(1);
    switch (campo.front()) {
        case 'b':
            return Variant(t == "1");
        case 'i':
            return Variant(static_cast<long long>(inteiro(t).value_or(0)));
        case 'd':
            return Variant(real(t));
        case 'm':
            return Variant(Moeda::deBruto(inteiro(t).value_or(0)));
        case 'h':
            return Variant(DataHora::deSerial(real(t)));
        case 't':
            return Variant(std::string(t));
        default:
            return Nulo{};
    }
}

bool semControle(std::string_view bytes) {
    for (unsigned char c : bytes) {
        if (c < 32) return false;
    }
    return true;
}

// The line as the writer puts it in the file, without its CR LF.
std::string noArquivo(const std::string& linha) { return texto::paraCp1252(linha); }

void verificar(const std::vector<std::string_view>& f) {
    const auto campo = [&](std::size_t i) { return i < f.size() ? f[i] : std::string_view(); };
    ProdutoBalanca p{valor(campo(0)), valor(campo(1)), valor(campo(2)), valor(campo(3)),
                     valor(campo(4)), valor(campo(5)), valor(campo(6)), valor(campo(7)),
                     valor(campo(8)), valor(campo(9))};
    const auto programa = campo(11) == "0" ? ProgramaBalanca::Dos : ProgramaBalanca::Windows;
    const auto descricao = campo(12) == "1" ? TipoDescricao::Reduzida : TipoDescricao::Completa;
    const std::string legenda(campo(13));
    const std::int64_t sequencia = inteiro(campo(14)).value_or(1);

    const DataHora hoje = DataHora::deComponentes({2026, 12, 14});
    std::int64_t preco = 0;
    if (const auto dado = inteiro(campo(10))) {
        preco = *dado;
    } else {
        preco = PrecoBalanca(p, hoje);
    }
    if (!MotivosRecusa(p, preco).empty()) return;

    const std::string produto = noArquivo(LinhaProduto(p, programa, descricao, preco));
    const std::size_t largura = programa == ProgramaBalanca::Dos ? 42 : 39;
    fuzz::exigir(produto.size() == largura, "product line of fixed width", produto);
    fuzz::exigir(semControle(produto), "product line without control characters", produto);

    // The export refuses a longer legend before writing anything.
    if (texto::tamanho(legenda) > kLarguraLegenda || sequencia < 1 || sequencia > 9999) return;
    const std::string setor = noArquivo(LinhaSetor(legenda, CampoCodigo(p.Codigo), sequencia));
    fuzz::exigir(setor.size() == 25, "sector line of fixed width", setor);
    if (semControle(legenda)) {
        fuzz::exigir(semControle(setor), "sector line without control characters", setor);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
    static ServicosGravados servicos;
    static ServicosInstalados instalados{servicos};
    const std::string_view s(reinterpret_cast<const char*>(dados), tamanho);
    try {
        verificar(campos(s));
    } catch (const ErroExecucao&) {
        // 94 for a null where a value is needed, 6 and 13 for values the fields cannot take:
        // the export reports these as failures of the run.
    }
    return 0;
}
