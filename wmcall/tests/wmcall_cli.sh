# wmcall's texts and exit statuses, as a user sees them. $1: the wmcall binary.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh" "$@"

nl=$'\n'
usage="Usage: wmcall [-t | --test] command ${nl}options:${nl}   -t | --test      To determine whether the command can be sent to the window manager.${nl}   -v | --version   Print version information.${nl}   -h | --help      Print supported commands.${nl}"
help=$(cat <<'TEXT'
wmcall supported commands: 
       auto_place         - toggle window auto placement
       auto_save          - toggle auto save mode
       beep               - really need an explanation!!
       circle_down        - circle down once the active window
       circle_up          - circle up one the active window
       compositor_on      - activate server-side XCompositor
       compositor_off     - deactivate server-side XCompositor
       debug              - toggle debug on or off
       end_session        - terminate the Desktop session
       fast_restart       - restart the window manager without user confirmation
       interactive        - toggle interactive placement
       minimize_all       - minimize all windows
       opaque             - activate opaque window move mode
       outline            - activate outline window move mode
       pack_icons         - pack all icons on the desktop
       quit               - quit the session without saving
       refresh            - force a XRefresh
       restart            - restart the window manager
       save_configuration - save current configuration
       status             - dump to console the current Window Manager's settings
TEXT
)$nl

run
expect_eq "$RC" 1 "no argument: status"
expect_eq "$ERR" "wmcall: Too few arguments${nl}${usage}${nl}" "no argument: message and usage"
expect_eq "$OUT" "" "no argument: nothing on standard output"

# Toolkit options are taken before the first argument is looked at.
run -display "$DISPLAY"
expect_eq "$RC" 1 "only toolkit options: status"
expect_eq "$ERR" "wmcall: Too few arguments${nl}${usage}${nl}" "only toolkit options: message"

for flag in -v --version; do
  run "$flag"
  expect_eq "$RC" 0 "$flag: status"
  expect_eq "$ERR" "Velmo Desktop wmcall version 1.41${nl}${nl}" "$flag: version line and empty line"
  expect_eq "$OUT" "" "$flag: nothing on standard output"
done

for flag in -h --help; do
  run "$flag"
  expect_eq "$RC" 0 "$flag: status"
  expect_eq "$ERR" "$help" "$flag: help text"
  expect_eq "$OUT" "" "$flag: nothing on standard output"
done

# Only the first argument counts.
run -v beep
expect_eq "$RC" 0 "-v beep: status"
if xprop -root _SGI_TELL_WM | grep -q STRING; then fail "-v beep wrote the property"; fi
echo "ok: -v beep sends nothing"

for display in :9999; do
  DISPLAY=$display run beep
  expect_eq "$RC" 1 "display $display: status"
  expect_eq "$ERR" "wmcall: Could not open display.${nl}" "display $display: message"
done
run -display :9999 beep
expect_eq "$RC" 1 "-display :9999: status"
expect_eq "$ERR" "wmcall: Could not open display.${nl}" "-display :9999: message"
