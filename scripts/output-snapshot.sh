#!/bin/sh
# Writes what the batch mode makes of the sample lists into a folder: for each
# list a PNG and an SVG picture at two sizes, the point tables and the saved
# list. Run it before and after a change that must not alter any output and
# compare the two folders:
#
#   scripts/output-snapshot.sh /tmp/before          # on the old build
#   scripts/output-snapshot.sh /tmp/after           # on the new one
#   diff -r /tmp/before /tmp/after && echo identical
#
# The program is ./build/curvessa unless CURVESSA names another.
set -eu
cd "$(dirname "$0")/.."
ROOT=$PWD
mkdir -p "${1:?usage: output-snapshot.sh FOLDER}"
OUT=$(cd "$1" && pwd)
PROGRAM=$(realpath "${CURVESSA:-build/curvessa}")
LISTS=$ROOT/tests/fuzz/corpus/lists
# Each run starts in an empty folder, so that no curvessa.ini is read.
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK"

run() {
    name=$1
    shift
    for size in 640x480 333x517; do
        for kind in png svg; do
            "$PROGRAM" --batch --size "$size" --export "$OUT/$name-$size.$kind" "$@" >/dev/null 2>&1 || true
        done
    done
    "$PROGRAM" --batch --tables "$OUT/$name.tables" --save "$OUT/$name.eqn" "$@" >"$OUT/$name.out" 2>&1 ||
        echo "exit $?" >>"$OUT/$name.out"
}

for list in "$LISTS"/*.eqn; do
    name=$(basename "$list" .eqn)
    # A family of some 10^308 members, which only the fuzzer's work bound stops.
    [ "$name" = family_step_beyond_count ] && continue
    run "$name" "$list"
done
# Equation kinds typed in, on every paper the sample lists do not all reach.
run typed -e "y = x^2" -e "r = 2 sin(3t)" -e "x = cos t; y = sin(2t) {0, 2pi}" -e "dy = -y {0, 1}" \
    -e "y < sin x" -e "x^2 + y^2 = 4" -e "y = a x {a: -2, 2, 1}" -e "y = sqrt(x) + ln x - acot(x) + int(x)"
run variables -e "y = a sin(b x) + c" --variables "1,3,1,2,3" --update --evaluate 2 --evaluate 0.5
