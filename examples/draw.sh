#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Draws the pictures of examples/roads.txt that the README shows, with
# Graphviz's dot: roads.svg (mstcli --dot) and two pictures of
# mstcli --dot=steps, roads-step-2.png (after the second node was taken) and
# roads-step-6.png (the finished tree).
#
#   examples/draw.sh [MSTCLI [DIR]]
#
# MSTCLI is the program (default: mstcli on the PATH); DIR where the files
# go (default: this folder).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mstcli=${1:-mstcli}
out=${2:-$here}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$mstcli" --dot "$here/roads.txt" | dot -Tsvg >"$out/roads.svg"
# One PNG a picture: steps.dot.png is step 0, steps.dot.K.png step K - 1.
"$mstcli" --dot=steps "$here/roads.txt" >"$work/steps.dot"
(cd "$work" && dot -Tpng -O steps.dot)
cp "$work/steps.dot.3.png" "$out/roads-step-2.png"
cp "$work/steps.dot.7.png" "$out/roads-step-6.png"
