# The buttons: their order, names, what they print and the exit status.
source "$(dirname "${BASH_SOURCE[0]}")/notifier_lib.sh"

notifier_start -t Hello
notifier_buttons
expect_eq "$(wc -l <<< "$N_BUTTONS")" 1 "one button by default"
notifier_press 1
notifier_expect_end 1 Continue "Continue button"

notifier_start -t Hi -B OK
notifier_buttons
expect_eq "$(wc -l <<< "$N_BUTTONS")" 2 "two buttons with -B"
notifier_press 1
notifier_expect_end 0 OK "Dismiss button named OK, left of Continue"

notifier_start -t Hi -B OK
notifier_press 2
notifier_expect_end 1 Continue "Continue button right of OK"

notifier_start -t Hi -b Go -B Stop -icon question
notifier_press 2
notifier_expect_end 1 Go "renamed Continue button"

# A script waiting for the answer gets it once the button is pressed.
x_start bash -c 'answer=$("$0" -t "Go on?" -B Yes -b No); echo "answer=$answer status=$?"' "$XNOTICE"
shell_pid=$X_PID
N_PID=$shell_pid
N_WIN=$(x_wait_window --onlyvisible --name '^Notifier$')
notifier_press 1
x_wait_exit "$shell_pid" 10
expect_eq "$(x_out "$shell_pid")" "answer=Yes status=0" "answer taken by a script"

# An answer that cannot be written is no answer: standard error says so and
# the status is 2, which no button gives, with either button. A closed
# standard output must not pass the answer to whatever is opened in its place.
lookup_message="libshade: failed to lookup resource name=xnotice with class=modernLookandFeel"
while IFS='|' read -r output error; do
  for button in 1 2; do
    x_start bash -c "exec \"\$0\" -t 'Go on?' -B Yes -b No $output" "$XNOTICE"
    N_PID=$X_PID
    N_WIN=$(x_wait_window --onlyvisible --name '^Notifier$') || fail "no window: $(x_err "$N_PID")"
    notifier_press "$button"
    x_wait_exit "$N_PID" 10
    expect_eq "$X_STATUS" 2 "output $output, button $button: status"
    expect_eq "$(x_err "$N_PID")" \
      "$lookup_message"$'\n'"xnotice: could not write the button name on standard output: $error" \
      "output $output, button $button: said on standard error"
  done
done <<'CASES'
> /dev/full|No space left on device
>&-|Bad file descriptor
CASES
