#!/usr/bin/env bash
# The conventions a machine holds: every C and C++ source laid out with the repository's
# .clang-format, no line past 100 columns, and the engine's private headers kept inside it.
# With --corrigir the files are rewritten instead of checked.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t fontes < <(git ls-files --cached --others --exclude-standard '*.cpp' '*.h' '*.c' | sort -u)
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
# What clang-format cannot break (raw strings, long literals) must still fit in 100 columns.
longas="$(perl -CSD -ne 'if (length($_) > 101) { chomp; print "$ARGV:$.: ", length($_), " colunas\n" } close ARGV if eof' "${fontes[@]}")"
if [ -n "$longas" ]; then
  echo "$longas" >&2
  echo "forma: linhas com mais de 100 colunas" >&2
  exit 1
fi
echo "forma: ${#fontes[@]} fontes conferidas"
