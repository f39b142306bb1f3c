#!/bin/bash
# Start-up beside gnuplot's: CPU time (user + system, the median of
# alternating runs) of
#   - the window until its first paint, with no list (CURVESSA_QUIT_WHEN_DRAWN
#     makes it quit there),
#   - an empty batch run writing a PNG (--batch --export x.png),
# beside gnuplot drawing an empty plot into a PNG of the same size with its
# cairo terminal, and the ratio of each to gnuplot. Without gnuplot it
# prints the program's own figures and says the peer was skipped.
#
#   bench/startup_vs_gnuplot.sh [PROGRAM [RUNS]]
#
# PROGRAM is the built program (build/curvessa unless given), RUNS the runs
# of each kind (11 unless given). Without a display the window's runs go
# through xvfb-run, started once for the whole script.
set -eu
. "$(dirname "$(realpath "$0")")/timing.sh"

program=$(realpath "${1:-build/curvessa}")
runs=${2:-11}

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$program" "$runs"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
: > curvessa.ini


window() { CURVESSA_QUIT_WHEN_DRAWN=1 "$program"; }
batch() { "$program" --batch --export curvessa.png; }
peer()
{
    gnuplot -e "set terminal pngcairo size 640,480; set output 'gnuplot.png'; unset key; plot [-10:10] [-10:10] NaN"
}

have_peer=0
if command -v gnuplot > /dev/null && gnuplot -e "set terminal pngcairo" > /dev/null 2>&1; then
    have_peer=1
else
    echo "gnuplot with its pngcairo terminal is not installed: the peer is skipped"
fi

: > w; : > b; : > g
for ((i = 0; i < runs; ++i)); do
    cpu window >> w
    cpu batch >> b
    if [ "$have_peer" = 1 ]; then cpu peer >> g; fi
done
mw=$(median < w); mb=$(median < b)
echo "median of $runs runs, CPU seconds"
if [ "$have_peer" = 1 ]; then
    mg=$(median < g)
    awk -v w="$mw" -v b="$mb" -v g="$mg" 'BEGIN {
        printf "%-34s %7.3f\n", "gnuplot, empty plot to PNG", g
        printf "%-34s %7.3f %6.2fx\n", "window to its first paint", w, w / g
        printf "%-34s %7.3f %6.2fx\n", "--batch --export x.png, empty", b, b / g
    }'
else
    printf '%-34s %7.3f\n' "window to its first paint" "$mw" "--batch --export x.png, empty" "$mb"
fi
