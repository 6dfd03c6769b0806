# Another client destroys the sparkle window: the animation ends there, as after
# its last frame, and zoomfx goes on watching. $1: zoomfx, $2: the window probe.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh" "$@"

# connections <pid>: how many connections (sockets) the program holds; zoomfx
# has one per thread while it draws, one when only the watch is left.
connections() { ls -l "/proc/$1/fd" 2> /dev/null | grep -c 'socket:'; }

# start_destroyer: starts the probe that destroys the window of class zoomfx as
# soon as it finds it; sets D once the probe watches.
start_destroyer() {
  local i
  x_start "$probe" destroy zoomfx
  D=$X_PID
  for ((i = 0; i < 200; i++)); do
    x_out "$D" | grep -qx ready && return 0
    sleep 0.05
  done
  fail "the destroyer is not ready: $(x_err "$D")"
}

# The window goes the moment its class hint shows, while zoomfx still sets it
# up, and well into the frames.
for when in "as it shows" "mid-animation"; do
  if [ "$when" = "as it shows" ]; then
    start_destroyer
    x_start "$zoomfx"
    Z=$X_PID
  else
    x_start "$zoomfx"
    Z=$X_PID
    x_wait_window --class '^zoomfx$' > /dev/null
    sleep 1
    start_destroyer
  fi
  x_wait_exit "$D" 10
  expect_eq "$(x_out "$D")" $'ready\ndestroyed' "$when: the sparkle window was destroyed"
  # The frames alone would take 13.6 s.
  for ((i = 0; i < 100; i++)); do
    x_running "$Z" && [ "$(connections "$Z")" -gt 1 ] || break
    sleep 0.05
  done
  expect_running "$Z" "$when: zoomfx keeps watching"
  expect_eq "$(connections "$Z")" 1 "$when: the drawing thread has closed its connection"
  expect_eq "$(x_err "$Z")" "zoomfx: Not Having _NET_WM_WINDOW_TYPE" "$when: no X error reported"
  start_wm
  start_probe map
  expect_ended "$Z" "$when: a managed window still ends zoomfx with status 0"
  stop "$P" "$WM"
done
