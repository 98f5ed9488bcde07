#!/usr/bin/env bash
# A lobby of polling players against the web service on loopback: starts build/bin/webservice
# on a free port with a temporary database, runs webservice_poll_load (2,000 clients by
# default, each asking for the message list and the user list every 3 s, from its own
# 127.1.x.y address), and prints the client's figures with the server's peak thread count.
# Runs the clients in step (worst case) and spread over the poll interval, each with the
# default 1 s keep-alive and with a 5 s one that keeps all connections open between polls.
# Exits non-zero when any request was not answered with 200.
#   bench/webservice/poll_load.sh [BUILD_DIR]     CLIENTS=2000 DURATION=15
#   SCENARIOS="step spread held-step held-spread" (the default: all four)
set -euo pipefail
BUILD=${1:-build}
CLIENTS=${CLIENTS:-2000}
DURATION=${DURATION:-15}
SCENARIOS=${SCENARIOS:-step spread held-step held-spread}
SERVICE="$BUILD/bin/webservice"
LOAD="$BUILD/bench/webservice_poll_load"
for f in "$SERVICE" "$LOAD"; do
  [ -x "$f" ] || { echo "poll_load: $f missing, build first" >&2; exit 2; }
done
# Each client holds a descriptor, and the service one per client too.
need=$((CLIENTS + 1024))
if [ "$(ulimit -n)" -lt "$need" ]; then
  ulimit -n "$need" 2>/dev/null || ulimit -n "$(ulimit -Hn)" 2>/dev/null || true
fi
if [ "$(ulimit -n)" -lt $((CLIENTS + 256)) ]; then
  echo "poll_load: descriptor limit $(ulimit -n) is below $((CLIENTS + 256))" >&2; exit 2
fi

TMP=$(mktemp -d)
PID=""
cleanup() { [ -n "$PID" ] && kill "$PID" 2>/dev/null; wait 2>/dev/null; rm -rf "$TMP"; }
trap cleanup EXIT

status=0
run() { # scenario, label, then service options, then -- and client options
  local scenario=$1 label=$2; shift 2
  case " $SCENARIOS " in *" $scenario "*) ;; *) return 0 ;; esac
  local svc=() cli=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do svc+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  cli=("$@")
  rm -f "$TMP"/load.db*
  "$SERVICE" --port 0 --db "$TMP/load.db" "${svc[@]}" >"$TMP/out" 2>"$TMP/err" &
  PID=$!
  for _ in $(seq 100); do grep -q '^listening' "$TMP/out" && break; sleep 0.05; done
  local port
  port=$(awk '/^listening/ {print $3}' "$TMP/out")
  [ -n "$port" ] || { echo "poll_load: service did not start"; cat "$TMP/err"; exit 2; }
  (peak=0; while kill -0 "$PID" 2>/dev/null; do
     t=$(awk '/^Threads/ {print $2}' "/proc/$PID/status" 2>/dev/null || echo 0)
     [ "${t:-0}" -gt "$peak" ] && { peak=$t; echo "$peak" >"$TMP/threads"; }
     sleep 0.1
   done) &
  local sampler=$!
  echo "== $label"
  "$LOAD" --port "$port" --clients "$CLIENTS" --duration "$DURATION" "${cli[@]}" || status=1
  kill "$PID"; wait "$PID" || true; PID=""
  wait "$sampler" 2>/dev/null || true
  echo "service peak threads $(cat "$TMP/threads" 2>/dev/null || echo '?')"
}

run step "keep-alive 1 s, clients in step" --
run spread "keep-alive 1 s, clients spread" -- --spread
run held-step "keep-alive 5 s (every connection stays open), clients in step" --keep-alive 5 --
run held-spread "keep-alive 5 s (every connection stays open), clients spread" --keep-alive 5 -- --spread
exit $status
