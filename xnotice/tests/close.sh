# The window manager's close request ends the program with status 1, silently.
source "$(dirname "${BASH_SOURCE[0]}")/notifier_lib.sh"

notifier_start -t "Close me" -B OK
expect_match "$(xprop -id "$N_WIN" WM_PROTOCOLS)" "WM_DELETE_WINDOW" "close request taken"
"$XHARNESS_BIN/wmdelete" "$N_WIN" || fail "wmdelete failed"
notifier_expect_end 1 "" "close request"

# The same through a script that waits for the answer: it must not hang.
x_start bash -c 'answer=$("$0" -t "Close me"); echo "answer=[$answer] status=$?"' "$XNOTICE"
shell_pid=$X_PID
win=$(x_wait_window --onlyvisible --name '^Notifier$')
"$XHARNESS_BIN/wmdelete" "$win" || fail "wmdelete failed"
x_wait_exit "$shell_pid" 10
expect_eq "$(x_out "$shell_pid")" "answer=[] status=1" "waiting script ends"
