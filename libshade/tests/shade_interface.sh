#!/usr/bin/env bash
# The library's binary interface: its shared object name, its eight plain C
# symbols and nothing else, and a C program that links against it.
#   shade_interface.sh <path of the built library> <include folder> [sanitizers]
set -u
library=$1 include=$2 sanitize=${3:-}
fail() { echo "FAIL: $*" >&2; exit 1; }

soname=$(readelf -d "$library" | sed -n 's/.*(SONAME).*\[\(.*\)\].*/\1/p')
[ "$soname" = libshade.so.1 ] || fail "soname is [$soname]"
[ -e "$(dirname "$library")/libshade.so.1" ] || fail "no libshade.so.1 beside $library"

expected="getBooleanResource getColorResource getStringResource getXColorResource isDarkBackground isDarkScheme isModernLook isSmoothText"
exported=$(nm -D --defined-only "$library" | awk '$2 == "T" { print $3 }' | sort | xargs)
[ "$exported" = "$expected" ] || fail "exported functions are [$exported]"
# The linker's own markers aside, nothing else may be visible.
others=$(nm -D --defined-only "$library" | awk '$2 != "T" { print $3 }' |
  grep -vxE '__bss_start|_edata|_end' | xargs)
[ -z "$others" ] || fail "other exported symbols: [$others]"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/client.c" <<'C'
#include "shade.h"
int main(void) { return getColorResource(0, "a", "A") == 0 ? 0 : 1; }
C
gcc -std=c11 -Wall -Werror -I"$include" "$work/client.c" -o "$work/client" \
  -L"$(dirname "$library")" -l:libshade.so.1 -lXt -lX11 \
  ${sanitize:+-fsanitize=$sanitize} || fail "a C client does not build"
message=$(LD_LIBRARY_PATH=$(dirname "$library") "$work/client" 2>&1) || fail "C client: non-zero status"
[ "$message" = "libshade: widget is NULL." ] || fail "C client printed [$message]"
echo "ok: libshade interface"
