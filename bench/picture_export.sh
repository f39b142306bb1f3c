#!/bin/bash
# Whole-process timing of the batch mode's pictures beside zlib compressing
# the same pixels (curvessa_zlib_peer): PNG and SVG at 4000 x 3000, empty
# and with 25 equations, and the printed page (--export x.pdf, proof
# quality, 600 dpi) beside compressing the page image alone. CPU seconds,
# the median of the rounds, the program's and the peer's runs alternating;
# the ratio is the program's over the peer's.
#   bench/picture_export.sh build/curvessa build/bench/curvessa_zlib_peer [rounds]
set -u
. "$(dirname "$(realpath "$0")")/timing.sh"
BIN=$(realpath "$1"); PEER=$(realpath "$2"); ROUNDS=${3:-3}
WORK=$(mktemp -d); trap 'rm -rf "$WORK"' EXIT
cd "$WORK" || exit 1

EQUATIONS=(-e "y = x^2" -e "y = x^3 - 3x" -e "y = 0.1x^4 - x^2 + 2" -e "y = x^5/100 - x" -e "y = 2x + 1"
    -e "y = sin x" -e "y = cos 2x" -e "y = tan x" -e "y = 3 sin(x/2)" -e "y = sin x + cos 3x" -e "y = 1/x"
    -e "y = 1/(x^2 - 4)" -e "y = x/(x - 1)" -e "y = sqrt(4 - x^2)" -e "y = sqrt(x)" -e "y = sqrt(x^2 - 9)"
    -e "y = -sqrt(16 - x^2)" -e "y = int(x)" -e "y = int(x/2) + 1" -e "y = x - int(x)" -e "y = exp(x/3)"
    -e "y = ln x" -e "y = abs(x) - 3" -e "y = x^2 {-2, 2}" -e "y = a x^2 {a: -2,2,1}")


# name, the picture whose pixels the peer compresses, the program's arguments
measure() {
    local name=$1 pixels=$2; shift 2
    local mine=() peer=()
    for ((i = 0; i < ROUNDS; ++i)); do
        mine+=("$(cpu "$BIN" --batch "$@")")
        peer+=("$("$PEER" "$pixels" 1 | cut -d' ' -f1)")
    done
    local m p
    m=$(printf '%s\n' "${mine[@]}" | median)
    p=$(printf '%s\n' "${peer[@]}" | median)
    awk -v n="$name" -v m="$m" -v p="$p" 'BEGIN { printf "%-22s program %7.3f s   zlib %7.3f s   ratio %5.2f\n", n, m, p, m / p }'
}

# The pixels for the peer: the PNG pictures and the printed page at 600 dpi.
"$BIN" --batch --size 4000x3000 --export empty.png >/dev/null 2>&1
"$BIN" --batch --size 4000x3000 --export full.png "${EQUATIONS[@]}" >/dev/null 2>&1
"$BIN" --batch --export page.pdf "${EQUATIONS[@]}" >/dev/null 2>&1
pdftoppm -r 600 -singlefile page.pdf page >/dev/null 2>&1

measure "png empty 4000x3000" empty.png --size 4000x3000 --export out.png
measure "png 25 eqs 4000x3000" full.png --size 4000x3000 --export out.png "${EQUATIONS[@]}"
measure "svg empty 4000x3000" empty.png --size 4000x3000 --export out.svg
measure "svg 25 eqs 4000x3000" full.png --size 4000x3000 --export out.svg "${EQUATIONS[@]}"
measure "pdf 25 eqs proof 600" page.ppm --export out.pdf "${EQUATIONS[@]}"
