#!/usr/bin/env bash
# Opens the export window on the demo database: installs what is missing, builds, makes demo/run/
# with a fresh vekta.mdb and the style libraries, and starts the window there, with its settings
# beside the database and the two destinations in demo/run/. Needs a desktop session (DISPLAY or
# WAYLAND_DISPLAY). With --sem-dlls, without the style libraries: the fallback look.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"

bash "$raiz/scripts/install.sh"
bash "$raiz/scripts/build.sh"
bash "$raiz/scripts/base-demo.sh" "$@"

pasta="$raiz/demo/run"
printf '[Balanca]\r\nCaminho=%s\r\nSetor=%s\r\n' "$pasta/CADTXT.TXT" "$pasta/SETORTXT.TXT" > "$pasta/vekta.ini"
export VEKTA_INI_DIR="$pasta"
cd "$pasta"
exec "$raiz/build/programa/exporta-balanca"
