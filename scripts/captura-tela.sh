#!/usr/bin/env bash
# Saves a picture of the export window on the demo database: as scripts/janela.sh, but on a
# virtual screen (Xvfb), writing a PNG to the file given and closing the window at once.
#   bash scripts/captura-tela.sh ARQUIVO.png [--sem-dlls]
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -lt 1 ]; then
  echo "uso: captura-tela.sh ARQUIVO.png [--sem-dlls]" >&2
  exit 2
fi
destino="$(realpath -m "$1")"
shift

bash "$raiz/scripts/install.sh"
bash "$raiz/scripts/build.sh"
bash "$raiz/scripts/base-demo.sh" "$@"

pasta="$raiz/demo/run"
# Destinations as a shop would have them, so that the picture shows no path of this machine.
printf '[Balanca]\r\nCaminho=/srv/balanca/CADTXT.TXT\r\nSetor=/srv/balanca/SETORTXT.TXT\r\n' > "$pasta/vekta.ini"
export VEKTA_INI_DIR="$pasta"
cd "$pasta"
xvfb-run -a -s "-screen 0 1024x768x24" "$raiz/build/programa/exporta-balanca" --capturar-tela "$destino"
echo "$destino"
