#!/usr/bin/env bash
# Whole-game runs of drav617: in a window on a virtual display (desktop GL and GL ES),
# headless without any device, and with the fonts missing. Usage: run_game.sh MODE BIN CHECKER
set -uo pipefail
mode=$1 bin=$2 checker=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xvfb() { xvfb-run -a -s "-screen 0 1280x720x24" "$@"; }
fail() { echo "FAIL: $*"; echo "--- log"; cat "$work/log"; exit 1; }

case $mode in
  window|gles)
    extra=()
    [ "$mode" = gles ] && extra=(--gles)
    SDL_AUDIODRIVER=dummy xvfb "$bin" --scene Demo --frames 120 --screenshot "$work/shot.png" --data-dir "$work/data" \
      "${extra[@]}" >"$work/log" 2>&1 || fail "drav617 exited with $?"
    grep -q "screenshot written" "$work/log" || fail "no screenshot"
    grep -q "draw calls" "$work/log" || fail "no frame summary"
    "$checker" "$work/shot.png" || fail "screenshot check"
    ;;
  headless)
    # No display and no sound device at all.
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$bin" --headless --frames 600 --fixed-dt 0.0166 \
      --data-dir "$work/data" >"$work/log" 2>&1 || fail "drav617 exited with $?"
    grep -q "frames 600" "$work/log" || fail "did not run 600 frames"
    ;;
  nofonts)
    SDL_AUDIODRIVER=dummy xvfb "$bin" --frames 30 --font-dir "$work/none" --data-dir "$work/data" \
      >"$work/log" 2>&1 || fail "drav617 exited with $? without fonts"
    grep -q "DejaVuSans.ttf not found" "$work/log" || fail "missing font not reported"
    grep -q "frames 30" "$work/log" || fail "did not run on"
    ;;
  noaudio)
    SDL_AUDIODRIVER=no-such-driver xvfb "$bin" --frames 30 --data-dir "$work/data" \
      >"$work/log" 2>&1 || fail "drav617 exited with $? without a sound device"
    grep -q "sound: no audio device" "$work/log" || fail "missing audio device not reported"
    grep -q "frames 30" "$work/log" || fail "did not run on"
    ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac
echo "e2e $mode: ok"
