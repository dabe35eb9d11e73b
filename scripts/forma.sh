#!/usr/bin/env bash
# The conventions a machine holds: every C and C++ source laid out with the repository's
# .clang-format, and the engine's private headers kept inside it. With --corrigir the files are
# rewritten instead of checked.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t fontes < <(git ls-files '*.cpp' '*.h' '*.c')
if [ "${1:-}" = "--corrigir" ]; then
  clang-format -i "${fontes[@]}"
  exit 0
fi

# The engine's private headers (engine/detail/) are reached by the engine, its white-box tests and
# the benchmarks only; the engine's public headers do not include them either.
privados="$(git ls-files 'engine/detail/*.h' | xargs -n1 basename | sed 's/\.h$//' | paste -sd'|')"
inclusao="^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<](engine/detail/|detail/(${privados})\.h)"
if git grep -nE "$inclusao" -- ':!engine/' ':!tests/engine/' ':!bench/' ||
  git grep -nE "$inclusao" -- 'engine/*.h' ':!engine/detail/'; then
  echo "forma: cabeçalho privado do motor (engine/detail/) incluído fora do motor" >&2
  exit 1
fi

clang-format --dry-run -Werror "${fontes[@]}"
echo "forma: ${#fontes[@]} fontes conferidas"
