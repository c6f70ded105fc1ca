#!/usr/bin/env bash
# Sets up, builds and runs every test; then the hour soak, the sanitizer build with every test and a headless run
# under it, and the fuzz targets (corpus replay and bounded fuzzing). The normal and the sanitizer build run side by
# side, and so do the soak, the sanitizer suite and the fuzzers: the whole run is bound by the slowest of each pair.
# DUSKVALE_SKIP_SANITIZE=1 stops after the normal build's tests and the soak.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${DUSKVALE_BUILD_DIR:-$ROOT/build}"
SANITIZE_DIR="${DUSKVALE_SANITIZE_BUILD_DIR:-$ROOT/build-sanitize}"
FUZZ_SECONDS="${DUSKVALE_FUZZ_SECONDS:-60}"
LOGS="$(mktemp -d)"
trap 'rm -rf "$LOGS"' EXIT

step() { echo "== $* ($(date -u +%H:%M:%S))"; }
# Waits for a background step; on failure prints its log and stops the run.
finish() {
	local pid="$1" name="$2" log="$3"
	if ! wait "$pid"; then
		cat "$log"
		echo "$name failed" >&2
		exit 1
	fi
	step "$name done"
}
sanitize=1
[[ "${DUSKVALE_SKIP_SANITIZE:-0}" == "1" ]] && sanitize=0

# Packages first (the set-up script installs them), so that the two builds never race for apt.
"$ROOT/scripts/setup.sh" --packages-only

if ((sanitize)); then
	step "Sanitizer build in the background (AddressSanitizer, LeakSanitizer, UndefinedBehaviorSanitizer; clang with the fuzz targets)"
	(cmake -S "$ROOT" -B "$SANITIZE_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DDUSKVALE_SANITIZE=ON -DDUSKVALE_BUILD_FUZZ=ON -DDUSKVALE_BUILD_BENCH=OFF &&
		cmake --build "$SANITIZE_DIR" --parallel "$(nproc)") >"$LOGS/sanitize-build.log" 2>&1 &
	sanitize_build=$!
fi

step "Normal build"
# Warnings fail the build here, as in CI.
"$ROOT/scripts/setup.sh" "$BUILD_DIR" -DDUSKVALE_WARNINGS_AS_ERRORS=ON
step "Tests"
(cd "$BUILD_DIR" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)

step "Soak in the background: one hour of game time with random input, memory bounded"
"$BUILD_DIR/bin/Duskvale" -projectdir="$ROOT" -randominput=7 -seed=7 -frames=216000 -memcheck >"$LOGS/soak.log" 2>&1 &
soak=$!

if ((sanitize)); then
	finish "$sanitize_build" "Sanitizer build" "$LOGS/sanitize-build.log"
	# No suppressions: any report ends its process with a failure.
	export ASAN_OPTIONS="detect_leaks=1:strict_init_order=1:detect_stack_use_after_return=1"
	export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
	step "Fuzzing in the background: corpus replay, then ${FUZZ_SECONDS} s per target"
	"$ROOT/scripts/fuzz.sh" "$SANITIZE_DIR" "$FUZZ_SECONDS" >"$LOGS/fuzz.log" 2>&1 &
	fuzz=$!
	step "Headless run of the default level under the sanitizers: two minutes of game time with random input"
	"$SANITIZE_DIR/bin/Duskvale" -projectdir="$ROOT" -randominput=5 -seed=5 -frames=7200 -memcheck >"$LOGS/run.log" 2>&1 ||
		{ cat "$LOGS/run.log"; exit 1; }
	tail -n 4 "$LOGS/run.log"
	step "Tests under the sanitizers"
	(cd "$SANITIZE_DIR" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
	finish "$fuzz" "Fuzzing" "$LOGS/fuzz.log"
	cat "$LOGS/fuzz.log"
fi

finish "$soak" "Soak" "$LOGS/soak.log"
tail -n 4 "$LOGS/soak.log"
step "Done"
