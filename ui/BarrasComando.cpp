#include "ui/BarrasComando.h"

#include "platform/ErroExecucao.h"

namespace vekta {
namespace {

template <typename Lista>
auto& naPosicao(Lista& lista, int posicao) {
    if (posicao < 1 || posicao > static_cast<int>(lista.size())) {
        throw erro::argumentoInvalido();
    }
    return *lista[static_cast<std::size_t>(posicao - 1)];
}

}  // namespace

ControleBarra::ControleBarra(TipoControle t, std::int32_t i, std::string l)
    : tipo(t), id(i), legenda(std::move(l)) {}

ControleBarra::~ControleBarra() = default;

BarraComando& ControleBarra::barraSuspensa() {
    if (!suspensa_) suspensa_ = std::make_unique<BarraComando>();
    return *suspensa_;
}

BarraComando::BarraComando(std::string t, int p) : titulo(std::move(t)), posicao(p) {}

ControleBarra& BarraComando::controle(int posicao) { return naPosicao(controles_, posicao); }

const ControleBarra& BarraComando::controle(int posicao) const {
    return naPosicao(controles_, posicao);
}

ControleBarra* BarraComando::procurar(std::int32_t id) {
    for (auto& c : controles_) {
        if (c->id == id) return c.get();
    }
    return nullptr;
}

ControleBarra& BarraComando::adicionar(TipoControle tipo, std::int32_t id, std::string legenda) {
    controles_.push_back(std::make_unique<ControleBarra>(tipo, id, std::move(legenda)));
    return *controles_.back();
}

BarrasComando::BarrasComando() : menu_("Menu Bar", 0) {}

BarraComando& BarrasComando::barra(int indice) { return naPosicao(barras_, indice); }

BarraComando& BarrasComando::adicionarBarra(std::string titulo, int posicao) {
    barras_.push_back(std::make_unique<BarraComando>(std::move(titulo), posicao));
    return *barras_.back();
}

}  // namespace vekta
