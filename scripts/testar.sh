#!/bin/sh
# Installs what is missing, builds and runs every test.
set -eu
RAIZ="$(cd "$(dirname "$0")/.." && pwd)"
"$RAIZ/scripts/compilar.sh"
BUILD="${EXPEDICAO_BUILD:-$RAIZ/build}"
cd "$BUILD"
ctest --output-on-failure -j"$(nproc)" "$@"
