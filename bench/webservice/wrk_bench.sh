# Shared by the wrk benchmarks of the web service (sourced, not run): the tools they need,
# starting an instance on a port of its own, a channel's history, and one timed wrk run.
# The sourcing script sets NAME (its name in messages), HERE (this folder) and TMP (its
# temporary folder) first.

# Fails unless every named tool is installed (nginx may sit in /usr/sbin, off the PATH).
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null || [ -x "/usr/sbin/$tool" ] ||
      { echo "$NAME: $tool missing (tools/install-deps)" >&2; exit 2; }
  done
  NGINX=$(command -v nginx || echo /usr/sbin/nginx)
  ulimit -n "$(ulimit -Hn)" 2>/dev/null || true
}

# A loopback port nobody listens on right now, for nginx and PostgreSQL, which cannot be
# told to pick one and say which.
free_port() {
  local p
  while :; do
    p=$((20000 + RANDOM % 20000))
    ss -Hltn "sport = :$p" | grep -q . || { echo "$p"; return; }
  done
}

# start_service LABEL SERVICE ARGS...: runs the web service on a port the system picks, in
# the background (its pid in SERVICE_PID, added to PIDS), and sets SERVICE_PORT.
start_service() {
  local label=$1 service=$2
  shift 2
  "$service" --port 0 "$@" >"$TMP/$label.out" 2>"$TMP/$label.err" &
  SERVICE_PID=$!
  PIDS+=("$SERVICE_PID")
  for _ in $(seq 100); do grep -q '^listening' "$TMP/$label.out" && break; sleep 0.05; done
  SERVICE_PORT=$(awk '/^listening/ {print $3}' "$TMP/$label.out")
  [ -n "$SERVICE_PORT" ] || { echo "$NAME: $label did not start" >&2; cat "$TMP/$label.err" >&2; exit 2; }
}

# fill_history PORT: fifty chat messages, so every poll of the channel reads a full history.
fill_history() {
  local i
  for i in $(seq 50); do
    curl -sf -o /dev/null -d myField=myData \
      "http://127.0.0.1:$1/drav617.php?chat=3&nick=player$i&ava=$((i % 8))&message=see%20you%20at%20the%20second%20generator%2C%20bring%20ammo%20$i"
  done
}

# wrk_run NAME URL: the game's form post for DURATION seconds; prints requests/s and p99
# and sets NAME_RPS (dashes as underscores).
wrk_run() {
  wrk -t"$THREADS" -c"$CONNECTIONS" -d"${DURATION}s" --latency -s "$HERE/post.lua" "$2" >"$TMP/$1.txt"
  local rps p99 errors
  rps=$(awk '/^Requests\/sec:/ {print $2}' "$TMP/$1.txt")
  p99=$(awk '$1 == "99%" {print $2}' "$TMP/$1.txt")
  errors=$(awk '/Non-2xx|Socket errors/' "$TMP/$1.txt")
  printf '%-22s %12s req/s   p99 %8s\n' "$1" "$rps" "$p99"
  [ -z "$errors" ] || echo "  $errors"
  eval "${1//-/_}_RPS=$rps"
}
