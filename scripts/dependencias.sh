#!/bin/sh
# Installs the Debian packages the station is built and tested with, when any is missing.
set -eu

PACOTES="cmake g++ make pkg-config ccache
qt6-base-dev qt6-serialport-dev qt6-multimedia-dev qt6-tools-dev qt6-l10n-tools
libqt6svg6 qt6-translations-l10n gstreamer1.0-plugins-base gstreamer1.0-plugins-good
libsqlite3-dev libzint-dev unixodbc-dev xvfb xauth fonts-dejavu-core poppler-utils openssl
cups-daemon cups-client zbar-tools help2man
unixodbc libqt6sql6-odbc odbc-postgresql postgresql"

faltando=""
for p in $PACOTES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || faltando="$faltando $p"
done
[ -z "$faltando" ] && exit 0

echo "Instalando:$faltando"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
# A fresh machine may hold the apt lock for a while: try again instead of failing.
for tentativa in 1 2 3 4 5 6 7 8 9 10; do
  if $SUDO apt-get update -qq && \
     DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $faltando; then
    exit 0
  fi
  echo "apt ocupado (tentativa $tentativa), aguardando..."
  sleep 15
done
echo "Não foi possível instalar:$faltando" >&2
exit 1
