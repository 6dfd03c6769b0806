# Shared by the wmcall X test scripts; sourced with $1 the wmcall binary.
wmcall=$1

# run <args...>: runs wmcall; sets OUT and ERR (exact bytes, trailing line ends
# kept) and RC.
run() {
  "$wmcall" "$@" > "$XHARNESS_TMP/run.out" 2> "$XHARNESS_TMP/run.err"
  RC=$?
  OUT=$(cat "$XHARNESS_TMP/run.out"; printf x); OUT=${OUT%x}
  ERR=$(cat "$XHARNESS_TMP/run.err"; printf x); ERR=${ERR%x}
}
