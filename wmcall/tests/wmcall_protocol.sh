# wmcall against the root property and the stand-in window manager. $1: wmcall.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh" "$@"

property() { xprop -root _SGI_TELL_WM; }
# wait_lines <pid> <count>: waits until the stand-in printed that many words.
wait_lines() {
  local i
  for ((i = 0; i < 200; i++)); do
    [ "$(x_out "$1" | wc -l)" -ge "$2" ] && return 0
    sleep 0.05
  done
  fail "stubwm printed $(x_out "$1" | wc -l) lines, expected $2"
}

nl=$'\n'
missing="wmcall: Can't find _SGI_TELL_WM property. Only SGI's 4Dwm and Velmo Desktop's Xelwm Window Managers are supporting the _SGI_TELL_WM protocol.${nl}"
works="wmcall: It works! The current Window Manager is either SGI's 4Dwm or Velmo Desktop's Xelwm.${nl}"

# Both spellings of the test, alone, before a command word (which is then
# not sent) and after toolkit options.
test_forms=("-t" "--test" "-t beep" "--test beep" "-display $DISPLAY -t beep" "-title wmcall -t beep")

# No window manager at all.
for form in "${test_forms[@]}"; do
  read -r -a args <<< "$form"
  run "${args[@]}"
  expect_eq "$RC" 1 "$form without a window manager: status"
  expect_eq "$ERR" "$missing" "$form without a window manager: message"
  if property | grep -q STRING; then fail "$form without a window manager wrote the property"; fi
done

# A window manager that does not keep the property.
x_start_stubwm -no-property
plain=$X_PID
run -t
expect_eq "$RC" 1 "-t, window manager without the property: status"
expect_eq "$ERR" "$missing" "-t, window manager without the property: message"

# A property of another type is no sign of the protocol.
xprop -root -f _SGI_TELL_WM 32c -set _SGI_TELL_WM 7
run --test
expect_eq "$RC" 1 "-t, CARDINAL property: status"
expect_eq "$ERR" "$missing" "-t, CARDINAL property: message"
xprop -root -remove _SGI_TELL_WM
kill "$plain"; wait "$plain" 2>/dev/null

x_start_stubwm
wm=$X_PID
for form in "${test_forms[@]}"; do
  read -r -a args <<< "$form"
  run "${args[@]}"
  expect_eq "$RC" 0 "$form with the window manager: status"
  expect_eq "$ERR" "$works" "$form with the window manager: message"
  expect_eq "$OUT" "" "$form with the window manager: nothing on standard output"
  expect_eq "$(property)" "_SGI_TELL_WM(STRING) = " "$form with the window manager: nothing written"
done

# Every listed word is sent silently and reaches the window manager in order.
words=(auto_place auto_save beep circle_down circle_up compositor_on compositor_off debug
       end_session fast_restart interactive minimize_all opaque outline pack_icons quit
       refresh restart save_configuration status explicit_save restore_all)
sent=0
for word in "${words[@]}"; do
  run "$word"
  sent=$((sent + 1))
  expect_eq "$RC" 0 "$word: status"
  expect_eq "$ERR" "" "$word: no message"
  expect_eq "$(property)" "_SGI_TELL_WM(STRING) = \"$word\"" "$word: root property"
done
wait_lines "$wm" "$sent"
expect_eq "$(x_out "$wm")" "$(printf '%s\n' "${words[@]}")" "the window manager read every word"

# An unlisted word is reported and still sent.
run restrat
sent=$((sent + 1))
expect_eq "$RC" 0 "unlisted word: status"
expect_eq "$ERR" "${nl}wmcall: Command message or parameter [restrat] not supported.  Try wmcall -h for assistance.${nl}" "unlisted word: message"
expect_eq "$(property)" '_SGI_TELL_WM(STRING) = "restrat"' "unlisted word: root property"
wait_lines "$wm" "$sent"
expect_eq "$(x_out "$wm" | tail -n 1)" restrat "unlisted word reached the window manager"

# The property holds the word's bytes and no terminating zero.
run restart
sent=$((sent + 1))
expect_eq "$(xprop -root -f _SGI_TELL_WM 8x _SGI_TELL_WM)" \
  "_SGI_TELL_WM(STRING) = 0x72, 0x65, 0x73, 0x74, 0x61, 0x72, 0x74" "restart: seven bytes"

# Only the first argument counts, also after toolkit options.
run -display "$DISPLAY" beep quit
sent=$((sent + 1))
expect_eq "$RC" 0 "beep quit: status"
expect_eq "$(property)" '_SGI_TELL_WM(STRING) = "beep"' "beep quit: only beep is written"
wait_lines "$wm" "$sent"
sleep 0.2
expect_eq "$(x_out "$wm" | tail -n 2 | tr '\n' ' ')" "restart beep " "beep quit: only beep reached the window manager"
expect_eq "$(x_out "$wm" | wc -l)" "$sent" "the window manager read nothing else"

# -t reads the property and leaves it as it is.
run -t
expect_eq "$RC" 0 "-t after commands: status"
expect_eq "$(property)" '_SGI_TELL_WM(STRING) = "beep"' "-t leaves the property alone"

# A deleted property is put back, empty, and the window manager reads no word
# from its own re-creation.
before=$(x_out "$wm" | wc -l)
xprop -root -remove _SGI_TELL_WM
for ((i = 0; i < 100; i++)); do
  [ "$(property)" = '_SGI_TELL_WM(STRING) = ' ] && break
  sleep 0.05
done
run -t
expect_eq "$RC" 0 "-t after the property was deleted: status"
run beep
wait_lines "$wm" $((before + 1))
sleep 0.2
expect_eq "$(x_out "$wm" | tail -n +$((before + 1)))" beep "after a deletion only the next word is read"
