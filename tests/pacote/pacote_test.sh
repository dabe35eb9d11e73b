#!/usr/bin/env bash
# The Debian package of a build: made by CPack, unpacked into a temporary root without
# installing it, and the unpacked program run from there.
set -euo pipefail
construcao="$1"

raiz="$(mktemp -d)"
trap 'rm -rf "$raiz"' EXIT

(cd "$construcao" && cpack -G DEB -B "$raiz/pacote" >"$raiz/cpack.log" 2>&1) || {
  cat "$raiz/cpack.log"
  exit 1
}
pacote="$(ls "$raiz"/pacote/*.deb)"
dpkg -x "$pacote" "$raiz/instalado"

falhas=0
falhar() { echo "FALHA: $*"; falhas=$((falhas + 1)); }

for f in usr/bin/exporta-balanca usr/bin/criar-base \
         usr/share/vekta/Dlls/Office2007.dll usr/share/vekta/Dlls/Office2010.dll \
         usr/share/vekta/Dlls/Office2013.dll usr/share/applications/exporta-balanca.desktop \
         usr/share/icons/hicolor/scalable/apps/exporta-balanca.svg \
         usr/share/icons/hicolor/48x48/apps/exporta-balanca.png \
         usr/share/man/man1/exporta-balanca.1.gz; do
  [ -f "$raiz/instalado/$f" ] || falhar "falta $f no pacote"
done

for programa in exporta-balanca criar-base; do
  if readelf -S "$raiz/instalado/usr/bin/$programa" | grep -q '\.symtab'; then
    falhar "$programa não foi reduzido (strip)"
  fi
done

dependencias="$(dpkg-deb -f "$pacote" Depends)"
for d in libsqlite3 libqt6widgets6 libssl; do
  grep -q "$d" <<<"$dependencias" || falhar "dependência $d ausente: $dependencias"
done

versao="$(env -i PATH=/usr/bin:/bin "$raiz/instalado/usr/bin/exporta-balanca" --version)"
grep -qx 'exporta-balanca [0-9]\{1,\}\.[0-9]\{2\}\.[0-9]\{3\}' <<<"$versao" || falhar "--version respondeu: $versao"

zcat "$raiz/instalado/usr/share/man/man1/exporta-balanca.1.gz" | grep -q '^\.TH EXPORTA-BALANCA 1' ||
  falhar "página de manual sem cabeçalho"

# The scheduling examples of docs/agendamento, as a shop's IT person would use them with the
# package: the units are well-formed, and the crontab line runs a quiet export in the shop's
# folder that leaves a line in the run log.
fontes="$(cd "$(dirname "$0")/../.." && pwd)"
instalado="$raiz/instalado/usr/bin/exporta-balanca"
if command -v systemd-analyze >/dev/null 2>&1; then
  mkdir -p "$raiz/unidades"
  sed "s|/usr/bin/exporta-balanca|$instalado|" "$fontes/docs/agendamento/exporta-balanca.service" \
    >"$raiz/unidades/exporta-balanca.service"
  cp "$fontes/docs/agendamento/exporta-balanca.timer" "$raiz/unidades/"
  systemd-analyze verify "$raiz/unidades/exporta-balanca.service" "$raiz/unidades/exporta-balanca.timer" ||
    falhar "unidades do systemd inválidas"
fi
mkdir -p "$raiz/casa/loja"
VEKTA_SENHA_BASE= env -u VEKTA_SENHA_BASE "$raiz/instalado/usr/bin/criar-base" "$raiz/casa/loja/vekta.mdb" \
  "$fontes/demo/vekta.sql" || falhar "criar-base do pacote falhou"
linha="$(grep -v '^#' "$fontes/docs/agendamento/crontab.txt" | grep exporta-balanca)"
comando="${linha#* * * * * }"
comando="${comando//\/usr\/bin\/exporta-balanca/$instalado}"
saida="$(env -i PATH=/usr/bin:/bin HOME="$raiz/casa" sh -c "$comando" 2>&1)" || falhar "linha do crontab falhou: $saida"
[ -z "$saida" ] || falhar "a exportação do cron não foi silenciosa: $saida"
[ -s "$raiz/casa/loja/CADTXT.TXT" ] || falhar "a linha do crontab não gravou CADTXT.TXT na pasta da loja"
grep -q $'\tsucesso\t' "$raiz/casa/.local/state/vekta/exporta-balanca.log" || falhar "registro sem a exportação"

if [ "$falhas" -gt 0 ]; then exit 1; fi
echo "pacote ok: $(basename "$pacote")"
