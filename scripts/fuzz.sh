#!/usr/bin/env bash
# Fuzzing with the libFuzzer harnesses of tests/fuzz, built with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer in build-fuzz/ (built first when needed).
#
#   scripts/fuzz.sh NAME SECONDS [libFuzzer options]   fuzzes one harness (engine, export, ini,
#                                                      linhas, valores) with its corpus and
#                                                      dictionary; new inputs go to
#                                                      build-fuzz/novos/NAME, failing inputs to
#                                                      build-fuzz/achados/NAME (copy them into
#                                                      tests/fuzz/corpus/NAME to keep them)
#   scripts/fuzz.sh --replay                           runs every harness once over its corpus
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
pasta="$raiz/build-fuzz"
harnesses=(engine export ini linhas valores)

uso() {
  echo "uso: scripts/fuzz.sh NOME SEGUNDOS [opções do libFuzzer] | scripts/fuzz.sh --replay" >&2
  echo "nomes: ${harnesses[*]}" >&2
  exit 2
}

construir() {
  local extra=()
  if command -v ccache >/dev/null 2>&1; then
    extra+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    export CCACHE_BASEDIR="$raiz"
  fi
  cmake -S "$raiz" -B "$pasta" -G Ninja -DVEKTA_FUZZ=ON -DVEKTA_TESTS=OFF \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    "${extra[@]}" >/dev/null
  cmake --build "$pasta" -j "$(nproc)" --target "$@"
}

dicionario() {
  case "$1" in
    engine | export) echo "-dict=$raiz/tests/fuzz/dialeto.dict" ;;
  esac
}

# The harnesses write small database files on every input; in memory, SQLite's syncs cost nothing.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# A hang is a failure too: no input of the corpus may take this long.
limite=(-timeout=10 -rss_limit_mb=2048)

if [ "${1:-}" = "--replay" ]; then
  construir fuzz
  entradas=0
  falhas=0
  for nome in "${harnesses[@]}"; do
    corpus="$raiz/tests/fuzz/corpus/$nome"
    [ -d "$corpus" ] || continue
    mapfile -t arquivos < <(find "$corpus" -type f | sort)
    [ ${#arquivos[@]} -gt 0 ] || continue
    entradas=$((entradas + ${#arquivos[@]}))
    if "$pasta/tests/fuzz/fuzz_$nome" "${limite[@]}" "${arquivos[@]}" >"$pasta/replay-$nome.log" 2>&1; then
      echo "fuzz_$nome: ${#arquivos[@]} entradas sem falha"
      continue
    fi
    # One process per input, to name every failing one rather than only the first.
    for arquivo in "${arquivos[@]}"; do
      if ! "$pasta/tests/fuzz/fuzz_$nome" "${limite[@]}" "$arquivo" >"$pasta/replay-uma.log" 2>&1; then
        falhas=$((falhas + 1))
        echo "FALHA fuzz_$nome ${arquivo#"$raiz"/}"
        grep -m 2 -E "ERROR: AddressSanitizer|runtime error:|propriedade violada|timeout after|deadly signal" \
          "$pasta/replay-uma.log" | sed 's/^/    /' || true
      fi
    done
  done
  echo "repetição do corpus: $entradas entradas, $falhas com falha"
  echo "fuzz: $((entradas - falhas)) passed, $falhas failed"
  [ "$falhas" -eq 0 ]
  exit
fi

[ $# -ge 2 ] || uso
nome="$1"
segundos="$2"
shift 2
[[ " ${harnesses[*]} " == *" $nome "* ]] || uso
[[ "$segundos" =~ ^[0-9]+$ ]] || uso

construir "fuzz_$nome"
novos="$pasta/novos/$nome"
achados="$pasta/achados/$nome"
mkdir -p "$novos" "$achados"
opcoes=("${limite[@]}" "-max_total_time=$segundos" "-artifact_prefix=$achados/" -print_final_stats=1)
if d="$(dicionario "$nome")" && [ -n "$d" ]; then opcoes+=("$d"); fi
cd "$pasta"
exec "$pasta/tests/fuzz/fuzz_$nome" "${opcoes[@]}" "$@" "$novos" "$raiz/tests/fuzz/corpus/$nome"
