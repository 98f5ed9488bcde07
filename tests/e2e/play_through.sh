#!/usr/bin/env bash
# The scripted player plays the whole level headless, from the start-up scene to the end
# screen and back to the menu, in a bounded number of fixed frames; its stats file tells
# what happened. A seeded run repeats itself, but the level's content and the monsters
# change as the game grows, and with them the way a seed plays out: SEEDS lists a few that
# finished, tried in turn until one does.
# Usage: play_through.sh MODE BIN [SEEDS]
#   navmesh  bakes the level's navigation mesh into $XDG_CACHE_HOME for the runs after it
#   easy     a play-through on Easy
#   normal   a play-through on Normal with coins saved for the shop: a weapon is bought,
#            the boss comes out before the pick-up and is killed; winning Normal opens
#            Survivor
#   locked   Survivor asked for on a fresh store: locked, the run ends without play
set -uo pipefail
mode=$1 bin=$2 seeds=${3:-1}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seed=${seeds%% *}
fail() { echo "FAIL (seed $seed): $*"; echo "--- stats"; cat "$work/stats.json" 2>/dev/null; echo "--- log (autoplay lines)"; grep "autoplay" "$work/log" | tail -60; exit 1; }
# The pretty-printed stats file has one "key": value per line.
stat() { sed -n "s/^  \"$1\": \(.*\),\{0,1\}$/\1/p" "$work/stats.json" | sed 's/,$//'; }
expect() { # key value
  local got
  got=$(stat "$1")
  [ "$got" = "$2" ] || fail "$1 is ${got:-missing}, expected $2"
}
play() { # frames, then extra options
  local frames=$1
  shift
  env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$bin" --headless --autoplay \
    --seed "$seed" --bake-navmesh --frames "$frames" --fixed-dt 0.05 --data-dir "$work/data" \
    --stats "$work/stats.json" "$@" >"$work/log" 2>&1 || fail "drav617 exited with $?"
}
# Plays the seeds in turn until one reaches the end screen; the checks then run on that one.
play_until_finished() { # frames, then extra options
  for seed in $seeds; do
    play "$@"
    [ "$(stat level_completed)" = true ] && { echo "seed $seed finished"; return; }
    echo "seed $seed did not finish: $(grep -c 'autoplay: kill' "$work/log") kills, $(stat game_seconds) s"
    rm -rf "$work/data"
  done
}
finished() {
  expect level_completed true
  expect returned_to_menu true
  expect generators_restored 4
  expect player_deaths 0
  expect errors 0
  grep -q "autoplay: back at the menu" "$work/log" || fail "the menu did not come back"
}

case $mode in
  navmesh)
    env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "$bin" --headless --scene 1 \
      --seed 1 --bake-navmesh --frames 1 --data-dir "$work/data" >"$work/log" 2>&1 || fail "drav617 exited with $?"
    ;;
  easy)
    play_until_finished 30000 --difficulty 0
    finished
    expect boss_appeared false
    ;;
  normal)
    play_until_finished 30000 --difficulty 1 --store CoinsDRAV=60000
    grep -q "autoplay: picked the " "$work/log" || fail "no weapon was bought"
    grep -q "autoplay: picked the .*; 10000 coins left" "$work/log" || fail "the shop took no coins"
    finished
    # The boss is fought with the bought gun, and killed before the pick-up.
    expect boss_appeared true
    expect boss_hurt true
    expect boss_killed true
    # Normal won: Survivor is open on the next start.
    play 400 --difficulty 2
    grep -q "is locked" "$work/log" && fail "Survivor is still locked after Normal was won"
    grep -q "autoplay: taps UI_MENU/select_levels/Level_2" "$work/log" || fail "Survivor was not chosen"
    ;;
  locked)
    play 600 --difficulty 2
    grep -q "autoplay: the difficulty Survivor is locked; the run ends" "$work/log" ||
      fail "the locked difficulty was not seen"
    grep -q "autoplay: level started" "$work/log" && fail "a level started behind the lock"
    [ "$(stat frames)" -lt 600 ] || fail "the run did not end at the lock"
    ;;
  *) echo "unknown mode $mode"; exit 2 ;;
esac
echo "play-through $mode: ok"
