#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tests the bash completion as bash-completion loads it.
#   completion_test.sh BASH_COMPLETION DIR MSTCLI MSTLIST KOLEJKA
# BASH_COMPLETION is bash-completion's main script; DIR holds completions/
# with a file (or link) per program, as installed; the rest are the
# programs, asked for their --help.
set -euo pipefail
main=$1 dir=$2
declare -A program=([mstcli]=$3 [mstlist]=$4 [kolejka]=$5)

# bash-completion looks in this folder first; nothing of the machine's own
# may answer for our programs.
export BASH_COMPLETION_USER_DIR=$dir XDG_DATA_DIRS=/nonexistent
# shellcheck source=/dev/null
source "$main"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# Offers for LINE (the cursor at its end), one per line, sorted, as bash
# would show them after TAB. bash splits the line into COMP_WORDS at blanks,
# and also around '=' and ':', each run of those a word of its own
# (--start-key=5 is three words: --start-key, =, 5).
offers() {
  local line=$1 blank
  local -a blanks words=()
  read -ra blanks <<<"$line"
  for blank in "${blanks[@]}"; do
    while [[ $blank =~ ^([^=:]*)([=:]+)(.*)$ ]]; do
      [[ ${BASH_REMATCH[1]} ]] && words+=("${BASH_REMATCH[1]}")
      words+=("${BASH_REMATCH[2]}")
      blank=${BASH_REMATCH[3]}
    done
    [[ $blank ]] && words+=("$blank")
  done
  [[ $line == *' ' ]] && words+=("")
  COMP_LINE=$line COMP_POINT=${#line} COMP_WORDS=("${words[@]}")
  COMP_CWORD=$((${#words[@]} - 1))
  COMPREPLY=()
  local compspec fn
  compspec=$(complete -p "${words[0]}")
  fn=${compspec#*-F }
  fn=${fn%% *}
  "$fn" "${words[0]}" "${words[COMP_CWORD]}" "${words[COMP_CWORD - 1]}"
  ((${#COMPREPLY[@]})) && printf '%s\n' "${COMPREPLY[@]}" | sort
  return 0
}

# expect LINE WANT...: the offers for LINE are exactly WANT.
expect() {
  local line=$1
  shift
  local got want
  got=$(offers "$line")
  want=$( ((!$#)) || printf '%s\n' "$@" | sort)
  [[ $got == "$want" ]] || fail "'$line<TAB>' offers [${got//$'\n'/ }], expected [${want//$'\n'/ }]"
}

# Each program's completion is found by its own name, the links included.
for p in mstcli mstlist kolejka; do
  if ! __load_completion "$p"; then
    fail "bash-completion found no completion for $p in $dir/completions"
  elif ! complete -p "$p" >/dev/null 2>&1; then
    fail "loading $dir/completions/$p set up no completion for $p"
  fi
done
((failures == 0)) || exit 1

# Exactly the options --help lists, as the manual page test reads them.
for p in mstcli mstlist kolejka; do
  mapfile -t listed < <("${program[$p]}" --help | grep -oE '^ +--?[a-z-]*' | tr -d ' ' | sort -u)
  ((${#listed[@]})) || fail "no options found in $p --help"
  expect "$p -" "${listed[@]}"
  expect "$p --" "${listed[@]}"
  [[ $p == mstcli ]] && listed_mstcli=("${listed[@]}")
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
touch graph.txt graph.dat -- -dash.txt
mkdir sub

expect "mstcli --e" --edges
expect "mstcli --d" --dot
expect "mstcli --t" --trace
expect "mstcli --s" --start-key
expect "mstcli --u" --unbounded
# Options may follow options: only "--" ends them.
expect "mstcli --unbounded --d" --dot
expect "mstcli --edges --unbounded --st" --start-key
expect "mstcli --unbounded -" "${listed_mstcli[@]}"
expect "mstcli --start-key 7 --e" --edges
# The word after --start-key is its value, not FILE.
expect "mstcli --start-key "
expect "mstcli --start-key -5 " -dash.txt graph.dat graph.txt sub
expect "mstcli --start-key 7 --unbounded gr" graph.dat graph.txt
# --start-key=K is one option, value and all, though bash splits it at '='.
expect "mstcli --start-key="
expect "mstcli --start-key=-5"
expect "mstcli --start-key=5 --d" --dot
expect "mstcli --start-key=5 " -dash.txt graph.dat graph.txt sub
expect "mstcli --start-key=5 graph.txt "
expect "mstcli --x"
# --format offers its words, as the next word or after '='; the word after
# it is its value, not FILE.
expect "mstcli --f" --format --forest
expect "mstcli --p" --plain
expect "mstcli --format " adjacency dimacs edges mtx
expect "mstcli --format e" edges
expect "mstcli --format=" adjacency dimacs edges mtx
expect "mstcli --format=d" dimacs
expect "mstcli --dot=" steps
expect "mstcli --dot=s" steps
expect "mstcli --dot=x"
expect "mstcli --forest --format m" mtx
expect "mstcli --format edges " -dash.txt graph.dat graph.txt sub
expect "mstcli --format=edges --pl" --plain
expect "mstcli --format -dash.txt " -dash.txt graph.dat graph.txt sub
# FILE: files and folders, not options.
expect "mstcli " -dash.txt graph.dat graph.txt sub
expect "mstcli gr" graph.dat graph.txt
expect "mstcli --edges " -dash.txt graph.dat graph.txt sub
# After "--" a word that begins with '-' is FILE too.
expect "mstcli -- " -dash.txt graph.dat graph.txt sub
expect "mstcli -- -" -dash.txt
# Nothing after FILE: it is ignored.
expect "mstcli graph.txt "
expect "mstcli graph.txt --"
expect "mstcli - "
expect "mstcli -- graph.txt "
# mstlist and kolejka take no operands, and stop reading options at "--".
expect "mstlist "
expect "kolejka g"
expect "mstlist graph.txt --v" --version
expect "kolejka -- g"
expect "mstlist -- --h"

((failures == 0)) || exit 1
echo "completion: all checks passed"
