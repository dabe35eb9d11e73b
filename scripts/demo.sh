#!/usr/bin/env bash
# Runs the export on the demo database: installs what is missing, builds, makes demo/run/ with
# a fresh vekta.mdb from demo/vekta.sql, exports into it and shows the two files.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"

bash "$raiz/scripts/install.sh"
bash "$raiz/scripts/build.sh"

bash "$raiz/scripts/base-demo.sh"
pasta="$raiz/demo/run"

# The demo keeps its settings file beside its database, away from the operator's own.
export VEKTA_INI_DIR="$pasta"
cd "$pasta"
"$raiz/build/programa/exporta-balanca" exportar \
  --produtos "$pasta/CADTXT.TXT" --setores "$pasta/SETORTXT.TXT" --legenda GERAL "$@"

echo
echo "== $pasta/CADTXT.TXT"
iconv -f WINDOWS-1252 -t UTF-8 "$pasta/CADTXT.TXT" | tr -d '\r'
echo "== $pasta/SETORTXT.TXT"
iconv -f WINDOWS-1252 -t UTF-8 "$pasta/SETORTXT.TXT" | tr -d '\r'
