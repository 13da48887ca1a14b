#!/bin/sh
# Certificates for the TLS tests, made at test time: a test authority, a server
# certificate it signed for 127.0.0.1 and localhost, one it signed for another host, and
# a self-signed one nobody trusts.
set -eu
PASTA="$1"
mkdir -p "$PASTA"
cd "$PASTA"
[ -f pronto ] && exit 0
ossl() { openssl "$@" 2>/dev/null; }
ossl req -x509 -newkey rsa:2048 -nodes -days 30 -subj "/CN=Autoridade de Teste da Expedicao" \
  -keyout ca.key -out ca.pem -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign"
assinado() {
  nome="$1"; san="$2"
  ossl req -newkey rsa:2048 -nodes -subj "/CN=$nome" -keyout "$nome.key" -out "$nome.csr"
  printf "subjectAltName=%s\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n" "$san" > "$nome.ext"
  ossl x509 -req -in "$nome.csr" -CA ca.pem -CAkey ca.key -CAcreateserial -days 30 -out "$nome.pem" -extfile "$nome.ext"
}
assinado servidor "IP:127.0.0.1,DNS:localhost"
assinado outro "DNS:outro.exemplo"
ossl req -x509 -newkey rsa:2048 -nodes -days 30 -subj "/CN=127.0.0.1" -keyout proprio.key -out proprio.pem \
  -addext "subjectAltName=IP:127.0.0.1"
touch pronto
