#!/usr/bin/env bash
# Times the command-line export of 1,000,000 products against its floor (bench/piso_exportar.c:
# the plain C program for the job, with SQLite's default read-only open, one pass of
# sqlite3_step, each line formatted by printf into a 1 MiB buffer, each file synced), in one
# paired run that alternates the two, and prints the medians of processor time (user + system)
# and their ratio; then measures the peak memory of the export. Targets: ratio at most 1.5,
# peak below 64 MB. The two must write the same bytes.
# Usage: bash bench/exportar.sh [PRODUTOS] [RODADAS]. Codes have six digits at most: past
# 1,000,000 products the export refuses the run.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
produtos="${1:-1000000}"
rodadas="${2:-5}"

bash "$raiz/scripts/install.sh"
[ -x /usr/bin/time ] || {
  echo "precisa de /usr/bin/time" >&2
  exit 1
}
bash "$raiz/scripts/build.sh" >/dev/null

pasta="$(mktemp -d)"
trap 'rm -rf "$pasta"' EXIT
# The same optimisation as the program's normal build.
cc -O2 -o "$pasta/piso" "$raiz/bench/piso_exportar.c" $(pkg-config --cflags --libs sqlite3) -lm

criar() {  # criar PASTA N
  mkdir -p "$1"
  cat >"$1/script.sql" <<SQL
CREATE TABLE TABELA_CONFIG (VERSAO TEXT(20), MINHA_UN INTEGER);
INSERT INTO TABELA_CONFIG VALUES ('11.01.001', 1);
CREATE TABLE TABELA_PRO (Codigo LONG PRIMARY KEY, Descricao TEXT(50), Descricao_reduzida TEXT(22),
  unidade TEXT(3), Preco_Venda CURRENCY, Inicio_Promocao DATE, Final_Promocao DATE,
  DiasPromocao TEXT(7), preco_promocao CURRENCY, dias_validade INTEGER, USA_BALANCA YESNO,
  SITUACAO YESNO);
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $2)
INSERT INTO TABELA_PRO
SELECT i, 'Produto de balança número ' || i, 'PROD ' || i, CASE i % 3 WHEN 0 THEN 'UN' ELSE 'KG' END,
       (i % 50000) / 100.0,
       CASE WHEN i % 7 = 0 THEN date('now', 'localtime', '-1 day') END,
       CASE WHEN i % 7 = 0 THEN date('now', 'localtime', '+1 day') END,
       CASE WHEN i % 14 = 0 THEN '0111110' END,
       CASE WHEN i % 7 = 0 THEN (i % 40000) / 100.0 END,
       i % 365, 1, CASE WHEN i % 20 = 0 THEN 0 ELSE 1 END
FROM n;
SQL
  "$raiz/build/tools/criar-base" "$1/vekta.mdb" "$1/script.sql"
}

processador() {  # processador ARQUIVO COMANDO... : appends "user+system peak-KB" of one run
  local arquivo="$1"
  shift
  /usr/bin/time -f '%U %S %M' -o "$pasta/medida" "$@" >/dev/null 2>&1
  awk '{ printf "%.3f %d\n", $1 + $2, $3 }' "$pasta/medida" >>"$arquivo"
}

mediana() {  # mediana ARQUIVO COLUNA
  sort -n -k"$2" "$1" | awk -v c="$2" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

criar "$pasta/dados" "$produtos"
cd "$pasta/dados"
export VEKTA_INI_DIR="$pasta/dados"

exportar=("$raiz/build/programa/exporta-balanca" exportar --produtos "$PWD/CADTXT.TXT"
  --setores "$PWD/SETORTXT.TXT")
piso=("$pasta/piso" vekta.mdb PISO_CADTXT.TXT PISO_SETORTXT.TXT)

# warm the page cache, then alternate the two so that both see the same machine state
"${exportar[@]}" >/dev/null; "${piso[@]}"
cmp -s CADTXT.TXT PISO_CADTXT.TXT && cmp -s SETORTXT.TXT PISO_SETORTXT.TXT || {
  echo "o piso não escreve os mesmos bytes que a exportação" >&2
  exit 1
}
for _ in $(seq "$rodadas"); do
  processador "$pasta/tempos_exportar" "${exportar[@]}"
  processador "$pasta/tempos_piso" "${piso[@]}"
done
linhas=$(wc -l <CADTXT.TXT)
exportacao=$(mediana "$pasta/tempos_exportar" 1)
minimo=$(mediana "$pasta/tempos_piso" 1)
pico=$(mediana "$pasta/tempos_exportar" 2)
printf 'produtos exportados: %d (de %d), %d rodadas\n' "$linhas" "$produtos" "$rodadas"
printf 'exporta-balanca: %.3f s de processador (mediana)\n' "$exportacao"
printf 'piso:            %.3f s de processador (mediana)\n' "$minimo"
# Too few products for the clock's hundredths leave the floor at zero and no ratio.
awk -v e="$exportacao" -v p="$minimo" 'BEGIN {
  if (p > 0) printf "razão: %.2f (meta: no máximo 1,5)\n", e / p
  else print "razão: sem medida (o piso ficou abaixo de 0,01 s)" }'

printf 'memória de pico da exportação: %.1f MB (meta: abaixo de 64 MB)\n' "$(echo "$pico / 1024" | bc -l)"
