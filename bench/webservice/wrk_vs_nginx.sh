#!/usr/bin/env bash
# Chat polls per second and p99 latency of the web service beside nginx serving the same
# answer as a static file, in one run on loopback. The service's channel 0 is filled with a
# full history of messages first; its answer is saved as nginx's file, so both send the same
# bytes. Both get the game's form post (nginx answers a POST to a static file through
# "error_page 405 =200"). Prints requests/s and p99 for both and the ratio service/nginx.
#   bench/webservice/wrk_vs_nginx.sh [BUILD_DIR]   DURATION=10 CONNECTIONS=64 THREADS=4
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
BUILD=${1:-build}
DURATION=${DURATION:-10}
CONNECTIONS=${CONNECTIONS:-64}
THREADS=${THREADS:-4}
SERVICE="$BUILD/bin/webservice"
[ -x "$SERVICE" ] || { echo "wrk_vs_nginx: $SERVICE missing, build first" >&2; exit 2; }
for tool in wrk nginx curl; do
  command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] || { echo "wrk_vs_nginx: $tool missing (tools/install-deps)" >&2; exit 2; }
done
NGINX=$(command -v nginx || echo /usr/sbin/nginx)
ulimit -n "$(ulimit -Hn)" 2>/dev/null || true

TMP=$(mktemp -d)
SVC_PID=""
cleanup() {
  [ -n "$SVC_PID" ] && kill "$SVC_PID" 2>/dev/null
  [ -f "$TMP/nginx.pid" ] && kill "$(cat "$TMP/nginx.pid")" 2>/dev/null
  wait 2>/dev/null; rm -rf "$TMP"
}
trap cleanup EXIT

free_port() {
  local p
  while :; do
    p=$((20000 + RANDOM % 20000))
    ss -Hltn "sport = :$p" | grep -q . || { echo "$p"; return; }
  done
}

# The service, with rate limits too high to bite, so the limiter still runs on every request
# (an older build without its own limit for chat messages is run without that option).
LIMITS=(--rate 1e9 --burst 1e9)
"$SERVICE" --help | grep -q -- --send-rate && LIMITS+=(--send-rate 1e9 --send-burst 1e9)
"$SERVICE" --port 0 --db "$TMP/bench.db" "${LIMITS[@]}" --log-level warn >"$TMP/out" 2>"$TMP/err" &
SVC_PID=$!
for _ in $(seq 100); do grep -q '^listening' "$TMP/out" && break; sleep 0.05; done
SVC_PORT=$(awk '/^listening/ {print $3}' "$TMP/out")
[ -n "$SVC_PORT" ] || { echo "wrk_vs_nginx: service did not start" >&2; cat "$TMP/err" >&2; exit 2; }
SVC_URL="http://127.0.0.1:$SVC_PORT/drav617.php?chat=1"
for i in $(seq 50); do
  curl -sf -o /dev/null -d myField=myData \
    "http://127.0.0.1:$SVC_PORT/drav617.php?chat=3&nick=player$i&ava=$((i % 8))&message=see%20you%20at%20the%20second%20generator%2C%20bring%20ammo%20$i"
done
mkdir -p "$TMP/www" "$TMP/logs"
chmod 755 "$TMP" "$TMP/www"  # nginx workers started by root run as nobody
curl -sf -d myField=myData -o "$TMP/www/chat.txt" "$SVC_URL"
chmod 644 "$TMP/www/chat.txt"
SIZE=$(stat -c %s "$TMP/www/chat.txt")

NGX_PORT=$(free_port)
cat >"$TMP/nginx.conf" <<CONF
worker_processes auto;
pid $TMP/nginx.pid;
error_log $TMP/logs/error.log warn;
events { worker_connections 4096; }
http {
  access_log off;
  default_type text/plain;
  client_body_temp_path $TMP/logs;
  server {
    listen 127.0.0.1:$NGX_PORT;
    root $TMP/www;
    error_page 405 =200 \$uri;
  }
}
CONF
"$NGINX" -p "$TMP" -c "$TMP/nginx.conf" -e "$TMP/logs/error.log"
NGX_URL="http://127.0.0.1:$NGX_PORT/chat.txt"
for _ in $(seq 100); do curl -sf -o /dev/null -d myField=myData "$NGX_URL" && break; sleep 0.05; done
[ "$(curl -sf -d myField=myData "$NGX_URL" | wc -c)" = "$SIZE" ] || { echo "wrk_vs_nginx: nginx does not serve the file" >&2; exit 2; }

bench() { # name url
  wrk -t"$THREADS" -c"$CONNECTIONS" -d"${DURATION}s" --latency -s "$HERE/post.lua" "$2" >"$TMP/$1.txt"
  local rps p99 errors
  rps=$(awk '/^Requests\/sec:/ {print $2}' "$TMP/$1.txt")
  p99=$(awk '$1 == "99%" {print $2}' "$TMP/$1.txt")
  errors=$(awk '/Non-2xx|Socket errors/' "$TMP/$1.txt")
  printf '%-12s %12s req/s   p99 %8s\n' "$1" "$rps" "$p99"
  [ -z "$errors" ] || echo "  $errors"
  eval "${1}_RPS=$rps"
}

echo "chat poll answer: $SIZE bytes; wrk $THREADS threads, $CONNECTIONS connections, ${DURATION}s each"
bench webservice "$SVC_URL"
bench nginx "$NGX_URL"
awk -v a="$webservice_RPS" -v b="$nginx_RPS" 'BEGIN { printf "ratio webservice/nginx %.2f\n", a / b }'
