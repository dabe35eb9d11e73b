#!/usr/bin/env bash
# Makes demo/run/ anew, after a build: a fresh vekta.mdb from demo/vekta.sql and the family's
# style libraries under Dlls/, so that the window there shows the default look (white 2013).
# With --sem-dlls the libraries stay out and the window shows the fallback look.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"

pasta="$raiz/demo/run"
rm -rf "$pasta"
mkdir -p "$pasta"
"$raiz/build/tools/criar-base" "$pasta/vekta.mdb" "$raiz/demo/vekta.sql"
if [ "${1:-}" != "--sem-dlls" ]; then
  cp -r "$raiz/demo/Dlls" "$pasta/Dlls"
fi
