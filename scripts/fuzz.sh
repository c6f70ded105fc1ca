#!/usr/bin/env bash
# Replays the seed corpus of every fuzz target (the shipped content, the fault reproducers, fuzz/corpus/), then
# fuzzes each target for a bounded time, all targets side by side. A crash, sanitizer report or failed oracle
# fails the run and leaves the input in <build dir>/fuzz-work/crash-*.
# Usage: scripts/fuzz.sh <build dir with DUSKVALE_BUILD_FUZZ> [seconds per target, default 60]
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(cd "$1" && pwd)"
SECONDS_PER_TARGET="${2:-60}"
WORK="$BUILD/fuzz-work"
rm -rf "$WORK"
mkdir -p "$WORK/seeds/LevelFile" "$WORK/seeds/AssetFile"

# Seeds from the shipped content: every level, and every asset file of the three content roots.
cp "$ROOT"/content/Maps/*.json "$ROOT"/tests/Launch/*.json "$WORK/seeds/LevelFile/"
index=0
while IFS= read -r file; do
	index=$((index + 1))
	cp "$file" "$WORK/seeds/AssetFile/$index-$(basename "$file")"
done < <(find "$ROOT/content" "$ROOT/TKVShadows/Content" "$ROOT/engine/Content" -name '*.json' -not -path '*/Maps/*' | sort)

TARGETS=(FuzzLevelFile FuzzAssetFile FuzzIni FuzzCommandLine)
seeds_of() {
	case "$1" in
		FuzzLevelFile) echo "$WORK/seeds/LevelFile $ROOT/fuzz/corpus/LevelFile" ;;
		FuzzAssetFile) echo "$WORK/seeds/AssetFile $ROOT/fuzz/corpus/AssetFile" ;;
		FuzzIni) echo "$ROOT/fuzz/corpus/Ini" ;;
		FuzzCommandLine) echo "$ROOT/fuzz/corpus/CommandLine" ;;
	esac
}

# Replay: every seed once.
for target in "${TARGETS[@]}"; do
	# shellcheck disable=SC2046
	if ! "$BUILD/bin/$target" -runs=0 -artifact_prefix="$WORK/crash-$target-" $(seeds_of "$target") \
		>"$WORK/$target-replay.log" 2>&1; then
		tail -n 40 "$WORK/$target-replay.log"
		echo "$target: a seed of the corpus fails" >&2
		exit 1
	fi
	echo "$target: corpus replayed ($(grep -c . <<<"$(ls $(seeds_of "$target"))") seeds)"
done

# Bounded fuzzing, every target at once.
pids=()
for target in "${TARGETS[@]}"; do
	mkdir -p "$WORK/corpus/$target"
	# shellcheck disable=SC2046
	"$BUILD/bin/$target" -max_total_time="$SECONDS_PER_TARGET" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 \
		-artifact_prefix="$WORK/crash-$target-" "$WORK/corpus/$target" $(seeds_of "$target") \
		>"$WORK/$target.log" 2>&1 &
	pids+=($!)
done
failed=0
for i in "${!TARGETS[@]}"; do
	target="${TARGETS[$i]}"
	if ! wait "${pids[$i]}"; then
		failed=1
		tail -n 60 "$WORK/$target.log"
		echo "$target: fuzzing found a failure; the input is in $WORK/crash-$target-*" >&2
	fi
	runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$WORK/$target.log" | tail -n 1)
	echo "$target: ${runs:-0} runs in ${SECONDS_PER_TARGET} s"
done
exit "$failed"
