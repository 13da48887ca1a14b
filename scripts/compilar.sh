#!/bin/sh
# Configures and builds the project in ./build (ccache keeps rebuilds short).
set -eu
RAIZ="$(cd "$(dirname "$0")/.." && pwd)"
"$RAIZ/scripts/dependencias.sh"
BUILD="${EXPEDICAO_BUILD:-$RAIZ/build}"
cmake -S "$RAIZ" -B "$BUILD" -DCMAKE_BUILD_TYPE="${EXPEDICAO_TIPO:-RelWithDebInfo}" > /dev/null
cmake --build "$BUILD" -j"$(nproc)"
