#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The whole programs against their yardsticks, on the largest inputs the
# programs' tables take: Boost Graph's Prim on a compressed sparse row graph
# (and on an adjacency list), and `floor`, which only reads the file and
# converts every integer. Every program reads the same generated files.
#
#   bench/compare.sh                      # release build in build/release
#   PAIRS=41 SEED=7 bench/compare.sh
#   BUILD_DIR=build/release-bench bench/compare.sh
#
# What it prints:
#   - the totals, checked: mstcli, mstlist and boost_prim must give the same
#     tree weight, floor the sum of every integer in the file (checked
#     against awk's);
#   - instructions per whole process (valgrind --tool=callgrind): they
#     repeat exactly, so they show a change that the wall clock on a shared
#     machine cannot;
#   - paired ratios of whole-process wall time: A and B run in turn, A B, B A,
#     A B, ..., and the ratio A/B is taken pair by pair; the median of those
#     ratios is printed with the quartiles. Pairing keeps the ratio honest
#     when the machine's speed drifts, as it does when others share it;
#   - with hyperfine installed, its mean and spread of each program alone.
# Standard output of every timed run goes to a regular file and standard
# input is /dev/null (so mstlist's closing pause returns at once).
#
# Environment: PAIRS (timed pairs per ratio, default 31), RUNS (hyperfine
# runs per program, default 20; 0 leaves hyperfine out), SEED (graph seed,
# default 1), BUILD_DIR (default build/release).
# Exit status: 0 when every total agrees, 1 when one does not or a program
# cannot be built.
set -euo pipefail
export LC_ALL=C  # a '.' in EPOCHREALTIME, plain digits from every tool

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/release}
[[ $build == /* ]] || build=$root/$build
pairs=${PAIRS:-31}
runs=${RUNS:-20}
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

# Build only what is compared, so that work in progress elsewhere in the
# tree stops nothing here.
status=0
for t in mstcli mstlist mst_gengraph mst_boost_prim mst_floor; do
    if ! grep -q "^build $t: phony" "$build/build.ninja"; then
        echo "compare.sh: no target $t in $build (Google Benchmark and Boost Graph installed?)" >&2
        exit 1
    fi
    cmake --build "$build" --target "$t" >"$work/build-$t.log" 2>&1 ||
        { tail -n 20 "$work/build-$t.log" >&2; echo "compare.sh: building $t failed" >&2; exit 1; }
done

mstcli=$build/mstcli/mstcli
mstlist=$build/mstlist/mstlist
gengraph=$build/bench/gengraph
boost=$build/bench/boost_prim
floor=$build/bench/floor

# --- inputs -----------------------------------------------------------------

# mstcli: N + 1 + 3*pairs <= 100000 and N <= 9999, so 9999 nodes, 30000 pairs.
# mstlist: N + 3*pairs <= 10000, and a connected graph needs pairs >= 2*(N-1),
# so 1000 nodes and 3000 pairs fill its table exactly.
# Weights stay below 1000, mstcli's start key, so both report the true tree.
big=$work/big.dat
mkdir "$work/small"
small=$work/small/DROZ1.DAT
"$gengraph" 9999 30000 "$seed" 1 999 >"$big"
"$gengraph" 1000 3000 "$seed" 1 999 >"$small"
out=$work/out # every measured run's standard output

# --- totals -----------------------------------------------------------------

# The last number on the last line: the total in both programs' result line
# and the whole of Boost's and floor's output.
last_number() { tr -d '\r' | grep -a -E -- '-?[0-9]+$' | tail -n1 | grep -a -o -E -- '-?[0-9]+$' || echo "-"; }
# mstlist prints a pause prompt after its total.
mstlist_total() { grep -a '^Suma' | last_number; }

t_cli=$("$mstcli" "$big" </dev/null | last_number)
t_boost=$("$boost" "$big" </dev/null | last_number)
t_list=$("$boost" --list "$big" </dev/null | last_number)
t_floor=$("$floor" "$big" </dev/null | last_number)
t_awk=$(awk '{ for (i = 1; i <= NF; i++) s += $i } END { printf "%d\n", s }' "$big")
t_mstlist=$(cd "$work/small" && "$mstlist" </dev/null | mstlist_total)
t_cli_s=$("$mstcli" "$small" </dev/null | last_number)
t_boost_s=$("$boost" "$small" </dev/null | last_number)
t_floor_s=$("$floor" "$small" </dev/null | last_number)
t_awk_s=$(awk '{ for (i = 1; i <= NF; i++) s += $i } END { printf "%d\n", s }' "$small")

agree() { # what value...
    local what=$1 x=$2
    shift 2
    local y
    for y in "$@"; do
        if [[ $x == "-" || $x != "$y" ]]; then
            echo "totals DIFFER: $what: $x ${*}"
            status=1
            return
        fi
    done
    echo "totals agree: $what = $x"
}

echo "$(nproc) cores, $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1), seed $seed"
echo
agree "9999 nodes, 30000 pairs: mstcli, boost_prim, boost_prim --list" "$t_cli" "$t_boost" "$t_list"
agree "its sum of integers: floor, awk" "$t_floor" "$t_awk"
agree "1000 nodes, 3000 pairs: mstlist, mstcli, boost_prim" "$t_mstlist" "$t_cli_s" "$t_boost_s"
agree "its sum of integers: floor, awk" "$t_floor_s" "$t_awk_s"
echo

# --- instructions -----------------------------------------------------------

instructions() { # dir cmd...: instructions of the whole process, loader included
    local dir=$1
    shift
    (cd "$dir" && valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" </dev/null 2>&1 >/dev/null) |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
group() { sed ':a;s/\B[0-9]\{3\}\>/,&/;ta' <<<"$1"; }

# Peak resident set size in kB as the kernel accounts it at exit (GNU time,
# Debian package `time`), or n/a.
peak() { # dir cmd...
    [[ -x /usr/bin/time ]] || { echo n/a; return; }
    local dir=$1
    shift
    (cd "$dir" && /usr/bin/time -f %M -o "$work/peak" "$@" </dev/null >/dev/null 2>&1) || true
    cat "$work/peak"
}

if command -v valgrind >/dev/null; then
    declare -A ir
    ir[cli]=$(instructions "$work" "$mstcli" "$big")
    ir[boost]=$(instructions "$work" "$boost" "$big")
    ir[list]=$(instructions "$work" "$boost" --list "$big")
    ir[floor]=$(instructions "$work" "$floor" "$big")
    ir[mstlist]=$(instructions "$work/small" "$mstlist")
    ir[floor_s]=$(instructions "$work" "$floor" "$small")
    ir[boost_s]=$(instructions "$work" "$boost" "$small")
    irow() { printf '%-20s %-16s %14s %8s %9s\n' "$1" "$2" "$(group "$3")" "$4" "$5"; }
    ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
    echo "instructions (callgrind, whole process) and peak memory"
    irow program input instructions "/ floor" "peak kB"
    irow mstcli "9999 n, 30000 p" "${ir[cli]}" "$(ratio "${ir[cli]}" "${ir[floor]}")" "$(peak "$work" "$mstcli" "$big")"
    irow "boost_prim (CSR)" "9999 n, 30000 p" "${ir[boost]}" "$(ratio "${ir[boost]}" "${ir[floor]}")" "$(peak "$work" "$boost" "$big")"
    irow "boost_prim --list" "9999 n, 30000 p" "${ir[list]}" "$(ratio "${ir[list]}" "${ir[floor]}")" "$(peak "$work" "$boost" --list "$big")"
    irow floor "9999 n, 30000 p" "${ir[floor]}" 1.00 "$(peak "$work" "$floor" "$big")"
    irow mstlist "1000 n, 3000 p" "${ir[mstlist]}" "$(ratio "${ir[mstlist]}" "${ir[floor_s]}")" "$(peak "$work/small" "$mstlist")"
    irow "boost_prim (CSR)" "1000 n, 3000 p" "${ir[boost_s]}" "$(ratio "${ir[boost_s]}" "${ir[floor_s]}")" "$(peak "$work" "$boost" "$small")"
    irow floor "1000 n, 3000 p" "${ir[floor_s]}" 1.00 "$(peak "$work" "$floor" "$small")"
    echo "mstcli / boost_prim (CSR): $(ratio "${ir[cli]}" "${ir[boost]}") of the instructions"
    echo
else
    echo "instructions: n/a (valgrind not installed)"
    echo
fi

# --- paired wall time -------------------------------------------------------

usec() { local t=${1/./}; echo $((10#$t)); }

# One pair of runs, A then B, in dir: prints "wallA wallB cpuA cpuB" in
# microseconds: wall from the start of the process to its end, cpu its user
# plus system time. hyperfine times a process without a shell in between;
# without it, bash's clock around a fork of bash adds a few milliseconds to
# each run, which pulls every ratio towards 1, and cpu is not measured.
pair() { # dir cmdA cmdB (each one string, split as hyperfine -N splits it)
    local dir=$1 a=$2 b=$3
    if command -v hyperfine >/dev/null; then
        (cd "$dir" && hyperfine -N --style none --runs 1 --output="$out" \
            --export-csv "$work/pair.csv" -- "$a" "$b" >/dev/null 2>&1)
        awk -F, 'NR > 1 { w[NR - 1] = $2 * 1e6; c[NR - 1] = ($5 + $6) * 1e6 }
            END { printf "%d %d %d %d\n", w[1], w[2], c[1], c[2] }' "$work/pair.csv"
    else
        local t0 t1 t2
        cd "$dir"
        t0=$EPOCHREALTIME
        $a </dev/null >"$out" 2>/dev/null || true
        t1=$EPOCHREALTIME
        $b </dev/null >"$out" 2>/dev/null || true
        t2=$EPOCHREALTIME
        cd "$OLDPWD"
        echo "$(($(usec "$t1") - $(usec "$t0"))) $(($(usec "$t2") - $(usec "$t1"))) 0 0"
    fi
}

# PAIRS pairs of runs of A and B in turn (which one runs first flips every
# pair), after one warm-up pair. Prints "median q1 q3 medianA medianB" of
# the per-pair wall ratios A/B and the wall times (ms), then the median of
# the per-pair cpu ratios.
paired() { # dir cmdA cmdB
    local i wa wb ca cb
    pair "$@" >/dev/null
    : >"$work/pairs"
    for ((i = 0; i < pairs; i++)); do
        if ((i % 2 == 0)); then
            read -r wa wb ca cb < <(pair "$1" "$2" "$3")
        else
            read -r wb wa cb ca < <(pair "$1" "$3" "$2")
        fi
        echo "$wa $wb $ca $cb" >>"$work/pairs"
    done
    awk '{ r[NR] = $1 / $2; x[NR] = $1; y[NR] = $2; c[NR] = $4 > 0 ? $3 / $4 : 0 }
        function sort(v, n,   i, j, t) {
            for (i = 2; i <= n; i++) { t = v[i]; for (j = i - 1; j > 0 && v[j] > t; j--) v[j + 1] = v[j]; v[j + 1] = t }
        }
        function q(v, n, f,   k) { k = f * (n - 1) + 1; return v[int(k)] + (k - int(k)) * (v[int(k) + 1] - v[int(k)]) }
        END {
            n = NR; sort(r, n); sort(x, n); sort(y, n); sort(c, n)
            printf "%.2f %.2f %.2f %.2f %.2f %s\n", q(r, n, .5), q(r, n, .25), q(r, n, .75),
                q(x, n, .5) / 1000, q(y, n, .5) / 1000, (q(c, n, .5) > 0 ? sprintf("%.2f", q(c, n, .5)) : "n/a")
        }' "$work/pairs"
}

prow() { # label input median q1 q3 a b cpu
    printf '%-20s %-16s %6s   %-11s %8s %8s %6s\n' "$1" "$2" "$3" "$4..$5" "$6" "$7" "$8"
}

echo "paired whole-process wall time, $pairs pairs each (standard output to a file)$(command -v hyperfine >/dev/null || echo "; timed by bash: install hyperfine for less overhead")"
printf '%-20s %-16s %6s   %-11s %8s %8s %6s\n' "ratio A / B" input median quartiles "A ms" "B ms" cpu
echo "(wall: median and quartiles of the per-pair ratios, median times; cpu: median per-pair ratio of user + system time)"
read -r m q1 q3 ta tb c < <(paired "$work" "$mstcli $big" "$boost $big")
prow "mstcli / boost_prim" "9999 n, 30000 p" "$m" "$q1" "$q3" "$ta" "$tb" "$c"
read -r m q1 q3 ta tb c < <(paired "$work" "$mstcli $big" "$floor $big")
prow "mstcli / floor" "9999 n, 30000 p" "$m" "$q1" "$q3" "$ta" "$tb" "$c"
read -r m q1 q3 ta tb c < <(paired "$work/small" "$mstlist" "$floor $small")
prow "mstlist / floor" "1000 n, 3000 p" "$m" "$q1" "$q3" "$ta" "$tb" "$c"
echo

# --- hyperfine --------------------------------------------------------------

if ((runs > 0)) && command -v hyperfine >/dev/null; then
    echo "each program alone (hyperfine, $runs runs, 3 warm-up; mean ± sd, min, ms)"
    hf() { # label dir cmd...
        local label=$1 dir=$2
        shift 2
        (cd "$dir" && hyperfine -N --style none --warmup 3 --runs "$runs" --output="$out" \
            --export-csv "$work/hf.csv" -- "$*" >/dev/null 2>&1) || {
            printf '%-28s %s\n' "$label" "(hyperfine failed)"
            return
        }
        awk -F, -v l="$label" 'NR == 2 { printf "%-28s %7.2f ± %5.2f %7.2f\n", l, $2 * 1000, $3 * 1000, $7 * 1000 }' \
            "$work/hf.csv"
    }
    hf "mstcli (9999 n)" "$work" "$mstcli" "$big"
    hf "boost_prim (9999 n)" "$work" "$boost" "$big"
    hf "boost_prim --list (9999 n)" "$work" "$boost" --list "$big"
    hf "floor (9999 n)" "$work" "$floor" "$big"
    hf "mstlist (1000 n)" "$work/small" "$mstlist"
    hf "floor (1000 n)" "$work" "$floor" "$small"
fi
exit $status
