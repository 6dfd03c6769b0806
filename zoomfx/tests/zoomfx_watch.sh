# zoomfx ends when a new top-level window is taken over by the window manager,
# and only then. $1: zoomfx, $2: the window probe.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh" "$@"

# probe_state: the WM_STATE of the one probe window, as xprop reads it.
probe_state() {
  xprop -id "$(x_wait_window --name '^zoomfx probe$')" WM_STATE | sed -n 's/.*window state: //p'
}

# A window that was there before zoomfx started is not watched, even when a
# window manager takes it over afterwards.
start_probe map
old=$P
start_zoomfx
start_wm
for ((i = 0; i < 100; i++)); do [ -n "$(probe_state)" ] && break; sleep 0.05; done
expect_eq "$(probe_state)" Normal "the window manager adopted the older window"
expect_running "$Z" "an older window being managed does not end zoomfx"
# ... while a new one does.
stop "$old"
start_probe map
expect_eq "$(probe_state)" Normal "the new window is managed"
expect_ended "$Z" "a new managed window ends zoomfx with status 0"
stop "$P" "$WM"

# The state the window manager gives a new window decides.
for case in "1 end" "3 end" "4 end" "0 run"; do
  read -r state outcome <<< "$case"
  start_wm -state "$state"
  start_zoomfx
  start_probe map
  if [ "$outcome" = end ]; then
    expect_ended "$Z" "WM_STATE $state ends zoomfx"
  else
    expect_eq "$(probe_state)" Withdrawn "the window manager set WM_STATE 0"
    expect_running "$Z" "WM_STATE $state keeps zoomfx running"
    stop "$Z"
  fi
  stop "$P" "$WM"
done

# A state set before zoomfx could watch the new window still counts.
start_zoomfx
start_probe preset 1
expect_ended "$Z" "WM_STATE set together with the window's creation ends zoomfx"
stop "$P"
start_zoomfx
start_probe preset 0
expect_running "$Z" "a withdrawn state set at creation keeps zoomfx running"
stop "$P"

# Override-redirect windows are not client windows, whatever they carry.
start_probe override
expect_running "$Z" "an override-redirect window with WM_STATE 1 keeps zoomfx running"
stop "$P"

# Windows that are gone before zoomfx can look at them are no reason to die.
start_probe flash 300
expect_running "$Z" "zoomfx survives windows destroyed at once"
start_wm
start_probe map
expect_ended "$Z" "after those, a managed window still ends zoomfx"
stop "$P" "$WM"
