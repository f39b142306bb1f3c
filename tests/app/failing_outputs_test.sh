#!/bin/sh
# The real program where its output cannot go: every failure is reported and
# ends with status 1; nothing is left half written. Argument: the program.
program=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failures=0

# expect STATUS TEXT COMMAND...: COMMAND (run in the folder) ends with STATUS
# and says TEXT on standard error (an empty TEXT: anything).
expect() {
    want=$1 text=$2
    shift 2
    (cd "$folder" && "$@") >/dev/null 2>"$folder/errors"
    got=$?
    if [ "$got" -ne "$want" ] || { [ -n "$text" ] && ! grep -q -- "$text" "$folder/errors"; }; then
        echo "FAILED: $* -> status $got (wanted $want), said:"; cat "$folder/errors"
        failures=$((failures + 1))
    fi
    rm -f "$folder/errors"
}

# Start-up with no runtime folder and no usable temporary folder.
touch "$folder/a-file"
expect 0 "" env -u XDG_RUNTIME_DIR TMPDIR=/nonexistent "$program" --help
expect 0 "" env -u XDG_RUNTIME_DIR TMPDIR="$folder/a-file" "$program" --help

# Without a usable runtime folder the program makes its own in the user's
# cache, never at the root, and Qt has nothing to warn about.
mkdir "$folder/home" "$folder/shared-runtime"
for runtime in "-u XDG_RUNTIME_DIR" "XDG_RUNTIME_DIR=$folder/shared-runtime"; do
    (cd "$folder" && env -u XDG_CACHE_HOME $runtime HOME="$folder/home" TMPDIR=/ \
        "$program" --batch --size 64x64 --export runtime.png) 2>"$folder/errors"
    status=$?
    if [ "$status" -ne 0 ] || [ -s "$folder/errors" ] || [ ! -d "$folder/home/.cache/curvessa/runtime" ]; then
        echo "FAILED: runtime folder with $runtime -> status $status"; cat "$folder/errors"; failures=$((failures + 1))
    fi
    rm -rf "$folder/home/.cache" "$folder/runtime.png"
done
rmdir "$folder/home" "$folder/shared-runtime"

# Standard output full or closed.
expect 1 "cannot write to standard output: No space left" sh -c '"$0" --eval 2pi >/dev/full' "$program"
expect 1 "cannot write to standard output: Bad file descriptor" sh -c '"$0" --eval 2pi >&-' "$program"
expect 1 "cannot write to standard output" sh -c '"$0" --help >/dev/full' "$program"
expect 1 "cannot write to standard output" sh -c '"$0" --batch -e "y = x" --tables - >/dev/full' "$program"

# A file-size limit: reported, the old picture kept, no temporary file.
echo "old picture" >"$folder/old.png"
expect 1 "cannot write old.png: File too large" sh -c 'ulimit -f 1; "$0" --batch -e "y = sin x" --export old.png' "$program"
[ "$(cat "$folder/old.png")" = "old picture" ] || { echo "FAILED: old.png changed"; failures=$((failures + 1)); }
[ "$(ls -A "$folder" | wc -l)" -eq 2 ] || { echo "FAILED: left behind:"; ls -A "$folder"; failures=$((failures + 1)); }
# The same for a printed page.
echo "old page" >"$folder/old.pdf"
expect 1 "cannot write old.pdf: File too large" sh -c 'ulimit -f 1; "$0" --batch -e "y = sin x" --export old.pdf' "$program"
[ "$(cat "$folder/old.pdf")" = "old page" ] || { echo "FAILED: old.pdf changed"; failures=$((failures + 1)); }
[ "$(ls -A "$folder" | wc -l)" -eq 3 ] || { echo "FAILED: left behind:"; ls -A "$folder"; failures=$((failures + 1)); }
rm "$folder/old.pdf"

# SIGTERM during a long graphing: the graphing stops, the picture is written.
equations=""
for k in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do equations="$equations -e y=sin($k*x)"; done
(cd "$folder" && exec "$program" --batch --size 4000x1000 --fineness 1000 $equations --export stopped.png) 2>"$folder/errors" &
worker=$!
sleep 2
kill -TERM "$worker"
wait "$worker"
status=$?
if [ "$status" -ne 1 ] || ! grep -q "interrupted (signal 15)" "$folder/errors" || [ ! -s "$folder/stopped.png" ]; then
    echo "FAILED: SIGTERM -> status $status"; cat "$folder/errors"; failures=$((failures + 1))
fi

# A pipe that nothing reads: every kind of output fails at once.
mkfifo "$folder/pipe"
for output in "--export pipe.png" "--export pipe.svg" "--export pipe.pdf" "--tables pipe.txt"; do
    ln -s pipe "$folder/${output#* }"
    expect 1 "${output#* }: nothing is reading from it" "$program" --batch -e "y = x" $output
    rm "$folder/${output#* }"
done
expect 1 "Unable to write to file pipe--try again" "$program" --batch -e "y = x" --save pipe

# A reader that leaves early, and SIGTERM while a reader takes nothing. The
# shell opens the pipe for reading and writing (so that opening does not
# wait), starts the reader on it, and keeps only a writing end (so that the
# reader is the only one); at the end it gives a reader still waiting the
# byte it waits for, in case the program wrote nothing.
# tables runs in the background: the program itself is $!.
tables() { cd "$folder" && exec 4>&- && exec "$program" --batch -e "y = a sin x {a: 1, 3000, 1}" --tables pipe; }
reading() { exec 3<>"$folder/pipe"; "$@" <&3 >/dev/null 3<&- & exec 4>"$folder/pipe" 3<&-; }
release() { kill -0 "$1" 2>/dev/null && printf x >&4; wait "$1"; exec 4>&-; }
reading head -c 10
reader=$!
tables 2>"$folder/errors" &
wait "$!"
status=$?
release "$reader"
if [ "$status" -ne 1 ] || ! grep -q "pipe: its reader stopped reading before the end" "$folder/errors"; then
    echo "FAILED: early reader -> status $status"; cat "$folder/errors"; failures=$((failures + 1))
fi
stopWhenWritten() { head -c 1; kill -TERM "$(cat "$folder/worker")"; }
reading stopWhenWritten
stopper=$!
tables 2>"$folder/errors" &
echo $! >"$folder/worker"
wait "$!"
status=$?
release "$stopper"
if [ "$status" -ne 1 ] || ! grep -q "cannot write the point tables to pipe: stopped by a signal" "$folder/errors"; then
    echo "FAILED: SIGTERM while writing into a pipe -> status $status"; cat "$folder/errors"; failures=$((failures + 1))
fi

[ "$failures" -eq 0 ]
