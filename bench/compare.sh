#!/usr/bin/env bash
# Whole-program comparison on the largest inputs the programs' tables allow:
# wall time, peak memory and instruction counts of mstcli and mstlist, and of
# a Boost Graph Prim on the same files, whose totals must agree with theirs.
#
#   bench/compare.sh                      # release build in build/release
#   RUNS=10 SEED=7 bench/compare.sh
#   BUILD_DIR=build/release-bench bench/compare.sh
#
# Environment: RUNS (timed runs per row, default 5), SEED (graph seed,
# default 1), BUILD_DIR (default build/release), PEAK=proc (measure memory
# from /proc even where GNU time is installed).
# Exit status: 0 when every total that should agree does, 1 when one does
# not or the build cannot be configured.
set -euo pipefail
export LC_ALL=C  # a '.' in EPOCHREALTIME, plain digits from every tool

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/release}
[[ $build == /* ]] || build=$root/$build
runs=${RUNS:-5}
seed=${SEED:-1}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- build ------------------------------------------------------------------

if [[ ! -f $build/build.ninja ]]; then
    (cd "$root" && cmake --preset release -B "$build" >"$work/configure.log" 2>&1) || {
        cat "$work/configure.log" >&2
        echo "compare.sh: configuring $build failed" >&2
        exit 1
    }
fi

# Build only what is compared, one target at a time, so that work in progress
# elsewhere in the tree stops nothing here; a target that fails to build is
# reported and its rows are left out.
has_target() { grep -q "^build $1: phony" "$build/build.ninja"; }
for t in mstcli mstlist mst_gengraph mst_boost_prim; do
    has_target "$t" || continue
    cmake --build "$build" --target "$t" >"$work/build-$t.log" 2>&1 ||
        { tail -n 20 "$work/build-$t.log"; echo "compare.sh: building $t failed; its rows are skipped"; } >&2
done

mstcli=$build/mstcli/mstcli
mstlist=$build/mstlist/mstlist
gengraph=$build/bench/gengraph
boost=$build/bench/boost_prim

# Without Google Benchmark the bench folder is not configured: build the
# generator by hand, since it needs nothing but the compiler.
if [[ ! -x $gengraph ]]; then
    gengraph=$work/gengraph
    "${CXX:-c++}" -std=c++20 -O2 -o "$gengraph" "$root/bench/gengraph.cpp"
fi

# --- inputs -----------------------------------------------------------------

# mstcli: N + 1 + 3*pairs <= 100000 and N <= 9999, so 9999 nodes, 30000 pairs.
# mstlist: N + 3*pairs <= 10000, and a connected graph needs pairs >= 2*(N-1),
# so 1000 nodes and 3000 pairs fill its table exactly.
# Weights stay below 1000, mstcli's start key, so both report the true tree.
"$gengraph" 9999 30000 "$seed" 1 999 >"$work/big.dat"
mkdir "$work/small"
"$gengraph" 1000 3000 "$seed" 1 999 >"$work/small/DROZ1.DAT"
big="9999 n, 30000 p"
small="1000 n, 3000 p"

# --- measuring --------------------------------------------------------------

# Each measured command runs in a directory (mstlist reads DROZ1.DAT from its
# working directory) with standard input not a terminal, so that mstlist's
# closing pause returns at once, and its output thrown away.
run_in() { # dir cmd...
    local dir=$1
    shift
    (cd "$dir" && exec "$@")
}

usec() { local t=${1/./}; echo $((10#$t)); }

# Prints "min median" wall time in microseconds over $runs runs, each from
# fork to exit, as a shell starts the program.
wall() { # dir cmd...
    local -a t=()
    local i a b
    cd "$1"
    shift
    for ((i = 0; i < runs; i++)); do
        a=$EPOCHREALTIME
        "$@" </dev/null >/dev/null 2>&1 || true
        b=$EPOCHREALTIME
        t+=($(($(usec "$b") - $(usec "$a"))))
    done
    cd "$OLDPWD"
    mapfile -t t < <(printf '%s\n' "${t[@]}" | sort -n)
    echo "${t[0]} ${t[$((runs / 2))]}"
}

# Peak resident set size in kB, as the kernel accounts it at exit.
peak_time() { # dir cmd...
    local dir=$1
    shift
    run_in "$dir" /usr/bin/time -v -o "$work/time.out" "$@" </dev/null >/dev/null 2>&1 || true
    sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$work/time.out"
}

# Without GNU time: sample VmHWM from /proc while the program lives. Its
# standard input is a pipe held open, so a program that waits for a key
# (mstlist's pause) is sampled after all its work and then let go; one that
# never waits may end between samples, so its figure is a lower bound.
peak_proc() { # dir cmd...
    local dir=$1
    shift
    local fifo=$work/hold exe hwm=0 k v _ stat sys arg
    exe=$(readlink -f "$1")
    rm -f "$fifo"
    mkfifo "$fifo"
    (cd "$dir" && exec "$@") <"$fifo" >/dev/null 2>&1 & # one fork: $! is the program
    local pid=$!
    exec 3>"$fifo"
    while [[ -r /proc/$pid/stat ]]; do
        read -r stat 2>/dev/null </proc/$pid/stat || break
        stat=${stat##*) }
        [[ ${stat:0:1} == Z ]] && break
        # Before the exec the pid is still a copy of this shell.
        [[ $(readlink "/proc/$pid/exe" 2>/dev/null) == "$exe" ]] || continue
        while read -r k v _; do
            if [[ $k == VmHWM: ]] && ((v > hwm)); then hwm=$v; fi
        done 2>/dev/null </proc/$pid/status || true
        # read(0, ...) in progress: all the work is done, let it go.
        read -r sys arg _ 2>/dev/null </proc/$pid/syscall || sys=
        if [[ $sys == 0 && $arg == 0x0 ]]; then exec 3>&-; fi
    done
    exec 3>&-
    wait "$pid" || true
    if ((hwm > 0)); then echo "~$hwm"; else echo "n/a"; fi
}

peak() {
    if [[ ${PEAK:-} != proc && -x /usr/bin/time ]]; then peak_time "$@"; else peak_proc "$@"; fi
}

# Instructions executed, whole process (loader and library start-up included):
# the same on every run, unlike the wall time.
instructions() { # dir cmd...
    command -v valgrind >/dev/null || { echo n/a; return; }
    local dir=$1
    shift
    run_in "$dir" valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" \
        </dev/null 2>&1 >/dev/null | sed -n 's/.*Collected : \([0-9]*\).*/\1/p' || true
}

# The tree total a program printed: the last number that ends a line after
# ": ", which is the total line in both programs' output and Boost's only line.
total() { # dir cmd...
    run_in "$@" </dev/null 2>/dev/null | tr -d '\r' | grep -a -E '(^|: )-?[0-9]+$' | tail -n1 |
        grep -a -o -E -- '-?[0-9]+$' || echo "-"
}

group() { sed ':a;s/\B[0-9]\{3\}\>/,&/;ta' <<<"$1"; }
ms() { printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000)); }

declare -A got
row() { # name input-label dir cmd...
    local name=$1 label=$2
    shift 2
    if [[ ! -x $2 ]]; then
        printf '%-18s %-17s %s\n' "$name" "$label" "(not built)"
        return
    fi
    run_in "$@" </dev/null >/dev/null 2>&1 || true # warm the page cache
    local t wmin wmed p i
    t=$(total "$@")
    got[$name]=$t
    read -r wmin wmed < <(wall "$@")
    p=$(peak "$@")
    i=$(instructions "$@")
    if [[ $i =~ ^[0-9]+$ ]]; then i=$(group "$i"); else i=n/a; fi
    printf '%-18s %-17s %10s %10s %10s %10s %15s\n' "$name" "$label" "$t" \
        "$(ms "$wmin")" "$(ms "$wmed")" "$p" "$i"
}

# --- report -----------------------------------------------------------------

echo "$(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)," \
    "$runs runs per row, seed $seed"
echo
printf '%-18s %-17s %10s %10s %10s %10s %15s\n' program input total "min ms" "median ms" \
    "peak kB" instructions
# Start-up alone (loader, C++ runtime, the usage message): the floor under
# every figure below it.
row "mstcli (no file)" "none" "$work" "$mstcli"
row mstcli "$big" "$work" "$mstcli" "$work/big.dat"
row boost_prim "$big" "$work" "$boost" "$work/big.dat"
row mstlist "$small" "$work/small" "$mstlist"
row "mstcli (small)" "$small" "$work" "$mstcli" "$work/small/DROZ1.DAT"
row "boost_prim (small)" "$small" "$work" "$boost" "$work/small/DROZ1.DAT"
echo

status=0
agree() { # a b
    local x=${got[$1]:-} y=${got[$2]:-}
    [[ -z $x || -z $y ]] && return
    if [[ $x == "$y" && $x != "-" ]]; then
        echo "totals agree: $1 = $2 = $x"
    else
        echo "totals DIFFER: $1 = $x, $2 = $y"
        status=1
    fi
}
agree mstcli boost_prim
agree mstlist "boost_prim (small)"
agree "mstcli (small)" "boost_prim (small)"
exit $status
