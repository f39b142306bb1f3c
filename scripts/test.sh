#!/bin/sh
# Builds Curvessa with its tests and runs every test through ctest.
# Extra arguments go to cmake's configure step, e.g. -DCURVESSA_SANITIZE=ON
# (with BUILD_DIR=build-sanitize to keep the two builds apart).
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh "$@"
BUILD_DIR=${BUILD_DIR:-build}
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)"
