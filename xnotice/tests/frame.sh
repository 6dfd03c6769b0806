# The engraved frame around the icon and the label: its colours come from the
# background, and its outlines sit where the drawing puts them.
source "$(dirname "${BASH_SOURCE[0]}")/notifier_lib.sh"
shot=$XHARNESS_TMP/shot.png

# framed <args...>: shows the notifier and takes a picture; sets F_LABEL and
# F_ICON to "x y w h" of those windows.
framed() {
  notifier_start "$@"
  local tops
  tops=$(x_descendants "$N_WIN" | awk '$1 == 2 && $4 == 10')
  F_LABEL=$(sort -k5,5n <<< "$tops" | tail -n 1 | awk '{ print $3, $4, $5, $6 }')
  F_ICON=$(sort -k3,3n <<< "$tops" | head -n 1 | awk '{ print $3, $4, $5, $6 }')
  sleep 0.3 # let the exposures be drawn
  x_screenshot "$shot"
  notifier_press 1
  x_wait_exit "$N_PID"
}

# expect_frame <window "x y w h"> <background or - inside a picture> <light> <dark> <what>
expect_frame() {
  local x y w h
  read -r x y w h <<< "$1"
  local bg=$2 light=$3 dark=$4 what=$5 mx=$((x + w / 2)) my=$((y + h / 2))
  local right=$((x + w - 1)) bottom=$((y + h - 1))
  # From the outside in, on each side: the frame's own rows and then the background.
  expect_eq "$(x_pixel_in "$shot" "$x" "$my") $(x_pixel_in "$shot" $((x + 1)) "$my") $(x_pixel_in "$shot" $((x + 2)) "$my")" \
    "$dark 000000 $light" "$what: left edge"
  if [ "$bg" != - ]; then
    expect_eq "$(x_pixel_in "$shot" $((x + 3)) "$my")" "$bg" "$what: background inside"
  fi
  expect_eq "$(x_pixel_in "$shot" "$mx" "$y") $(x_pixel_in "$shot" "$mx" $((y + 1))) $(x_pixel_in "$shot" "$mx" $((y + 2)))" \
    "$dark 000000 $light" "$what: top edge"
  expect_eq "$(x_pixel_in "$shot" "$right" "$my") $(x_pixel_in "$shot" $((right - 1)) "$my") $(x_pixel_in "$shot" $((right - 2)) "$my")" \
    "$light 000000 $dark" "$what: right edge"
  expect_eq "$(x_pixel_in "$shot" "$mx" "$bottom") $(x_pixel_in "$shot" "$mx" $((bottom - 1))) $(x_pixel_in "$shot" "$mx" $((bottom - 2)))" \
    "$light 000000 $dark" "$what: bottom edge"
  expect_eq "$(x_pixel_in "$shot" "$x" "$y") $(x_pixel_in "$shot" "$right" "$bottom")" \
    "$dark $light" "$what: corners"
}

# The toolkit's grey c4c4c4: light e71e, dark 83d6 in 16 bits.
framed -t "A framed message"
read -r lx ly _ _ <<< "$F_LABEL"
expect_eq "$(x_pixel_in "$shot" $((lx + 4)) $((ly + 4)))" c4c4c4 "default background"
expect_frame "$F_LABEL" c4c4c4 e7e7e7 838383 "default label"

# Background 6060 8080 a0a0: light bb5b c92c d6fc, dark 4093 5619 6b9f.
printf '*background: #6080a0\n' > "$XHARNESS_TMP/resources"
XENVIRONMENT=$XHARNESS_TMP/resources framed -t "A framed message" -icon info
expect_frame "$F_LABEL" 6080a0 bbc9d6 40566b "blue label"
read -r ix iy iw ih <<< "$F_ICON"
expect_eq "$iw x $ih" "34 x 34" "icon window holds the 30x30 picture"
expect_frame "$F_ICON" - bbc9d6 40566b "blue icon"
# The picture's transparent corner shows the background, its ring is black.
expect_eq "$(x_pixel_in "$shot" $((ix + 3)) $((iy + 3)))" 6080a0 "icon: transparent corner"
expect_eq "$(x_pixel_in "$shot" $((ix + 2 + 15)) $((iy + 2 + 1)))" 000000 "icon: ring"
expect_eq "$(x_pixel_in "$shot" $((ix + 2 + 5)) $((iy + 2 + 15)))" 5555d5 "icon: info colour"

framed -t "No frame" -noframe -icon error
read -r lx ly lw lh <<< "$F_LABEL"
expect_eq "$(x_pixel_in "$shot" "$lx" $((ly + lh / 2))) $(x_pixel_in "$shot" $((lx + 1)) $((ly + lh / 2))) $(x_pixel_in "$shot" $((lx + 2)) $((ly + lh / 2)))" \
  "c4c4c4 c4c4c4 c4c4c4" "-noframe: no frame on the label"
read -r ix iy iw ih <<< "$F_ICON"
expect_eq "$(x_pixel_in "$shot" "$ix" $((iy + ih / 2)))" c4c4c4 "-noframe: no frame on the icon"

# The scrolled text never gets a frame.
printf 'one\ntwo\n' > "$XHARNESS_TMP/two.txt"
notifier_start -useslider -file "$XHARNESS_TMP/two.txt"
sleep 0.3
x_screenshot "$shot"
read -r _ _ sx sy sw sh <<< "$(x_descendants "$N_WIN" | awk '$1 == 2 && $4 == 10' | head -n 1)"
[ -n "$sh" ] || fail "no scrolled window found"
edge="$(x_pixel_in "$shot" "$sx" $((sy + sh / 2))) $(x_pixel_in "$shot" $((sx + 1)) $((sy + sh / 2))) $(x_pixel_in "$shot" $((sx + 2)) $((sy + sh / 2)))"
[ "$edge" != "838383 000000 e7e7e7" ] || fail "the scrolled text has a frame"
echo "ok: no frame on the scrolled text"
notifier_press 1
x_wait_exit "$N_PID"
