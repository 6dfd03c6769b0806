# The animation ends on its own and the watch goes on. $1: zoomfx, $2: the probe.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh" "$@"

x_start "$zoomfx"
Z=$X_PID
x_wait_window --class '^zoomfx$' > /dev/null
shown=$(date +%s.%N)
# 151 frames of 90 ms: the window goes after a little over 13.6 seconds.
for ((i = 0; i < 600; i++)); do
  [ -z "$(xdotool search --class '^zoomfx$' 2>/dev/null)" ] && break
  sleep 0.1
done
gone=$(date +%s.%N)
[ -z "$(xdotool search --class '^zoomfx$' 2>/dev/null)" ] || fail "the animation window is still there"
echo "ok: the animation window went away"
# The window is there before the first frame, and the frames' sleeps alone take
# 13.59 s; the upper bound leaves room for drawing on a busy machine.
seconds=$(awk -v s="$shown" -v e="$gone" 'BEGIN { printf "%.2f", e - s }')
awk -v t="$seconds" 'BEGIN { exit !(t >= 13.4 && t <= 16.5) }' ||
  fail "the animation lasted $seconds s, expected about 13.6 s"
echo "ok: the animation lasted $seconds s"
expect_running "$Z" "zoomfx keeps watching after the animation"
start_wm
start_probe map
expect_ended "$Z" "a managed window still ends zoomfx with status 0"
