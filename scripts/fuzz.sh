#!/bin/sh
# Builds the libFuzzer targets with clang into build-fuzz/ (or $FUZZ_BUILD_DIR)
# and runs each for SECONDS (60 by default), one process at a time, from its
# seed corpus in tests/fuzz/corpus/ with the dictionary tests/fuzz/curvessa.dict.
# Fails when any target crashes, leaks, times out or hits its oracle; the
# input that did is kept in the build folder's findings/ and named here.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
./scripts/install-deps.sh
build=${FUZZ_BUILD_DIR:-build-fuzz}
LAUNCHER=""
if command -v ccache >/dev/null 2>&1; then LAUNCHER="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"; fi
CC=clang CXX=clang++ cmake -S . -B "$build" $LAUNCHER -DCURVESSA_FUZZ=ON
cmake --build "$build" --parallel "$(nproc)"

failed=""
for target in expression equation list drawing; do
    case $target in
    list | drawing) seeds=tests/fuzz/corpus/lists ;;
    *) seeds=tests/fuzz/corpus/$target ;;
    esac
    # New inputs the run finds go to the build folder; the seeds stay as they are.
    corpus=$build/corpus/$target
    findings=$build/findings/$target
    mkdir -p "$corpus" "$findings"
    echo "== $target: $seconds s"
    if ! "$build/${target}_fuzzer" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
        -dict=tests/fuzz/curvessa.dict -artifact_prefix="$findings/" -print_final_stats=1 \
        "$corpus" "$seeds"; then
        failed="$failed $target"
        echo "== $target failed; the input is in $findings:"
        ls -l "$findings"
    fi
done
if [ -n "$failed" ]; then
    echo "fuzzing failed:$failed"
    exit 1
fi
echo "fuzzing passed: every target ran $seconds s without a fault"
