#!/usr/bin/env bash
# Installs the distribution packages the project builds and runs with. Quiet when all are there.
set -euo pipefail

pacotes=(
  build-essential cmake ninja-build pkg-config
  libsqlite3-dev sqlite3 libssl-dev libicu-dev libfmt-dev libsimpleini-dev libcli11-dev
  unixodbc unixodbc-dev
  libgtest-dev libbenchmark-dev
  qt6-base-dev xvfb xauth
  clang libclang-rt-14-dev llvm
)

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
