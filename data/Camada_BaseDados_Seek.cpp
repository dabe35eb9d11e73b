#include "data/Camada_BaseDados.h"

namespace vekta {}  // namespace vekta
