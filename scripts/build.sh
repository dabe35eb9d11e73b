#!/usr/bin/env bash
# Builds the project. With --sanitize, a separate build with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitize/.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"

pasta="$raiz/build"
extra=()
if [ "${1:-}" = "--sanitize" ]; then
  pasta="$raiz/build-sanitize"
  extra=(-DVEKTA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
fi

# A compiler cache, where the machine has one, spares the rebuild of unchanged sources.
if command -v ccache >/dev/null 2>&1; then
  extra+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR="$raiz"
fi

cmake -S "$raiz" -B "$pasta" -G Ninja "${extra[@]}" >/dev/null
cmake --build "$pasta" -j "$(nproc)"
