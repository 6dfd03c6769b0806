# Shared steps of the xnotice X tests, sourced after testing/xlib.sh.
#   $1: the xnotice binary; the stand-in tonplay sits beside this file.
XNOTICE=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The stand-in player comes first; the real home folder stays out of reach.
export PATH="$here:$PATH"
export HOME="$XHARNESS_TMP/home"
mkdir -p "$HOME"
export TONPLAY_LOG="$XHARNESS_TMP/tonplay.log"
export TONPLAY_HOLD=0
unset XENVIRONMENT XAPPLRESDIR XUSERFILESEARCHPATH

# notifier_start <args...>: starts xnotice and waits for its window; sets
# N_PID and N_WIN. One notifier at a time: Motif sets no _NET_WM_PID to tell
# windows apart, so the visible named window is taken as ours.
notifier_start() {
  x_start "$XNOTICE" "$@"
  N_PID=$X_PID
  N_WIN=$(x_wait_window --onlyvisible --name '.')
}

# notifier_buttons: sets N_BUTTONS to the push buttons' "x y w h", left first.
notifier_buttons() {
  local rows
  rows=$(x_descendants "$N_WIN" | awk '$1 == 3')
  # The buttons are the lowest windows at depth 3 (a scrolled text has some too).
  local bottom
  bottom=$(awk '{ print $4 }' <<< "$rows" | sort -n | tail -n 1)
  N_BUTTONS=$(awk -v y="$bottom" '$4 == y { print $3, $4, $5, $6 }' <<< "$rows" | sort -n)
}

# notifier_press <index from 1, left first>: clicks the middle of that button.
notifier_press() {
  notifier_buttons
  local x y w h
  read -r x y w h <<< "$(sed -n "${1}p" <<< "$N_BUTTONS")"
  [ -n "$x" ] || fail "no button $1 in [$N_BUTTONS]"
  x_click $((x + w / 2)) $((y + h / 2))
}

# notifier_expect_end <status> <stdout> <what>
notifier_expect_end() {
  x_wait_exit "$N_PID" 10
  expect_eq "$X_STATUS" "$1" "$3: status"
  expect_eq "$(x_out "$N_PID")" "$2" "$3: printed name"
}

# notifier_quick <expected-status> <args...>: runs xnotice to its end without
# a window (or with one it refuses to build); sets Q_OUT and Q_ERR. A run that
# hangs ends after 20 s with status 124.
notifier_quick() {
  local expected=$1; shift
  Q_OUT=$(timeout 20 "$XNOTICE" "$@" 2> "$XHARNESS_TMP/quick.err")
  local status=$?
  Q_ERR=$(cat "$XHARNESS_TMP/quick.err"; echo x)
  Q_ERR=${Q_ERR%x}
  expect_eq "$status" "$expected" "xnotice $* : status"
}
