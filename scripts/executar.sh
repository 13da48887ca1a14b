#!/bin/sh
# The main job: builds everything and opens the shipping station on the demo plant, with
# the services outside the plant played on 127.0.0.1 beside it: the shipping webhook
# (8080), the electronic-document gateway (8081) and the postal-code service (8082), as
# the demo plant's settings point at them. Each simulator checks the plant's credentials
# once the plant exists; their lines go to simuladores/*.log in the data folder.
# EXPEDICAO_SIMULADORES=0 starts none.
set -eu
RAIZ="$(cd "$(dirname "$0")/.." && pwd)"
"$RAIZ/scripts/compilar.sh"
BUILD="${EXPEDICAO_BUILD:-$RAIZ/build}"
PROGRAMA="$BUILD/bin/expedicao"
[ "${EXPEDICAO_SIMULADORES:-1}" = 0 ] && exec "$PROGRAMA" "$@"

DADOS="${XDG_DATA_HOME:-$HOME/.local/share}/expedicao"
PLANTA="$DADOS/planta.db"
anterior=""
for a in "$@"; do
  [ "$anterior" = "--banco" ] && PLANTA="$a"
  case "$a" in --banco=*) PLANTA="${a#--banco=}" ;; esac
  anterior="$a"
done
(umask 077 && mkdir -p "$DADOS/simuladores")

PIDS=""
encerrar() { for p in $PIDS; do kill "$p" 2>/dev/null || true; done; }
trap encerrar EXIT INT TERM
for servico in "webhook 8080" "sefaz 8081" "cep 8082"; do
  set -- $servico "$@"
  nome=$1 porta=$2
  shift 2
  if [ -f "$PLANTA" ]; then
    "$PROGRAMA" simulador "$nome" --porta "$porta" --banco "$PLANTA" >"$DADOS/simuladores/$nome.log" 2>&1 &
  else
    "$PROGRAMA" simulador "$nome" --porta "$porta" >"$DADOS/simuladores/$nome.log" 2>&1 &
  fi
  PIDS="$PIDS $!"
done
"$PROGRAMA" "$@"
