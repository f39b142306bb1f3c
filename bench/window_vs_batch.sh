#!/bin/bash
# What the window's graphing costs beside the batch mode's for the same
# graphs at the same graph size: CPU time (user + system) of whole runs,
# the median of paired, alternating runs.
#
#   bench/window_vs_batch.sh [PROGRAM [RUNS]]
#
# PROGRAM is the built program (build/curvessa unless given), RUNS the runs
# of each kind (7 unless given). Without a display it runs itself again
# under xvfb-run. The window is started with CURVESSA_QUIT_WHEN_DRAWN,
# which makes it quit once its lists are drawn and painted and say the
# graph area's size; the batch mode draws at that size.
#
# For each case it prints the CPU of the window and of the batch mode, each
# with and without the graphs, and two ratios: of the whole runs, and of
# the graphing alone (a run less the run of the same mode with an empty
# list, which leaves out the start-up of each).
set -eu
. "$(dirname "$(realpath "$0")")/timing.sh"

program=$(realpath "${1:-build/curvessa}")
runs=${2:-7}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$program" "$runs"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
# Someone who has used the grapher before: the classic defaults, in both modes.
: > curvessa.ini

# The lists, written by the batch mode itself.
"$program" --batch --save empty.eqn
"$program" --batch -e "y = a x^2 {a: 0, 10, 0.01}" --save family.eqn
"$program" --batch -e "dx = -100000(x - cos t) {0, 0}" --save stiff_ode.eqn
mixed=(
    "y = sin x" "y = x^2 - 3" "y = 1/x" "y = sqrt(x + 4)" "y = ln abs x" "y = tan x" "y = int x"
    "y = 3 sin(2x) + 1" "y^2 = x" "sin y = x" "y = a x^3 {a: -2, 2, 1}" "y = b sin(c x) {b: 2} {c: 3}"
    "r = 2 sin(3t)" "r = 1 + cos t" "r = t {0, 6pi}" "r^2 = 9 cos(2t)"
    "x = cos t; y = sin t {0, 2pi}" "x = sin(3t); y = cos(2t) {0, 2pi}" "x = t - sin t; y = 1 - cos t {0, 4pi}"
    "dx = x - t {0, 1}" "d2x = -x {0, 1, 0}" "d3x = -dx {0, 0, 1, 0}" "dy = -y/x {1, 2}"
    "y = exp(-x^2) cos(5x)" "y = x sin(1/x)"
)
equations=()
for e in "${mixed[@]}"; do equations+=(-e "$e"); done
"$program" --batch "${equations[@]}" --save mixed_25.eqn
# Ten samples a pixel, so that the graphing outweighs the noise of the start-up.
sed -i 's/^\[options\]$/[options]\nfineness=10/' mixed_25.eqn


window() { CURVESSA_QUIT_WHEN_DRAWN=1 "$program" "$@"; }

size=$(window empty.eqn 2>&1 | sed -n 's/.*graph area \([0-9]*x[0-9]*\).*/\1/p')
[ -n "$size" ] || { echo "the window did not say its graph area" >&2; exit 1; }
batch() { "$program" --batch --size "$size" "$@"; }

echo "graph area $size, median of $runs runs, CPU seconds"
printf '%-12s %8s %8s %8s %8s %7s %9s\n' case window w-empty batch b-empty whole graphing
for list in family stiff_ode mixed_25; do
    : > w; : > we; : > b; : > be
    for ((i = 0; i < runs; ++i)); do
        cpu window "$list.eqn" >> w
        cpu batch "$list.eqn" >> b
        cpu window empty.eqn >> we
        cpu batch empty.eqn >> be
    done
    mw=$(median < w); mwe=$(median < we); mb=$(median < b); mbe=$(median < be)
    awk -v c="$list" -v w="$mw" -v we="$mwe" -v b="$mb" -v be="$mbe" 'BEGIN {
        g = b - be
        printf "%-12s %8.3f %8.3f %8.3f %8.3f %6.2fx %8s\n", c, w, we, b, be, w / b,
            (g > 0.001 ? sprintf("%.2fx", (w - we) / g) : "n/a")
    }'
done
