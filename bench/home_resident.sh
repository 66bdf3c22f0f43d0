#!/usr/bin/env bash
# The app's resident size over a calendar folder, as a user runs it: the
# real app on a display of its own (Xvfb), in a home folder of its own
# (preferences, data, cache, runtime folders made for the run and removed
# after it), onboarding skipped, the chosen home open over FOLDER. The size
# is sampled every 0.5 s; "settled" is the size once it has moved less than
# 2 MB over 10 s (at most after 120 s). Then the week is turned TURNS
# times, 1.5 s apart, and the size is taken again once it has settled: on
# the kingdom home Ctrl+2 first opens the kingdom's calendar realm on its
# living week (Right on the map would walk the realms), then Right turns it;
# on the calendar home Right turns its week page. The window is captured
# before and after each turn, and a turn counts only when the band where
# the week's title or days stand changed with it. Writes one line:
#   settled_MB turned_MB peak_MB weeks_turned
# and fails when fewer than TURNS weeks turned (and says so when the page
# no longer shows the last week's figures once the size has settled).
# CAPTURES names a folder that keeps the captures (week-00.png before the
# turns, week-NN.png after each, week-settled.png once the size has settled
# after them).
# PIN names the cores the app runs on (taskset -c), e.g. PIN=6-9.
# The index and the forged window the app keeps survive between runs when
# KEEP_CACHE names a folder (a warm start); otherwise each run is a first
# sight of the folder.
#
# usage: bench/home_resident.sh APP FOLDER calendar|kingdom [TURNS]
set -euo pipefail
. "$(dirname "$0")/own_display.sh"
APP=$(realpath "$1")
FOLDER=$(realpath "$2")
HOME_MODE=$3
TURNS=${4:-20}
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/kelvara-resident.XXXXXX")
APP_PID=""
SESSION_PID=""
XVFB_PID=""
cleanup() {
  # Under a profiler the app ends through exit(), which lets the profiler
  # write what it still holds (a killed process loses its last records).
  if [ -n "$APP_PID" ] && [ -n "${WRAP:-}" ]; then
    gdb -p "$APP_PID" -batch -ex 'call (void)exit(0)' >/dev/null 2>&1 || true
  fi
  if [ -n "$APP_PID" ]; then kill "$APP_PID" 2>/dev/null || true; fi
  if [ -n "$SESSION_PID" ]; then wait "$SESSION_PID" 2>/dev/null || true; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$SCRATCH"
}
trap cleanup EXIT
mkdir -p "$SCRATCH/config/Kelvara" "$SCRATCH/data" "$SCRATCH/runtime"
chmod 700 "$SCRATCH/runtime"
CACHE=${KEEP_CACHE:-$SCRATCH/cache}
mkdir -p "$CACHE"
printf '{"calendar.folder": "%s", "macCalendarHomeMode": "%s"}\n' "$FOLDER" "$HOME_MODE" \
  >"$SCRATCH/config/Kelvara/preferences.json"
# The index lives in the data folder and the window forged last in the
# cache folder: a warm start keeps both.
CACHE_HOME="$SCRATCH/cache-home"
if [ -n "${KEEP_CACHE:-}" ]; then
  ln -s "$CACHE" "$SCRATCH/data/Kelvara"
  CACHE_HOME="$CACHE/cache-home"
fi

rss() { awk -v f="$1" '$1 == f {print $2}' "/proc/$APP_PID/status" 2>/dev/null || echo 0; }
# Waits until the size moved less than 2 MB over 10 s; prints it in kB.
settle() {
  local samples=() limit=$((SECONDS + 120))
  while [ $SECONDS -lt $limit ]; do
    samples+=("$(rss VmRSS:)")
    local n=${#samples[@]}
    if [ "$n" -ge 21 ]; then
      local low=${samples[n - 1]} high=${samples[n - 1]} v
      for v in "${samples[@]:n-21}"; do
        [ "$v" -lt "$low" ] && low=$v
        [ "$v" -gt "$high" ] && high=$v
      done
      if [ $((high - low)) -lt 2048 ]; then echo "${samples[n - 1]}"; return; fi
    fi
    sleep 0.5
  done
  echo "${samples[-1]}"
}

export HOME="$SCRATCH" XDG_CONFIG_HOME="$SCRATCH/config" XDG_DATA_HOME="$SCRATCH/data" \
  XDG_CACHE_HOME="$CACHE_HOME" XDG_RUNTIME_DIR="$SCRATCH/runtime" \
  KELVARA_SKIP_ONBOARDING=1 TZ=${TZ:-Europe/Paris} LC_ALL=C.UTF-8
start_own_display
export DISPLAY=":$SERVERNUM"
# WRAP runs the app under a profiler (e.g. "heaptrack -o FILE").
RUN=()
if [ -n "${PIN:-}" ]; then RUN=(taskset -c "$PIN"); fi
dbus-run-session -- "${RUN[@]}" ${WRAP:-} "$APP" >"$SCRATCH/app.log" 2>&1 &
SESSION_PID=$!
sleep 1
APP_PID=""
for _ in $(seq 20); do
  APP_PID=$(pgrep -f -n "^$APP" || true)
  [ -n "$APP_PID" ] && break
  sleep 0.5
done
[ -n "$APP_PID" ] || { echo "the app did not start" >&2; exit 1; }
settled=$(settle)
window=$(xdotool search --sync --onlyvisible --pid "$APP_PID" --name . | tail -1)
xdotool windowfocus --sync "$window" 2>/dev/null || true
SHOTS=${CAPTURES:-$SCRATCH/captures}
mkdir -p "$SHOTS"
capture() { import -window "$window" "$SHOTS/$1.png" 2>/dev/null; }
# The band under the menus, right of the kingdom's buttons, where the living
# week's title and figures stand, and the week page's days (BAND: another
# geometry).
band() { convert "$SHOTS/$1.png" -crop "${BAND:-10000x50+180+55}" +repage "$SCRATCH/band-$1.png"; }
if [ "$HOME_MODE" = kingdom ]; then
  xdotool key --window "$window" ctrl+2
  sleep 3
fi
capture week-00
band week-00
# A band that moves by itself would count turns that showed nothing new.
sleep 1.5
capture still
band still
noise=$(compare -metric AE "$SCRATCH/band-week-00.png" "$SCRATCH/band-still.png" null: 2>&1 || true)
[ "${noise%% *}" = 0 ] || { echo "the top of the window moves with no turn ($noise pixels)" >&2; exit 1; }
weeks=0
for n in $(seq "$TURNS"); do
  xdotool key --window "$window" Right
  sleep 1.5
  now=$(printf 'week-%02d' "$n")
  before=$(printf 'week-%02d' $((n - 1)))
  capture "$now"
  band "$now"
  differs=$(compare -metric AE "$SCRATCH/band-$before.png" "$SCRATCH/band-$now.png" null: 2>&1 || true)
  [ "${differs%% *}" != 0 ] && weeks=$((weeks + 1))
done
turned=$(settle)
capture week-settled
# The page should still show the last week turned to, with its figures: the
# window loaded for it can be moved away again meanwhile (told, not failed).
band week-settled
last=$(printf 'week-%02d' "$TURNS")
moved=$(compare -metric AE "$SCRATCH/band-$last.png" "$SCRATCH/band-week-settled.png" null: 2>&1 || true)
[ "${moved%% *}" = 0 ] || echo "the page changed after the last turn (its window still loading, or moved away): see week-settled" >&2
peak=$(rss VmHWM:)
awk -v s="$settled" -v t="$turned" -v p="$peak" -v w="$weeks" \
  'BEGIN {printf "%.1f %.1f %.1f %d\n", s / 1024, t / 1024, p / 1024, w}'
[ "$weeks" -ge "$TURNS" ] || { echo "only $weeks of $TURNS turns showed another week" >&2; exit 1; }
