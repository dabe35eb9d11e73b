#include "detail/DialetoForma.h"

#include "detail/Falhas.h"
#include "engine/Erros.h"

namespace vekta::engine::dialeto {
namespace {

// What may follow the table of an INSERT.
bool fonteDeLinhas(std::string_view p) {
    return p == "VALUES" || p == "SELECT" || p == "WITH" || p == "DEFAULT";
}

}  // namespace

void FormaDaInstrucao::comecar(std::string_view palavra) {
    if (palavra == "INSERT")
        estado_ = Estado::InsertInicio;
    else if (palavra == "UPDATE")
        estado_ = Estado::UpdateInicio;
    else if (palavra == "DELETE")
        estado_ = Estado::DeleteInicio;
}

void FormaDaInstrucao::sinal(Sinal s, std::string_view p, bool nivelZero) {
    if (estado_ == Estado::Livre) return;  // most tokens of most statements
    // SQLite takes most keywords as column names too ("BY"); only the clause words are not.
    const bool clausula =
        p == "SELECT" || p == "VALUES" || p == "WHERE" || p == "SET" || p == "FROM" || p == "WITH";
    const bool nome = s == Sinal::Nome || (s == Sinal::Palavra && !clausula);
    switch (estado_) {
        case Estado::Livre:
            return;
        case Estado::InsertInicio:
            if (p == "INTO")
                estado_ = Estado::InsertInto;
            else if (!nome)
                falhar();  // INSERT OR REPLACE INTO
            return;
        case Estado::InsertInto:
            if (!nome) falhar();
            estado_ = Estado::InsertTabela;
            return;
        case Estado::InsertTabela:
            if (s == Sinal::Ponto)
                estado_ = Estado::InsertInto;
            else if (s == Sinal::Abre)
                estado_ = Estado::InsertColunas;
            else if (fonteDeLinhas(p))
                estado_ = Estado::Livre;
            else
                falhar();
            return;
        case Estado::InsertColunas:
        case Estado::InsertVirgula:
            if (estado_ == Estado::InsertColunas && p == "SELECT")
                estado_ = Estado::Livre;
            else if (nome)
                estado_ = Estado::InsertColuna;
            else
                falhar();
            return;
        case Estado::InsertColuna:
            if (s == Sinal::Virgula || s == Sinal::Ponto)
                estado_ = Estado::InsertVirgula;
            else if (s == Sinal::Fecha)
                estado_ = Estado::InsertFim;
            else
                falhar();
            return;
        case Estado::InsertFim:
            if (fonteDeLinhas(p))
                estado_ = Estado::Livre;
            else
                falhar();
            return;
        case Estado::UpdateInicio:
            if (p == "SET" && nivelZero) estado_ = Estado::UpdateAlvo;
            return;
        case Estado::UpdateAlvo:
            if (!nome) falhar();
            estado_ = Estado::UpdateIgual;
            return;
        case Estado::UpdateIgual:
            if (s == Sinal::Ponto)
                estado_ = Estado::UpdateAlvo;
            else if (s == Sinal::Igual)
                estado_ = Estado::UpdateValor;
            else
                falhar();
            return;
        case Estado::UpdateValor:
            if (nivelZero && s == Sinal::Virgula)
                estado_ = Estado::UpdateAlvo;
            else if (nivelZero && p == "WHERE")
                estado_ = Estado::Livre;
            return;
        case Estado::DeleteInicio:
            if (p == "FROM") estado_ = Estado::Livre;
            return;
    }
}

void FormaDaInstrucao::terminar() const {
    if (estado_ != Estado::Livre && estado_ != Estado::UpdateValor &&
        estado_ != Estado::DeleteInicio) {
        falhar();
    }
}

void FormaDaInstrucao::falhar() const {
    const bool insert = estado_ <= Estado::InsertFim;
    lancarFalha(insert ? codigo::kSintaxeInsert : codigo::kSintaxeUpdate,
                insert ? "Erro de sintaxe na instrução INSERT INTO."
                       : "Erro de sintaxe na instrução UPDATE.",
                "DAO.Database");
}

}  // namespace vekta::engine::dialeto
