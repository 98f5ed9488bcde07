#!/usr/bin/env bash
# Chat polls per second and p99 through nginx over two web service instances sharing one
# PostgreSQL, against one instance (directly and through the same nginx), in one run on
# loopback. Everything runs in a temporary folder: a throw-away PostgreSQL (initdb/pg_ctl, as
# the postgres user under root), the instances on it, nginx with an upstream of one or two.
# Channel 1 is filled with a full history first, so every poll reads the same answer.
#   bench/webservice/nginx_scaling.sh [BUILD_DIR]   DURATION=8 CONNECTIONS=64 THREADS=4
#   SERVICE_THREADS=2 (threads of each instance)
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=${1:-build}
DURATION=${DURATION:-8}
CONNECTIONS=${CONNECTIONS:-64}
THREADS=${THREADS:-4}
SERVICE_THREADS=${SERVICE_THREADS:-2}
SERVICE=$(realpath "$BUILD/bin/webservice")
[ -x "$SERVICE" ] || { echo "nginx_scaling: $SERVICE missing, build first" >&2; exit 2; }
PG=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -n "$PG" ] || { echo "nginx_scaling: PostgreSQL missing (tools/install-deps)" >&2; exit 2; }
NAME=nginx_scaling
# shellcheck source=bench/webservice/wrk_bench.sh
. "$HERE/wrk_bench.sh"
need_tools wrk nginx curl
as_pg() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }

TMP=$(mktemp -d)
chmod 755 "$TMP"
PIDS=()
cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -f "$TMP/nginx/nginx.pid" ] && kill "$(cat "$TMP/nginx/nginx.pid")" 2>/dev/null
  [ -f "$TMP/pg/postmaster.pid" ] && (cd "$TMP" && as_pg "$PG/pg_ctl" -D "$TMP/pg" -m immediate -w stop >/dev/null 2>&1)
  wait 2>/dev/null; rm -rf "$TMP"
}
trap cleanup EXIT

PG_PORT=$(free_port)
[ "$(id -u)" -eq 0 ] && chown postgres: "$TMP"
(cd "$TMP" && as_pg "$PG/initdb" -D "$TMP/pg" -U drav --auth=trust -E UTF8 --locale=C --no-sync >"$TMP/initdb.log")
(cd "$TMP" && as_pg "$PG/pg_ctl" -D "$TMP/pg" -l "$TMP/postgres.log" -w -t 30 \
  -o "-c listen_addresses=127.0.0.1 -p $PG_PORT -k $TMP -c fsync=on -c max_connections=200" start >/dev/null)
(cd "$TMP" && as_pg "$PG/createdb" -h 127.0.0.1 -p "$PG_PORT" -U drav drav617)
DB="postgresql://drav@127.0.0.1:$PG_PORT/drav617"

WEB=()
for i in 0 1; do
  # nginx opens many connections from one address: the per-address cap would refuse them.
  start_service "web-$i" "$SERVICE" --db "$DB" --threads "$SERVICE_THREADS" --rate 0 \
    --send-rate 0 --max-connections-per-address 100000 --log-level warn
  WEB+=("$SERVICE_PORT")
done
fill_history "${WEB[0]}"

# One nginx, two fronts: one upstream of the first instance, one of both.
ONE_PORT=$(free_port)
TWO_PORT=$(free_port)
mkdir -p "$TMP/nginx"
cat >"$TMP/nginx/nginx.conf" <<CONF
worker_processes 2;
pid $TMP/nginx/nginx.pid;
error_log $TMP/nginx/error.log warn;
events { worker_connections 4096; }
http {
  access_log off;
  client_body_temp_path $TMP/nginx/body;
  proxy_temp_path $TMP/nginx/proxy;
  fastcgi_temp_path $TMP/nginx/fastcgi;
  uwsgi_temp_path $TMP/nginx/uwsgi;
  scgi_temp_path $TMP/nginx/scgi;
  upstream one { server 127.0.0.1:${WEB[0]}; keepalive 64; }
  upstream two { least_conn; server 127.0.0.1:${WEB[0]}; server 127.0.0.1:${WEB[1]}; keepalive 64; }
  server {
    listen 127.0.0.1:$ONE_PORT;
    location = /drav617.php { proxy_pass http://one; proxy_http_version 1.1; proxy_set_header Connection ""; }
  }
  server {
    listen 127.0.0.1:$TWO_PORT;
    location = /drav617.php { proxy_pass http://two; proxy_http_version 1.1; proxy_set_header Connection ""; }
  }
}
CONF
"$NGINX" -p "$TMP/nginx" -c "$TMP/nginx/nginx.conf" -e "$TMP/nginx/error.log"
for port in "$ONE_PORT" "$TWO_PORT"; do
  for _ in $(seq 100); do curl -sf -o /dev/null -d myField=myData "http://127.0.0.1:$port/drav617.php?chat=1" && break; sleep 0.05; done
done
# Both instances answer the same history through the shared database.
a=$(curl -sf -d myField=myData "http://127.0.0.1:${WEB[0]}/drav617.php?chat=1")
b=$(curl -sf -d myField=myData "http://127.0.0.1:${WEB[1]}/drav617.php?chat=1")
[ -n "$a" ] && [ "$a" = "$b" ] || { echo "nginx_scaling: the instances disagree" >&2; exit 2; }

echo "chat polls (${#a} bytes, PostgreSQL), wrk $THREADS threads, $CONNECTIONS connections, ${DURATION}s each; $SERVICE_THREADS threads per instance"
wrk_run one-direct "http://127.0.0.1:${WEB[0]}/drav617.php?chat=1"
wrk_run nginx-one "http://127.0.0.1:$ONE_PORT/drav617.php?chat=1"
wrk_run nginx-two "http://127.0.0.1:$TWO_PORT/drav617.php?chat=1"
awk -v d="$one_direct_RPS" -v o="$nginx_one_RPS" -v t="$nginx_two_RPS" 'BEGIN {
  printf "ratio nginx over two / nginx over one  %.2f\n", t / o
  printf "ratio nginx over two / one directly    %.2f\n", t / d }'
