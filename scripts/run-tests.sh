#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${DUSKVALE_BUILD_DIR:-$ROOT/build}"
# Warnings fail the build here, as in CI.
"$ROOT/scripts/setup.sh" "$BUILD_DIR" -DDUSKVALE_WARNINGS_AS_ERRORS=ON
cd "$BUILD_DIR"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
