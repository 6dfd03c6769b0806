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
check() {
  local what=$1 status=$2 out=$3 err=$4; shift 5
  "$lodview" "$@" > "$tmp/out" 2> "$tmp/err"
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
printf '3 1 1 0 1 0 0 0 0 1 0 0 1 0 1 0 1 0 1' > "$tmp/short.mom"
check "file ends early" 1 "$report" "Malformed mesh file: $tmp/short.mom: file ends early" -- "$tmp/short.mom"
printf '3 1 0\n' > "$tmp/nolevel.mom"
check "no level" 1 "" "Malformed mesh file: $tmp/nolevel.mom: no level of detail" -- "$tmp/nolevel.mom"

# A good file reads fully and then needs a display.
"$lodview" "$sample" > "$tmp/out" 2> "$tmp/err"
status=$?
if [ "$status" = 0 ] || ! grep -qx 'File read.' "$tmp/out"; then
  echo "FAIL: sample without a display: status $status, stdout [$(cat "$tmp/out")]" >&2
  failures=$((failures + 1))
else
  echo "ok: sample reads, then stops without a display"
fi
[ "$failures" = 0 ]
