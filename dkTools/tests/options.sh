# dkTools takes the toolkit's standard options.
#   options.sh <dkTools>
dktools=$1

x_start "$dktools" -bg '#ff0000' -xrm 'dkTools*panel.background: #0000ff'
pid=$X_PID
win=$(x_wait_window --name '^Default Viewer & Editor Utilities$')
sleep 0.3
x_geometry "$win"
# An empty spot low in the panel shows the background colour.
expect_eq "$(x_pixel $((X_X + 300)) $((X_Y + 400)))" "ff0000" "-bg sets the background"
# The panel form sits below the title row; -xrm reaches it by name.
expect_eq "$(x_pixel $((X_X + 300)) $((X_Y + 80)))" "0000ff" "-xrm sets a resource"
x_running "$pid" || fail "dkTools ended"
expect_eq "$(x_err "$pid")" "" "nothing on standard error"
