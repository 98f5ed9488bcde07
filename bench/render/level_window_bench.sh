#!/usr/bin/env bash
# The level's frame windowed at 1280x720 under Xvfb at graphics qualities 0, 2 and 5,
# against the same run headless, from the exit summaries of the game: the main thread's
# processor time a frame, the frame times (mean, median, p95, max) and the draw calls.
#
#   bench/render/level_window_bench.sh [build/bin/drav617] [frames] [other/drav617] [rounds]
#
# With a second game (an older build, say) both are run in turn, round after round, in
# the same run, so that a change is judged on one machine under one load; each line says
# which game it is from.
#
# The navigation cache and the settings live in a scratch directory; the first headless
# run warms the cache, so every figure after it is a warm one.
set -euo pipefail
game=${1:-build/bin/drav617}
frames=${2:-900}
other=${3:-}
rounds=${4:-1}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CACHE_HOME=$scratch/cache
common=(--skip-intro --frames "$frames" --fixed-dt 0.033 --data-dir "$scratch/data")
summary() { grep -E "frames [0-9]+, mean frame" | sed 's/^\[[^]]*\] \[[a-z]*\] //'; }
games=("$game")
[[ -n $other ]] && games+=("$other")
label() { [[ -n $other ]] && echo "$1: " || true; }

"$game" --headless "${common[@]}" >/dev/null 2>&1  # warms the navigation cache
for ((r = 0; r < rounds; ++r)); do
    for g in "${games[@]}"; do
        echo "$(label "$g")headless: $("$g" --headless "${common[@]}" 2>&1 | summary)"
    done
done
for q in 0 2 5; do
    for ((r = 0; r < rounds; ++r)); do
        for g in "${games[@]}"; do
            line=$(xvfb-run -a -s "-screen 0 1280x720x24" "$g" "${common[@]}" --quality "$q" \
                --no-vsync --width 1280 --height 720 2>&1 | summary)
            echo "$(label "$g")quality $q: $line"
        done
    done
done
