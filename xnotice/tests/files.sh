# -file: shown in the label or, with -useslider, in a scrolled text sized by
# the file's lines; files that cannot be read end the program with 255.
source "$(dirname "${BASH_SOURCE[0]}")/notifier_lib.sh"
files=$XHARNESS_TMP/files
mkdir -p "$files"

# make_file <name> <lines> <longest>: lines of "x", one of them <longest> long,
# each ending with a line end.
make_file() {
  local i
  for ((i = 1; i <= $2; i++)); do
    if [ "$i" = 2 ] || [ "$2" = 1 ]; then printf '%*s\n' "$3" "" | tr ' ' 'w'; else echo x; fi
  done > "$files/$1"
}

# text_size <file>: sets T_W and T_H of the scrolled text showing the file.
text_size() {
  notifier_start -useslider -file "$files/$1"
  local text
  # The text is the widest window below the scrolled window (depth 3).
  text=$(x_descendants "$N_WIN" | awk '$1 == 3' | sort -k5,5n | tail -n 1)
  read -r _ _ _ _ T_W T_H <<< "$text"
  [ -n "$T_W" ] || fail "no text window for $1"
  notifier_press 1
  notifier_expect_end 1 Continue "text of $1"
}

make_file three.txt 3 10     # 4 rows, 11 columns
make_file three-wide.txt 3 39  # 4 rows, 40 columns
make_file hundred.txt 100 120  # capped: 30 rows, 80 columns
make_file limit.txt 29 79      # exactly 30 rows, 80 columns
make_file below.txt 28 78      # 29 rows, 79 columns

text_size hundred.txt; full_w=$T_W full_h=$T_H
text_size limit.txt
expect_eq "$T_W x $T_H" "$full_w x $full_h" "30 rows and 80 columns are the limits"
text_size below.txt
column=$((full_w - T_W)) row=$((full_h - T_H))
[ "$column" -gt 0 ] && [ "$row" -gt 0 ] || fail "one row and column less: $T_W x $T_H against $full_w x $full_h"
echo "ok: one column is $column pixels, one row $row"
text_size three.txt
expect_eq "$((full_h - T_H))" "$((26 * row))" "three lines and a line end give 4 rows"
text_size three-wide.txt
expect_eq "$((full_w - T_W))" "$((40 * column))" "longest line of 39 gives 40 columns"

# The scrolled text holds the whole file: under UTF-8 a byte that does not
# convert (Latin-1 e-acute here) shows as U+FFFD instead of ending the text, and
# so does a zero byte, in every locale ("?" where the locale has no U+FFFD).
# Four clicks select all of it; the selection is read back as UTF-8.
printf 'first caf\xe9 line\nsecond line\nthird line\n' > "$files/latin1.txt"
printf 'first\0second line\nthird\n' > "$files/zero.txt"
# selected <locale> <file> <expected text, printf form> <what>
selected() {
  local wanted selected i tx ty
  wanted=$(printf "$3" | od -An -tx1 | tr -d ' \n')
  LC_ALL=$1 notifier_start -useslider -file "$files/$2"
  read -r _ _ tx ty _ _ <<< "$(x_descendants "$N_WIN" | awk '$1 == 3' | sort -k5,5n | tail -n 1)"
  xdotool mousemove $((tx + 20)) $((ty + 10)) click --repeat 4 --delay 80 1 || fail "could not select the text"
  for ((i = 0; i < 50; i++)); do
    selected=$("$XHARNESS_BIN/xselection" 2>/dev/null | od -An -tx1 | tr -d ' \n')
    [ "$selected" = "$wanted" ] && break
    sleep 0.1
  done
  expect_eq "$selected" "$wanted" "$1: $4"
  notifier_press 1
  notifier_expect_end 1 Continue "$1: text of $2"
}
selected C zero.txt 'first?second line\nthird\n\n' "the whole text, a replacement for the zero byte"
if locale -a | grep -qix 'c\.utf-\?8'; then
  selected C.UTF-8 latin1.txt 'first caf\xef\xbf\xbd line\nsecond line\nthird line\n\n' \
    "the whole text, a replacement for the Latin-1 byte"
  selected C.UTF-8 zero.txt 'first\xef\xbf\xbdsecond line\nthird\n\n' "the whole text, a replacement for the zero byte"
else
  echo "skip: no C.UTF-8 locale"
fi

# In the label, every line of the file shows.
notifier_start -file "$files/three.txt"
label_h=$(x_descendants "$N_WIN" | awk '$1 == 2' | sort -k4,4n | head -n 1 | awk '{ print $6 }')
notifier_press 1
notifier_expect_end 1 Continue "file in the label"
notifier_start -file "$files/below.txt"
tall_h=$(x_descendants "$N_WIN" | awk '$1 == 2' | sort -k4,4n | head -n 1 | awk '{ print $6 }')
notifier_press 1
notifier_expect_end 1 Continue "longer file in the label"
[ "$tall_h" -gt "$label_h" ] || fail "label of 29 lines not taller than of 4: $tall_h, $label_h"
echo "ok: the label grows with the file"

# The label too shows what follows a zero byte: pixel for pixel as the same
# file with the replacement itself in its place (the font draws U+FFFD's bytes
# one by one).
printf 'first?second line\nthird\n' > "$files/replaced.txt"
printf 'first\xef\xbf\xbdsecond line\nthird\n' > "$files/replaced-utf-8.txt"
for locale in C C.UTF-8; do
  [ "$locale" = C ] && replaced=replaced.txt || replaced=replaced-utf-8.txt
  if [ "$locale" != C ] && ! locale -a | grep -qix 'c\.utf-\?8'; then
    echo "skip: no C.UTF-8 locale"; continue
  fi
  for file in zero.txt "$replaced"; do
    LC_ALL=$locale notifier_start -file "$files/$file"
    read -r _ _ lx ly lw lh <<< "$(x_descendants "$N_WIN" | awk '$1 == 2' | sort -k4,4n | head -n 1)"
    sleep 0.3
    x_screenshot "$XHARNESS_TMP/shot.png"
    convert "$XHARNESS_TMP/shot.png" -crop "${lw}x${lh}+${lx}+${ly}" +repage "$XHARNESS_TMP/$file.png"
    notifier_press 1
    notifier_expect_end 1 Continue "$locale: $file in the label"
  done
  differing=$(compare -metric AE "$XHARNESS_TMP/zero.txt.png" "$XHARNESS_TMP/$replaced.png" null: 2>&1)
  expect_eq "$differing" 0 "$locale: a zero byte in the label shows as the replacement"
done

# Pipes and FIFOs are read to their end, as cat reads them: the label and the
# scrolled text come out as for the file itself.
# message_size <command...>: starts a notifier, sets M_SIZE to the size of its
# message (the label or the scrolled window) and answers Continue.
message_size() {
  x_start "$@"
  N_PID=$X_PID
  N_WIN=$(x_wait_window --onlyvisible --name '.') || fail "no window for $*: $(x_err "$N_PID")"
  M_SIZE=$(x_descendants "$N_WIN" | awk '$1 == 2' | sort -k4,4n | head -n 1 | awk '{ print $5 "x" $6 }')
  notifier_press 1
  notifier_expect_end 1 Continue "$*"
}
mkfifo "$files/fifo"
for slider in "" -useslider; do
  message_size "$XNOTICE" $slider -file "$files/three.txt"
  from_file=$M_SIZE
  message_size "$XNOTICE" $slider -file <(cat "$files/three.txt")
  expect_eq "$M_SIZE" "$from_file" "$slider -file <(cat file): as the file"
  message_size bash -c 'cat "$1" | "$0" $2 -file /dev/stdin' "$XNOTICE" "$files/three.txt" "$slider"
  expect_eq "$M_SIZE" "$from_file" "$slider cat file | -file /dev/stdin: as the file"
  # A FIFO waits for its writer: no window before it comes.
  x_start "$XNOTICE" $slider -file "$files/fifo"
  N_PID=$X_PID
  sleep 0.5
  x_running "$N_PID" && [ -z "$(xdotool search --onlyvisible --name . 2>/dev/null)" ] ||
    fail "$slider FIFO without a writer: ended or shown: $(x_err "$N_PID")"
  cat "$files/three.txt" > "$files/fifo"
  N_WIN=$(x_wait_window --onlyvisible --name '.') || fail "$slider FIFO: no window: $(x_err "$N_PID")"
  expect_eq "$(x_descendants "$N_WIN" | awk '$1 == 2' | sort -k4,4n | head -n 1 | awk '{ print $5 "x" $6 }')" \
    "$from_file" "$slider FIFO: shown once its writer came, as the file"
  notifier_press 1
  notifier_expect_end 1 Continue "$slider FIFO"
done

# Files that cannot be read: missing, a folder, no right to read, an endless
# device, and a file or a pipe over the 16 MiB bound.
chmod 000 "$files/three.txt"
truncate -s $((16 * 1024 * 1024 + 1)) "$files/huge.txt"
for path in "$files/missing.txt" "$files" "$files/three.txt" /dev/zero "$files/huge.txt"; do
  if [ "$path" = "$files/three.txt" ] && [ -r "$path" ]; then
    echo "skip: root reads every file"; continue
  fi
  for slider in "" -useslider; do
    notifier_quick 255 $slider -file "$path"
    [[ "$Q_ERR" == *"xnotice: error file  [$path] not found."$'\n' ]] ||
      fail "$path $slider: [$Q_ERR]"
    echo "ok: $path $slider: not found"
  done
done
for slider in "" -useslider; do
  notifier_quick 255 $slider -file <(head -c $((16 * 1024 * 1024 + 1)) /dev/zero)
  expect_match "$Q_ERR" $'xnotice: error file  \\[/dev/fd/[0-9]+\\] not found\\.\n$' "$slider pipe over the bound"
done
