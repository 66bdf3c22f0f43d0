# Sourced by the benchmarks that run the real app: a display of its own.
# Xvfb picks the first number no other server holds and says which once it
# takes connections: a number drawn at random could be another run's, whose
# server the app (and the keys sent to it) would then reach.
# Sets SERVERNUM and XVFB_PID.
start_own_display() {
  local said
  said=$(mktemp "${TMPDIR:-/tmp}/kelvara-display.XXXXXX")
  Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$said" >/dev/null 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 500); do
    [ -s "$said" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.02
  done
  SERVERNUM=$(tr -d '[:space:]' <"$said")
  rm -f "$said"
  if [ -z "$SERVERNUM" ]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
}
