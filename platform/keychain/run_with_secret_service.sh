#!/bin/sh
# Runs a command inside its own D-Bus session with its own GNOME Keyring,
# unlocked with a throwaway password, in a throwaway home: the user's real
# keyring and session are never touched. No desktop session is needed.
set -eu
scratch=$(mktemp -d)
export HOME="$scratch/home"
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY

# The keyring daemons outlive the session bus; stop the ones of this run
# only, recognised by this run's private runtime folder.
stop_keyring() {
  for proc in /proc/[0-9]*; do
    [ "$(cat "$proc/comm" 2>/dev/null)" = "gnome-keyring-d" ] || continue
    if tr '\0' '\n' <"$proc/environ" 2>/dev/null | grep -qxF "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR"; then
      kill "${proc#/proc/}" 2>/dev/null || true
    fi
  done
  rm -rf "$scratch"
}
trap stop_keyring EXIT
trap 'exit 130' INT TERM

status=0
dbus-run-session -- sh -c '
  printf %s throwaway-test-password | gnome-keyring-daemon --unlock --components=secrets >/dev/null
  KELVARA_TEST_SECRET_SERVICE=1 "$@"' sh "$@" || status=$?
exit "$status"
