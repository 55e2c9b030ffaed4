#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The whole programs against their yardsticks at three sizes: Boost Graph's
# Prim on a compressed sparse row graph, and `floor`, which only maps the
# file and converts every integer. The yardsticks are linked as the
# programs are (statically); their dynamically linked forms (`*_dyn`) are
# reported beside them. Every program reads the same generated files.
#
#   bench/compare.sh                      # release build in build/release
#   PAIRS=41 SEED=7 bench/compare.sh
#   SIZES="table" bench/compare.sh        # only the inputs named
#   SIZES="grid" bench/compare.sh         # needs neither Boost nor mstlist
#   BUILD_DIR=build/release-bench bench/compare.sh
#
# The inputs (SIZES, default "table large dense grid"):
#   table  the largest graph mstcli's fixed tables take: 9999 nodes, 30000
#          pairs, weights 1..999 (mstcli as it is, no option); and mstlist's
#          largest, 1000 nodes, 3000 pairs;
#   large  1,000,000 nodes, 4,000,000 edges each under both ends (8,000,000
#          pairs), weights 1..10^6, the nodes in random order;
#   dense  3,000 nodes, 4,500,000 edges drawn at random with repeats (no
#          edge from a node to itself), each under both ends, weights
#          1..10^6.
#   grid   a 1000 x 1000 grid (1,000,000 nodes, 1,998,000 edges), weights
#          1..10^6, as an edge list (0-based "U V W" lines, read with
#          mstcli --format=edges) against the same graph as a graph data
#          file: what reading an edge list costs.
# On large, dense and grid, mstcli runs as `mstcli --unbounded --start-key
# 2147483647` on a graph data file, so that its total is the tree's weight.
#
# What it prints, for each input:
#   - the totals, checked: mstcli, boost_prim (both forms) give one tree
#     weight, floor (both forms) the sum of every integer in the file;
#   - instructions per whole process (valgrind --tool=callgrind): they
#     repeat exactly, so they show a change that the wall clock on a shared
#     machine cannot (IR=0 leaves them out; on large and dense they take
#     minutes);
#   - peak resident memory (GNU time's maximum resident set size);
#   - paired ratios of whole-process wall time: A and B run in turn, A B, B A,
#     A B, ..., and the ratio A/B is taken pair by pair; the median of those
#     ratios is printed with the quartiles, and the median per-pair ratio of
#     CPU time. Pairing keeps the ratio honest when the machine's speed
#     drifts, as it does when others share it;
#   - with hyperfine, on the table input, each program alone.
# Standard output of every timed run goes to a regular file and standard
# input is /dev/null (so mstlist's closing pause returns at once). The load
# average is printed before and after the timed runs.
#
# The same figures are written as Markdown to bench/RESULTS.md (RESULTS=FILE
# writes them elsewhere; RESULTS= empty, nowhere), with the commit, the
# date, the processor and the load averages: one section for each input
# run, between the lines <!-- input: NAME --> and <!-- end: NAME -->, put in
# place of that input's section in the file, so that a run of some SIZES
# keeps the sections of the others; all else in the file is kept as it is.
#
# Environment: PAIRS (timed pairs per ratio on the table input, default 31),
# BIG_PAIRS (on large and dense, default 11), RUNS (hyperfine runs per
# program, default 20; 0 leaves hyperfine out), IR (1: count instructions,
# the default; 0: not), SEED (graph seed, default 1), SIZES, BUILD_DIR
# (default build/release), RESULTS (default bench/RESULTS.md).
# Exit status: 0 when every total agrees, 1 when one does not or a program
# cannot be built.
set -euo pipefail
export LC_ALL=C # a '.' in EPOCHREALTIME, plain digits from every tool

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build/release}
[[ $build == /* ]] || build=$root/$build
pairs=${PAIRS:-31}
big_pairs=${BIG_PAIRS:-11}
runs=${RUNS:-20}
seed=${SEED:-1}
count_ir=${IR:-1}
sizes=" ${SIZES:-table large dense grid} "
results=${RESULTS-$root/bench/RESULTS.md}
[[ -z $results || $results == /* ]] || results=$PWD/$results

declare -A measured # instructions by label, from measure()
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run_sections=() # the inputs run, in order; each one's Markdown in $work/md.NAME
md_file=/dev/null

# --- build ------------------------------------------------------------------

if [[ ! -f $build/build.ninja ]]; then
    (cd "$root" && cmake --preset release -B "$build" >"$work/configure.log" 2>&1) || {
        cat "$work/configure.log" >&2
        echo "compare.sh: configuring $build failed" >&2
        exit 1
    }
fi

# Build only what is compared, so that work in progress elsewhere in the
# tree stops nothing here. The grid compares mstcli with itself and floor.
status=0
targets="mstcli mst_gengraph mst_floor"
yardsticks=0
if [[ $sizes == *" table "* || $sizes == *" large "* || $sizes == *" dense "* ]]; then
    targets+=" mstlist mst_boost_prim mst_boost_prim_dyn mst_floor_dyn"
    yardsticks=1
fi
for t in $targets; do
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
boost_dyn=$build/bench/boost_prim_dyn
floor=$build/bench/floor
floor_dyn=$build/bench/floor_dyn
out=$work/out # every measured run's standard output

# The comparison is static against static: a program or yardstick that asks
# for the dynamic loader would carry the shared runtimes' start-up, and its
# ratio would mean something else.
for p in "$mstcli" "$floor"; do
    if readelf -l "$p" | grep -q 'program interpreter'; then
        echo "compare.sh: $p is linked dynamically; the comparison needs it static" >&2
        exit 1
    fi
done
for p in "$mstlist" "$boost"; do
    ((yardsticks)) || break
    if readelf -l "$p" | grep -q 'program interpreter'; then
        echo "compare.sh: $p is linked dynamically; the comparison needs it static" >&2
        exit 1
    fi
done

# --- helpers ----------------------------------------------------------------

# The Markdown of the input being run: lines appended to $md_file.
md() { printf '%s\n' "$@" >>"$md_file"; }
mrow() { # cells...: one row of a Markdown table
    local line="|" c
    for c in "$@"; do line+=" $c |"; done
    md "$line"
}
code() { echo "\`$1\`"; } # a program's label as code
section() { # name description: starts an input's section
    echo "== $1: $2"
    run_sections+=("$1")
    md_file=$work/md.$1
    : >"$md_file"
    echo "$2" >"$work/title.$1"
}

# The last number on the last line: the total in both programs' result line
# and the whole of Boost's and floor's output.
last_number() { tr -d '\r' | grep -a -E -- '-?[0-9]+$' | tail -n1 | grep -a -o -E -- '-?[0-9]+$' || echo "-"; }
# mstlist prints a pause prompt after its total.
mstlist_total() { grep -a '^Suma' | last_number; }
# %.0f, not %d, which some awks cap at 2^31 - 1: a double holds every sum
# here exactly (they stay far below 2^53).
awk_sum() { awk '{ for (i = 1; i <= NF; i++) s += $i } END { printf "%.0f\n", s }' "$1"; }

agree() { # what value...
    local what=$1 x=$2
    shift 2
    local y
    for y in "$@"; do
        if [[ $x == "-" || $x != "$y" ]]; then
            echo "totals DIFFER: $what: $x ${*}"
            md "- totals DIFFER: $what: $x ${*}"
            status=1
            return
        fi
    done
    echo "totals agree: $what = $x"
    md "- totals agree: $what = $x"
}

instructions() { # dir cmd...: instructions of the whole process, loader included
    local dir=$1
    shift
    (cd "$dir" && valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" </dev/null 2>&1 >/dev/null) |
        sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
}
group() { sed ':a;s/\B[0-9]\{3\}\>/,&/;ta' <<<"$1"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "" || b == "" || b == 0) print "n/a"; else printf "%.2f", a / b }'; }

# Peak resident set size in kB as the kernel accounts it at exit (GNU time,
# Debian package `time`), or n/a.
peak() { # dir cmd...
    [[ -x /usr/bin/time ]] || { echo n/a; return; }
    local dir=$1
    shift
    (cd "$dir" && /usr/bin/time -v -o "$work/peak" "$@" </dev/null >/dev/null 2>&1) || true
    sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/peak"
}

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

# N pairs of runs of A and B in turn (which one runs first flips every
# pair), after one warm-up pair. Prints "median q1 q3 medianA medianB" of
# the per-pair wall ratios A/B and the wall times (ms), then the median of
# the per-pair cpu ratios.
paired() { # n dir cmdA cmdB
    local n=$1 i wa wb ca cb
    shift
    pair "$@" >/dev/null
    : >"$work/pairs"
    for ((i = 0; i < n; i++)); do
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

prow() { # labelA labelB median q1 q3 a b cpu
    printf '  %-34s %6s   %-11s %9s %9s %6s\n' "$1 / $2" "$3" "$4..$5" "$6" "$7" "$8"
    mrow "$(code "$1") / $(code "$2")" "$3" "$4..$5" "$6" "$7" "$8"
}
ratios() { # n dir label cmdA [label cmdB]...: A against each B
    local n=$1 dir=$2 la=$3 a=$4 m q1 q3 ta tb c
    shift 4
    while (($# > 0)); do
        read -r m q1 q3 ta tb c < <(paired "$n" "$dir" "$a" "$2")
        prow "$la" "$1" "$m" "$q1" "$q3" "$ta" "$tb" "$c"
        shift 2
    done
}

# Instructions and peak memory of each program on one input; the ratios
# against the first yardstick named (static Boost) and against floor.
irow() { printf '  %-34s %15s %8s %8s %10s\n' "$1" "$2" "$3" "$4" "$5"; }
measure() { # caption dir label cmd... ; ... (groups separated by ';')
    local dir=$2 label='' cmd=() base='' fl=''
    [[ -z $1 ]] || echo "  $1:"
    md "" "${1:-Instructions and peak memory}:" "" \
        "| program | instructions | ÷ boost_prim | ÷ floor | peak kB |" "| --- | ---: | ---: | ---: | ---: |"
    shift 2
    irow program instructions "/ boost" "/ floor" "peak kB"
    local -a labels=() irs=() peaks=()
    while (($# > 0)); do
        label=$1
        shift
        cmd=()
        while (($# > 0)) && [[ $1 != ";" ]]; do cmd+=("$1"); shift; done
        (($# > 0)) && shift
        labels+=("$label")
        if ((count_ir)) && command -v valgrind >/dev/null; then
            irs+=("$(instructions "$dir" "${cmd[@]}")")
        else
            irs+=("")
        fi
        peaks+=("$(peak "$dir" "${cmd[@]}")")
    done
    local i
    for i in "${!labels[@]}"; do
        [[ ${labels[i]} == boost_prim ]] && base=${irs[i]}
        [[ ${labels[i]} == floor ]] && fl=${irs[i]}
        measured[${labels[i]}]=${irs[i]}
    done
    local row
    for i in "${!labels[@]}"; do
        row=("$(group "${irs[i]:-n/a}")" "$(ratio "${irs[i]}" "$base")" "$(ratio "${irs[i]}" "$fl")" "${peaks[i]}")
        irow "${labels[i]}" "${row[@]}"
        mrow "$(code "${labels[i]}")" "${row[@]}"
    done
}

header() { # pairs
    echo "  $1 pairs each"
    printf '  %-34s %6s   %-11s %9s %9s %6s\n' "wall time, ratio A / B" median quartiles "A ms" "B ms" cpu
    md "" "Wall time, $1 pairs each: the median of the per-pair ratios A / B and their quartiles, the median" \
        "times of A and B; cpu, the median per-pair ratio of user + system time:" "" \
        "| A / B | median | quartiles | A ms | B ms | cpu |" "| --- | ---: | :---: | ---: | ---: | ---: |"
}

cpus=$(nproc)
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n1)
load_start=$(cut -d' ' -f1-3 /proc/loadavg)
started=$(date -u '+%Y-%m-%d %H:%M UTC')
commit=$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)
dirty=""
[[ -z $(git -C "$root" status --porcelain -- . ':!bench/RESULTS.md' 2>/dev/null) ]] || dirty=" (tree dirty)"
echo "$cpus cores, $cpu, seed $seed"
echo "load average at the start: $load_start"
echo "(wall: median and quartiles of the per-pair ratios, median times of A and B; cpu: median"
echo " per-pair ratio of user + system time; instructions: callgrind, whole process)"
echo

# --- table: the largest input of the fixed tables ----------------------------

if [[ $sizes == *" table "* ]]; then
    # mstcli: N + 1 + 3*pairs <= 100000 and N <= 9999, so 9999 nodes, 30000
    # pairs. mstlist: N + 3*pairs <= 10000, and a connected graph needs
    # pairs >= 2*(N-1), so 1000 nodes and 3000 pairs fill its table exactly.
    # Weights stay below 1000, mstcli's start key, so both report the true
    # tree.
    big=$work/big.dat
    mkdir "$work/small"
    small=$work/small/DROZ1.DAT
    "$gengraph" 9999 30000 "$seed" 1 999 >"$big"
    "$gengraph" 1000 3000 "$seed" 1 999 >"$small"

    section table "9999 nodes, 30000 pairs (mstcli as it is); mstlist: 1000 nodes, 3000 pairs"
    agree "mstcli, boost_prim, boost_prim_dyn, boost_prim --list" \
        "$("$mstcli" "$big" </dev/null | last_number)" "$("$boost" "$big" | last_number)" \
        "$("$boost_dyn" "$big" | last_number)" "$("$boost" --list "$big" | last_number)"
    agree "its sum of integers: floor, floor_dyn, awk" "$("$floor" "$big" | last_number)" \
        "$("$floor_dyn" "$big" | last_number)" "$(awk_sum "$big")"
    agree "1000 nodes: mstlist, mstcli, boost_prim" \
        "$(cd "$work/small" && "$mstlist" </dev/null | mstlist_total)" \
        "$("$mstcli" "$small" </dev/null | last_number)" "$("$boost" "$small" | last_number)"
    agree "its sum of integers: floor, awk" "$("$floor" "$small" | last_number)" "$(awk_sum "$small")"
    measure "mstcli's largest input, 9999 nodes, 30000 pairs" "$work" mstcli "$mstcli" "$big" \; boost_prim "$boost" "$big" \; boost_prim_dyn "$boost_dyn" "$big" \; \
        "boost_prim --list" "$boost" --list "$big" \; floor "$floor" "$big" \; floor_dyn "$floor_dyn" "$big"
    measure "mstlist's largest input, 1000 nodes, 3000 pairs" "$work/small" mstlist "$mstlist" \; boost_prim "$boost" "$small" \; floor "$floor" "$small"
    header "$pairs"
    ratios "$pairs" "$work" mstcli "$mstcli $big" boost_prim "$boost $big" boost_prim_dyn "$boost_dyn $big" \
        floor "$floor $big" floor_dyn "$floor_dyn $big"
    ratios "$pairs" "$work/small" "mstlist (1000 n)" "$mstlist" floor "$floor $small"
    echo
fi

# --- large and dense ----------------------------------------------------------

big_input() { # name file description
    local name=$1 file=$2
    local cli="$mstcli --unbounded --start-key 2147483647 $file"
    section "$name" "$3"
    # shellcheck disable=SC2086 # cli is split on purpose
    agree "mstcli --unbounded --start-key 2147483647, boost_prim, boost_prim_dyn" \
        "$($cli </dev/null | last_number)" "$("$boost" "$file" | last_number)" \
        "$("$boost_dyn" "$file" | last_number)"
    agree "its sum of integers: floor, floor_dyn" "$("$floor" "$file" | last_number)" \
        "$("$floor_dyn" "$file" | last_number)"
    # shellcheck disable=SC2086
    measure "" "$work" mstcli $cli \; boost_prim "$boost" "$file" \; boost_prim_dyn "$boost_dyn" "$file" \; \
        floor "$floor" "$file" \; floor_dyn "$floor_dyn" "$file"
    header "$big_pairs"
    ratios "$big_pairs" "$work" mstcli "$cli" boost_prim "$boost $file" boost_prim_dyn "$boost_dyn $file" \
        floor "$floor $file"
    echo
}

if [[ $sizes == *" large "* ]]; then
    "$gengraph" 1000000 8000000 "$seed" 1 1000000 >"$work/large.dat"
    big_input large "$work/large.dat" "1,000,000 nodes, 8,000,000 pairs, weights 1..10^6"
    rm -f "$work/large.dat"
fi
if [[ $sizes == *" dense "* ]]; then
    "$gengraph" --repeats 3000 9000000 "$seed" 1 1000000 >"$work/dense.dat"
    big_input dense "$work/dense.dat" "3,000 nodes, 9,000,000 pairs with repeats, weights 1..10^6"
    rm -f "$work/dense.dat"
fi

# --- grid: an edge list against the graph data file ---------------------------

if [[ $sizes == *" grid "* ]]; then
    "$gengraph" --grid 1000 1000 "$seed" 1 1000000 >"$work/grid.txt"
    "$gengraph" --grid --edge-list 1000 1000 "$seed" 1 1000000 >"$work/grid.el"
    adj="$mstcli --unbounded --start-key 2147483647 $work/grid.txt"
    el="$mstcli --format=edges $work/grid.el"
    section grid "1000 x 1000 nodes, 1,998,000 edges, weights 1..10^6, as an edge list and as a graph data file"
    # shellcheck disable=SC2086 # adj and el are split on purpose
    agree "mstcli --format=edges, mstcli --unbounded --start-key 2147483647" \
        "$($el </dev/null | last_number)" "$($adj </dev/null | last_number)"
    agree "the edge list's sum of integers: floor, awk" "$("$floor" "$work/grid.el" | last_number)" \
        "$(awk_sum "$work/grid.el")"
    # shellcheck disable=SC2086
    measure "" "$work" "mstcli --format=edges" $el \; "mstcli (graph data file)" $adj \; \
        floor "$floor" "$work/grid.el"
    el_ratio=$(ratio "${measured[mstcli --format=edges]}" "${measured[mstcli (graph data file)]}")
    echo "  instructions, edge list / graph data file: $el_ratio"
    md "" "Instructions, edge list / graph data file: $el_ratio"
    header "$big_pairs"
    ratios "$big_pairs" "$work" "edges" "$el" "graph data file" "$adj"
    rm -f "$work/grid.txt" "$work/grid.el"
    echo
fi

# --- hyperfine --------------------------------------------------------------

if [[ $sizes == *" table "* ]] && ((runs > 0)) && command -v hyperfine >/dev/null; then
    echo "each program alone on the table input (hyperfine, $runs runs, 3 warm-up; mean ± sd, min, ms)"
    md_file=$work/md.table
    md "" "Each program alone (hyperfine, $runs runs, 3 warm-up):" "" \
        "| program | mean ± sd, ms | min, ms |" "| --- | ---: | ---: |"
    hf() { # label dir cmd...
        local label=$1 dir=$2
        shift 2
        (cd "$dir" && hyperfine -N --style none --warmup 3 --runs "$runs" --output="$out" \
            --export-csv "$work/hf.csv" -- "$*" >/dev/null 2>&1) || {
            printf '  %-28s %s\n' "$label" "(hyperfine failed)"
            mrow "$(code "$label")" "(hyperfine failed)" ""
            return
        }
        awk -F, -v l="$label" 'NR == 2 { printf "  %-28s %7.2f ± %5.2f %7.2f\n", l, $2 * 1000, $3 * 1000, $7 * 1000 }' \
            "$work/hf.csv"
        mrow "$(code "$label")" "$(awk -F, 'NR == 2 { printf "%.2f ± %.2f | %.2f", $2 * 1000, $3 * 1000, $7 * 1000 }' \
            "$work/hf.csv")"
    }
    hf "mstcli (9999 n)" "$work" "$mstcli" "$big"
    hf "boost_prim (9999 n)" "$work" "$boost" "$big"
    hf "boost_prim_dyn (9999 n)" "$work" "$boost_dyn" "$big"
    hf "floor (9999 n)" "$work" "$floor" "$big"
    hf "floor_dyn (9999 n)" "$work" "$floor_dyn" "$big"
    hf "mstlist (1000 n)" "$work/small" "$mstlist"
    hf "floor (1000 n)" "$work" "$floor" "$small"
    echo
fi
load_end=$(cut -d' ' -f1-3 /proc/loadavg)
echo "load average at the end: $load_end"

# --- bench/RESULTS.md -----------------------------------------------------------

# Each input's section as a whole: its markers, its heading, the line on the
# run, then what was measured.
run_line="Commit \`$commit\`$dirty, $started; $cpus cores, $cpu; seed $seed; load average $load_start at the start"
run_line+=" of the run, $load_end at its end."
if [[ -n $results ]] && ((${#run_sections[@]})); then
    for name in "${run_sections[@]}"; do
        {
            echo "<!-- input: $name -->"
            printf '%s\n' "## $name: $(cat "$work/title.$name")" "" "$run_line" ""
            cat "$work/md.$name"
            echo "<!-- end: $name -->"
        } >"$work/section.$name"
    done
    # A section run goes where the file has that input's section; one the
    # file lacks, after the last section of an input that compare.sh runs
    # (before the first other section, or at the end, when there is none).
    [[ -f $results ]] || printf '%s\n' "# Whole-program results" "" \
        "Written by \`bench/compare.sh\` (see \`bench/README.md\`): one section for each input, replaced by each" \
        "run of that input." >"$work/old.md"
    [[ ! -f $results ]] || cp "$results" "$work/old.md"
    awk -v dir="$work" -v names="${run_sections[*]}" '
        function emit(name,   line, f) {
            f = dir "/section." name
            while ((getline line < f) > 0) print line
            close(f)
            done[name] = 1
        }
        function rest(before,   i) { # the sections the file lacks
            for (i = 1; i <= n; i++) {
                if (run[i] in done) continue
                if (!before) print ""
                emit(run[i])
                if (before) print ""
            }
        }
        BEGIN {
            n = split(names, run, " ")
            for (i = 1; i <= n; i++) wanted[run[i]] = 1
            split("table large dense grid", k, " ")
            for (i in k) known[k[i]] = 1
        }
        NR == FNR { # the first reading: where the sections are
            if (match($0, /^<!-- end: [^ ]+ -->$/) && substr($0, 11, RLENGTH - 14) in known) after = FNR
            if (!first && $0 ~ /^<!-- input: [^ ]+ -->$/) first = FNR
            lines = FNR
            next
        }
        FNR == 1 { # the sections the file lacks go after the line "at", 0 for before the first
            at = after ? after : first ? first - 1 : lines
            before = !after && first
            if (at == 0) rest(before)
        }
        skip != "" { # the rest of a section replaced
            if ($0 == "<!-- end: " skip " -->") { skip = ""; if (FNR == at) rest(before) }
            next
        }
        match($0, /^<!-- input: [^ ]+ -->$/) {
            name = substr($0, 13, RLENGTH - 16)
            if (name in wanted) { emit(name); skip = name; next }
        }
        { print }
        FNR == at { rest(before) }
        END { rest(0) }
' "$work/old.md" "$work/old.md" >"$work/new.md"
    cp "$work/new.md" "$results"
    echo "compare.sh: wrote $results" >&2
fi
exit $status
