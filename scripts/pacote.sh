#!/usr/bin/env bash
# Builds the Debian package of the program (CPack, dependencies from dpkg-shlibdeps) and prints
# its path. Installs what is missing and builds first, like the other scripts.
set -euo pipefail
raiz="$(cd "$(dirname "$0")/.." && pwd)"

bash "$raiz/scripts/install.sh"
bash "$raiz/scripts/build.sh"

saida="$raiz/build/pacote"
mkdir -p "$saida"
(cd "$raiz/build" && cpack -G DEB -B "$saida" >/dev/null)
ls "$saida"/*.deb
