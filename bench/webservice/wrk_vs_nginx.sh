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
NAME=wrk_vs_nginx
# shellcheck source=bench/webservice/wrk_bench.sh
. "$HERE/wrk_bench.sh"
need_tools wrk nginx curl

TMP=$(mktemp -d)
PIDS=()
cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  [ -f "$TMP/nginx.pid" ] && kill "$(cat "$TMP/nginx.pid")" 2>/dev/null
  wait 2>/dev/null; rm -rf "$TMP"
}
trap cleanup EXIT

# The service, with rate limits too high to bite, so the limiter still runs on every request
# (an older build without its own limit for chat messages is run without that option).
LIMITS=(--rate 1e9 --burst 1e9)
"$SERVICE" --help | grep -q -- --send-rate && LIMITS+=(--send-rate 1e9 --send-burst 1e9)
start_service service "$SERVICE" --db "$TMP/bench.db" "${LIMITS[@]}" --log-level warn
SVC_URL="http://127.0.0.1:$SERVICE_PORT/drav617.php?chat=1"
fill_history "$SERVICE_PORT"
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

echo "chat poll answer: $SIZE bytes; wrk $THREADS threads, $CONNECTIONS connections, ${DURATION}s each"
wrk_run webservice "$SVC_URL"
wrk_run nginx "$NGX_URL"
awk -v a="$webservice_RPS" -v b="$nginx_RPS" 'BEGIN { printf "ratio webservice/nginx %.2f\n", a / b }'
