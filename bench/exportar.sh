#!/usr/bin/env bash
# Times the command-line export of 200,000 products against the sqlite3 shell writing the same
# product rows as fixed-width lines with one SELECT, in one paired run, and measures the peak
# memory of an export of 1,000,000 products. Targets: ratio at most 1.5, peak below 64 MB.
# Usage: bash bench/exportar.sh [PRODUTOS] [PRODUTOS_MEMORIA]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
produtos="${1:-200000}"
produtosMemoria="${2:-1000000}"

bash "$raiz/scripts/install.sh"
command -v sqlite3 >/dev/null && [ -x /usr/bin/time ] || {
  echo "precisa de sqlite3 e /usr/bin/time" >&2
  exit 1
}
bash "$raiz/scripts/build.sh" >/dev/null

pasta="$(mktemp -d)"
trap 'rm -rf "$pasta"' EXIT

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

segundos() {  # segundos COMANDO... : wall time of one run, in seconds
  local inicio fim
  inicio=$(date +%s.%N)
  "$@" >/dev/null 2>&1
  fim=$(date +%s.%N)
  echo "$fim - $inicio" | bc -l
}

criar "$pasta/velocidade" "$produtos"
cd "$pasta/velocidade"
export VEKTA_INI_DIR="$pasta/velocidade"

exportar() {
  "$raiz/build/programa/exporta-balanca" exportar --produtos "$PWD/CADTXT.TXT" --setores "$PWD/SETORTXT.TXT"
}
shell() {
  sqlite3 vekta.mdb >/dev/null <<'SQL'
.output linhas.txt
SELECT printf('%06d', Codigo)
    || CASE WHEN upper(substr(unidade, 1, 1)) = 'U' THEN 'U' ELSE 'P' END
    || substr(upper(coalesce(Descricao, '')) || '                      ', 1, 22)
    || substr(printf('%07d', CAST(round(Preco_Venda * 100) AS INTEGER)), -7)
    || printf('%03d', coalesce(dias_validade, 0))
    || char(13)
FROM TABELA_PRO WHERE USA_BALANCA = 1 AND SITUACAO = 1;
SQL
}

# warm the page cache, then alternate the two so that both see the same machine state
exportar >/dev/null; shell
total_exportar=0; total_shell=0; rodadas=5
for _ in $(seq "$rodadas"); do
  total_exportar=$(echo "$total_exportar + $(segundos exportar)" | bc -l)
  total_shell=$(echo "$total_shell + $(segundos shell)" | bc -l)
done
linhas=$(wc -l <CADTXT.TXT)
printf 'produtos exportados: %d (de %d)\n' "$linhas" "$produtos"
printf 'exporta-balanca: %.3f s por execução\n' "$(echo "$total_exportar / $rodadas" | bc -l)"
printf 'sqlite3 shell:   %.3f s por execução\n' "$(echo "$total_shell / $rodadas" | bc -l)"
printf 'razão: %.2f (meta: no máximo 1,5)\n' "$(echo "$total_exportar / $total_shell" | bc -l)"

criar "$pasta/memoria" "$produtosMemoria"
cd "$pasta/memoria"
export VEKTA_INI_DIR="$pasta/memoria"
/usr/bin/time -f '%M' -o "$pasta/pico" \
  "$raiz/build/programa/exporta-balanca" exportar --produtos "$PWD/CADTXT.TXT" --setores "$PWD/SETORTXT.TXT" >/dev/null
pico=$(cat "$pasta/pico")
printf 'memória de pico com %d produtos: %.1f MB (meta: abaixo de 64 MB)\n' "$produtosMemoria" "$(echo "$pico / 1024" | bc -l)"
