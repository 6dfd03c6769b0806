# The command line as a user meets it: usage, version, refused options and
# the errors found while the widgets are built.
source "$(dirname "${BASH_SOURCE[0]}")/notifier_lib.sh"
usage=$'Usage: xnotice [options] \noptions:\n   -icon icon_type [info | warning | critical | question | progress]\n   -t string_message\n   -useslider\n   -noframe\n   -b button_name\n   -B button_name\n   -c center window on the screen\n   -C center text into the window\n   -header title of the window\n   -file display the content of a text file\n'

notifier_quick 1
expect_eq "$Q_ERR" "$usage" "no arguments: usage"
notifier_quick 0 -h
expect_eq "$Q_ERR|$Q_OUT" "$usage|" "-h: usage on standard error only"
notifier_quick 0 --help
expect_eq "$Q_ERR|$Q_OUT" "$usage|" "--help: usage on standard error only"
notifier_quick 0 -version
expect_eq "$Q_ERR|$Q_OUT" $'xnotice version 1.2\n|' "-version on standard error only"
notifier_quick 1 -t x -h
expect_eq "$Q_ERR" "$usage" "-h after the first place"
notifier_quick 1 -display "$DISPLAY" -t x
expect_eq "$Q_ERR" "$usage" "toolkit option refused"
notifier_quick 1 -t x -B
expect_eq "$Q_ERR" "$usage" "value missing at the end"
notifier_quick 1 -icon info -noframe
expect_eq "$Q_ERR" $'xnotice: error, no message to display!\n'"$usage" "no message"

# Found once the toolkit runs: what comes before is libshade's and Xinerama's.
notifier_quick 1 -t x -useslider
[[ "$Q_ERR" == *$'\n'"$usage"$'\n' ]] || fail "-useslider without -file: [$Q_ERR]"
echo "ok: -useslider without -file: usage and one more line end"
for kind in bogus Info "info " ""; do
  notifier_quick 255 -t x -icon "$kind"
  [[ "$Q_ERR" == *$'\nxnotice: error, wrong icon name\n' ]] || fail "icon [$kind]: [$Q_ERR]"
  expect_eq "$Q_OUT" "" "icon [$kind]: nothing on standard output"
done
