#!/usr/bin/env bash
# Sets up, builds and runs the demo headless on the default level.
# Extra arguments go to the executable, e.g. scripts/run-demo.sh -autoplay -seed=7
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${DUSKVALE_BUILD_DIR:-$ROOT/build}"
"$ROOT/scripts/setup.sh" "$BUILD_DIR"
cd "$ROOT"
exec "$BUILD_DIR/bin/Duskvale" "$@"
