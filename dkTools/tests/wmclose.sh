# Closing the panel from the window manager ends dkTools too: it was the last
# window. None of the buttons' lines are printed.
#   wmclose.sh <dkTools>
dktools=$1

x_start_stubwm

x_start "$dktools"
pid=$X_PID
win=$(x_wait_window --name '^Default Viewer & Editor Utilities$')
sleep 0.3
"$XHARNESS_BIN/wmdelete" "$win" || fail "wmdelete could not ask the window to close"
x_wait_exit "$pid" 10
expect_eq "$X_STATUS" 0 "closed from the window manager, status 0"
expect_eq "$(x_out "$pid")" "" "no button lines"
expect_eq "$(x_err "$pid")" "" "nothing on standard error"
