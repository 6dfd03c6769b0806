# libshade's answers for each resource set, asked through the driver program.
#   shade_resources.sh <shadedriver>
driver=$1

# One case a line: what | resource lines (";" between them) | query | stdout | stderr
cases=$(cat <<'TABLE'
name for the widget path|shadedriver.panel.xnotice: True|modern xnotice|answer=1|
class for any path|*modernLookandFeel: true|modern anything|answer=1|
capitals|*modernLookandFeel: TRUE|modern xnotice|answer=1|
Yes is false|*modernLookandFeel: Yes|modern xnotice|answer=0|
1 is false|*modernLookandFeel: 1|modern xnotice|answer=0|
on is false|*modernLookandFeel: on|modern xnotice|answer=0|
trailing blank is false|*modernLookandFeel: TRUE\040|modern xnotice|answer=0|
mixed case is false|*modernLookandFeel: tRUE|modern xnotice|answer=0|
name on another widget|shadedriver.other.xnotice: True|modern xnotice|answer=0|libshade: failed to lookup resource name=xnotice with class=modernLookandFeel
missing smooth text|*somethingElse: True|smooth look|answer=0|libshade: failed to lookup resource name=look with class=smoothText
smooth text class|*smoothText: True|smooth look|answer=1|
dark scheme class|*darkScheme: True|dark look|answer=1|
dark background class|*darkBackground: True|background look|answer=1|
classes kept apart|*darkScheme: True|background look|answer=0|libshade: failed to lookup resource name=look with class=darkBackground
boolean with the caller's class|*Wanted: True|bool wanted Wanted|answer=1|
string by name|*panel.label: Hello world|string label Label|string=Hello world|
string by class|*Label: by class|string label Label|string=by class|
name beats class|*Label: class;*panel.label: name|string label Label|string=name|
missing string|*other: x|string label Label|string=(null)|libshade: failed to lookup resource name=label with class=Label
colour name|*tint: red|color tint Tint|pixel=ff0000 black=0|
colour by class|*Tint: #00ff00|color tint Tint|pixel=00ff00 black=0|
unknown colour|*tint: nosuchcolour|color tint Tint|pixel=000000 black=1|libshade: failed to allocate color = nosuchcolour
missing colour is silent|*other: red|color tint Tint|pixel=000000 black=1|
colour record|*tint: red|xcolor tint Tint|status=0 pixel=ff0000 red=ffff green=0000 blue=0000 flags=7|
the screen's colour, not the exact one|*tint: #123456789abc|xcolor tint Tint|status=0 pixel=12569a red=1212 green=5656 blue=9a9a flags=7|
missing colour record|*other: red|xcolor tint Tint|status=8 pixel=00dead red=beef green=beef blue=beef flags=85|libshade: failed to lookup resource name=tint with class=Tint
unknown colour record|*tint: nosuchcolour|xcolor tint Tint|status=12 pixel=00dead red=beef green=beef blue=beef flags=85|libshade: failed to allocate color = nosuchcolour
no widget|*tint: red|nullcolor tint Tint|pixel=0|libshade: widget is NULL.
TABLE
)

while IFS='|' read -r what resources query expected_out expected_err; do
  options=()
  IFS=';' read -r -a lines <<< "$resources"
  for line in "${lines[@]}"; do options+=(-xrm "$line"); done
  read -r -a words <<< "$query"
  out=$("$driver" "${options[@]}" "${words[@]}" 2> "$XHARNESS_TMP/err")
  status=$?
  expect_eq "$status" 0 "$what: driver status"
  expect_eq "$out" "$expected_out" "$what: answer"
  expect_eq "$(cat "$XHARNESS_TMP/err")" "$expected_err" "$what: messages"
done <<< "$cases"
