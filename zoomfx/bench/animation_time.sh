# How long zoomfx's sparkle stays on screen, measured under a private Xvfb:
#
#   bash testing/xharness.sh zoomfx/bench/animation_time.sh <zoomfx> [runs]
#
# For each run it prints the seconds from the window's appearance to its removal
# (polled every few milliseconds, so each figure is late by a poll at most).
zoomfx=$1
runs=${2:-3}
for ((run = 1; run <= runs; run++)); do
  x_start "$zoomfx"
  pid=$X_PID
  x_wait_window --class '^zoomfx$' > /dev/null
  start=$(date +%s.%N)
  while [ -n "$(xdotool search --class '^zoomfx$' 2>/dev/null)" ]; do sleep 0.005; done
  end=$(date +%s.%N)
  kill "$pid"; wait "$pid" 2>/dev/null
  awk -v s="$start" -v e="$end" -v r="$run" 'BEGIN { printf "run %d: %.3f s on screen\n", r, e - s }'
done
