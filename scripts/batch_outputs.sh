#!/bin/sh
# Writes what the batch mode makes of a set of lists into OUTDIR: the PNG,
# SVG and PDF pictures, the printed page, the point tables, the saved list
# and the messages,
# for every list of the fuzz corpus and a few typed equations of every kind,
# in two sizes. Run it with the program before and after a change and
# compare the folders with `diff -r` to see that the change keeps every
# output byte for byte.
#   scripts/batch_outputs.sh build/curvessa /tmp/before
set -u
BIN=$(realpath "$1"); OUT=$2
LISTS=$(realpath "$(dirname "$0")/../tests/fuzz/corpus/lists")
rm -rf "$OUT"; mkdir -p "$OUT"; OUT=$(realpath "$OUT")
WORK=$(mktemp -d); cd "$WORK" || exit 1
run() {  # name size args...
    name=$1; size=$2; shift 2
    d="$OUT/$name-$size"; mkdir -p "$d"
    timeout 120 "$BIN" --batch --size "$size" --export "$d/p.png" --tables "$d/t.txt" --save "$d/s.eqn" "$@" >"$d/stdout" 2>"$d/stderr"
    echo "rc=$?" >>"$d/stdout"
    timeout 120 "$BIN" --batch --size "$size" --export "$d/p.svg" "$@" >/dev/null 2>&1
    timeout 120 "$BIN" --batch --size "$size" --export "$d/v.pdf" "$@" >/dev/null 2>&1
    timeout 120 "$BIN" --batch --print "$d/p.pdf" --print-quality draft "$@" >/dev/null 2>&1
}
for size in 640x480 333x517; do
    for f in "$LISTS"/*.eqn; do
        n=$(basename "$f" .eqn)
        # Lists that take minutes: they are there to bound the fuzzer's work.
        case $n in long_walk|huge_log_base|family_step_beyond_count|family_step_cannot_move) continue;; esac
        run "$n" "$size" "$f"
    done
    run kinds "$size" -e "y = x^2" -e "x = sin y" -e "r = 2 sin(3t)" -e "x = cos t; y = sin(2t)" \
        -e "y' = -x y {0, 1}" -e "y < x^2 - 3" -e "x^2 + y^2 >= 9" -e "y = a x {a: -2, 2, 1}" \
        -e "x^2 + y^2 = 16" --evaluate 1
    run vars "$size" --variables 1,3,1,2,5 -e "y = a x + b" -e "y = c sin x" --update --fineness 3
    run paper "$size" "$LISTS/settings.eqn" -e "y = x" -e "y <= sin x"
    run loglog "$size" "$LISTS/loglog.eqn" -e "y = x^3" "$LISTS/labelsonly.eqn"
done
# The PDF's dates differ from run to run.
for p in "$OUT"/*/p.pdf; do [ -f "$p" ] && sed -i '/CreationDate\|ModDate/d' "$p"; done
rm -rf "$WORK"
