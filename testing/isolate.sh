#!/bin/sh
# Runs a command with private, empty /opt and home folders, so no test ever reads
# or writes the real system tree, log or preferences.
#
#   isolate.sh COMMAND [ARGS...]
#
# As root it only needs a private mount namespace. An ordinary user gets a user
# namespace as well, with their uid mapped to root so that mount works inside it.
# The home folder covered is the one the user database names for the uid the
# command runs as, which is where prefly looks: inside the user namespace that is
# root's, not the user's. The command finds it in ISOLATED_HOME.
set -eu
if [ "$(id -u)" = 0 ]; then
  ns="unshare --mount --propagation private"
else
  ns="unshare --user --map-root-user --mount --propagation private"
fi
# shellcheck disable=SC2016,SC2086
exec $ns sh -c '
set -eu
home=$(getent passwd "$(id -u)" | cut -d: -f6)
[ -n "$home" ] || { echo "isolate.sh: no home folder for uid $(id -u)" >&2; exit 1; }
mount -t tmpfs tmpfs /opt
mount -t tmpfs tmpfs "$home"
ISOLATED_HOME=$home
export ISOLATED_HOME
exec "$@"' isolate.sh "$@"
