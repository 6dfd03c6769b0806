# Helpers for X test scripts run by xharness.sh. Every helper that waits has a
# timeout, so a hung program fails the test instead of hanging it.
set -u

# fail <message>: ends the test script with status 1.
fail() { echo "FAIL: $*" >&2; exit 1; }

# expect_eq <actual> <expected> <what>
expect_eq() {
  [ "$1" == "$2" ] || fail "$3: expected [$2], got [$1]"
  echo "ok: $3"
}

# expect_match <actual> <extended-regex> <what>
expect_match() {
  [[ "$1" =~ $2 ]] || fail "$3: [$1] does not match /$2/"
  echo "ok: $3"
}

# x_start <command...>: starts a program in the background with its output in
# $XHARNESS_TMP/out.<pid> and err.<pid>; sets X_PID. The harness kills it at the end.
x_start() {
  X_SEQ=$(( ${X_SEQ:-0} + 1 ))
  local out="$XHARNESS_TMP/out.s$X_SEQ" err="$XHARNESS_TMP/err.s$X_SEQ"
  "$@" > "$out" 2> "$err" &
  X_PID=$!
  echo "$X_PID" >> "$XHARNESS_TMP/pids"
  ln -s "$out" "$XHARNESS_TMP/out.$X_PID"
  ln -s "$err" "$XHARNESS_TMP/err.$X_PID"
}

# x_start_stubwm [stubwm options...]: starts the stand-in window manager with
# x_start and waits up to 10 s for its ready line; sets X_PID.
x_start_stubwm() {
  local i
  x_start "$XHARNESS_BIN/stubwm" "$@"
  for ((i = 0; i < 200; i++)); do
    grep -q '^stubwm: ready$' "$XHARNESS_TMP/err.$X_PID" 2>/dev/null && return 0
    x_running "$X_PID" || fail "stubwm ended: $(x_err "$X_PID")"
    sleep 0.05
  done
  fail "stubwm not ready"
}

# x_out <pid> / x_err <pid>: what a started program wrote so far.
x_out() { cat "$XHARNESS_TMP/out.$1"; }
x_err() { cat "$XHARNESS_TMP/err.$1"; }

# x_wait_exit <pid> [timeout-seconds]: waits for a started program; sets X_STATUS.
# Fails the test when it is still running after the timeout.
x_wait_exit() {
  local pid=$1 limit=${2:-10} i
  for ((i = 0; i < limit * 20; i++)); do
    if ! kill -0 "$pid" 2>/dev/null; then
      wait "$pid"
      X_STATUS=$?
      return 0
    fi
    sleep 0.05
  done
  fail "process $pid still running after ${limit}s"
}

# x_running <pid>: true while the program runs.
x_running() { kill -0 "$1" 2>/dev/null; }

# x_wait_window <xdotool search args...>: waits up to 10 s for a matching window
# and prints the first id, e.g. x_wait_window --name '^Notice$'.
x_wait_window() {
  local i ids
  for ((i = 0; i < 200; i++)); do
    ids=$(xdotool search "$@" 2>/dev/null | head -n 1)
    if [ -n "$ids" ]; then echo "$ids"; return 0; fi
    sleep 0.05
  done
  fail "no window for: $*"
}

# _x_txt_colour: the colour of ImageMagick's one-pixel txt: output as rrggbb.
_x_txt_colour() { sed -n '2s/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr 'A-F' 'a-f'; }

# x_pixel <x> <y> [window]: the colour at a point as rrggbb (root window by default).
x_pixel() {
  local win=${3:-root}
  import -window "$win" -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | _x_txt_colour
}

# x_screenshot <file.png> [window]: saves a picture of the screen or a window.
x_screenshot() { import -window "${2:-root}" "$1" 2>/dev/null; }

# x_geometry <window>: sets X_X X_Y X_W X_H from xwininfo (absolute position).
x_geometry() {
  local info
  info=$(xwininfo -id "$1") || fail "xwininfo failed for $1"
  X_X=$(sed -n 's/.*Absolute upper-left X: *//p' <<< "$info")
  X_Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<< "$info")
  X_W=$(sed -n 's/.*Width: *//p' <<< "$info")
  X_H=$(sed -n 's/.*Height: *//p' <<< "$info")
}

# x_click <x> <y> [button]: moves the pointer to an absolute point and clicks.
# No --sync: it waits 15 s when the pointer is already there, and the server
# handles the move before the click anyway.
x_click() {
  xdotool mousemove "$1" "$2" click "${3:-1}" || fail "could not click at $1,$2"
}

# x_descendants <window>: every window below it, one a line, as
# "depth id absolute-x absolute-y width height" (depth 1 for its children).
x_descendants() {
  xwininfo -tree -id "$1" | awk '
    /^ *0x[0-9a-f]+ / && / [0-9]+x[0-9]+\+-?[0-9]+\+-?[0-9]+ +\+-?[0-9]+\+-?[0-9]+$/ {
      match($0, /^ */); depth = (RLENGTH - 2) / 3
      n = split($NF, abs, "+"); split($(NF-1), size, /[x+]/)
      print depth, $1, abs[2], abs[3], size[1], size[2]
    }'
}

# x_extra_server <Xvfb options...>: starts one more private Xvfb (for example
# with +xinerama and several screens) and sets X_EXTRA_DISPLAY; the harness
# ends it by pid with the rest.
x_extra_server() {
  local file="$XHARNESS_TMP/display.extra$RANDOM" i
  Xvfb -displayfd 5 -noreset -nolisten tcp "$@" 5> "$file" 2> "$file.log" &
  echo "$!" >> "$XHARNESS_TMP/pids"
  for ((i = 0; i < 100; i++)); do
    [ -s "$file" ] && break
    sleep 0.05
  done
  [ -s "$file" ] || fail "extra Xvfb did not start: $(cat "$file.log")"
  X_EXTRA_DISPLAY=:$(head -n 1 "$file")
}

# x_pixel_in <picture> <x> <y>: the colour at a point of a saved screenshot as
# rrggbb, for reading many points from one x_screenshot.
x_pixel_in() {
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- 2>/dev/null | _x_txt_colour
}
