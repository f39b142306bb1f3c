#!/bin/sh
# The printed page as a whole process: the batch mode printing a list of
# graphs into a PDF page in each quality, timed in CPU seconds (user +
# system, the median of several runs). Give a second program, a build of
# another version, to run it beside the first in the same run, alternating,
# and print the ratio.
#
#   bench/printed_page_timing.sh build/curvessa [other/curvessa] [runs]
#
# The page option is whichever the program has: --print FILE.pdf with
# --print-quality where it exists, else --export FILE.pdf.
. "$(dirname "$(realpath "$0")")/timing.sh"
program=$1
other=${2:-}
runs=${3:-5}
[ -x "$program" ] || { echo "usage: $0 PROGRAM [OTHER-PROGRAM] [RUNS]" >&2; exit 2; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

equations=""
for k in 1 2 3 4 5; do
    equations="$equations -e y=sin($k*x)/$k -e y=x^$k/10 -e y=cos(x+$k) -e y=$k/(x-$k/3) -e y=sqrt(abs(x*$k))"
done

# The option that prints the page into FILE with the quality.
page_options() {
    if "$1" --batch --help 2>&1 | grep -q -- '--print FILE'; then
        echo "--print $folder/page.pdf --print-quality $2"
    else
        echo "--export $folder/page.pdf --print-quality $2"
    fi
}

# CPU seconds of one run.
cpu_seconds() {
    /usr/bin/time -f "%U %S" -o "$folder/time" "$@" >/dev/null 2>"$folder/errors" ||
        { echo "failed: $*" >&2; cat "$folder/errors" >&2; exit 1; }
    awk '{ printf "%.3f\n", $1 + $2 }' "$folder/time"
}


for quality in proof draft super; do
    for size in 640x480; do
        : >"$folder/a"
        : >"$folder/b"
        i=0
        while [ "$i" -lt "$runs" ]; do
            # shellcheck disable=SC2046,SC2086
            cpu_seconds "$program" --batch --size "$size" $equations $(page_options "$program" $quality) >>"$folder/a"
            if [ -n "$other" ]; then
                # shellcheck disable=SC2046,SC2086
                cpu_seconds "$other" --batch --size "$size" $equations $(page_options "$other" $quality) >>"$folder/b"
            fi
            i=$((i + 1))
        done
        a=$(median <"$folder/a")
        if [ -n "$other" ]; then
            b=$(median <"$folder/b")
            echo "$quality $size: $a s   other: $b s   ratio $(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }')"
        else
            echo "$quality $size: $a s"
        fi
    done
done
