#!/usr/bin/env bash
# The conventions a machine holds: every C and C++ source laid out with the repository's
# .clang-format. With --corrigir the files are rewritten instead of checked.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t fontes < <(git ls-files '*.cpp' '*.h' '*.c')
if [ "${1:-}" = "--corrigir" ]; then
  clang-format -i "${fontes[@]}"
  exit 0
fi
clang-format --dry-run -Werror "${fontes[@]}"
echo "forma: ${#fontes[@]} fontes conferidas"
