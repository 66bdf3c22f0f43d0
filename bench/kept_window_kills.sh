#!/usr/bin/env bash
# Kills the app (kill -9) while it writes the calendar window it keeps for
# its next start, run after run: the real app on a display of its own
# (Xvfb), in one home folder kept across the runs, onboarding skipped,
# pinned to the cores CPUS names, over a copy of FOLDER (linked, not
# copied) that gets one event more before each start, so that each start
# reads and keeps a window of its own. Each run waits for the write's
# temporary in the cache folder and kills the app up to MAX_DELAY_MS (50)
# later (every fourth run, once the write has ended), then checks that the
# window file left is whole (its checksum); each start is checked to have
# removed every temporary the kills left.
# One line per run:
#   run killed_during_write temporaries_after_start window_file
# (window_file: whole, none or damaged), then the totals. Exits 1 when a
# start left a temporary or a window file was damaged.
#
# usage: bench/kept_window_kills.sh APP FOLDER [RUNS] [CPUS]
set -euo pipefail
. "$(dirname "$0")/own_display.sh"
APP=$(realpath "$1")
FOLDER=$(realpath "$2")
RUNS=${3:-100}
CPUS=${4:-0}
MAX_DELAY_MS=${MAX_DELAY_MS:-50}
SCRATCH=$(mktemp -d "${TMPDIR:-/tmp}/kelvara-kills.XXXXXX")
APP_PID=""
SESSION_PID=""
XVFB_PID=""
cleanup() {
  if [ -n "$APP_PID" ]; then kill -9 "$APP_PID" 2>/dev/null || true; fi
  if [ -n "$SESSION_PID" ]; then wait "$SESSION_PID" 2>/dev/null || true; fi
  if [ -n "$XVFB_PID" ]; then kill "$XVFB_PID" 2>/dev/null || true; wait "$XVFB_PID" 2>/dev/null || true; fi
  rm -rf "$SCRATCH"
}
trap cleanup EXIT
now_ms() { date +%s%3N; }

CACHE="$SCRATCH/cache/Kelvara"
KEPT="$CACHE/quest-window-v1.bin"
mkdir -p "$SCRATCH/config/Kelvara" "$SCRATCH/data" "$SCRATCH/cache" "$SCRATCH/runtime"
chmod 700 "$SCRATCH/runtime"
cp -al "$FOLDER" "$SCRATCH/calendars"
CALENDAR=$(find "$SCRATCH/calendars" -mindepth 1 -maxdepth 1 -type d | sort | head -1)
printf '{"calendar.folder": "%s"}\n' "$SCRATCH/calendars" >"$SCRATCH/config/Kelvara/preferences.json"
start_own_display

temporaries() { find "$CACHE" -maxdepth 1 -name '.quest-window-v1.bin.kelvara-*.part' 2>/dev/null | wc -l; }

# whole, none or damaged: the magic, then the checksum of the rest.
window_file() {
  [ -e "$KEPT" ] || { echo none; return; }
  python3 - "$KEPT" <<'EOF'
import struct, sys
data = open(sys.argv[1], 'rb').read()
if len(data) < 12 or struct.unpack_from('<I', data, 0)[0] != 0x4b515706:
    print('damaged'); sys.exit()
expected = struct.unpack_from('<Q', data, 4)[0]
body = data[12:]
words = len(body) & ~7
h, mask = 0xcbf29ce484222325, (1 << 64) - 1
for (w,) in struct.iter_unpack('<Q', body[:words]):
    h = ((h ^ w) * 0x100000001b3) & mask
    h ^= h >> 29
for c in body[words:]:
    h = ((h ^ c) * 0x100000001b3) & mask
print('whole' if h == expected else 'damaged')
EOF
}

start_app() {
  (
    export HOME="$SCRATCH" XDG_CONFIG_HOME="$SCRATCH/config" XDG_DATA_HOME="$SCRATCH/data" \
      XDG_CACHE_HOME="$SCRATCH/cache" XDG_RUNTIME_DIR="$SCRATCH/runtime" DISPLAY=":$SERVERNUM" \
      KELVARA_SKIP_ONBOARDING=1 TZ=${TZ:-Europe/Paris} LC_ALL=C.UTF-8
    exec dbus-run-session -- taskset -c "$CPUS" "$APP" >>"$SCRATCH/app.log" 2>&1
  ) &
  SESSION_PID=$!
  APP_PID=""
  for _ in $(seq 500); do
    APP_PID=$(pgrep -n -f "^$APP\$" || true)
    [ -n "$APP_PID" ] && break
    sleep 0.02
  done
  [ -n "$APP_PID" ] || { echo "the app did not start" >&2; exit 1; }
  # By its first window the start has swept the folders; its own write
  # comes only once its first window has settled.
  DISPLAY=":$SERVERNUM" xdotool search --sync --onlyvisible --pid "$APP_PID" --name . >/dev/null
}

end_app() {
  kill -9 "$APP_PID" 2>/dev/null || true
  wait "$SESSION_PID" 2>/dev/null || true
  SESSION_PID="" APP_PID=""
}

killed=0 left_total=0 damaged=0
for run in $(seq "$RUNS"); do
  # One more event today: the next start's window is not the one kept.
  printf 'BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//kills//EN\r\nBEGIN:VEVENT\r\nUID:kill-%s@kelvara.test\r\nDTSTAMP:20260101T000000Z\r\nDTSTART:%s\r\nDURATION:PT1H\r\nSUMMARY:Run %s\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n' \
    "$run" "$(date -u +%Y%m%dT%H0000Z)" "$run" >"$CALENDAR/kill-run-$run.ics"
  start_app
  left=$(temporaries)
  left_total=$((left_total + left))
  deadline=$(($(now_ms) + 180000))
  while [ "$(temporaries)" -eq "$left" ] && [ "$(now_ms)" -lt "$deadline" ]; do sleep 0.01; done
  if [ $((run % 4)) -eq 1 ]; then
    # Every fourth run lets its write end: the kills after it have a whole
    # copy to leave as it is.
    while [ "$(temporaries)" -gt 0 ] && [ "$(now_ms)" -lt "$deadline" ]; do sleep 0.01; done
  else
    sleep "$(awk -v m=$((RANDOM % (MAX_DELAY_MS + 1))) 'BEGIN {printf "%.3f", m / 1000}')"
  fi
  end_app
  during=0
  if [ "$(temporaries)" -gt 0 ]; then during=1; fi
  killed=$((killed + during))
  file=$(window_file)
  [ "$file" = damaged ] && damaged=$((damaged + 1))
  echo "$run $during $left $file"
done
start_app
left=$(temporaries)
left_total=$((left_total + left))
end_app
echo "after the last start: $left temporaries"
echo "runs $RUNS, killed during the write $killed, temporaries left after a start $left_total, damaged window files $damaged"
[ "$left_total" -eq 0 ] && [ "$damaged" -eq 0 ]
