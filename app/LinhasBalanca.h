// The two fixed-layout lines of the scale software's import files, and the checks that keep a
// value that its field cannot hold out of them. Lines are built as UTF-8 text; the writer turns
// them into Windows-1252 with CR LF.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/DataHora.h"
#include "platform/Variant.h"

namespace vekta {

enum class ProgramaBalanca { Dos = 0, Windows = 1 };
enum class TipoDescricao { Completa = 0, Reduzida = 1 };

// One product row as the export reads it.
struct ProdutoBalanca {
    Variant Codigo;
    Variant unidade;
    Variant Descricao;
    Variant Descricao_reduzida;
    Variant Preco_Venda;
    Variant Inicio_Promocao;
    Variant Final_Promocao;
    Variant DiasPromocao;
    Variant preco_promocao;
    Variant dias_validade;
};

// Upper-cases the text and folds the accented capitals of Portuguese; the length never changes.
std::string RemoverAcentos(std::string_view texto);

// The effective price in hundredths: the promotional price while a promotion is in force today
// (the first and last days included, on the weekdays it names), else the sale price. A null
// price read here fails with the run time's error 94.
std::int64_t PrecoBalanca(const ProdutoBalanca& produto, const DataHora& hoje);

// The six-character code field; error 94 for a null code.
std::string CampoCodigo(const Variant& codigo);

std::string LinhaProduto(const ProdutoBalanca& produto, ProgramaBalanca programa,
                         TipoDescricao descricao, std::int64_t precoCentesimos);
// campoCodigo: the product's code field as CampoCodigo gives it.
std::string LinhaSetor(std::string_view legenda, std::string_view campoCodigo,
                       std::int64_t sequencia);
// The same lines appended to `linha`: a loop over many rows keeps one string for all of them.
void AcrescentarLinhaProduto(std::string& linha, const ProdutoBalanca& produto,
                             ProgramaBalanca programa, TipoDescricao descricao,
                             std::int64_t precoCentesimos);
void AcrescentarLinhaSetor(std::string& linha, std::string_view legenda,
                           std::string_view campoCodigo, std::int64_t sequencia);

// Why a product's values do not fit the scale's fields; empty when they all fit.
std::vector<std::string> MotivosRecusa(const ProdutoBalanca& produto, std::int64_t precoCentesimos);

inline constexpr std::size_t kLarguraCodigo = 6;
inline constexpr std::size_t kLarguraLegenda = 12;

}  // namespace vekta
