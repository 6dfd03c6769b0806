#!/bin/sh
# A short real session of the settings manager: an administrator initialises the
# system tree and installs a few instruments, a user lists them, sets, gets and
# resets values. Each command is printed before its output.
#
#   scripts/demo.sh BUILD_DIR
#
# Runs in a private mount namespace with throwaway /opt and home folders, so the
# real system tree and the real preferences are never touched.
set -eu
[ $# -eq 1 ] || { echo "usage: $0 BUILD_DIR" >&2; exit 2; }
bin=$(cd "$1/prefly" && pwd)
[ -x "$bin/prefly" ] || { echo "$0: no prefly binary in $bin (build it first)" >&2; exit 2; }
root=$(cd "$(dirname "$0")/.." && pwd)

exec env PATH="$bin:$PATH" "$root/testing/isolate.sh" bash -c '
set -u
cd "$ISOLATED_HOME"
show() {
  printf "\n\$ %s\n" "$*"
  "$@"
  printf "(exit status %d)\n" "$?"
}

mkdir -p /opt/Velmo/share/prefly
show prefly pf INIT

# A definition file for a choice among three options.
cat > pointer.def <<DEF
stereotype=Choice
name=Desktop.Mouse.PointerTheme
type=Chars
default=0
option[0]=Classic
option[1]=Large
option[2]=Inverted
DEF
show cat pointer.def

show prefly pf CREATE -f pointer.def
show prefly pf CREATE -A stereotype=Decimal,name=Desktop.Mouse.Acceleration,default=1.0
show prefly pf CREATE -A stereotype=Gauge,name=Desktop.Sound.Volume,minimum=0,maximum=11,scale=1,default=5
show prefly pf CREATE -A stereotype=Chars,name=Desktop.Mouse.Theme,default=@Desktop.Mouse.Cursor
show prefly pf CREATE -A stereotype=Chars,name=Desktop.Mouse.Cursor,default=Adwaita
show prefly pf CREATE -A stereotype=Decimal,name=Desktop.Mouse.Acceleration,default=2.0

show prefly prefly LIST
show prefly prefly LIST -K

show prefly prefly SET Desktop.Mouse.Acceleration=5
show prefly prefly SET Desktop.Sound.Volume=20
show prefly prefly SET Desktop.Mouse.PointerTheme=2
show prefly prefly SET Desktop.Mouse.Acceleration=fast
show prefly prefly RESET Desktop.Mouse.Theme,Desktop.Mouse.Cursor

show prefly prefly GET Desktop.Mouse.Acceleration
show prefly prefly GET -K Desktop.Mouse.Acceleration,Desktop.Sound.Volume
show prefly prefly GET -X Desktop.Mouse.PointerTheme,Desktop.Mouse.Acceleration
show prefly prefly GET Desktop.Mouse.Theme
show prefly prefly GET -R Desktop.Mouse.Theme

show prefly prefly RESET Desktop.Mouse.Acceleration
show prefly prefly GET Desktop.Mouse.Acceleration
file=.velmodesk/prefly/Preferences/3b/2a/d4/d6/Acceleration.Decimal
printf "\n\$ cat %s\n" "$file"
cat "$file"
printf "\n(the file holds no line end)\n"
'
