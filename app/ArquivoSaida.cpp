/*
 * Forwards each ArquivoSaida call unchanged to the ArquivoAtomico it owns, which is built for the
 * destination path.
 */
#include "app/ArquivoSaida.h"

namespace vekta {

ArquivoSeguro::ArquivoSeguro(const std::string& destino) : arquivo_(destino) {}

void ArquivoSeguro::escrever(std::string_view bytes) { arquivo_.escrever(bytes); }

void ArquivoSeguro::concluir() { arquivo_.concluir(); }

void ArquivoSeguro::substituir() { arquivo_.substituir(); }

}  // namespace vekta
