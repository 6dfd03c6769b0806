#!/bin/sh
# The start-up and scaling ratios of prefly, each the median of paired runs
# (A B, then B A, in turn) of time(A) / time(B) against a baseline this script
# builds itself:
#
#   GET  / a dynamic C++ hello world (g++ -O2, std::cout)
#   SET  / the same hello world
#   GET at 10,000 instruments / GET at 10 (two trees, swapped in turn at /opt/Velmo)
#   LIST at 10,000 / a plain list program (bench/plainlist.cpp), whose output
#         is first checked equal to LIST's
#   and, for what a name beyond ASCII costs (ICU is opened for it), GET of such
#   a name / GET of an ASCII one, both at 10 instruments; and the floor
#   (bench/floor.cpp: the hello world that also maps the index and looks at
#   every byte once) at 10,000 / at 10, and at 10,000 / the hello world, the
#   least any lookup that reads the index could reach on this machine
#
#   prefly/bench/ratios.sh BUILD_DIR [PAIRS]
#
# The start-up series go forward together, a pair of each in turn
# (bench/pairs.cpp), so a slow spell of the shared machine falls on all of them
# alike; LIST and the plain list run a series of their own. The trees hold
# instruments of mixed stereotypes; the looked-up one is the last record of each
# index, so GET scans the index whole. Runs in a private mount namespace with
# throwaway /opt and home folders (the unit tests' isolate.sh), so the real
# system tree and preferences are never touched. PAIRS (default 301) pairs per
# ratio, after one warm-up pair of each.
set -eu
[ $# -ge 1 ] || { echo "usage: $0 BUILD_DIR [PAIRS]" >&2; exit 2; }
build=$(cd "$1" && pwd)
pairs=${2:-301}
here=$(cd "$(dirname "$0")" && pwd)
prefly=$build/prefly/prefly
[ -x "$prefly" ] || { echo "$0: no prefly binary at $prefly" >&2; exit 2; }
cxx=${CXX:-g++}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for program in hello plainlist pairs floor; do
  "$cxx" -O2 -o "$work/$program" "$here/$program.cpp"
done

"$here/../../testing/isolate.sh" python3 - "$prefly" "$work" "$pairs" <<'PY'
import os, subprocess, sys
from concurrent.futures import ThreadPoolExecutor

prefly, work, pairs = sys.argv[1], sys.argv[2], sys.argv[3]
quiet = dict(stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
tree, aside = "/opt/Velmo", "/opt/Velmo-aside"
looked_up = "Bench.Last.Item"
wide = "Bench.Last.\u00cetem"

# One definition of each of six stereotypes, in turn.
KINDS = [
    "stereotype=Chars,name=%s,default=text",
    "stereotype=Number,name=%s,default=24",
    "stereotype=Decimal,name=%s,default=1.5",
    "stereotype=Logical,name=%s,default=true",
    "stereotype=Choice,name=%s,type=Chars,default=0,option[0]=Classic,option[1]=Large",
    "stereotype=Gauge,name=%s,minimum=0,maximum=11,scale=1,default=5",
]

def create(i):
    name = "Bench.Group%d.Item%d" % (i // 100, i)
    subprocess.run([prefly, "pf", "CREATE", "-A", KINDS[i % len(KINDS)] % name], check=True, **quiet)

def build_tree(size):
    os.makedirs(tree + "/share/prefly")
    subprocess.run([prefly, "pf", "INIT"], check=True, **quiet)
    with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 4)) as pool:
        list(pool.map(create, range(size - 1)))
    # Parallel CREATEs append in any order; the looked-up instrument is added
    # alone after them, so it is the last record.
    subprocess.run([prefly, "pf", "CREATE", "-A", KINDS[2] % looked_up], check=True, **quiet)

build_tree(10)
subprocess.run([prefly, "pf", "CREATE", "-A", KINDS[2] % wide], check=True, **quiet)
subprocess.run([prefly, "prefly", "SET", wide + "=2.5"], check=True, **quiet)
os.rename(tree, aside)
build_tree(10000)
subprocess.run([prefly, "prefly", "SET", looked_up + "=2.5"], check=True, **quiet)

listed = subprocess.run([prefly, "prefly", "LIST"], check=True, capture_output=True).stdout
plain = subprocess.run([work + "/plainlist", tree + "/share/prefly"], check=True, capture_output=True).stdout
if listed != plain:
    sys.exit("ratios.sh: the plain list program's output differs from LIST's")

def measure(commands, ratios):
    """commands: (label, swapped, argv); ratios: (A, B, description)."""
    lines = "".join("\t".join([label, "swapped" if swapped else "plain"] + argv) + "\n"
                    for label, swapped, argv in commands)
    done = subprocess.run([work + "/pairs", pairs, "--swap", tree, aside] + ["%s/%s" % (a, b) for a, b, _ in ratios],
                          input=lines.encode(), check=True, stdout=subprocess.PIPE).stdout.decode().split("\n")
    for (_, _, description), line in zip(ratios, done):
        _, median, q1, q3, mean_a, mean_b = line.split()
        print("%-54s %s  (quartiles %s - %s; mean ms %s / %s)" % (description, median, q1, q3, mean_a, mean_b))

get = [prefly, "prefly", "GET", looked_up]
floor = [work + "/floor", tree + "/share/prefly/Database/prefly.db"]
print("median of %s pair ratios, A / B (10,000 instruments unless said)" % pairs)
# The small tree is the one swapped in.
measure([("hello", False, [work + "/hello"]),
         ("get", False, get),
         ("set", False, [prefly, "prefly", "SET", looked_up + "=3.5"]),
         ("get10", True, get),
         ("wide10", True, [prefly, "prefly", "GET", wide]),
         ("floor", False, floor),
         ("floor10", True, floor)],
        [("get", "hello", "GET / dynamic C++ hello world"),
         ("set", "hello", "SET / dynamic C++ hello world"),
         ("get", "get10", "GET at 10,000 / GET at 10"),
         ("wide10", "get10", "GET of a name beyond ASCII / of an ASCII name, at 10"),
         ("floor", "floor10", "floor at 10,000 / floor at 10"),
         ("floor", "hello", "floor at 10,000 / dynamic C++ hello world")])
measure([("list", False, [prefly, "prefly", "LIST"]),
         ("plain", False, [work + "/plainlist", tree + "/share/prefly"])],
        [("list", "plain", "LIST at 10,000 / plain list program")])
PY
