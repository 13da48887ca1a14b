#!/bin/sh
# A private PostgreSQL server for the tests of the pass-through driver: Debian's packages,
# a temporary folder, an unprivileged user, a local socket only (no TCP port).
#
#   servidor-teste.sh iniciar <estado>   creates and starts it; <estado> receives the ODBC
#                                        connection string (or, when it cannot start, the
#                                        reason the tests give for skipping)
#   servidor-teste.sh desligar <estado>  stops it, keeping its data (a server that goes away)
#   servidor-teste.sh religar <estado>   starts it again
#   servidor-teste.sh parar <estado>     stops it and removes its folder
set -u
acao="$1"
estado="$2"

motivo() {
  printf 'motivo=%s\n' "$1" > "$estado"
  echo "servidor de teste: $1" >&2
  exit 0
}

# Runs a server command as the folder's owner: never as root.
como_dono() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

valor() { sed -n "s/^$1=//p" "$estado" 2>/dev/null; }

case "$acao" in
iniciar)
  rm -f "$estado"
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  [ -x "$bin/initdb" ] || motivo "PostgreSQL não instalado (pacote postgresql)"
  driver=/usr/lib/$(gcc -print-multiarch 2>/dev/null || echo x86_64-linux-gnu)/odbc/psqlodbcw.so
  [ -f "$driver" ] || motivo "driver ODBC do PostgreSQL não instalado (pacote odbc-postgresql)"
  pasta=$(mktemp -d /tmp/expedicao-pg.XXXXXX) || motivo "sem pasta temporária"
  chmod 755 "$pasta"
  mkdir "$pasta/dados" "$pasta/socket"
  printf 'senha-do-teste-%s\n' "$$" > "$pasta/senha"
  [ "$(id -u)" -eq 0 ] && chown -R nobody "$pasta"
  if ! como_dono "$bin/initdb" -D "$pasta/dados" -U expedicao --pwfile="$pasta/senha" -A scram-sha-256 \
       -E UTF8 --locale=C.UTF-8 > "$pasta/initdb.log" 2>&1; then
    motivo "initdb falhou: $(tail -n 1 "$pasta/initdb.log")"
  fi
  {
    echo "listen_addresses = ''"
    echo "unix_socket_directories = '$pasta/socket'"
    echo "fsync = off"
  } >> "$pasta/dados/postgresql.conf"
  if ! como_dono "$bin/pg_ctl" -D "$pasta/dados" -l "$pasta/servidor.log" -w -t 30 start > /dev/null 2>&1; then
    motivo "o servidor não subiu: $(tail -n 1 "$pasta/servidor.log")"
  fi
  if ! PGPASSWORD=$(cat "$pasta/senha") "$bin/psql" -h "$pasta/socket" -U expedicao -d postgres -q \
       -c "CREATE DATABASE planta" > /dev/null 2>&1; then
    motivo "não foi possível criar o banco de teste"
  fi
  {
    echo "bin=$bin"
    echo "pasta=$pasta"
    echo "usuario=expedicao"
    echo "senha=$(cat "$pasta/senha")"
    echo "conexao=DRIVER={$driver};SERVER=$pasta/socket;PORT=5432;DATABASE=planta"
  } > "$estado"
  ;;
desligar)
  como_dono "$(valor bin)/pg_ctl" -D "$(valor pasta)/dados" -m fast -w stop > /dev/null
  ;;
religar)
  como_dono "$(valor bin)/pg_ctl" -D "$(valor pasta)/dados" -l "$(valor pasta)/servidor.log" -w -t 30 start > /dev/null
  ;;
parar)
  pasta=$(valor pasta)
  if [ -n "$pasta" ] && [ -d "$pasta" ]; then
    como_dono "$(valor bin)/pg_ctl" -D "$pasta/dados" -m immediate -w stop > /dev/null 2>&1
    rm -rf "$pasta"
  fi
  rm -f "$estado"
  ;;
*)
  echo "uso: $0 iniciar|desligar|religar|parar <estado>" >&2
  exit 2
  ;;
esac
