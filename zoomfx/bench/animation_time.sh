# How long zoomfx's sparkle stays on screen against its schedule, measured
# under a private Xvfb:
#
#   bash testing/xharness.sh zoomfx/bench/animation_time.sh <zoomfx> [runs]
#
# The schedule is the program's own frame count times its frame period (read
# from Sparkle.h): the time the animation would take if drawing cost nothing.
# For each run it prints the seconds from the window's appearance to its removal
# (polled every few milliseconds, so each figure is late by a poll at most) and
# their ratio to the schedule; then the median ratio of the runs. A run that
# fails (no window, or zoomfx ending while its window is up) ends the script
# with status 1, and so does a start outside the harness.
if [ -z "${XHARNESS_TMP:-}" ] || ! declare -F x_start > /dev/null; then
  echo "animation_time.sh: no private X display, no time measured: run it as" \
    "bash testing/xharness.sh zoomfx/bench/animation_time.sh <zoomfx> [runs]" >&2
  exit 1
fi
zoomfx=${1:-}
runs=${2:-5}
[ -x "$zoomfx" ] || fail "no zoomfx program at [$zoomfx]"
[[ $runs =~ ^[1-9][0-9]*$ ]] || fail "runs must be a whole number above zero, not [$runs]"
sparkle=$(dirname "${BASH_SOURCE[0]}")/../Sparkle.h
constant() { sed -n "s/.*constexpr int $1 = \([0-9][0-9]*\);.*/\1/p" "$sparkle"; }
frames=$(constant kFrameCount)
period=$(constant kFrameMilliseconds)
[ -n "$frames" ] && [ -n "$period" ] || fail "no frame count or frame period in $sparkle"
schedule=$(awk -v f="$frames" -v p="$period" 'BEGIN { printf "%.3f", f * p / 1000 }')
echo "schedule: $frames frames of $period ms = $schedule s"

ratios=()
for ((run = 1; run <= runs; run++)); do
  x_start "$zoomfx"
  pid=$X_PID
  x_wait_window --class '^zoomfx$' > /dev/null
  start=$(date +%s.%N)
  while [ -n "$(xdotool search --class '^zoomfx$' 2>/dev/null)" ]; do sleep 0.005; done
  end=$(date +%s.%N)
  # zoomfx goes on watching after its animation: if it ended, so did the window.
  if ! x_running "$pid"; then
    wait "$pid"
    fail "run $run: zoomfx ended with status $? while its window was on screen"
  fi
  kill "$pid"; wait "$pid" 2>/dev/null
  ratio=$(awk -v s="$start" -v e="$end" -v d="$schedule" 'BEGIN { printf "%.4f", (e - s) / d }')
  ratios+=("$ratio")
  awk -v s="$start" -v e="$end" -v r="$run" -v q="$ratio" \
    'BEGIN { printf "run %d: %.3f s on screen, %.3f of the schedule\n", r, e - s, q }'
done
median=$(printf '%s\n' "${ratios[@]}" | sort -g |
  awk '{ v[NR] = $1 } END { printf "%.3f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }')
echo "on screen / schedule: median $median of $runs runs"
