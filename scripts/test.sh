#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. With --sanitize, the same suite built
# with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"

bash "$raiz/scripts/install.sh"
bash "$raiz/scripts/build.sh" "$@"

pasta="$raiz/build"
if [ "${1:-}" = "--sanitize" ]; then
  pasta="$raiz/build-sanitize"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cd "$pasta"
ctest --output-on-failure -j "$(nproc)"
