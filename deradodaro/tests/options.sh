# deradodaro takes the toolkit's standard options.
#   options.sh <deradodaro>
deradodaro=$1

x_start "$deradodaro" -title 'Wheel Test' -geometry +120+80 -bg '#00ff00'
pid=$X_PID
win=$(x_wait_window --onlyvisible --name '^Wheel Test$')
sleep 0.3
expect_eq "$(xprop -id "$win" WM_NAME)" 'WM_NAME(STRING) = "Wheel Test"' "-title"
x_geometry "$win"
expect_eq "$X_X,$X_Y" "120,80" "-geometry"
expect_eq "$(x_pixel $((X_X + 1)) $((X_Y + 1)))" "00ff00" "-bg"
x_running "$pid" || fail "deradodaro ended"

# -name renames the application, and so its window.
x_start "$deradodaro" -name otherName
other=$X_PID
renamed=$(x_wait_window --onlyvisible --name '^otherName$')
expect_eq "$(xprop -id "$renamed" WM_CLASS)" 'WM_CLASS(STRING) = "otherName", "DeradOdaro"' "-name"
x_running "$other" || fail "deradodaro -name ended"
