#!/bin/sh
# Builds Curvessa and starts it; arguments go to curvessa (equation lists, --eval TEXT, --help).
set -eu
cd "$(dirname "$0")/.."
./scripts/build.sh >&2
exec ./build/curvessa "$@"
