#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a Windows program under Wine, for the build's test listing and for
# the tests: wine-run.sh PROGRAM [ARGUMENT...]. WINE names the Wine to use
# (wine when unset).
#
# Now and then Wine itself fails to start a program: wine exits at once with
# a failing status, not a byte written on either stream (two tests in four
# runs of the Windows suite, each after a few hundredths of a second). A
# program of this project that fails always says why, so a run that ends
# like that is started again, at most twice more, with a note on standard
# error. Anything else, output and status, is handed on as it came:
# standard output first, then standard error.
set -u
wine=${WINE:-wine}
dir=$(mktemp -d "${TMPDIR:-/tmp}/wine-run.XXXXXX") || exit 125
trap 'rm -rf "$dir"' EXIT
trap 'exit 143' HUP INT TERM
tries=1
while :; do
  "$wine" "$@" >"$dir/out" 2>"$dir/err"
  status=$?
  if [ "$status" -eq 0 ] || [ -s "$dir/out" ] || [ -s "$dir/err" ] || [ "$tries" -ge 3 ]; then
    break
  fi
  echo "wine-run.sh: $1 ended with status $status before writing anything; starting it again" >&2
  tries=$((tries + 1))
done
cat "$dir/out"
cat "$dir/err" >&2
exit "$status"
