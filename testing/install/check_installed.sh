#!/usr/bin/env bash
# Installs the whole build into a throwaway prefix and meets it as a client or a
# user would, without LD_LIBRARY_PATH or ldconfig.
#
#   check_installed.sh cmake|pkg-config|programs BUILD_DIR WORK_DIR C++COMPILER [SANITIZERS]
#
# cmake:      the client in client/ builds through find_package(Velmo) and runs;
# pkg-config: the same client builds from pkg-config's flags alone and runs;
# programs:   every installed program and library finds every library it needs.
set -eu
mode=$1 build=$2 work=$3 compiler=$4 sanitize=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work"
mkdir -p "$work"
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" > "$work/install.log"
unset LD_LIBRARY_PATH

flags=()
[ -z "$sanitize" ] || flags=(-fsanitize="$sanitize")
expected='00000000-0000-0000-0000-000000000000
Sort operation is not implemented yet
Content-Type = [Content-Type]
text/plain
pixel 0'
run_client() {
  "$1" > "$work/output" 2> "$work/errors"
  [ "$(cat "$work/output")" = "$expected" ] || { echo "client printed:"; cat "$work/output"; exit 1; }
  grep -qx 'libshade: widget is NULL.' "$work/errors" || { echo "libshade said:"; cat "$work/errors"; exit 1; }
}

case $mode in
cmake)
  cmake -S "$here/client" -B "$work/client" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_CXX_FLAGS="${flags[*]}" > "$work/client.log" 2>&1 || { cat "$work/client.log"; exit 1; }
  cmake --build "$work/client" > "$work/client.log" 2>&1 || { cat "$work/client.log"; exit 1; }
  run_client "$work/client/client"
  ;;
pkg-config)
  PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name tavix-fm.pc)")
  export PKG_CONFIG_PATH
  # tavix-core comes with tavix-fm: a client need not name it.
  # shellcheck disable=SC2046
  "$compiler" -std=c++20 "${flags[@]}" "$here/client/main.cpp" -o "$work/client" \
    $(pkg-config --cflags --libs tavix-fm tavix-messaging shade) \
    -Wl,-rpath,"$(pkg-config --variable=libdir tavix-fm)"
  run_client "$work/client"
  ;;
programs)
  fail=0
  for file in "$prefix"/bin/* "$prefix"/lib*/*.so*; do
    [ -L "$file" ] && continue
    missing=$(ldd "$file" 2>&1 | grep 'not found' || true)
    [ -z "$missing" ] || { echo "$(basename "$file"): $missing"; fail=1; }
  done
  exit $fail
  ;;
*) echo "check_installed.sh: unknown mode $mode" >&2; exit 2 ;;
esac
