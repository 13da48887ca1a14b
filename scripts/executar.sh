#!/bin/sh
# The main job: builds everything and opens the shipping station on the demo plant.
set -eu
RAIZ="$(cd "$(dirname "$0")/.." && pwd)"
"$RAIZ/scripts/compilar.sh"
BUILD="${EXPEDICAO_BUILD:-$RAIZ/build}"
exec "$BUILD/bin/expedicao" "$@"
