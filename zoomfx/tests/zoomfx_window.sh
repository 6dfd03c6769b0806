# zoomfx's window: where it is, what it is and what it shows. $1: zoomfx, $2: the probe.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh" "$@"

xdotool mousemove 400 300
start_zoomfx
# The window is made elsewhere and moved next to the pointer once shaped.
for ((i = 0; i < 100; i++)); do
  x_geometry "$ZWIN"
  [ "$X_X,$X_Y" = "340,240" ] && break
  sleep 0.05
done
expect_eq "$X_X,$X_Y" "340,240" "60 pixels above and left of the pointer"
expect_eq "${X_W}x$X_H" 50x50 "50x50 pixels"
info=$(xwininfo -id "$ZWIN")
expect_match "$info" "Override Redirect State: yes" "override-redirect"
expect_match "$info" "Map State: IsViewable" "mapped"
expect_eq "$(xprop -id "$ZWIN" WM_CLASS)" 'WM_CLASS(STRING) = "zoomfx", "zoomfx"' "class hint"
expect_match "$(xwininfo -id "$ZWIN" -shape)" "Window shape extents:" "bounding shape set"
# This server knew no window types before zoomfx, and zoomfx does not make one up.
expect_eq "$(x_err "$Z")" "zoomfx: Not Having _NET_WM_WINDOW_TYPE" "no window type atom: message"
expect_match "$(xprop -id "$ZWIN" _NET_WM_WINDOW_TYPE)" "not found|no such atom" "no window type atom: no property"

# What shows: yellow rays around (25, 25) and nothing else, growing and shrinking.
# Each sample prints "<yellow pixels> <pixels off the rays> <largest radius>".
sample() {
  import -window root -crop 50x50+340+240 -depth 8 txt:- 2>/dev/null | awk -F'[,: ]+' '
    /#FFFF00/ {
      dx = $1 - 25; dy = $2 - 25; ax = dx < 0 ? -dx : dx; ay = dy < 0 ? -dy : dy
      n++; r = ax > ay ? ax : ay; if (r > max) max = r
      diagonal = (ax - ay) <= 1 && (ay - ax) <= 1
      if (r < 1 || !(dx == 0 || dy == 0 || diagonal)) off++
    }
    END { printf "%d %d %d\n", n, off, max }'
}
shown=0 largest=0 smallest=99
for ((i = 0; i < 30; i++)); do
  read -r count off radius <<< "$(sample)"
  [ "$off" -eq 0 ] || { x_screenshot "$XHARNESS_TMP/bad.png"; fail "$off yellow pixels off the rays"; }
  if [ "$count" -gt 0 ]; then
    shown=$((shown + 1))
    [ "$radius" -gt "$largest" ] && largest=$radius
    [ "$radius" -lt "$smallest" ] && smallest=$radius
  fi
done
[ "$shown" -ge 5 ] || fail "the sparkle showed in only $shown of 30 samples"
echo "ok: the sparkle showed in $shown of 30 samples, always on its rays"
[ "$largest" -ge 24 ] || fail "the sparkle never grew past radius $largest"
[ "$smallest" -le 12 ] || fail "the sparkle never was smaller than radius $smallest"
echo "ok: the sparkle grew to radius $largest and shrank to $smallest"
stop "$Z"

# With the window type known to the server, the window is a dock.
xprop -root -f _NET_WM_WINDOW_TYPE 32a -set _NET_WM_WINDOW_TYPE _NET_WM_WINDOW_TYPE_NORMAL
start_zoomfx
expect_eq "$(xprop -id "$ZWIN" _NET_WM_WINDOW_TYPE)" \
  "_NET_WM_WINDOW_TYPE(ATOM) = _NET_WM_WINDOW_TYPE_DOCK" "window type dock"
expect_eq "$(x_err "$Z")" "" "window type known: no message"
stop "$Z"

# No display: one message, status 1.
DISPLAY=:9999 "$zoomfx" 2> "$XHARNESS_TMP/nodisplay.err"
expect_eq "$?" 1 "no display: status"
expect_eq "$(cat "$XHARNESS_TMP/nodisplay.err")" "zoomfx: Could not open display." "no display: message"
