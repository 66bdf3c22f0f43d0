#!/usr/bin/env bash
# Every kingdom surface held still: frames painted, CPU time and wake-ups of
# the interface thread over SECONDS_EACH (10 by default) each, in the whole app
# on a display of its own (Xvfb, with openbox as window manager so that
# minimising and leaving the window behave as on a desktop), over a folder
# of EVENTS generated events (10,000 by default; bench/generate_calendar.py),
# or over FOLDER when it is given. Then the map hidden, minimised and
# inactive. CASES names the cases to measure (e.g. CASES=map,reminders;
# map-hidden brings the three cases out of sight); WRAP runs the probe
# under a profiler (e.g. "perf record -g -o FILE"). PIN names the cores the app runs on (taskset -c), e.g. PIN=6.
# STANDIN names the backend stand-in's program (build/tools/backend_standin/backend-standin):
# the user is then a member of its guild, enlisted against its Scourge, so
# that the guild hall and the arena show their bosses.
# Prints the probe's report (bench/kingdom_rest_probe.cpp), one line per
# case, and the same as rates a second:
#   case frames paints cpu_ms main_cpu_ms main_wakeups all_wakeups seconds top_painted
#
# usage: bench/kingdom_rest.sh PROBE [FOLDER]
set -euo pipefail
. "$(dirname "$0")/own_display.sh"
PROBE=$(realpath "$1")
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/kelvara-rest.XXXXXX")
XVFB_PID=""
WM_PID=""
STANDIN_PID=""
cleanup() {
  if [ -n "$STANDIN_PID" ]; then kill "$STANDIN_PID" 2>/dev/null || true; wait "$STANDIN_PID" 2>/dev/null || true; fi
  if [ -n "$WM_PID" ]; then kill "$WM_PID" 2>/dev/null || true; wait "$WM_PID" 2>/dev/null || true; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$SCRATCH"
}
trap cleanup EXIT
if [ -n "${2:-}" ]; then
  FOLDER=$(realpath "$2")
else
  FOLDER="$SCRATCH/calendars"
  python3 "$(dirname "$0")/generate_calendar.py" "$FOLDER" --events "${EVENTS:-10000}" >/dev/null
fi
mkdir -p "$SCRATCH/cache" "$SCRATCH/runtime" "$SCRATCH/report"
chmod 700 "$SCRATCH/runtime"

start_own_display
export DISPLAY=":$SERVERNUM"
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  WM_PID=$!
  sleep 1
fi
export HOME="$SCRATCH" XDG_RUNTIME_DIR="$SCRATCH/runtime" XDG_CONFIG_HOME="$SCRATCH/config" \
  XDG_DATA_HOME="$SCRATCH/data" XDG_CACHE_HOME="$SCRATCH/cache-home" \
  TZ=Europe/Paris LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb
if [ -n "${STANDIN:-}" ]; then
  : >"$SCRATCH/standin.log"
  "$STANDIN" >"$SCRATCH/standin.log" 2>&1 &
  STANDIN_PID=$!
  for _ in $(seq 1 50); do
    ROOT=$(sed -n 's/^backend-standin: //p' "$SCRATCH/standin.log" | head -1)
    [ -n "$ROOT" ] && break
    sleep 0.1
  done
  [ -n "$ROOT" ] || { echo "the stand-in did not start" >&2; exit 1; }
  export KELVARA_REST_BACKEND="$ROOT"
fi
RUN=()
if [ -n "${PIN:-}" ]; then RUN=(taskset -c "$PIN"); fi
REPORT="$SCRATCH/report/rest.txt"
dbus-run-session -- "${RUN[@]}" ${WRAP:-} "$PROBE" "$FOLDER" "$SCRATCH/cache" "$REPORT" "${SECONDS_EACH:-10}" \
  "${SETTLE_SECONDS:-4}" "${CASES:-}" \
  >"$SCRATCH/probe.log" 2>&1 || { echo "the probe failed ($?)" >&2; tail -20 "$SCRATCH/probe.log" >&2; exit 1; }
cat "$REPORT"
echo "# per second: case frames/s cpu_%_of_a_core main_cpu_% main_wakeups/s all_wakeups/s"
awk '{ s = $8; printf "%-14s %7.1f %6.2f %6.2f %7.1f %7.1f\n", $1, $2 / s, $4 / s / 10, $5 / s / 10, $6 / s, $7 / s }' "$REPORT"
