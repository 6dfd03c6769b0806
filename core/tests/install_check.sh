#!/usr/bin/env bash
# Installs the tavix component into a private prefix and checks what a client
# gets: each library under its soname, linked to libtavix-core where it
# should be, and public headers that compile together.
#   install_check.sh <build-dir> <c++ compiler>
set -eu
build=$1 compiler=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --component tavix --prefix "$prefix" > /dev/null
libdir=$(find "$prefix" -name 'libtavix-core.so.1' -printf '%h\n' | head -n 1)
[ -n "$libdir" ] || { echo "libtavix-core.so.1 not installed"; exit 1; }
fail=0
for lib in core fm messaging; do
  file="$libdir/libtavix-$lib.so.1"
  [ -e "$file" ] || { echo "missing $file"; fail=1; continue; }
  soname=$(readelf -d "$file" | sed -n 's/.*(SONAME).*\[\(.*\)\]/\1/p')
  [ "$soname" = "libtavix-$lib.so.1" ] || { echo "$file: soname '$soname'"; fail=1; }
  if [ "$lib" != core ]; then
    readelf -d "$file" | grep -q '(NEEDED).*\[libtavix-core.so.1\]' || { echo "$file does not need libtavix-core.so.1"; fail=1; }
  fi
done
headers=$(cd "$prefix/include" && find tavix -name '*.h' | sort)
[ -n "$headers" ] || { echo "no headers installed"; exit 1; }
{ for header in $headers; do echo "#include \"$header\""; done; echo 'int main() { return 0; }'; } > "$prefix/all.cpp"
"$compiler" -std=c++20 -Wall -Wextra -Werror -fsyntax-only -I "$prefix/include" "$prefix/all.cpp" || fail=1
exit $fail
