# The animation ends on its own and the watch goes on. $1: zoomfx, $2: the probe.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh" "$@"

start_zoomfx
# 151 frames of 90 ms: the window goes after a little over 13.6 seconds.
for ((i = 0; i < 600; i++)); do
  [ -z "$(xdotool search --class '^zoomfx$' 2>/dev/null)" ] && break
  sleep 0.1
done
[ -z "$(xdotool search --class '^zoomfx$' 2>/dev/null)" ] || fail "the animation window is still there"
echo "ok: the animation window went away"
expect_running "$Z" "zoomfx keeps watching after the animation"
start_wm
start_probe map
expect_ended "$Z" "a managed window still ends zoomfx with status 0"
