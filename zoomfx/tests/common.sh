# Helpers shared by the zoomfx X test scripts; sourced with $1 zoomfx, $2 the probe.
zoomfx=$1
probe=$2

# start_zoomfx: starts zoomfx, sets Z and ZWIN once its window is up. The short
# pause lets the main thread select its events, which nothing on screen shows.
start_zoomfx() {
  x_start "$zoomfx"
  Z=$X_PID
  ZWIN=$(x_wait_window --class '^zoomfx$')
  sleep 0.3
}

# start_wm [stubwm options]: starts the stand-in window manager, sets WM.
start_wm() {
  x_start_stubwm "$@"
  WM=$X_PID
}

# start_probe <mode> [N]: starts the window probe, sets P, waits for "ready".
start_probe() {
  local i
  x_start "$probe" "$@"
  P=$X_PID
  for ((i = 0; i < 200; i++)); do
    [ "$(x_out "$P")" = ready ] && return 0
    x_running "$P" || { [ "$(x_out "$P")" = ready ] && return 0; fail "probe $* ended"; }
    sleep 0.05
  done
  fail "probe $* not ready"
}

# stop <pid...>: ends programs this script started.
stop() {
  local pid
  for pid in "$@"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  return 0
}

# expect_running <pid> <what>: the program is still running a while later.
expect_running() {
  sleep 1.5
  x_running "$1" || { wait "$1"; fail "$2: zoomfx ended with status $?"; }
  echo "ok: $2"
}

# expect_ended <pid> <what>: the program ends soon, with status 0.
expect_ended() {
  x_wait_exit "$1" 5
  expect_eq "$X_STATUS" 0 "$2"
}
