#!/bin/sh
# How GET -R grows with the length of a chain of "@" references: an index of
# 10,001 instruments where each refers to the next, and GET -R started so that
# it follows L and then 2L references. Runs the two in turn (A B A B ...) and
# prints the median of the pair ratios time(2L) / time(L): 2 is linear growth.
# With a second build, also the median ratio of this build to that one over
# the same chain (use one whose resolver survives 4,000 references).
#
#   prefly/bench/resolver_chain.sh BUILD_DIR [BASELINE_BUILD_DIR] [RUNS]
#
# Runs in a private mount namespace with throwaway /opt and home folders (the
# tests' testing/isolate.sh). RUNS (default 11) pairs per figure, after a warm-up.
set -eu
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [BASELINE_BUILD_DIR] [RUNS]" >&2; exit 2; }
build=$(cd "$1" && pwd)
baseline=""
[ $# -ge 2 ] && [ -n "$2" ] && baseline=$(cd "$2" && pwd)/prefly/prefly
runs=${3:-11}
here=$(cd "$(dirname "$0")" && pwd)
prefly=$build/prefly/prefly
[ -x "$prefly" ] || { echo "$0: no prefly binary at $prefly" >&2; exit 2; }

exec "$here/../../testing/isolate.sh" python3 - "$prefly" "$baseline" "$runs" <<'PY'
import os, pwd, statistics, subprocess, sys, time

prefly, baseline, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
last = 10000
system = "/opt/Velmo/share/prefly"
home = pwd.getpwuid(os.getuid()).pw_dir
user = home + "/.velmodesk/prefly/Preferences"

os.makedirs(system, exist_ok=True)
subprocess.run([prefly, "pf", "INIT"], check=True, **quiet)
names = ["Chain.Link.N%d" % i for i in range(last + 1)]
out = subprocess.run([prefly, "prefly", "HASH"] + [n + "," for n in names], check=True,
                     capture_output=True, text=True).stdout
hashes = [line.split(" = ")[1] for line in out.splitlines()]
assert len(hashes) == last + 1
with open(system + "/Database/prefly.db", "w") as index:
    for i, h in enumerate(hashes):
        uuid = "%08x-0000-4000-8000-000000000000" % i
        index.write("%s%s%-80s" % (uuid, h, "N%d.Chars" % i))
        os.makedirs(system + "/Instruments" + h, exist_ok=True)
        os.makedirs(user + h, exist_ok=True)
        with open("%s/Instruments%s/N%d.Chars" % (system, h, i), "w", newline="") as f:
            f.write("version=1.0\r\nuuid=%s\r\nstereotype=Chars\r\nname=%s\r\ndefault=x\r\nencoding=UTF-8" % (uuid, names[i]))
        with open("%s%s/N%d.Chars" % (user, h, i), "w") as f:
            f.write("value=@%s" % names[i + 1] if i < last else "value=end")

def seconds(binary, references):
    # The log would grow by three records a step; it is emptied before each run.
    open(home + "/.prefly.log", "w").close()
    start = time.perf_counter()
    done = subprocess.run([binary, "prefly", "GET", "-R", names[last - references]], capture_output=True, text=True)
    elapsed = time.perf_counter() - start
    if done.returncode != 0 or done.stdout != "end\n":
        sys.exit("GET -R of %d references failed with %d" % (references, done.returncode))
    return elapsed

def median_ratio(a, b):
    a(); b()
    return statistics.median(b() / a() for _ in range(runs))

for length in (1000, 2500, 5000):
    ratio = median_ratio(lambda: seconds(prefly, length), lambda: seconds(prefly, 2 * length))
    print("references %5d -> %5d: time ratio %.2f (median of %d pairs; 2.00 is linear)" % (length, 2 * length, ratio, runs))
if baseline:
    for length in (1000, 4000):
        ratio = median_ratio(lambda: seconds(baseline, length), lambda: seconds(prefly, length))
        print("references %5d: this build / baseline %.2f (median of %d pairs)" % (length, ratio, runs))
PY
