#!/usr/bin/env bash
# libtavix-messaging.so.1 names libtavix-core.so.1 as NEEDED and takes only
# Tavi::Logger::debug from it.
set -eu
lib=$1
readelf -d "$lib" | grep -q '(SONAME).*\[libtavix-messaging.so.1\]' || { echo "wrong soname"; exit 1; }
readelf -d "$lib" | grep -q '(NEEDED).*\[libtavix-core.so.1\]' || { echo "libtavix-core.so.1 not needed"; exit 1; }
used=$(nm -D --undefined-only "$lib" | awk '{print $2}' | c++filt | grep '^Tavi::' || true)
[ "$used" = "Tavi::Logger::debug(char const*, ...)" ] || { echo "uses of libtavix-core: $used"; exit 1; }
