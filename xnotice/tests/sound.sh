# The sound player: started once per icon with the kind's sound file, without
# a shell, detached, never waited for.
source "$(dirname "${BASH_SOURCE[0]}")/notifier_lib.sh"
critical=/opt/Velmo/share/Sounds/critical.wav
attention=/opt/Velmo/share/Sounds/attention.wav

# wait_log <lines>: waits until the stand-in has logged that many starts.
wait_log() {
  local i
  for ((i = 0; i < 100; i++)); do
    [ "$(cat "$TONPLAY_LOG" 2>/dev/null | wc -l)" -ge "$1" ] && return 0
    sleep 0.05
  done
  fail "tonplay was not started"
}

# The player stays busy for a minute; the notifier must not care.
export TONPLAY_HOLD=60
for row in "critical $critical" "error $critical" "warning $critical" \
           "info $attention" "question $attention" "progress $attention" "confirm $attention"; do
  read -r kind sound <<< "$row"
  rm -f "$TONPLAY_LOG"
  x_start bash -c 'answer=$("$0" -t "Sound" -icon "$1"); echo "answer=$answer status=$?"' "$XNOTICE" "$kind"
  shell_pid=$X_PID
  N_WIN=$(x_wait_window --onlyvisible --name '^Notifier$')
  wait_log 1
  player=$(sed -n 's/^pid=\([0-9]*\) .*/\1/p' "$TONPLAY_LOG")
  echo "$player" >> "$XHARNESS_TMP/pids"
  expect_eq "$(sed 's/^pid=[0-9]* //' "$TONPLAY_LOG")" "argc=1 args=$sound" "$kind: player and its file"
  notifier=$(pgrep -P "$shell_pid" -x xnotice)
  [ -n "$notifier" ] || fail "$kind: notifier not found"
  zombies=$(ps -o stat= --ppid "$notifier" | grep -c Z)
  expect_eq "$zombies" 0 "$kind: no zombie left with the notifier"
  # The player belongs to no process of ours any more.
  parent=$(ps -o ppid= -p "$player" | tr -d ' ')
  [ "$parent" != "$notifier" ] || fail "$kind: the player is still the notifier's child"
  notifier_press 1
  x_wait_exit "$shell_pid" 5
  expect_eq "$(x_out "$shell_pid")" "answer=Continue status=1" "$kind: answer while the player still plays"
  x_running "$player" || fail "$kind: the player was stopped or waited for"
  expect_eq "$(wc -l < "$TONPLAY_LOG")" 1 "$kind: started once"
  kill "$player"
done

# No icon, no sound.
rm -f "$TONPLAY_LOG"
notifier_start -t "Quiet"
notifier_press 1
notifier_expect_end 1 Continue "no icon"
sleep 0.2
[ ! -e "$TONPLAY_LOG" ] || fail "a sound was started without an icon"
echo "ok: no icon, no sound"

# A missing player is ignored silently.
PATH=/usr/bin:/bin x_start "$XNOTICE" -t "No player" -icon error
N_PID=$X_PID
N_WIN=$(x_wait_window --onlyvisible --name '.')
notifier_press 1
notifier_expect_end 1 Continue "missing player"
expect_eq "$(x_err "$N_PID" | grep -v '^libshade: \|^xnotice: Xinerama')" "" "missing player: nothing said"

# A bad icon kind plays nothing either.
rm -f "$TONPLAY_LOG"
notifier_quick 255 -t "Bad" -icon bogus
expect_match "$Q_ERR" $'xnotice: error, wrong icon name\n$' "bad icon message"
[ ! -e "$TONPLAY_LOG" ] || fail "a sound was started for a bad icon"
