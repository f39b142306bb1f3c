#!/bin/sh
# The real program given SIGTERM in the middle of long work: the graphing,
# the printing and the writing stop, and what was drawn is written, a
# picture or a printed page, with status 1, within a few seconds however
# much work was left (the bound is generous for a busy machine). The signal
# is sent at an event the program shows: the list saved into a pipe once the
# graphing is done, or the first point table row on standard output.
# Argument: the program.
program=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failures=0
mkfifo "$folder/list.eqn" "$folder/rows"

# check FILE HEAD STARTED: the run ended with 1 within 10 s of the signal
# sent at STARTED (nanoseconds) and wrote FILE beginning with HEAD.
check() {
    file=$1 head=$2 started=$3
    elapsed=$(( ($(date +%s%N) - started) / 1000000 ))
    if [ "$status" -ne 1 ] || [ "$elapsed" -gt 10000 ] || ! grep -q "interrupted (signal 15)" "$folder/errors" ||
        [ "$(head -c ${#head} "$folder/$file" 2>/dev/null)" != "$head" ]; then
        echo "FAILED: $file -> status $status after $elapsed ms, said:"; cat "$folder/errors"
        failures=$((failures + 1))
    fi
    rm -f "$folder/$file"
}

# SIGTERM while the page is printed: the list is saved after the graphing,
# before the export.
(cd "$folder" && exec "$program" --batch -e "y = sin(x + a) {a: 0, 10000, 1}" --save list.eqn \
    --print-quality proof --print family.pdf) 2>"$folder/errors" &
worker=$!
cat "$folder/list.eqn" >/dev/null
started=$(date +%s%N)
kill -TERM "$worker"
wait "$worker"
status=$?
check family.pdf "%PDF-" "$started"

# SIGTERM while a million members are graphed, at the first table row; the
# rows still coming are read to the end.
for picture in family.svg family.png; do
    (cd "$folder" && exec "$program" --batch -e "y = sin(x + a) {a: 0, 1000000, 1}" --tables - \
        --export "$picture") >"$folder/rows" 2>"$folder/errors" &
    worker=$!
    {
        IFS= read -r first
        started=$(date +%s%N)
        kill -TERM "$worker"
        cat >/dev/null
    } <"$folder/rows"
    wait "$worker"
    status=$?
    case $picture in *.svg) head="<?xml" ;; *) head=$(printf '\211PNG') ;; esac
    check "$picture" "$head" "$started"
done

[ "$failures" -eq 0 ]
