#!/usr/bin/env bash
# The level's frame windowed at 1280x720 under Xvfb at graphics qualities 0, 2 and 5,
# against the same run headless, from the exit summaries of the game: the main thread's
# processor time a frame, the frame times (mean, median, p95, max) and the draw calls.
#
#   bench/render/level_window_bench.sh [build/bin/drav617] [frames]
#
# The navigation cache and the settings live in a scratch directory; the first headless
# run warms the cache, so every figure after it is a warm one.
set -euo pipefail
game=${1:-build/bin/drav617}
frames=${2:-900}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export XDG_CACHE_HOME=$scratch/cache
common=(--skip-intro --frames "$frames" --fixed-dt 0.033 --data-dir "$scratch/data")
summary() { grep -E "frames [0-9]+, mean frame" | sed 's/^\[[^]]*\] \[[a-z]*\] //'; }

"$game" --headless "${common[@]}" >/dev/null 2>&1  # warms the navigation cache
echo "headless: $("$game" --headless "${common[@]}" 2>&1 | summary)"
for q in 0 2 5; do
    line=$(xvfb-run -a -s "-screen 0 1280x720x24" "$game" "${common[@]}" --quality "$q" \
        --no-vsync --width 1280 --height 720 2>&1 | summary)
    echo "quality $q: $line"
done
