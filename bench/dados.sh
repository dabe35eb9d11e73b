#!/usr/bin/env bash
# Builds the benchmarks and times the data layer's command and one-row query against SQLite
# directly; prints each pair's ratio. Target: at most 2.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
bash "$raiz/scripts/install.sh"
pasta="$raiz/build-bench"
cmake -S "$raiz" -B "$pasta" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEKTA_BENCH=ON -DVEKTA_TESTS=OFF >/dev/null
cmake --build "$pasta" --target bench_dados -j "$(nproc)" >/dev/null
saida="$(mktemp)"
trap 'rm -f "$saida"' EXIT
"$pasta/bench/bench_dados" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv | tee "$saida" | grep '_median' | cut -d, -f1,3
awk -F, '/_median/ { gsub(/"/, "", $1); split($1, p, "_median"); t[p[1]] = $3 }
  END {
    printf "INSERT por COMANDO_Executar / SQLite direto: %.2f\n", t["BM_ComandoExecutarInsert"] / t["BM_SqliteInsert"]
    printf "uma linha por CONSULTA_Carregar / SQLite direto: %.2f\n", t["BM_ConsultaCarregarUmaLinha"] / t["BM_SqliteUmaLinha"]
  }' "$saida"
