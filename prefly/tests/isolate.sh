#!/bin/sh
# Runs a command with a private, empty /opt and home folder (the one the user
# database names), so no test ever reads or writes the real system tree, log or
# preferences. Needs root, or unprivileged user namespaces.
set -eu
home=$(getent passwd "$(id -u)" | cut -d: -f6)
[ -n "$home" ] || { echo "isolate.sh: no home folder for uid $(id -u)" >&2; exit 1; }
if [ "$(id -u)" = 0 ]; then
  ns="unshare --mount --propagation private"
else
  ns="unshare --user --map-current-user --mount --propagation private"
fi
# shellcheck disable=SC2086
exec $ns sh -c 'mount -t tmpfs tmpfs /opt && mount -t tmpfs tmpfs "$0" && exec "$@"' "$home" "$@"
