# Sourced by the XBoard tests. start_xvfb NAME LOG starts an Xvfb of the
# test's own on a display it picks itself and reports (no race with another
# server), its output in LOG; it sets xvfb_pid and display, or, when Xvfb has
# named no display within 10 s, says so as NAME with the log and exits with 2.
start_xvfb() {
  local name=$1 log=$2 displayfd
  exec {displayfd}<> <(:)
  Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp >"$log" 2>&1 &
  xvfb_pid=$!
  display=
  for _ in $(seq 50); do
    if read -r -t 0.2 -u "$displayfd" display && [ -n "$display" ]; then break; fi
  done
  [ -n "$display" ] || { echo "$name: Xvfb did not start within 10 s" >&2; cat "$log" >&2; exit 2; }
}
