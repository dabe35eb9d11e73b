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

cmake -S "$raiz" -B "$pasta" -G Ninja "${extra[@]}" >/dev/null
cmake --build "$pasta" -j "$(nproc)"
