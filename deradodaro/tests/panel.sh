# deradodaro as a user meets it: a wheel over a scale, the wheel moving the scale.
#   panel.sh <deradodaro>
deradodaro=$1

x_start "$deradodaro"
pid=$X_PID
win=$(x_wait_window --onlyvisible --class '^DeradOdaro$')
sleep 0.3
expect_eq "$(xprop -id "$win" WM_CLASS)" 'WM_CLASS(STRING) = "deradodaro", "DeradOdaro"' "name and class"
x_geometry "$win"
wx=$X_X wy=$X_Y ww=$X_W wh=$X_H

# The wheel is the top half of the window, the scale the bottom half.
x_screenshot "$XHARNESS_TMP/before.png" "$win"
xdotool mousemove $((wx + 30)) $((wy + 15)) mousedown 1 \
        mousemove $((wx + 50)) $((wy + 15)) mousemove $((wx + 90)) $((wy + 15)) mouseup 1
sleep 0.3
x_screenshot "$XHARNESS_TMP/after.png" "$win"
scale_area="${ww}x$((wh / 2))+0+$((wh / 2))"
# differing_pixels <a.png> <b.png>: how many pixels of the scale's half differ.
differing_pixels() {
  convert "$1" -crop "$scale_area" +repage "$XHARNESS_TMP/a.png"
  convert "$2" -crop "$scale_area" +repage "$XHARNESS_TMP/b.png"
  compare -metric AE "$XHARNESS_TMP/a.png" "$XHARNESS_TMP/b.png" null: 2>&1
}
changed=$(differing_pixels "$XHARNESS_TMP/before.png" "$XHARNESS_TMP/after.png")
[ "${changed%% *}" -gt 0 ] 2>/dev/null || fail "the scale did not move after the drag ($changed)"
echo "ok: dragging the wheel moves the scale ($changed pixels changed)"

# A drag back to the start point puts the scale back where it began.
xdotool mousemove $((wx + 90)) $((wy + 15)) mousedown 1 \
        mousemove $((wx + 60)) $((wy + 15)) mousemove $((wx + 30)) $((wy + 15)) mouseup 1
xdotool mousemove $((wx + ww + 50)) $((wy + wh + 50))
sleep 0.3
x_screenshot "$XHARNESS_TMP/back.png" "$win"
same=$(differing_pixels "$XHARNESS_TMP/before.png" "$XHARNESS_TMP/back.png")
expect_eq "${same%% *}" 0 "dragging back restores the scale"

x_running "$pid" || fail "deradodaro ended"
expect_eq "$(x_err "$pid")" "" "nothing on standard error"
