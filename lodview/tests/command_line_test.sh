#!/usr/bin/env bash
# lodview's command line, before any window: usage, unreadable, oversized and
# malformed files, and files given as streams. DISPLAY is unset, so reaching the window step would fail differently.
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
# Past the size bound, whether the size is known first or only once read.
truncate -s 200G "$tmp/huge.mom"
check "200 GB sparse file" 1 "" "I cannot read the file: $tmp/huge.mom" -- "$tmp/huge.mom"
check "endless device" 1 "" "I cannot read the file: /dev/zero" -- /dev/zero
check "empty device" 1 "" "Malformed mesh file: /dev/null: file ends early" -- /dev/null
printf '3 1 1 0 1 0 0 0 0 1 0 0 1 0 1 0 1 0 1' > "$tmp/short.mom"
check "file ends early" 1 "$report" "Malformed mesh file: $tmp/short.mom: file ends early" -- "$tmp/short.mom"
printf '3 1 0\n' > "$tmp/nolevel.mom"
check "no level" 1 "" "Malformed mesh file: $tmp/nolevel.mom: no level of detail" -- "$tmp/nolevel.mom"

# A FIFO with no writer waits for one, as cat does.
mkfifo "$tmp/fifo.mom"
timeout 1 "$lodview" "$tmp/fifo.mom" > "$tmp/out" 2> "$tmp/err"
status=$?
if [ "$status" != 124 ] || [ -s "$tmp/out" ] || [ -s "$tmp/err" ]; then
  echo "FAIL: FIFO without a writer: status $status, stdout [$(cat "$tmp/out")], stderr [$(cat "$tmp/err")]" >&2
  failures=$((failures + 1))
else
  echo "ok: FIFO without a writer waits"
fi

# Good files read fully and then need a display; the coarse level of the
# second draws nothing, its limit being below its first face. Each is named
# the ways a user names a file or a stream.
printf '4 2 2\n2 0\n0 0 1 1\n0 1 0 2\n1 3 0\n0 2\n0 0 0 0\n1 0 0 1\n0 1 2\n' > "$tmp/empty-level.mom"
as_path() { timeout 10 "$lodview" "$1"; }
as_process_substitution() { timeout 10 "$lodview" <(cat "$1"); }
as_stdin_file() { timeout 10 "$lodview" /dev/stdin < "$1"; }
as_stdin_pipe() { cat "$1" | timeout 10 "$lodview" /dev/stdin; }
# The writer comes only once lodview waits for it.
as_fifo() {
  (sleep 0.5; timeout 10 dd if="$1" of="$tmp/fifo.mom" status=none) &
  timeout 10 "$lodview" "$tmp/fifo.mom"
}
for good in "$sample" "$tmp/empty-level.mom"; do
  for form in as_path as_process_substitution as_stdin_file as_stdin_pipe as_fifo; do
    "$form" "$good" > "$tmp/out" 2> "$tmp/err"
    status=$?
    wait
    if [ "$status" = 0 ] || [ "$status" = 124 ] || ! grep -qx 'File read.' "$tmp/out"; then
      echo "FAIL: $good $form without a display: status $status, stdout [$(cat "$tmp/out")], stderr [$(cat "$tmp/err")]" >&2
      failures=$((failures + 1))
    else
      echo "ok: $good $form reads, then stops without a display"
    fi
  done
done
[ "$failures" = 0 ]
