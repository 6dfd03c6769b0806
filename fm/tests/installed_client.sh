#!/usr/bin/env bash
# Installs the tavix component into a private prefix, builds a client against
# the installed headers and libraries alone, and runs it on a temporary tree.
#   installed_client.sh <build-dir> <c++ compiler> <client source> [sanitizers]
set -eu
build=$1 compiler=$2 source=$3 sanitize=${4:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --component tavix --prefix "$work/prefix" > /dev/null
libdir=$(find "$work/prefix" -name 'libtavix-fm.so.1' -printf '%h\n' | head -n 1)
[ -n "$libdir" ] || { echo "libtavix-fm.so.1 not installed"; exit 1; }
flags=()
[ -z "$sanitize" ] || flags=(-fsanitize="$sanitize")
"$compiler" -std=c++20 -Wall -Wextra -Werror "${flags[@]}" -I "$work/prefix/include" "$source" -o "$work/client" \
  -L "$libdir" -Wl,-rpath-link,"$libdir" -ltavix-fm -ltavix-messaging
mkdir "$work/tree"
# As from a system library folder: libtavix-core is found beside the others.
LD_LIBRARY_PATH="$libdir" "$work/client" "$work/tree" > "$work/output"
expected='1 Move successful 0 -
0 Move failed 3 detail
0 Move failed 3 detail
Sort operation is not implemented yet
moved 1
Content-Type = [Content-Type]
text/plain NOT_FOUND'
[ "$(cat "$work/output")" = "$expected" ] || { echo "client printed:"; cat "$work/output"; exit 1; }
