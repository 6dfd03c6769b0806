#!/usr/bin/env bash
# lodview's command line, before any window: usage, unreadable and malformed
# files. DISPLAY is unset, so reaching the window step would fail differently.
#   command_line_test.sh <lodview> <sample.mom>
set -u
lodview=$1 sample=$2
unset DISPLAY
tmp=$(mktemp -d "${TMPDIR:-/tmp}/lodview_cli.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
failures=0

# check <what> <expected status> <expected stdout> <expected stderr> -- <args...>
# A run that hangs ends after 10 s with status 124.
check() {
  local what=$1 status=$2 out=$3 err=$4; shift 5
  timeout 10 "$lodview" "$@" > "$tmp/out" 2> "$tmp/err"
  local got=$?
  if [ "$got" != "$status" ] || [ "$(cat "$tmp/out")" != "$out" ] || [ "$(cat "$tmp/err")" != "$err" ]; then
    echo "FAIL: $what: status $got, stdout [$(cat "$tmp/out")], stderr [$(cat "$tmp/err")]" >&2
    failures=$((failures + 1))
  else
    echo "ok: $what"
  fi
}

report=$'Vertices: 3\nFaces:    1\nLods:     1'
check "no argument" 1 "lodview file.mom" "" --
check "two arguments" 1 "lodview file.mom" "" -- "$sample" "$sample"
check "missing file" 1 "" "I cannot read the file: $tmp/none.mom" -- "$tmp/none.mom"
check "folder" 1 "" "I cannot read the file: $tmp" -- "$tmp"
# A FIFO with no writer is refused at once instead of waiting for one.
mkfifo "$tmp/fifo.mom"
check "FIFO" 1 "" "I cannot read the file: $tmp/fifo.mom" -- "$tmp/fifo.mom"
printf '3 1 1 0 1 0 0 0 0 1 0 0 1 0 1 0 1 0 1' > "$tmp/short.mom"
check "file ends early" 1 "$report" "Malformed mesh file: $tmp/short.mom: file ends early" -- "$tmp/short.mom"
printf '3 1 0\n' > "$tmp/nolevel.mom"
check "no level" 1 "" "Malformed mesh file: $tmp/nolevel.mom: no level of detail" -- "$tmp/nolevel.mom"

# Good files read fully and then need a display; the coarse level of the
# second draws nothing, its limit being below its first face.
printf '4 2 2\n2 0\n0 0 1 1\n0 1 0 2\n1 3 0\n0 2\n0 0 0 0\n1 0 0 1\n0 1 2\n' > "$tmp/empty-level.mom"
for good in "$sample" "$tmp/empty-level.mom"; do
  "$lodview" "$good" > "$tmp/out" 2> "$tmp/err"
  status=$?
  if [ "$status" = 0 ] || ! grep -qx 'File read.' "$tmp/out"; then
    echo "FAIL: $good without a display: status $status, stdout [$(cat "$tmp/out")], stderr [$(cat "$tmp/err")]" >&2
    failures=$((failures + 1))
  else
    echo "ok: $good reads, then stops without a display"
  fi
done
[ "$failures" = 0 ]
