# The window as a window manager sees it: name, class, decorations, the size
# rules, centring, the font and the one libshade question.
source "$(dirname "${BASH_SOURCE[0]}")/notifier_lib.sh"
lookup_message="libshade: failed to lookup resource name=xnotice with class=modernLookandFeel"

# shown <args...>: shows the notifier, sets W_X W_Y W_W W_H and W_ERR, closes it.
shown() {
  notifier_start "$@"
  x_geometry "$N_WIN"
  W_X=$X_X W_Y=$X_Y W_W=$X_W W_H=$X_H
  notifier_press 1
  x_wait_exit "$N_PID" 10
  W_ERR=$(x_err "$N_PID")
}

notifier_start -t Hello
expect_eq "$(xprop -id "$N_WIN" WM_NAME)" 'WM_NAME(STRING) = "Notifier"' "default title"
expect_eq "$(xprop -id "$N_WIN" WM_CLASS)" 'WM_CLASS(STRING) = "xnotice", "Notifier"' "name and class"
# flags: decorations only; decorations 58 = border, title, menu, minimise.
expect_match "$(xprop -id "$N_WIN" _MOTIF_WM_HINTS)" '= 0x2, 0x[0-9a-f]+, 0x3a, ' "Motif decorations"
expect_match "$(xprop -id "$N_WIN" WM_HINTS)" 'Initial state is Normal State' "initial state"
notifier_press 1
x_wait_exit "$N_PID"
# The toolkit found its resources and the Xinerama probe was quiet (active here).
expect_eq "$(x_err "$N_PID")" "$lookup_message" "one libshade lookup, nothing else said"

header20=abcdefghijklmnopqrst
shown -t Hi
expect_eq "$W_W" 150 "narrow message, no icon: 150 wide"
shown -t Hi -icon warning
expect_eq "$W_W" 200 "narrow message with an icon: 200 wide"
shown -t Hi -header "$header20"
expect_eq "$W_W" 260 "header of 20 bytes: 260 wide"
notifier_start -t Hi -header "$header20"
expect_eq "$(xprop -id "$N_WIN" WM_NAME)" "WM_NAME(STRING) = \"$header20\"" "header is the title"
notifier_press 1
x_wait_exit "$N_PID"

# expect_reachable_buttons <what> <screen width> <screen height>: the two
# buttons lie inside the window that x_geometry measured and on the screen.
expect_reachable_buttons() {
  local bx by bw bh
  notifier_buttons
  expect_eq "$(wc -l <<< "$N_BUTTONS")" 2 "$1: two buttons"
  while read -r bx by bw bh; do
    [ "$bx" -ge "$X_X" ] && [ "$by" -ge "$X_Y" ] && [ $((bx + bw)) -le $((X_X + X_W)) ] &&
      [ $((by + bh)) -le $((X_Y + X_H)) ] && [ $((bx + bw)) -le "$2" ] && [ $((by + bh)) -le "$3" ] ||
      fail "$1: button at $bx,$by, $bw x $bh, outside the window ($X_X,$X_Y, $X_W x $X_H) or the screen"
  done <<< "$N_BUTTONS"
  echo "ok: $1: the buttons are inside the window and on the screen"
}

# A header far wider than the screen: the window is as wide as the screen and
# its buttons stay inside it, within the user's reach.
notifier_start -t Hi -B OK -header "$(printf 'h%.0s' $(seq 3000))"
x_geometry "$N_WIN"
expect_eq "$X_W" 1280 "3000-byte header: as wide as the screen"
expect_reachable_buttons "3000-byte header" 1280 1024
notifier_press 1
notifier_expect_end 0 OK "3000-byte header: the button answers"

long=$(printf 'word %.0s' $(seq 20))
shown -t "$long"
wide=$W_W
[ "$wide" -gt 260 ] || fail "a long message should be wider than 260, is $wide"
shown -t "$long" -header "$header20"
expect_eq "$W_W" "$wide" "a wider window is never narrowed"

# The default font is unknown to this server: the toolkit's font stays.
shown -t "$long" -font "-*-nosuchfamily-medium-r-normal--15-*-*-*-*-*-iso8859-1"
expect_eq "$W_W" "$wide" "unknown font: toolkit default"
shown -t "$long" -font 10x20
[ "$W_W" -gt "$wide" ] || fail "the 10x20 font should widen the label: $W_W against $wide"
echo "ok: a known font is used"

# Centred on the first monitor, here the whole 1280x1024 screen.
shown -t Hi -c
expect_eq "$W_X,$W_Y" "$((640 - W_W / 2)),$((512 - W_H / 2))" "centred window"
expect_eq "$W_ERR" "$lookup_message" "centring: nothing more said"

# Two monitors: the window goes to the middle of the first, not of the screen.
x_extra_server +xinerama -screen 0 640x480x24 -screen 1 800x600x24
DISPLAY=$X_EXTRA_DISPLAY shown -t Hi -c -icon info
expect_eq "$W_X,$W_Y" "$((320 - W_W / 2)),$((240 - W_H / 2))" "centred on monitor 0"

# Without Xinerama: the libshade question comes first, then the probe says so
# once at start-up and once more when -c asks, and the whole screen is used.
x_extra_server -extension XINERAMA -extension RANDR -screen 0 1000x700x24
not_available="xnotice: Xinerama Extension is not available."
DISPLAY=$X_EXTRA_DISPLAY shown -t Hi
expect_eq "$W_ERR" "$lookup_message"$'\n'"$not_available" "no Xinerama: start-up messages in order"
DISPLAY=$X_EXTRA_DISPLAY shown -t Hi -c
expect_eq "$W_ERR" "$lookup_message"$'\n'"$not_available"$'\n'"xnotice: (XineramaScreenDetails) Xinerama Extension is not available." \
  "no Xinerama: -c says so again"
expect_eq "$W_X,$W_Y" "$((500 - W_W / 2)),$((350 - W_H / 2))" "no Xinerama: centred on the whole screen"
# The icon is judged only after the probe, when the widgets are built.
DISPLAY=$X_EXTRA_DISPLAY notifier_quick 255 -t Hi -icon bogus
expect_eq "$Q_ERR" "$lookup_message"$'\n'"$not_available"$'\n'"xnotice: error, wrong icon name"$'\n' \
  "no Xinerama: bad icon after the probe"

# -C centres the text in a label wider than it; without it the text begins at the left.
for centre in "" -C; do
  notifier_start -t Hi -header "$header20$header20" -noframe $centre
  read -r _ _ lx ly lw lh <<< "$(x_descendants "$N_WIN" | awk '$1 == 2 && $4 == 10' | sort -k5,5n | tail -n 1)"
  sleep 0.3
  x_screenshot "$XHARNESS_TMP/text.png"
  # The offset of the drawn text inside the label, from ImageMagick's trim.
  text=$(convert "$XHARNESS_TMP/text.png" -crop "${lw}x${lh}+${lx}+${ly}" +repage -trim -format '%w %X' info:)
  read -r text_w text_x <<< "$text"
  notifier_press 1
  x_wait_exit "$N_PID"
  [ -n "$text_x" ] || fail "no text found in the label [$lw x $lh]"
  if [ -z "$centre" ]; then
    expect_eq "$text_x" +12 "text begins after the shadow and the margin"
  else
    left=${text_x#+}
    right=$((lw - left - text_w))
    # The glyphs' own side bearings leave a pixel or two either way.
    [ $((left - right)) -le 4 ] && [ $((right - left)) -le 4 ] ||
      fail "-C: text at $left from the left and $right from the right of $lw"
    echo "ok: -C centres the text ($left, $right)"
  fi
done

# Empty lines above the first text show, as in the scrolled text: "-t Hello"
# is an empty line and Hello, as tall as a file of Hello (which gains an empty
# line below), and its text begins one line lower. Measured without the frame,
# on the ink.
# label_text <args...>: sets LABEL_H, the label's height, and INK_Y and INK_X,
# where the ink of its text begins below the label's top and right of its left.
label_text() {
  notifier_start -noframe "$@"
  read -r _ _ lx ly lw LABEL_H <<< "$(x_descendants "$N_WIN" | awk '$1 == 2 && $4 == 10' | head -n 1)"
  sleep 0.3
  x_screenshot "$XHARNESS_TMP/text.png"
  IFS=, read -r INK_X INK_Y <<< "$(convert "$XHARNESS_TMP/text.png" -crop "${lw}x${LABEL_H}+${lx}+${ly}" \
    +repage -trim -format '%X,%Y' info:)"
  INK_X=${INK_X#+} INK_Y=${INK_Y#+}
  notifier_press 1
  x_wait_exit "$N_PID"
  [ -n "$INK_Y" ] || fail "no text found in the label of $*"
}
printf 'Hello' > "$XHARNESS_TMP/hello.txt"
printf 'Hello\nHello' > "$XHARNESS_TMP/hello2.txt"
label_text -file "$XHARNESS_TMP/hello.txt"
two_lines=$LABEL_H first_line=$INK_Y
label_text -file "$XHARNESS_TMP/hello2.txt"
line=$((LABEL_H - two_lines))
[ "$line" -gt 0 ] || fail "a second line of Hello adds no height: $LABEL_H, $two_lines"
# <lines>|<empty lines above Hello>|<file content, printf form>|<arguments>
while IFS='|' read -r lines above file args; do
  if [ -n "$file" ]; then printf "$file" > "$XHARNESS_TMP/above.txt"; args="-file $XHARNESS_TMP/above.txt"; fi
  label_text $args
  expect_eq "$LABEL_H,$INK_Y" "$((two_lines + (lines - 2) * line)),$((first_line + above * line))" \
    "$lines lines, $above empty above Hello ($args ${file:+holding $file}): the label's height and where the text begins"
done <<'CASES'
2|1||-t Hello
2|1||-C -t Hello
3|1|\nHello|
5|3|\n\n\nHello|
CASES

# A message larger than the screen: the window is at most as large as the
# screen and both buttons stay on it; the label is cut at its right and bottom
# edges, so its text still begins where a small one's does. 5045 lines of 13
# pixels are taller than 16-bit heights hold: they wrapped round to 150.
# <what>|<lines of a file, or empty>|<length of the -t text, or empty>
xs() { printf 'x%.0s' $(seq "$1"); }
lines() { seq "$1" | sed 's/^/line /' > "$XHARNESS_TMP/lines$1.txt"; echo "$XHARNESS_TMP/lines$1.txt"; }
label_text -t "$(xs 10)"
short_ink=+$INK_X,+$INK_Y
label_text -file "$(lines 2)"
file_ink=+$INK_X,+$INK_Y
while IFS='|' read -r what count length; do
  if [ -n "$count" ]; then set -- -file "$(lines "$count")"; ink=$file_ink; else set -- -t "$(xs "$length")"; ink=$short_ink; fi
  notifier_start -noframe -B OK "$@"
  x_geometry "$N_WIN"
  [ "$X_W" -le 1280 ] && [ "$X_H" -le 1024 ] || fail "$what: $X_W x $X_H on a 1280x1024 screen"
  echo "ok: $what: $X_W x $X_H"
  expect_reachable_buttons "$what" 1280 1024
  read -r _ _ lx ly lw lh <<< "$(x_descendants "$N_WIN" | awk '$1 == 2 && $4 == 10' | head -n 1)"
  sleep 0.3
  x_screenshot "$XHARNESS_TMP/big.png"
  expect_eq "$(convert "$XHARNESS_TMP/big.png" -crop "${lw}x${lh}+${lx}+${ly}" +repage -trim -format '%X,%Y' info:)" \
    "$ink" "$what: the text begins at the label's top left"
  notifier_press 1
  notifier_expect_end 0 OK "$what: the button answers"
done <<'CASES'
one line of 4000 characters||4000
5000 lines|5000|
5045 lines|5045|
CASES

# Smaller messages keep their size to the pixel, up to a window exactly as
# wide or as tall as the screen; one character or line more is cut to it.
shown -t "$(xs 100)"; narrow=$W_W
shown -t "$(xs 101)"; column=$((W_W - narrow))
most=$(((1280 - narrow) / column + 100))
shown -t "$(xs "$most")"
expect_eq "$W_W" $((narrow + (most - 100) * column)) "$most characters: as wide as they make it"
shown -t "$(xs $((most + 1)))"
expect_eq "$W_W" 1280 "$((most + 1)) characters: as wide as the screen"
shown -file "$(lines 10)"; short=$W_H
shown -file "$(lines 11)"; row=$((W_H - short))
most=$(((1024 - short) / row + 10))
shown -file "$(lines "$most")"
tallest=$W_H
expect_eq "$tallest" $((short + (most - 10) * row)) "$most lines: as tall as they make it"
shown -file "$(lines $((most + 1)))"
expect_eq "$W_H" "$tallest" "$((most + 1)) lines: the lines that fit"

# The scrolled text has at most 30 rows, but those do not fit on a small
# screen: the text scrolls through fewer.
x_extra_server -screen 0 640x400x24
DISPLAY=$X_EXTRA_DISPLAY notifier_start -useslider -file "$(lines 100)" -B OK
DISPLAY=$X_EXTRA_DISPLAY x_geometry "$N_WIN"
expect_eq "$X_H" 400 "30 rows on a 400-pixel screen: as tall as the screen"
DISPLAY=$X_EXTRA_DISPLAY expect_reachable_buttons "30 rows on a 400-pixel screen" 640 400
DISPLAY=$X_EXTRA_DISPLAY notifier_press 1
notifier_expect_end 0 OK "30 rows on a 400-pixel screen: the button answers"

# A resource file answers the modern-look question: no lookup message then.
printf '*modernLookandFeel: True\n' > "$XHARNESS_TMP/resources"
XENVIRONMENT=$XHARNESS_TMP/resources shown -t Hi
expect_eq "$W_ERR" "" "modern look set by resource"
