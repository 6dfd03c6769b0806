#!/usr/bin/env bash
# Runs one X test script against a private Xvfb server of its own.
#
#   xharness.sh [-screen WxHxD] script.sh [args...]
#
# The script runs with bash, DISPLAY set to the private server and the helpers of
# testing/xlib.sh already sourced. Whatever the script started with x_start is
# killed by pid at the end, then the server itself. The script's status is ours.
set -u
geometry=1280x1024x24
if [ "${1:-}" = "-screen" ]; then geometry=$2; shift 2; fi
[ $# -ge 1 ] || { echo "usage: xharness.sh [-screen WxHxD] script.sh [args...]" >&2; exit 2; }
script=$1; shift
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

XHARNESS_TMP=$(mktemp -d "${TMPDIR:-/tmp}/xharness.XXXXXX")
export XHARNESS_TMP
: > "$XHARNESS_TMP/pids"

cleanup() {
  local pid
  while read -r pid; do kill "$pid" 2>/dev/null; done < "$XHARNESS_TMP/pids"
  sleep 0.1
  while read -r pid; do kill -9 "$pid" 2>/dev/null; done < "$XHARNESS_TMP/pids"
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$XHARNESS_TMP"
}
trap cleanup EXIT

# -displayfd lets the server pick a free display, so parallel tests never collide.
Xvfb -displayfd 3 -screen 0 "$geometry" -noreset -nolisten tcp \
  3> "$XHARNESS_TMP/display" 2> "$XHARNESS_TMP/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$XHARNESS_TMP/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$XHARNESS_TMP/display" ]; then
  echo "xharness: Xvfb did not start" >&2
  cat "$XHARNESS_TMP/xvfb.log" >&2
  exit 1
fi
DISPLAY=:$(head -n 1 "$XHARNESS_TMP/display")
export DISPLAY
# Mesa and fontconfig keep their caches below XDG_CACHE_HOME (else ~/.cache):
# a test writes nothing into the real home folder.
export XDG_CACHE_HOME="$XHARNESS_TMP/cache"
# Xt and Motif keep their caches until exit on purpose; leak reports there are noise.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"

( source "$here/xlib.sh"; source "$script" "$@" )
status=$?
exit $status
