#!/usr/bin/env bash
# The desktop entry scripts/install-desktop-entry writes for a build:
# - whatever the program's path holds, desktop-file-validate accepts it, its
#   Exec line is the path bare (or quoted when the format asks), and GLib's
#   launcher (what GNOME and most desktops use), when installed, starts the
#   program at that very path with the link (GLib looks for the program
#   before it reads "%%" as "%": a path with a percent sign it cannot start);
# - on a session with no desktop environment (xdg-open's generic mode: no
#   XDG_CURRENT_DESKTOP, a private session bus, only a window manager),
#   `xdg-open 'kelvara://…'` reaches the running app, whose minimised window
#   comes back in front.
# Usage: desktop_entry_test.sh SOURCE_DIR KELVARA_BINARY
set -euo pipefail
src=$1
app=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A step that stops the test says which.
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND" >&2' ERR
# Nothing of the desktop this runs on.
unset XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID \
  XDG_DATA_DIRS XDG_CONFIG_DIRS BROWSER WAYLAND_DISPLAY
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Installs the entry of a build folder `dir` into its own data folder, and
# prints the entry's path.
install_entry() {
  local dir=$1 home=$2
  mkdir -p "$home/data" "$home/config"
  KELVARA_BUILD_DIR=$dir XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config HOME=$home \
    bash "$src/scripts/install-desktop-entry" >/dev/null 2>&1
  echo "$home/data/applications/kelvara.desktop"
}

# A program that writes the path it was started at and its arguments.
stub() {
  printf '#!/bin/sh\nprintf "%%s\\n" "$0" "$@" >"$KELVARA_TEST_RECORD"\n'
}

link='kelvara://linear/oauth/callback?error=access_denied'
n=0
while IFS='|' read -r folder expected glib; do
  n=$((n + 1))
  dir="$work/paths/$folder"
  mkdir -p "$dir/app"
  stub >"$dir/app/kelvara"
  chmod +x "$dir/app/kelvara"
  entry=$(install_entry "$dir" "$work/home-$n")
  program=$(realpath "$dir/app/kelvara")
  desktop-file-validate "$entry" || fail "$folder: desktop-file-validate refuses the entry"
  exec_line=$(sed -n 's/^Exec=//p' "$entry")
  want=${expected//@/$work/paths}
  [ "$exec_line" = "$want" ] || fail "$folder: Exec=$exec_line, expected Exec=$want"
  grep -qx 'Name=Kelvara' "$entry" && grep -qx 'Name\[fr\]=Kelvara' "$entry" &&
    grep -q '^Comment=The agenda' "$entry" && grep -q '^Comment\[fr\]=L' "$entry" ||
    fail "$folder: Name/Comment in English with their French translation"
  if [ "$glib" = yes ] && command -v gio >/dev/null; then
    record="$work/record-$n"
    KELVARA_TEST_RECORD=$record gio launch "$entry" "$link" >/dev/null 2>&1 || true
    for _ in $(seq 1 50); do [ -s "$record" ] && break; sleep 0.1; done
    started=$(printf '%s\n%s' "$program" "$link")
    [ "$(cat "$record" 2>/dev/null)" = "$started" ] || fail "$folder: GLib did not start $program with the link"
  fi
done <<'TABLE'
plain|@/plain/app/kelvara %u|yes
with space|"@/with space/app/kelvara" %u|yes
it's $HOME "x" \ `y`|"@/it's \\$HOME \\"x\\" \\\\ \\`y\\`/app/kelvara" %u|yes
100%|@/100%%/app/kelvara %u|no
50% off|"@/50%% off/app/kelvara" %u|no
TABLE

# The running app, minimised, and a link opened the way a browser or a mail
# reader would.
install_entry "$(dirname "$(dirname "$app")")" "$work/session" >/dev/null
mkdir -p "$work/session/run" && chmod 700 "$work/session/run"
cat >"$work/session.sh" <<'SESSION'
set -u
s=$WORK/session
export HOME=$s XDG_CONFIG_HOME=$s/config XDG_DATA_HOME=$s/data XDG_RUNTIME_DIR=$s/run XDG_CACHE_HOME=$s/cache
# A display of its own and its window manager. Xvfb picks a free number
# itself, yet servers that start at the same moment can meet on one: the
# displays of these tests start one at a time, and a start whose server or
# window manager does not live is made again.
start_desktop() {
  : >"$WORK/display"
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$WORK/display" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 1 100); do
    [ -s "$WORK/display" ] && break
    kill -0 $xvfb 2>/dev/null || return 1
    sleep 0.1
  done
  export DISPLAY=:$(head -1 "$WORK/display")
  openbox >"$WORK/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 $wm 2>/dev/null || return 1
    sleep 0.1
  done
  sleep 0.3
  kill -0 $xvfb 2>/dev/null && kill -0 $wm 2>/dev/null
}
exec 9>/tmp/kelvara-test-desktop.lock
flock 9
desktop=no
for _ in 1 2 3; do
  xvfb= wm=
  if start_desktop; then desktop=yes; break; fi
  kill $wm $xvfb 2>/dev/null
done
flock -u 9
[ $desktop = yes ] || { echo "no display"; exit 1; }
QT_QPA_PLATFORM=xcb KELVARA_SKIP_ONBOARDING=1 "$APP" >"$WORK/app.log" 2>&1 &
app=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Kelvara$' | head -1)
[ -n "$window" ] || { echo "no window"; kill $app $wm $xvfb; exit 1; }
xdotool windowminimize --sync "$window"
timeout 30 xdg-open "$LINK"
rc=$?
shown=$(timeout 10 xdotool search --sync --onlyvisible --name '^Kelvara$' | head -1)
active=none
for _ in $(seq 1 50); do
  active=$(xdotool getactivewindow 2>/dev/null) && [ "$active" = "$window" ] && break
  sleep 0.1
done
alive=yes; kill -0 $app 2>/dev/null || alive=no
kill $app 2>/dev/null; wait $app 2>/dev/null
kill $wm $xvfb 2>/dev/null
echo "xdg-open=$rc shown=${shown:-none} active=${active:-none} window=$window alive=$alive"
SESSION
# A session bus that starts no service: no keyring daemon, shared between
# runs, to wait for.
cat >"$work/bus.conf" <<'BUS'
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=/tmp</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
BUS
WORK=$work APP=$app LINK=$link dbus-run-session --config-file="$work/bus.conf" -- bash "$work/session.sh" \
  >"$work/session.log" 2>&1 || true
result=$(tail -1 "$work/session.log")
echo "session: $result"
case $result in
  "xdg-open=0 shown="*) ;;
  *)
    fail "xdg-open did not hand the link over ($result)"
    tail -n 20 "$work/session.log" "$work/app.log" >&2 || true
    ;;
esac
window=$(sed -n 's/.* window=\([0-9]*\).*/\1/p' <<<"$result")
[[ $result == *" shown=$window "* ]] || fail "the minimised window did not come back ($result)"
[[ $result == *" active=$window "* ]] || fail "the window did not take the focus ($result)"
[[ $result == *" alive=yes" ]] || fail "the running app did not keep running ($result)"

if [ "$failures" -eq 0 ]; then echo "desktop entry: all checks passed"; fi
exit $((failures > 0))
