#!/usr/bin/env bash
# Installs the dependencies (when run as root), builds everything and runs every test.
#
#   scripts/test.sh [--no-install] [--build-dir DIR] [--sanitize LIST] [-- ctest args...]
#
# --sanitize takes what -fsanitize takes (address,undefined or thread). The
# dependencies are installed only when run as root without --no-install; the
# build and the tests need no root. JOBS (default: every processor) caps the
# parallel build and tests.
set -eu
cd "$(dirname "$0")/.."
install=1 build=build sanitize="" jobs=${JOBS:-$(nproc)}
while [ $# -gt 0 ]; do
  case $1 in
    --no-install) install=0 ;;
    --build-dir) build=$2; shift ;;
    --sanitize) sanitize=$2; shift ;;
    --) shift; break ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
  shift
done
if [ $install = 1 ] && [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null; then
  scripts/install-deps.sh
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMO_WERROR=ON -DVELMO_SANITIZE="$sanitize"
cmake --build "$build" -j "$jobs"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1
# A test without a timeout of its own (testing.timeouts names it) still ends,
# after the tree's default one (VELMO_TEST_TIMEOUT in cmake/Velmo.cmake).
ctest --test-dir "$build" --output-on-failure --timeout 120 -j "$jobs" "$@"
