#!/usr/bin/env bash
# How long the app takes to end after Ctrl+Q pressed while it still reads a
# calendar folder it has never seen: the real app on a display of its own
# (Xvfb), in a home folder of its own made for each run (no index kept from
# an earlier one: a first sight of FOLDER; KEEP_HOME names a folder kept
# from run to run instead, for starts over the index the runs before kept),
# onboarding skipped, started
# pinned to the cores CPUS names (taskset). Ctrl+Q goes to its window AT
# seconds after the start; the time is taken from the key to the end of the
# process. One line per run:
#   run exit_code quit_ms
#
# usage: bench/quit_time.sh APP FOLDER [RUNS] [CPUS] [AT]
set -euo pipefail
. "$(dirname "$0")/own_display.sh"
APP=$(realpath "$1")
FOLDER=$(realpath "$2")
RUNS=${3:-10}
CPUS=${4:-0}
AT=${5:-2}
SCRATCH=""
APP_PID=""
SESSION_PID=""
XVFB_PID=""
cleanup() {
  if [ -n "$APP_PID" ]; then kill -9 "$APP_PID" 2>/dev/null || true; fi
  if [ -n "$SESSION_PID" ]; then wait "$SESSION_PID" 2>/dev/null || true; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
  if [ -n "$SCRATCH" ] && [ -z "${KEEP_HOME:-}" ]; then rm -rf "$SCRATCH"; fi
  SCRATCH="" APP_PID="" SESSION_PID="" XVFB_PID=""
}
trap cleanup EXIT
now_ms() { date +%s%3N; }

for run in $(seq "$RUNS"); do
  SCRATCH=${KEEP_HOME:-$(mktemp -d "${TMPDIR:-/tmp}/kelvara-quit.XXXXXX")}
  mkdir -p "$SCRATCH/config/Kelvara" "$SCRATCH/data" "$SCRATCH/cache" "$SCRATCH/runtime"
  chmod 700 "$SCRATCH/runtime"
  printf '{"calendar.folder": "%s"}\n' "$FOLDER" >"$SCRATCH/config/Kelvara/preferences.json"
  start_own_display
  (
    export HOME="$SCRATCH" XDG_CONFIG_HOME="$SCRATCH/config" XDG_DATA_HOME="$SCRATCH/data" \
      XDG_CACHE_HOME="$SCRATCH/cache" XDG_RUNTIME_DIR="$SCRATCH/runtime" DISPLAY=":$SERVERNUM" \
      KELVARA_SKIP_ONBOARDING=1 TZ=${TZ:-Europe/Paris} LC_ALL=C.UTF-8
    exec dbus-run-session -- taskset -c "$CPUS" "$APP" >"$SCRATCH/app.log" 2>&1
  ) &
  SESSION_PID=$!
  started=$(now_ms)
  APP_PID=""
  for _ in $(seq 100); do
    APP_PID=$(pgrep -n -f "^$APP\$" || true)
    [ -n "$APP_PID" ] && break
    sleep 0.02
  done
  [ -n "$APP_PID" ] || { echo "the app did not start" >&2; exit 1; }
  window=$(DISPLAY=":$SERVERNUM" xdotool search --sync --onlyvisible --pid "$APP_PID" --name . | tail -1)
  wait_ms=$((AT * 1000 - ($(now_ms) - started)))
  if [ "$wait_ms" -gt 0 ]; then sleep "$(awk -v m="$wait_ms" 'BEGIN {printf "%.3f", m / 1000}')"; fi
  # Keys sent to a window (XSendEvent) are ignored by Qt: the window takes
  # the focus and the key is typed (XTEST).
  DISPLAY=":$SERVERNUM" xdotool windowfocus --sync "$window" 2>/dev/null || true
  pressed=$(now_ms)
  DISPLAY=":$SERVERNUM" xdotool key ctrl+q
  while kill -0 "$APP_PID" 2>/dev/null && [ $(($(now_ms) - pressed)) -lt 30000 ]; do sleep 0.005; done
  ended=$(now_ms)
  code=0
  wait "$SESSION_PID" || code=$?
  SESSION_PID=""
  APP_PID=""
  echo "$run $code $((ended - pressed))"
  cleanup
done
