# lodview under Xvfb with Mesa: the window, the drawn mesh, the menu, the mouse
# bindings, the status line and the quit keys. Run by testing/xharness.sh.
#   window_test.sh <lodview> <sample.mom>
lodview=$1 sample=$2
shots=$XHARNESS_TMP
background=3d7899   # the clear colour (0.24, 0.47, 0.6)
mesh=f2f2f2         # the mesh colour 0.95, seen where faces are filled
status_colour=ffff80

# Window-relative pictures: the root window cut to the viewer's 600x600.
shot() { import -window root -crop 600x600+50+50 +repage "$shots/$1.png" 2>/dev/null || fail "screenshot $1"; }
# The scene without the status line, and the status line's level and face part
# (the frame count to its right changes every second).
scene() { convert "$shots/$1.png" -crop 600x540+0+0 +repage "$shots/$1.scene.png"; }
status_part() { convert "$shots/$1.png" -crop 160x26+95+555 +repage "$shots/$1.status.png"; }
# Pixels near a colour inside a box of a shot.
count_near() {
  convert "$shots/$1.png" -crop "$3" +repage -fuzz 25% -fill black +opaque "#$2" -fill white -opaque "#$2" \
    -format '%[fx:round(mean*w*h)]' info:
}
# Pixels that are not the background: the mesh, whose thin lines blend into it.
count_lit() {
  convert "$shots/$1.png" -crop "$2" +repage -fuzz 10% -fill white +opaque "#$background" -fill black \
    -opaque "#$background" -format '%[fx:round(mean*w*h)]' info:
}
differing() { compare -metric AE "$shots/$1" "$shots/$2" null: 2>&1 | cut -d' ' -f1; }
pixel() { x_pixel_in "$shots/$1.png" "$2" "$3"; }
# Width of what differs from the background across three rows above the middle.
extent() { convert "$shots/$1.png" -crop 600x3+0+200 +repage -fuzz 10% -format '%@' info: 2>/dev/null | cut -dx -f1; }
settle() { sleep 0.6; }

# menu_choose <main entry> <submenu entry>: both counted from 0.
menu_choose() {
  xdotool mousemove 350 350 click 3
  sleep 0.4
  local main
  main=$(xdotool search --onlyvisible --name '^freeglut menu$' | head -n 1)
  [ -n "$main" ] || fail "the pop-up menu did not open"
  x_geometry "$main"
  local entry_h=$((X_H / 2))
  xdotool mousemove $((X_X + 20)) $((X_Y + entry_h / 2 + entry_h * $1))
  sleep 0.4
  local id best="" best_x=-1
  for id in $(xdotool search --onlyvisible --name '^freeglut menu$'); do
    x_geometry "$id"
    if [ "$X_X" -gt "$best_x" ]; then best=$id best_x=$X_X; fi
  done
  x_geometry "$best"
  [ "$X_X" -gt 350 ] || fail "submenu $1 did not open"
  local entries=$(( $1 == 0 ? 2 : 4 ))
  entry_h=$((X_H / entries))
  xdotool mousemove $((X_X + 10)) $((X_Y + entry_h / 2 + entry_h * $2)) click 1
  sleep 0.2
  xdotool mousemove 350 350
  settle
}

# start_viewer: starts lodview on the sample and waits for its first frame: the
# window is mapped black before anything is drawn, and a loaded machine (or a
# sanitizer build) can take well over a settle to draw it.
start_viewer() {
  local i
  x_start "$lodview" "$sample"
  win=$(x_wait_window --name '^Lodview$')
  for ((i = 0; i < 200; i++)); do
    [ "$(x_pixel 55 55)" != 000000 ] && break
    sleep 0.05
  done
  settle
}

# --- Window, load report, first picture --------------------------------------
start_viewer
a=$X_PID
x_geometry "$win"
expect_eq "$X_W x $X_H at $X_X,$X_Y" "600 x 600 at 50,50" "window size and place"
out=$(x_out "$a")
expect_eq "$(head -n 4 <<< "$out")" $'Vertices: 258\nFaces:    680\nLods:     4\nFile read.' "load report"
expect_match "$(sed -n 5p <<< "$out")" '^MSAA on, GL_SAMPLE_BUFFERS = [0-9]+, GL_SAMPLES = [0-9]+$' "MSAA line"

shot start; scene start; status_part start
expect_eq "$(pixel start 5 5)" "$background" "background colour"
# Line mode: the coarsest level (fovy 30 with 4 levels) is an octahedron seen
# along an axis, a diamond with its two diagonals.
expect_eq "$(pixel start 200 250)" "$background" "inside a face in line mode"
lines_start=$(count_lit start 600x540+0+0)
[ "$lines_start" -gt 800 ] || fail "too few mesh pixels: $lines_start"
[ "$(count_lit start 600x20+0+290)" -gt 300 ] || fail "no horizontal diagonal"
[ "$(count_lit start 20x400+290+100)" -gt 300 ] || fail "no vertical diagonal"
[ "$(count_lit start 60x60+0+0)" -eq 0 ] || fail "mesh pixels in a corner"
echo "ok: mesh drawn ($lines_start pixels)"
[ "$(count_near start "$status_colour" 300x30+90+552)" -gt 50 ] || fail "no status line"
[ "$(count_near start "$status_colour" 600x500+0+0)" -eq 0 ] || fail "status colour over the scene"
echo "ok: status line drawn"

# --- Polygon mode from the menu ----------------------------------------------
menu_choose 0 0
shot fill
expect_eq "$(pixel fill 200 250)" "$mesh" "Fill fills the faces"
expect_eq "$(pixel fill 5 5)" "$background" "Fill keeps the background"
menu_choose 0 1
shot line
expect_eq "$(pixel line 200 250)" "$background" "Line draws outlines again"

# --- Level of detail from the menu -------------------------------------------
menu_choose 1 2
shot highest; scene highest; status_part highest
lines_highest=$(count_lit highest 600x540+0+0)
[ "$lines_highest" -gt $((lines_start * 3)) ] || fail "highest detail not finer: $lines_highest vs $lines_start"
[ "$(differing start.status.png highest.status.png)" -gt 20 ] || fail "status line did not change"
echo "ok: The highest detail ($lines_highest pixels), status line changed"
menu_choose 1 3
shot lowest; scene lowest; status_part lowest
expect_eq "$(differing start.scene.png lowest.scene.png)" 0 "The lowest detail shows the coarsest level"
expect_eq "$(differing start.status.png lowest.status.png)" 0 "status line back to the coarsest level"
menu_choose 1 0   # with Mouse: the level stays where it is
shot mouse_mode; scene mouse_mode
expect_eq "$(differing start.scene.png mouse_mode.scene.png)" 0 "with Mouse keeps the level"
menu_choose 1 2
menu_choose 1 1   # with Fovy: back to the level the field of view gives
shot fovy_mode; scene fovy_mode
expect_eq "$(differing start.scene.png fovy_mode.scene.png)" 0 "with Fovy gives the fovy level again"

# --- Ctrl-drag zooms; dragging down narrows the view --------------------------
width_start=$(extent start)
xdotool mousemove 350 300 keydown ctrl mousedown 1
for y in 301 311 321 331; do xdotool mousemove 350 $y; sleep 0.05; done
xdotool mouseup 1 keyup ctrl
settle
shot zoomed; status_part zoomed
width_zoomed=$(extent zoomed)
[ "$width_zoomed" -gt $((width_start + 40)) ] || fail "Ctrl-drag down did not zoom in: $width_start -> $width_zoomed"
[ "$(differing start.status.png zoomed.status.png)" -gt 20 ] || fail "zoom did not change the level shown"
echo "ok: Ctrl-drag down zooms in ($width_start -> $width_zoomed) and refines the level"
xdotool mousemove 350 300 keydown ctrl mousedown 1
for y in 299 289 279 269; do xdotool mousemove 350 $y; sleep 0.05; done
xdotool mouseup 1 keyup ctrl
settle
shot unzoomed; scene unzoomed
expect_eq "$(differing start.scene.png unzoomed.scene.png)" 0 "Ctrl-drag up by as much zooms back"

# --- Drag rotates; holding still before the release stops the spin -----------
xdotool mousemove 300 300 mousedown 1
for x in 301 311 321 331 341; do xdotool mousemove $x 300; sleep 0.05; done
sleep 0.5
xdotool mouseup 1
settle
shot rotated1; scene rotated1
[ "$(differing start.scene.png rotated1.scene.png)" -gt 500 ] || fail "a drag did not rotate the mesh"
echo "ok: a drag rotates the mesh"
sleep 0.5
shot rotated2; scene rotated2
expect_eq "$(differing rotated1.scene.png rotated2.scene.png)" 0 "no spin after holding still"

# --- Keys ----------------------------------------------------------------------
xdotool key --window "$win" a
sleep 0.3
x_running "$a" || fail "another key ended the program"
xdotool key --window "$win" q
x_wait_exit "$a" 10
expect_eq "$X_STATUS" 0 "q quits with status 0"

# --- Shift-drag changes the level only in mouse mode ---------------------------
start_viewer
b=$X_PID
menu_choose 1 0
xdotool mousemove 300 300 keydown shift mousedown 1
for y in 301 306 311; do xdotool mousemove 300 $y; sleep 0.05; done
xdotool mouseup 1 keyup shift
settle
shot shift_mouse; scene shift_mouse
expect_eq "$(differing highest.scene.png shift_mouse.scene.png)" 0 "Shift-drag down in mouse mode refines to level 0"
xdotool key --window "$win" Escape
x_wait_exit "$b" 10
expect_eq "$X_STATUS" 0 "Escape quits with status 0"

start_viewer
c=$X_PID
xdotool mousemove 300 300 keydown shift mousedown 1
for x in 301 311 321 331; do xdotool mousemove $x 300; sleep 0.05; done
sleep 0.5
xdotool mouseup 1 keyup shift
settle
shot shift_fovy; scene shift_fovy
[ "$(differing start.scene.png shift_fovy.scene.png)" -gt 500 ] || fail "Shift-drag in fovy mode did not rotate"
status_part shift_fovy
expect_eq "$(differing start.status.png shift_fovy.status.png)" 0 "Shift-drag in fovy mode keeps the level"
echo "ok: Shift-drag in fovy mode rotates"
xdotool key --window "$win" Q
x_wait_exit "$c" 10
expect_eq "$X_STATUS" 0 "Q quits with status 0"

# --- A drag that leaves the window turns as far as one inside it ---------------
# drag_left <screen x>: 90 pixels to the left in steps, then held still.
drag_left() {
  local x=$1 step
  xdotool mousemove "$x" 300 mousedown 1
  for step in 0 1 2 3 4 5 6; do xdotool mousemove $((x - 15 * step)) 300; sleep 0.05; done
  sleep 0.5
  xdotool mouseup 1
  settle
}
start_viewer
d=$X_PID
drag_left 250
shot inside; scene inside
xdotool key --window "$win" q
x_wait_exit "$d" 10
start_viewer
e=$X_PID
drag_left 110   # ends 30 pixels left of the window
shot outside; scene outside
[ "$(differing start.scene.png inside.scene.png)" -gt 500 ] || fail "the drag did not rotate"
expect_eq "$(differing inside.scene.png outside.scene.png)" 0 "a drag past the window's edge does not jump"
xdotool key --window "$win" q
x_wait_exit "$e" 10
