#!/usr/bin/env bash
# Sets up, builds and runs every test; then the hour soak, the sanitizer build with every test and a headless run
# under it, and the fuzz targets (corpus replay and bounded fuzzing).
# DUSKVALE_SKIP_SANITIZE=1 stops after the normal build's tests and the soak.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${DUSKVALE_BUILD_DIR:-$ROOT/build}"
SANITIZE_DIR="${DUSKVALE_SANITIZE_BUILD_DIR:-$ROOT/build-sanitize}"
FUZZ_SECONDS="${DUSKVALE_FUZZ_SECONDS:-60}"

step() { echo "== $* ($(date -u +%H:%M:%S))"; }

step "Normal build"
# Warnings fail the build here, as in CI.
"$ROOT/scripts/setup.sh" "$BUILD_DIR" -DDUSKVALE_WARNINGS_AS_ERRORS=ON
step "Tests"
(cd "$BUILD_DIR" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)

step "Soak: one hour of game time with random input, memory bounded"
"$BUILD_DIR/bin/Duskvale" -projectdir="$ROOT" -randominput=7 -seed=7 -frames=216000 -memcheck | tail -n 4

if [[ "${DUSKVALE_SKIP_SANITIZE:-0}" == "1" ]]; then
	exit 0
fi

step "Sanitizer build (AddressSanitizer, LeakSanitizer, UndefinedBehaviorSanitizer; clang with the fuzz targets)"
cmake -S "$ROOT" -B "$SANITIZE_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	-DDUSKVALE_SANITIZE=ON -DDUSKVALE_BUILD_FUZZ=ON -DDUSKVALE_BUILD_BENCH=OFF >/dev/null
cmake --build "$SANITIZE_DIR" --parallel "$(nproc)"
# No suppressions: any report ends its process with a failure.
export ASAN_OPTIONS="detect_leaks=1:strict_init_order=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
step "Tests under the sanitizers"
(cd "$SANITIZE_DIR" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
step "Headless run of the default level under the sanitizers: two minutes of game time with random input"
"$SANITIZE_DIR/bin/Duskvale" -projectdir="$ROOT" -randominput=5 -seed=5 -frames=7200 -memcheck | tail -n 4

step "Fuzzing: corpus replay, then ${FUZZ_SECONDS} s per target"
"$ROOT/scripts/fuzz.sh" "$SANITIZE_DIR" "$FUZZ_SECONDS"
step "Done"
