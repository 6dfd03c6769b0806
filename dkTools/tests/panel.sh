# dkTools as a user meets it: the window it opens, its buttons, its exit.
#   panel.sh <dkTools>
dktools=$1

x_start_stubwm

# button_centres <window>: "x y" of each of the three buttons, left to right. They
# are the children of the only window in the tree that has exactly three.
button_centres() {
  xwininfo -tree -id "$1" |
    awk '/ 3 children:/ { n = 3; next }
         n > 0 { split($NF, a, "+"); split($(NF-1), s, "[x+]");
                 print a[2] + int(s[1] / 2), a[3] + int(s[2] / 2); n-- }' |
    sort -n
}


# wait_output <pid> <lines>: waits until the program printed that many lines.
wait_output() {
  for _ in $(seq 100); do
    [ "$(x_out "$1" | wc -l)" -ge "$2" ] && return 0
    sleep 0.05
  done
  fail "expected $2 lines of output, got: $(x_out "$1")"
}

x_start "$dktools"
pid=$X_PID
win=$(x_wait_window --name '^Default Viewer & Editor Utilities$')
sleep 0.3

expect_eq "$(xprop -id "$win" WM_ICON_NAME)" 'WM_ICON_NAME(STRING) = "Utilities"' "icon name"
expect_eq "$(xprop -id "$win" WM_CLASS)" 'WM_CLASS(STRING) = "dkTools", "dkTols"' "window name and class"
# Decorations only (flag 2): border, title, menu and minimise = 58.
expect_match "$(xprop -id "$win" _MOTIF_WM_HINTS)" '= 0x2, [^,]+, 0x3a,' "decoration hints"
expect_match "$(xprop -id "$win" WM_STATE)" 'window state: Normal' "managed by the window manager"
x_geometry "$win"
expect_eq "$X_W x $X_H" "365 x 430" "panel size"

mapfile -t buttons < <(button_centres "$win")
[ ${#buttons[@]} -eq 3 ] || fail "found ${#buttons[@]} buttons"
read -r close_x close_y <<< "${buttons[0]}"
read -r reset_x reset_y <<< "${buttons[1]}"
read -r help_x help_y <<< "${buttons[2]}"

x_click "$help_x" "$help_y"
wait_output "$pid" 2
expect_eq "$(x_out "$pid")" $'VdkDesktopPref::action help\nDkTools::action help' "Help prints its two lines"

x_click "$reset_x" "$reset_y"
wait_output "$pid" 4
expect_eq "$(x_out "$pid" | tail -n 2)" $'VdkDesktopPref:action reset\nDkTools:action reset' "Reset prints its two lines"
x_running "$pid" || fail "dkTools ended after Help and Reset"

x_click "$close_x" "$close_y"
x_wait_exit "$pid" 10
expect_eq "$X_STATUS" 0 "Close ends with status 0"
expect_eq "$(x_out "$pid" | tail -n 2)" $'VdkDesktopPref::action close\nDkTools::action close' "Close prints its two lines"
expect_eq "$(x_err "$pid")" "" "nothing on standard error"
