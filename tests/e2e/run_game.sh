#!/usr/bin/env bash
# Whole-game runs of drav617: in a window on a virtual display (desktop GL and GL ES),
# headless without any device, and with the fonts missing. Usage: run_game.sh MODE BIN CHECKER
set -uo pipefail
mode=$1 bin=$2 checker=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_CACHE_HOME="$work/cache"  # the navigation cache stays with the run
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
    first_seed=$(sed -n 's/.*random seed \([0-9]*\).*/\1/p' "$work/log")
    [ -n "$first_seed" ] || fail "the run's random seed is not logged"
    # Straight into play, without the menu: nothing asks for the menu's labels.
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$bin" --headless --skip-intro --frames 150 \
      --fixed-dt 0.033 --data-dir "$work/data" >"$work/log" 2>&1 || fail "drav617 --skip-intro exited with $?"
    grep -q "frames 150" "$work/log" || fail "did not run 150 frames straight into play"
    ! grep -q "menu label missing" "$work/log" || fail "menu labels looked for in a level without its menu"
    # Each launch draws rolls of its own; --seed repeats a run's.
    second_seed=$(sed -n 's/.*random seed \([0-9]*\).*/\1/p' "$work/log")
    [ -n "$second_seed" ] && [ "$second_seed" != "$first_seed" ] ||
      fail "two launches drew the same rolls (seed $first_seed, then ${second_seed:-none})"
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$bin" --headless --seed 617 --frames 2 \
      --data-dir "$work/data" >"$work/log" 2>&1 || fail "drav617 --seed 617 exited with $?"
    grep -q "random seed 617$" "$work/log" || fail "--seed 617 did not seed the rolls with 617"
    ;;
  autoplay)
    # A scripted player taps through the title and the menu, then fights in the level.
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy \
      "$bin" --headless --autoplay --frames 3000 --fixed-dt 0.0166 --data-dir "$work/data" \
      >"$work/log" 2>&1 || fail "drav617 exited with $?"
    grep -q "autoplay: taps UI_MENU/btn_start_now" "$work/log" || fail "the menu was not played through"
    grep -q "autoplay: level started" "$work/log" || fail "the level did not start"
    grep -q "autoplay: kill 1 " "$work/log" || fail "no monster was killed"
    # Its errand with the inventory: an item taken, used on its lock, a door opening and a
    # journal record read.
    grep -q "autoplay: took Key_Container" "$work/log" || fail "the container key was not taken"
    grep -q "Container_Door opens" "$work/log" || fail "the container door did not open"
    grep -q "autoplay: reads the journal record train_telephone_en" "$work/log" ||
      fail "no journal record was read"
    grep -q "frames 3000" "$work/log" || fail "did not run 3000 frames"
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
