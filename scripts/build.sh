#!/bin/sh
# Installs what is missing, then configures and builds into build/ (or $BUILD_DIR).
# Extra arguments go to cmake's configure step, e.g. -DCURVESSA_SANITIZE=ON.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
# A compiler cache, where the machine has one, makes rebuilds of a fresh clone quick.
LAUNCHER=""
if command -v ccache >/dev/null 2>&1; then LAUNCHER="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"; fi
cmake -S . -B "$BUILD_DIR" $LAUNCHER "$@"
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
