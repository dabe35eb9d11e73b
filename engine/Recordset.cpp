#include <charconv>
#include <cmath>

#include "detail/DatabaseImpl.h"
#include "detail/Falhas.h"
#include "detail/Linhas.h"
#include "detail/TipoDeclarado.h"
#include "engine/Erros.h"
#include "engine/Tipos.h"
#include "platform/Texto.h"

namespace vekta::engine {
namespace {

constexpr const char* kOrigem = "DAO.Recordset";
constexpr std::int64_t kMaiorInteiroMoeda = INT64_MAX / Moeda::kEscala;

[[noreturn]] void semRegistroAtual() {
    lancarFalha(codigo::kSemRegistroAtual, "Não há registro atual.", kOrigem);
}

[[noreturn]] void itemNaoEncontrado() { falha::itemNaoEncontrado("DAO.Fields"); }

// Numeric text that a numeric column holds (SQLite keeps text it cannot convert as text).
bool lerDouble(std::string_view t, double& valor) {
    t = texto::aparar(t);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    const auto r = std::from_chars(t.data(), t.data() + t.size(), valor);
    return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
}

bool lerInteiro(std::string_view t, std::int64_t& valor) {
    t = texto::aparar(t);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    const auto r = std::from_chars(t.data(), t.data() + t.size(), valor);
    return !t.empty() && r.ec == std::errc() && r.ptr == t.data() + t.size();
}

// A double that is a whole number within range reads as an integer.
Variant inteiroOuDouble(double d) {
    if (std::trunc(d) == d && std::fabs(d) < 9.2e18) return Variant(static_cast<long long>(d));
    return Variant(d);
}

}  // namespace

Recordset::Impl::Impl(Database::Impl& dono, sqlite::Instrucao instrucao, int tipo, std::string nome)
    : dono_(&dono), instrucao_(std::move(instrucao)), tipo_(tipo), nome_(std::move(nome)) {
    sqlite3_stmt* s = instrucao_.get();
    const int colunas = sqlite3_column_count(s);
    nomes_.reserve(static_cast<std::size_t>(colunas));
    conversoes_.reserve(static_cast<std::size_t>(colunas));
    for (int i = 0; i < colunas; ++i) {
        const char* nomeColuna = sqlite3_column_name(s, i);
        nomes_.emplace_back(nomeColuna != nullptr ? nomeColuna : "");
        // The declared type is known for direct column references only; expressions read
        // by what they hold.
        const char* declarado = sqlite3_column_decltype(s, i);
        const auto lido = declarado != nullptr ? tipoDeclarado(declarado) : TipoDeclarado{};
        tipos_.push_back(lido.tipo);
        tamanhos_.push_back(lido.tamanho);
        Conversao c = Conversao::Livre;
        if (declarado != nullptr) {
            switch (lido.tipo) {
                case dbBoolean:
                    c = Conversao::Booleano;
                    break;
                case dbByte:
                case dbInteger:
                case dbLong:
                    c = Conversao::Inteiro;
                    break;
                case dbCurrency:
                    c = Conversao::Moeda;
                    break;
                case dbSingle:
                case dbDouble:
                    c = Conversao::Real;
                    break;
                case dbDate:
                    c = Conversao::Data;
                    break;
                case dbText:
                case dbMemo:
                    c = Conversao::Texto;
                    break;
                default:
                    break;
            }
        }
        conversoes_.push_back(c);
    }
    if (passo()) {
        posicao_ = 1;
        eof_ = bof_ = false;
    }
    dono_->registrar(this);  // last: a failed first step leaves nothing registered
}

Recordset::Impl::~Impl() { fechar(); }

void Recordset::Impl::substituir(sqlite::Instrucao instrucao) {
    instrucao_ = std::move(instrucao);
    posicao_ = linhaInstrucao_ = alcancadas_ = 0;
    fimConhecido_ = false;
    eof_ = bof_ = true;
    if (passo()) {
        posicao_ = 1;
        eof_ = bof_ = false;
    }
}

int Recordset::Impl::fieldType(int indice) const {
    exigirAberto();
    if (indice < 0 || indice >= fieldCount()) itemNaoEncontrado();
    const auto i = static_cast<std::size_t>(indice);
    if (tipos_[i] != 0) return tipos_[i];
    // An expression: what the current row holds says what it is.
    if (eof_ || bof_) return dbText;
    if (linhaInstrucao_ != posicao_) posicionar(posicao_);
    switch (sqlite3_column_type(instrucao_.get(), indice)) {
        case SQLITE_INTEGER: {
            const auto n = sqlite3_column_int64(instrucao_.get(), indice);
            return n >= INT32_MIN && n <= INT32_MAX ? dbLong : dbDouble;
        }
        case SQLITE_FLOAT:
            return dbDouble;
        case SQLITE_BLOB:
            return dbLongBinary;
        default:
            return dbText;
    }
}

int Recordset::Impl::fieldSize(int indice) const {
    const int tipo = fieldType(indice);
    const auto i = static_cast<std::size_t>(indice);
    if (tipos_[i] != 0) return tamanhos_[i];
    switch (tipo) {
        case dbLong:
            return 4;
        case dbDouble:
            return 8;
        case dbText:
            return 255;
        default:
            return 0;
    }
}

void Recordset::Impl::fechar() noexcept {
    if (dono_ != nullptr) dono_->desregistrar(this);
    desligar();
}

bool Recordset::Impl::abreTabela(std::string_view tabela) const {
    return aberto() && tipo_ == dbOpenTable && texto::iguaisSemCaixa(nome_, tabela);
}

void Recordset::Impl::suspender() noexcept {
    if (!aberto() || linhaInstrucao_ == 0) return;
    sqlite3_reset(instrucao_.get());
    linhaInstrucao_ = 0;
}

void Recordset::Impl::desligar() noexcept {
    dono_ = nullptr;
    instrucao_.reset();
    eof_ = bof_ = true;
}

void Recordset::Impl::exigirAberto() const {
    if (!aberto()) {
        falha::objetoInvalido(kOrigem);
    }
}

bool Recordset::Impl::passo() const {
    const int rc = sqlite3_step(instrucao_.get());
    if (rc == SQLITE_ROW) {
        ++linhaInstrucao_;
        if (linhaInstrucao_ > alcancadas_) alcancadas_ = linhaInstrucao_;
        return true;
    }
    linhaInstrucao_ = -1;
    if (rc == SQLITE_DONE) {
        fimConhecido_ = true;
        return false;
    }
    sqlite::falhar(dono_->db(), sqlite3_extended_errcode(dono_->db()), dono_->caminho(), kOrigem);
}

void Recordset::Impl::posicionar(long alvo) const {
    if (linhaInstrucao_ == alvo) return;
    if (linhaInstrucao_ < 0 || linhaInstrucao_ > alvo) {
        sqlite3_reset(instrucao_.get());
        linhaInstrucao_ = 0;
    }
    while (linhaInstrucao_ < alvo) {
        if (!passo()) semRegistroAtual();  // the rows changed under the recordset
    }
}

void Recordset::Impl::moveFirst() {
    exigirAberto();
    if (alcancadas_ == 0) semRegistroAtual();
    posicao_ = 1;  // the statement starts again when a field is read or on MoveNext
    eof_ = bof_ = false;
}

void Recordset::Impl::moveLast() {
    exigirAberto();
    if (alcancadas_ == 0) semRegistroAtual();
    if (!fimConhecido_) {
        posicionar(alcancadas_);
        while (passo()) {
        }
    }
    posicao_ = alcancadas_;
    eof_ = bof_ = false;
}

void Recordset::Impl::moveNext() {
    exigirAberto();
    if (eof_) semRegistroAtual();
    bof_ = false;
    if (fimConhecido_ && posicao_ >= alcancadas_) {
        posicao_ = alcancadas_ + 1;
        eof_ = true;
        return;
    }
    posicionar(posicao_);
    if (passo()) {
        posicao_ = linhaInstrucao_;
    } else {
        posicao_ = alcancadas_ + 1;
        eof_ = true;
    }
}

const std::string& Recordset::Impl::fieldName(int indice) const {
    if (indice < 0 || indice >= fieldCount()) itemNaoEncontrado();
    return nomes_[static_cast<std::size_t>(indice)];
}

int Recordset::Impl::fieldIndex(std::string_view nome) const {
    for (std::size_t i = 0; i < nomes_.size(); ++i) {
        if (texto::iguaisSemCaixa(nomes_[i], nome)) return static_cast<int>(i);
    }
    itemNaoEncontrado();
}

void Recordset::Impl::exigirCampo(int indice) const {
    exigirAberto();
    if (indice < 0 || indice >= fieldCount()) itemNaoEncontrado();
    if (eof_ || bof_) semRegistroAtual();
    if (linhaInstrucao_ != posicao_) posicionar(posicao_);
    // A statement prepared again after a change of its table may have lost the column.
    if (indice >= sqlite3_column_count(instrucao_.get())) itemNaoEncontrado();
}

Variant Recordset::Impl::value(int indice) const {
    exigirCampo(indice);
    return converter(indice, sqlite3_column_type(instrucao_.get(), indice));
}

void Recordset::Impl::value(int indice, Variant& destino) const {
    exigirCampo(indice);
    sqlite3_stmt* s = instrucao_.get();
    const Conversao c = conversoes_[static_cast<std::size_t>(indice)];
    const int armazenado = sqlite3_column_type(s, indice);
    // The texts that converter gives as they are stored, copied into the storage destino has.
    if ((c == Conversao::Texto && armazenado != SQLITE_NULL) ||
        (c == Conversao::Livre && armazenado == SQLITE_TEXT)) {
        destino.atribuirTexto(linhas::vista(s, indice));
        return;
    }
    destino = converter(indice, armazenado);
}

Variant Recordset::Impl::converter(int i, int armazenado) const {
    sqlite3_stmt* s = instrucao_.get();
    if (armazenado == SQLITE_NULL) return Variant();
    switch (conversoes_[static_cast<std::size_t>(i)]) {
        case Conversao::Inteiro:
            if (armazenado == SQLITE_INTEGER)
                return Variant(static_cast<long long>(sqlite3_column_int64(s, i)));
            if (armazenado == SQLITE_FLOAT) return inteiroOuDouble(sqlite3_column_double(s, i));
            if (armazenado == SQLITE_TEXT) {
                std::string t = linhas::texto(s, i);
                std::int64_t n = 0;
                if (lerInteiro(t, n)) return Variant(static_cast<long long>(n));
                return Variant(std::move(t));
            }
            break;
        case Conversao::Texto:
            return Variant(linhas::texto(s, i));
        case Conversao::Moeda:
            if (armazenado == SQLITE_INTEGER) {
                const std::int64_t n = sqlite3_column_int64(s, i);
                if (n > -kMaiorInteiroMoeda && n < kMaiorInteiroMoeda) {
                    return Variant(Moeda::deBruto(n * Moeda::kEscala));
                }
                return Variant(Moeda::deDouble(static_cast<double>(n)));  // overflow: error 6
            }
            if (armazenado == SQLITE_FLOAT)
                return Variant(Moeda::deDouble(sqlite3_column_double(s, i)));
            if (armazenado == SQLITE_TEXT) {
                std::string t = linhas::texto(s, i);
                if (const auto m = Moeda::deTexto(t)) return Variant(*m);
                return Variant(std::move(t));
            }
            break;
        case Conversao::Real:
            if (armazenado == SQLITE_INTEGER || armazenado == SQLITE_FLOAT) {
                return Variant(sqlite3_column_double(s, i));
            }
            if (armazenado == SQLITE_TEXT) {
                std::string t = linhas::texto(s, i);
                double d = 0;
                if (lerDouble(t, d)) return Variant(d);
                return Variant(std::move(t));
            }
            break;
        case Conversao::Data:
            if (armazenado == SQLITE_INTEGER || armazenado == SQLITE_FLOAT) {
                return Variant(DataHora::deSerial(sqlite3_column_double(s, i)));
            }
            if (armazenado == SQLITE_TEXT) {
                std::string t = linhas::texto(s, i);
                if (const auto d = DataHora::deTextoIso(t)) return Variant(*d);
                return Variant(std::move(t));
            }
            break;
        case Conversao::Booleano:
            if (armazenado == SQLITE_INTEGER) return Variant(sqlite3_column_int64(s, i) != 0);
            if (armazenado == SQLITE_FLOAT) return Variant(sqlite3_column_double(s, i) != 0.0);
            if (armazenado == SQLITE_TEXT) {
                std::string t = linhas::texto(s, i);
                double d = 0;
                if (lerDouble(t, d)) return Variant(d != 0.0);
                const auto a = texto::aparar(t);
                if (texto::iguaisSemCaixa(a, "true") || texto::iguaisSemCaixa(a, "verdadeiro")) {
                    return Variant(true);
                }
                if (texto::iguaisSemCaixa(a, "false") || texto::iguaisSemCaixa(a, "falso")) {
                    return Variant(false);
                }
                return Variant(std::move(t));
            }
            break;
        case Conversao::Livre:
            break;
    }
    switch (armazenado) {
        case SQLITE_INTEGER:
            return Variant(static_cast<long long>(sqlite3_column_int64(s, i)));
        case SQLITE_FLOAT:
            return Variant(sqlite3_column_double(s, i));
        case SQLITE_BLOB: {
            const auto* p = static_cast<const char*>(sqlite3_column_blob(s, i));
            return Variant(std::string(p != nullptr ? p : "",
                                       static_cast<std::size_t>(sqlite3_column_bytes(s, i))));
        }
        default:
            return Variant(linhas::texto(s, i));
    }
}

// The public face.

Recordset::Recordset(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Recordset::~Recordset() = default;

int Recordset::Type() const { return impl_->tipo(); }
bool Recordset::Eof() const { return impl_->eof(); }
bool Recordset::Bof() const { return impl_->bof(); }
void Recordset::MoveFirst() { impl_->moveFirst(); }
void Recordset::MoveLast() { impl_->moveLast(); }
void Recordset::MoveNext() { impl_->moveNext(); }
long Recordset::RecordCount() const { return impl_->recordCount(); }
int Recordset::FieldCount() const { return impl_->fieldCount(); }
std::string Recordset::FieldName(int indice) const { return impl_->fieldName(indice); }
int Recordset::FieldIndex(std::string_view nome) const { return impl_->fieldIndex(nome); }
Variant Recordset::Value(int indice) const { return impl_->value(indice); }
void Recordset::Value(int indice, Variant& valor) const { impl_->value(indice, valor); }
std::string Recordset::Name() const { return impl_->nome(); }
int Recordset::FieldType(int indice) const { return impl_->fieldType(indice); }
int Recordset::FieldSize(int indice) const { return impl_->fieldSize(indice); }
Variant Recordset::Value(std::string_view nome) const {
    return impl_->value(impl_->fieldIndex(nome));
}
void Recordset::Close() { impl_->fechar(); }
bool Recordset::IsOpen() const { return impl_->aberto(); }

}  // namespace vekta::engine
