#!/bin/sh
# Installs what is missing, then configures and builds into build/ (or $BUILD_DIR).
# Extra arguments go to cmake's configure step, e.g. -DCURVESSA_SANITIZE=ON.
set -eu
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
BUILD_DIR=${BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" "$@"
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
