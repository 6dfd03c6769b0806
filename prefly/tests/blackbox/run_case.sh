#!/bin/sh
# Runs one black-box case against the real prefly binary and compares its output.
#
#   run_case.sh PREFLY_BINARY CASE_FILE [--print]
#
# A case file is a bash script, a line "--- expected", then the exact expected
# output. The script runs as root (of a user namespace for an ordinary user) in
# a private mount namespace with empty tmpfs folders over /opt and over the home
# folder prefly looks up ($PREFLY_HOME, its working folder; see
# testing/isolate.sh), with /opt/Velmo/share/prefly already made, prefly on PATH
# (also as $PREFLY) and a helper "run CMD..." that runs CMD and then prints "status=N".
# Standard error is merged into standard output. Before comparing, every log
# timestamp and run number ("2024-03-07T09:41:05.120 - (7)") is replaced by
# "<time> - (<run>)". --print shows the normalised output instead of comparing.
set -eu
binary=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
case_file=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

grep -q '^--- expected$' "$case_file" || { echo "run_case.sh: no '--- expected' line in $case_file" >&2; exit 2; }
sed '/^--- expected$/,$d' "$case_file" > "$work/script"
sed '1,/^--- expected$/d' "$case_file" > "$work/expected"

cat > "$work/prelude" <<'PRELUDE'
mkdir -p /opt/Velmo/share/prefly
PREFLY_HOME=$ISOLATED_HOME
cd "$PREFLY_HOME"
run() { "$@"; echo "status=$?"; }
PRELUDE

PREFLY=$binary PATH="$(dirname "$binary"):$PATH" \
  "$here/../../../testing/isolate.sh" bash -c '. "$1"; . "$2"' prelude "$work/prelude" "$work/script" \
  > "$work/raw" 2>&1 || true
sed -E 's/[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}(:[0-9]{2}(\.[0-9]{3})?)? - \([0-9]+\)/<time> - (<run>)/g' \
  "$work/raw" > "$work/actual"

if [ "${3:-}" = --print ]; then
  cat "$work/actual"
  exit 0
fi
if ! cmp -s "$work/expected" "$work/actual"; then
  echo "case $(basename "$case_file"): output differs (- expected, + actual)"
  diff -u "$work/expected" "$work/actual" || true
  exit 1
fi
