#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tests cmake/wine-run.sh with a stand-in for wine that fails to start a
# program a set number of times (status 5, no output), then runs it: it
# echoes its arguments, one a line, and writes "err" to standard error.
#   wine_run_test.sh WINE_RUN
set -euo pipefail
wine_run=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cat >"$work/wine" <<'FAKE'
#!/bin/sh
n=$(cat "$FAKE_DIR/starts")
echo $((n + 1)) >"$FAKE_DIR/starts"
[ "$n" -lt "$FAKE_FAILS" ] && exit 5
case $1 in
silent) exit "$2" ;;
loud) echo "FAILED: $2"; exit 1 ;;
esac
for a; do echo "[$a]"; done
echo err >&2
exit 0
FAKE
chmod +x "$work/wine"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

note='wine-run.sh: %s ended with status 5 before writing anything; starting it again\n'

# FAILS STATUS STARTS STDOUT STDERR ARGUMENT...: the stand-in fails FAILS
# times first; the wrapper must exit with STATUS after STARTS starts and
# hand on STDOUT and STDERR.
check() {
  local fails=$1 status=$2 starts=$3 out=$4 err=$5
  shift 5
  echo 0 >"$work/starts"
  local got=0
  FAKE_DIR=$work FAKE_FAILS=$fails WINE=$work/wine sh "$wine_run" "$@" \
    >"$work/out" 2>"$work/err" </dev/null || got=$?
  local what="$fails silent failures, then $*"
  [[ $got == "$status" ]] || fail "$what: status $got, not $status"
  [[ $(cat "$work/starts") == "$starts" ]] || fail "$what: $(cat "$work/starts") starts, not $starts"
  [[ $(cat "$work/out") == "$out" ]] || fail "$what: standard output $(cat "$work/out")"
  [[ $(cat "$work/err") == "$err" ]] || fail "$what: standard error $(cat "$work/err")"
}

two_notes=$(printf "$note$note" prog.exe prog.exe)
# A run that starts is handed on as it came, its arguments intact.
check 0 0 1 $'[prog.exe]\n[a b]\n[]\n[*]' err prog.exe 'a b' '' '*'
# Failed starts are tried again, twice at most.
check 1 0 2 '[prog.exe]' "$(printf "$note" prog.exe)"$'\nerr' prog.exe
check 2 0 3 '[prog.exe]' "$two_notes"$'\nerr' prog.exe
check 3 5 3 '' "$two_notes" prog.exe
check 9 5 3 '' "$two_notes" prog.exe
# A program that fails and says so runs once. One that fails without a
# word cannot be told from a failed start, so it runs three times and its
# own status is handed on. Success without a word is success.
check 0 1 1 'FAILED: x' '' loud x
check 0 7 3 '' "$(printf "${note//5/7}${note//5/7}" silent silent)" silent 7
check 0 0 1 '' '' silent 0

if ((failures)); then
  echo "$failures failed" >&2
  exit 1
fi
echo "wine-run.sh: all cases pass"
