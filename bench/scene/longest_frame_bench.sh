#!/usr/bin/env bash
# The longest frame after the first of a headless 3,000-frame autoplay run (seed 7), and
# the time the load of the menu's and the level's scene took, from the game's own lines:
# with a cold navigation cache and a fresh data folder ("cold"), with a cold cache and the
# data folder of the cold run kept ("cold cache"), and with both kept ("warm").
#
#   bench/scene/longest_frame_bench.sh [build/bin/drav617] [other/drav617] [rounds] [core]
#
# With a second game (an older build, say) both run in turn, round after round, in the
# same run, so that a change is judged on one machine under one load; each line says which
# game it is from. With a core number every run is pinned to that one core (taskset).
set -euo pipefail
game=${1:-build/bin/drav617}
other=${2:-}
rounds=${3:-3}
core=${4:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
games=("$game")
[[ -n $other ]] && games+=("$other")
pin=()
[[ -n $core ]] && pin=(taskset -c "$core")

run() {  # game, label
    local out
    out=$(XDG_CACHE_HOME=$scratch/cache "${pin[@]}" "$1" --headless --autoplay --frames 3000 \
        --fixed-dt 0.033 --seed 7 --data-dir "$scratch/data" --log-level debug 2>&1)
    local longest load
    longest=$(grep -o 'max [0-9.]* ms (frame [0-9]*)' <<<"$out" || echo "no summary")
    load=$(grep -o 'scene "Level" loaded in [0-9.]* ms' <<<"$out" | grep -o '[0-9.]* ms' || true)
    echo "$1: $2: $longest; level load ${load:-?}"
}

for ((r = 0; r < rounds; ++r)); do
    for g in "${games[@]}"; do
        rm -rf "$scratch/cache" "$scratch/data"
        run "$g" "cold"
        rm -rf "$scratch/cache"
        run "$g" "cold cache"
        run "$g" "warm"
    done
done
