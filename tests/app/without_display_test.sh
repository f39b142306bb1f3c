#!/bin/sh
# The real program where no display can be had: the batch mode and --eval
# never open one, whatever DISPLAY and QT_QPA_PLATFORM say; the window says
# it cannot open and ends with status 1, without a core dump. Argument: the program.
program=$1
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
failures=0

# expect STATUS TEXT COMMAND...: COMMAND (run in the folder) ends with STATUS
# and says TEXT on standard error (an empty TEXT: anything).
expect() {
    want=$1 text=$2
    shift 2
    (cd "$folder" && ulimit -c 0 && "$@") >"$folder/output" 2>"$folder/errors"
    got=$?
    if [ "$got" -ne "$want" ] || { [ -n "$text" ] && ! grep -q -- "$text" "$folder/errors"; }; then
        echo "FAILED: $* -> status $got (wanted $want), said:"; cat "$folder/errors"
        failures=$((failures + 1))
    fi
}

# A picture for each environment that names a display the batch mode cannot use.
for environment in "DISPLAY=:999" "QT_QPA_PLATFORM=bogus" "DISPLAY=:999 QT_QPA_PLATFORM=xcb" \
                   "WAYLAND_DISPLAY=nowhere QT_QPA_PLATFORM=wayland"; do
    rm -f "$folder/graph.png"
    expect 0 "" env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM $environment \
        "$program" --batch -e "y = x" --export graph.png
    head -c 4 "$folder/graph.png" 2>/dev/null | grep -q PNG ||
        { echo "FAILED: no picture under $environment"; failures=$((failures + 1)); }
    expect 0 "" env $environment "$program" --eval "1+1"
    grep -qx 2 "$folder/output" || { echo "FAILED: --eval under $environment"; failures=$((failures + 1)); }
done

# The window, where the display named cannot be opened.
expect 1 "cannot open the grapher's window" env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=:999 "$program"
expect 1 "cannot open the grapher's window" env QT_QPA_PLATFORM=bogus "$program"
expect 1 "cannot open the grapher's window" env -u QT_QPA_PLATFORM DISPLAY=:999 "$program" -platform bogus

[ "$failures" -eq 0 ]
