#!/bin/sh
# Median wall time of GET, SET and LIST with 10, 1,000 and 10,000 installed
# instruments, beside a process that does nothing (/bin/true).
#
#   prefly/bench/commands.sh BUILD_DIR [RUNS]
#
# Runs in a private mount namespace with throwaway /opt and home folders (the
# tests' testing/isolate.sh), so the real system tree and preferences are never
# touched. RUNS (default 31) timed runs per figure, after one warm-up run.
set -eu
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [RUNS]" >&2; exit 2; }
build=$(cd "$1" && pwd)
runs=${2:-31}
here=$(cd "$(dirname "$0")" && pwd)
prefly=$build/prefly/prefly
[ -x "$prefly" ] || { echo "$0: no prefly binary at $prefly" >&2; exit 2; }

exec "$here/../../testing/isolate.sh" python3 - "$prefly" "$runs" <<'PY'
import os, statistics, subprocess, sys, time
from concurrent.futures import ThreadPoolExecutor

prefly, runs = sys.argv[1], int(sys.argv[2])
quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

def median_ms(argv):
    subprocess.run(argv, **quiet)
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        subprocess.run(argv, **quiet)
        times.append((time.perf_counter() - start) * 1000.0)
    return statistics.median(times)

def create(i):
    pairs = "stereotype=Decimal,name=Bench.Group%d.Item%d,default=1.5" % (i // 100, i)
    subprocess.run([prefly, "pf", "CREATE", "-A", pairs], check=True, **quiet)

subprocess.run([prefly, "pf", "INIT"], check=True, **quiet)
installed = 0
print("instruments  /bin/true  GET      SET      LIST     (median ms of %d runs)" % runs)
for size in (10, 1000, 10000):
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        list(pool.map(create, range(installed, size - 1)))
    # Parallel CREATEs append in any order; the looked-up instrument is added
    # alone after them, so it is the last record and the index is scanned whole.
    create(size - 1)
    installed = size
    name = "Bench.Group%d.Item%d" % ((size - 1) // 100, size - 1)
    subprocess.run([prefly, "prefly", "SET", name + "=2.5"], check=True, **quiet)
    true = median_ms(["/bin/true"])
    get = median_ms([prefly, "prefly", "GET", name])
    set_ = median_ms([prefly, "prefly", "SET", name + "=3.5"])
    lst = median_ms([prefly, "prefly", "LIST"])
    print("%11d  %9.2f  %7.2f  %7.2f  %7.2f" % (size, true, get, set_, lst))
PY
