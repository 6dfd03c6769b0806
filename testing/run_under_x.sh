# Runs one in-process test program against the harness's private X server.
"$@" || fail "$(basename "$1") failed"
