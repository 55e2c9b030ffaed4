# SPDX-License-Identifier: MIT
# bash completion for mstcli, mstlist and kolejka. bash-completion loads a
# file by the command's name: this one is installed as mstcli, and mstlist
# and kolejka are links to it; whichever is loaded first sets up all three.
# Each program's options are the ones its --help lists, no more and no fewer
# (package/completion_test.sh checks that).

_mst_options()
{
    case $1 in
        mstcli) printf '%s\n' --format --forest --plain --edges --dot --trace --start-key \
            --unbounded --help --version -- ;;
        *) printf '%s\n' --help --version ;;
    esac
}

# The words --format takes, the table of formats' names in its order
# (mstcli/format_table_test.cpp checks them); --trace=WHAT's, heap and
# pairs, and --dot=steps are below.
_mst_formats="adjacency edges dimacs mtx"

_mst()
{
    local cur prev words cword
    # -n =: bash splits --start-key=K into three words at '='; joined again,
    # it is one option that holds its value.
    _init_completion -n = || return

    local program=${words[0]##*/} i word ended=""
    # mstlist and kolejka take no operands and stop at "--"; mstcli takes
    # options, then FILE ("--" ends the options, so the word after it is
    # FILE whatever it looks like), and ignores what follows FILE.
    for ((i = 1; i < cword; i++)); do
        word=${words[i]}
        # The word after --start-key or --format is its value, whatever it
        # looks like.
        if [[ ! $ended && $program == mstcli && ($word == --start-key || $word == --format) ]]; then
            ((i++))
            continue
        fi
        if [[ $ended || ($program == mstcli && $word != -?*) ]]; then
            return # after FILE, or no operand to offer
        fi
        [[ $word == -- ]] && ended=1
    done

    if [[ ! $ended && $program == mstcli && $prev == --start-key ]]; then
        return # a number: nothing to offer
    elif [[ ! $ended && $program == mstcli && $prev == --format ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$_mst_formats" -- "$cur")
    elif [[ ! $ended && $program == mstcli && $cur == --format=* ]]; then
        # bash replaces only what follows the '='.
        mapfile -t COMPREPLY < <(compgen -W "$_mst_formats" -- "${cur#--format=}")
    elif [[ ! $ended && $program == mstcli && $cur == --trace=* ]]; then
        # The words of WHAT: the ones before the last comma stay, the last
        # is completed; bash replaces only what follows the '='.
        local list=${cur#--trace=} head=""
        [[ $list == *,* ]] && head=${list%,*},
        mapfile -t COMPREPLY < <(compgen -P "$head" -W "heap pairs" -- "${list##*,}")
    elif [[ ! $ended && $program == mstcli && $cur == --dot=* ]]; then
        # --dot=steps, the one word --dot takes after '='.
        mapfile -t COMPREPLY < <(compgen -W "steps" -- "${cur#--dot=}")
    elif [[ $ended ]]; then
        [[ $program == mstcli ]] && _filedir
    elif [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(_mst_options "$program")" -- "$cur")
    elif [[ $program == mstcli ]]; then
        _filedir
    fi
} &&
    complete -F _mst mstcli mstlist kolejka
