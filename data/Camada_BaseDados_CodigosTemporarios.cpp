// Temporary codes of the seven movement tables. A new row's final code is built from the
// business unit and the row's counter, which the database assigns only on insertion; so the
// row goes in with a negative temporary code and is renumbered right after the INSERT. The
// seven tables differ only in their names and columns (kTabelas).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <thread>

#include "data/Camada_BaseDados.h"
#include "platform/Servicos.h"

namespace vekta {
namespace {

struct Tabela {
    const char* nome;
    std::string Camada_BaseDados::*propriedade;
    const char* chave;        // temporary, then final code
    const char* contador;     // the automatic number read back
    const char* dataCarimbo;  // stamped with today's date on renumbering
    const char* consulta;     // lookup, completed by the temporary code
};

enum : int { kFluxo, kMov, kMovBancaria, kCheque, kCredito, kSenha, kCupom };

const Tabela kTabelas[] = {
    {"TABELA_FLUXO", &Camada_BaseDados::CodigoFluxoTemp, "CODIGO_FLUXO", "Codigo", "DATA_INCLUSAO",
     "SELECT CODIGO FROM TABELA_FLUXO WHERE CODIGO_FLUXO = "},
    {"TABELA_MOV", &Camada_BaseDados::CodigoMovTemp, "CODIGO_CONTADOR", "Contador", "DATA_INCLUSAO",
     "SELECT CONTADOR FROM TABELA_MOV WHERE CODIGO_CONTADOR = "},
    {"TABELA_MOV_BANCARIA", &Camada_BaseDados::CodigoMovBancariaTemp, "CODIGO_MOV_BANCARIA",
     "Codigo", "DATA_INCLUSAO",
     "SELECT CODIGO FROM TABELA_MOV_BANCARIA WHERE CODIGO_MOV_BANCARIA = "},
    {"TABELA_CHEQUE", &Camada_BaseDados::CodigoChequeTemp, "CODIGO", "Contador", "DATA_INCLUSAO",
     "SELECT CONTADOR FROM TABELA_CHEQUE WHERE CODIGO = "},
    {"TABELA_CREDITOS", &Camada_BaseDados::CodigoCreditoTemp, "CODIGO_CONTADOR", "Codigo",
     "DATA_ATUALIZADO", "SELECT CODIGO FROM TABELA_CREDITOS WHERE CODIGO_CONTADOR = "},
    {"TABELA_USO_SENHA", &Camada_BaseDados::CodigoSenhaTemp, "CODIGO_CONTADOR", "Contador",
     "DATA_INCLUSAO", "SELECT CONTADOR FROM TABELA_USO_SENHA WHERE CODIGO_CONTADOR = "},
    {"TABELA_USO_CUPONS", &Camada_BaseDados::CodigoCupomTemp, "CODIGO_CONTADOR", "Contador",
     "DATA_ATUALIZADO", "SELECT CONTADOR FROM TABELA_USO_CUPONS WHERE CODIGO_CONTADOR = "},
};

constexpr int kTentativas = 10;
constexpr double kIntervaloTentativas = 0.5;

// Only a negative whole number is a temporary code. Anything else (empty, a final code kept
// from the previous insert) has nothing to renumber and never goes into a statement.
bool codigoTemporario(const std::string& codigo) {
    return codigo.size() > 1 && codigo[0] == '-' &&
           std::all_of(codigo.begin() + 1, codigo.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// The business unit in at least two digits followed by the counter in at least eight, as one
// 32-bit number: unit 1 and counter 1234 give 100001234. Overflow (6) beyond 32 bits.
std::int32_t codigoFinal(std::int16_t unidade, std::int32_t contador) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%s%02d%08d", unidade < 0 ? "-" : "", std::abs(int{unidade}),
                  contador);
    const long long valor = std::stoll(texto);
    if (valor < std::numeric_limits<std::int32_t>::min() ||
        valor > std::numeric_limits<std::int32_t>::max()) {
        throw erro::estouro();
    }
    return static_cast<std::int32_t>(valor);
}

}  // namespace

float Camada_BaseDados::GeradorRnd::operator()() {
    estado_ = (estado_ * 1140671485u + 12820163u) & 0xFFFFFFu;
    return static_cast<float>(estado_) / 16777216.0f;
}

float Camada_BaseDados::RotinasExecucao::Rnd() {
    // One sequence for the whole program, as the run time has.
    static GeradorRnd gerador;
    return gerador();
}

double Camada_BaseDados::RotinasExecucao::segundos() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Camada_BaseDados::RotinasExecucao::dormir(double segundos) {
    std::this_thread::sleep_for(std::chrono::duration<double>(segundos));
}

Camada_BaseDados::RotinasExecucao& Camada_BaseDados::rotinas() {
    static RotinasExecucao padrao;
    return rotinasExecucao != nullptr ? *rotinasExecucao : padrao;
}

void Camada_BaseDados::Aguardar(double segundos) {
    RotinasExecucao& r = rotinas();
    esperarComEventos(
        segundos, [&r] { return r.segundos(); }, [&r](double s) { r.dormir(s); });
}

std::string Camada_BaseDados::buscarCodigoTemporario(int tabela) {
    const Tabela& t = kTabelas[tabela];
    const float r = rotinas().Rnd();
    const int n = static_cast<int>(std::floor(987.0f * r + 1.0f));
    const ComponentesData agora = servicos().agora().componentes();
    char digitos[16];
    std::snprintf(digitos, sizeof digitos, "%03d%02d%02d", n, agora.minuto, agora.segundo);
    std::string codigo = std::to_string(-std::stol(digitos)) + MinhaMaquina;
    this->*t.propriedade = codigo;
    return codigo;
}

void Camada_BaseDados::trocarCodigoTemporario(int tabela) {
    const Tabela& t = kTabelas[tabela];
    const std::string temporario = this->*t.propriedade;
    if (!codigoTemporario(temporario)) return;
    for (int tentativa = 0; tentativa < kTentativas; ++tentativa) {
        std::int32_t contador = 0;
        {
            auto rs = CONSULTA_Carregar(t.consulta + temporario, false, false, 270);
            // The failed lookup was reported there; trying again would only repeat the message.
            if (!rs) return;
            if (!rs->Eof()) {
                const Variant v = rs->Value(t.contador);
                contador = v.nulo() ? 0 : v.paraLong();
            }
            rs->Close();
        }
        if (contador > 0) {
            const std::int32_t final = codigoFinal(MinhaUN, contador);
            EDITAR_CampoValor(t.chave, Variant(final), 1);
            EDITAR_CampoValor(t.dataCarimbo, Variant(servicos().agora().semHora()), 3);
            EDITAR_Executar_UPDATE(t.nome, std::string(t.chave) + " = " + temporario, false, false,
                                   3);
            this->*t.propriedade = std::to_string(final);
            return;
        }
        Aguardar(kIntervaloTentativas);
    }
}

void Camada_BaseDados::trocarCodigoTemporarioDaTabela(const std::string& vTabelaMaiuscula) {
    for (int t = kFluxo; t <= kCupom; ++t) {
        if (vTabelaMaiuscula == kTabelas[t].nome) {
            trocarCodigoTemporario(t);
            return;
        }
    }
}

std::string Camada_BaseDados::Editar_Buscar_CodigoFluxo() { return buscarCodigoTemporario(kFluxo); }
std::string Camada_BaseDados::Editar_Buscar_CodigoMov() { return buscarCodigoTemporario(kMov); }
std::string Camada_BaseDados::Editar_Buscar_CodigoMovBancaria() {
    return buscarCodigoTemporario(kMovBancaria);
}
std::string Camada_BaseDados::Editar_Buscar_CodigoCheque() {
    return buscarCodigoTemporario(kCheque);
}
std::string Camada_BaseDados::Editar_Buscar_CodigoCredito() {
    return buscarCodigoTemporario(kCredito);
}
std::string Camada_BaseDados::Editar_Buscar_CodigoSenha() { return buscarCodigoTemporario(kSenha); }
std::string Camada_BaseDados::Editar_Buscar_CodigoCupom() { return buscarCodigoTemporario(kCupom); }

void Camada_BaseDados::Editar_Trocar_CodigoFluxo() { trocarCodigoTemporario(kFluxo); }
void Camada_BaseDados::Editar_Trocar_CodigoMov() { trocarCodigoTemporario(kMov); }
void Camada_BaseDados::Editar_Trocar_CodigoMovBancaria() { trocarCodigoTemporario(kMovBancaria); }
void Camada_BaseDados::Editar_Trocar_CodigoCheque() { trocarCodigoTemporario(kCheque); }
void Camada_BaseDados::Editar_Trocar_CodigoCredito() { trocarCodigoTemporario(kCredito); }
void Camada_BaseDados::Editar_Trocar_CodigoSenha() { trocarCodigoTemporario(kSenha); }
void Camada_BaseDados::Editar_Trocar_CodigoCupom() { trocarCodigoTemporario(kCupom); }

}  // namespace vekta
