# zoomfx/bench/animation_time.sh fails, saying why, when it measured nothing: run
# outside the X test harness, or with a zoomfx that ends while its window is up.
#
#   animation_time_test.sh <source folder> <zoomfx>
set -u
source=$1
zoomfx=$2
bench=$source/zoomfx/bench/animation_time.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A zoomfx killed two seconds into its animation: its window goes with it.
cat > "$work/killed-zoomfx" <<EOF
#!/bin/bash
( sleep 2; kill -KILL \$\$ ) &
exec "$zoomfx"
EOF
chmod +x "$work/killed-zoomfx"

status=0
# expect_failure <what> <text the error output holds> <command...>
expect_failure() {
  local what=$1 expected=$2 code
  shift 2
  "$@" > "$work/out" 2> "$work/err"
  code=$?
  if [ $code -ne 0 ] && grep -qF -- "$expected" "$work/err"; then
    echo "ok: $what"
  else
    echo "FAIL: $what: status $code, expected a failure saying [$expected]"
    cat "$work/out" "$work/err"
    status=1
  fi
}

expect_failure "outside the harness, no display" "no private X display, no time measured" \
  env -u DISPLAY -u XHARNESS_TMP bash "$bench" "$zoomfx" 1
expect_failure "outside the harness, a display of the user's" "no private X display, no time measured" \
  env -u XHARNESS_TMP DISPLAY=:0 bash "$bench" "$zoomfx" 1
expect_failure "inside the harness, no runs asked for" "runs must be a whole number above zero" \
  bash "$source/testing/xharness.sh" "$bench" "$zoomfx" 0
expect_failure "inside the harness, no zoomfx program" "no zoomfx program at [$work/none]" \
  bash "$source/testing/xharness.sh" "$bench" "$work/none" 1
expect_failure "inside the harness, zoomfx killed on screen" \
  "run 1: zoomfx ended with status 137 while its window was on screen" \
  bash "$source/testing/xharness.sh" "$bench" "$work/killed-zoomfx" 1
exit $status
