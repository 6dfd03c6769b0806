#!/usr/bin/env bash
# libtavix-fm.so.1 names libtavix-core.so.1 as NEEDED yet calls nothing of it.
set -eu
lib=$1
readelf -d "$lib" | grep -q '(SONAME).*\[libtavix-fm.so.1\]' || { echo "wrong soname"; exit 1; }
readelf -d "$lib" | grep -q '(NEEDED).*\[libtavix-core.so.1\]' || { echo "libtavix-core.so.1 not needed"; exit 1; }
used=$(nm -D --undefined-only "$lib" | awk '{print $2}' | c++filt | grep 'Tavi::' || true)
[ -z "$used" ] || { echo "uses of libtavix-core: $used"; exit 1; }
