#!/usr/bin/env bash
# Installs the distribution packages the project builds and runs with. Quiet when all are there.
# With --execucao, only what the installed program needs to run (no compilers, no test
# libraries), for a shop's machine that runs a build made elsewhere.
set -euo pipefail

execucao=(
  libsqlite3-0 libssl3 libicu72
  libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n
)
desenvolvimento=(
  build-essential cmake ninja-build pkg-config dpkg-dev
  libsqlite3-dev sqlite3 libssl-dev libicu-dev libcli11-dev
  unixodbc unixodbc-dev
  libgtest-dev libbenchmark-dev
  qt6-base-dev xvfb xauth
  clang clang-format libclang-rt-14-dev llvm
)

case "${1:-}" in
  --execucao) pacotes=("${execucao[@]}") ;;
  "") pacotes=("${execucao[@]}" "${desenvolvimento[@]}") ;;
  *) echo "uso: install.sh [--execucao]" >&2; exit 2 ;;
esac

faltam=()
for p in "${pacotes[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltam+=("$p")
done
if [ ${#faltam[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
echo "instalando: ${faltam[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${faltam[@]}"
