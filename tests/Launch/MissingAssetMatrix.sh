#!/usr/bin/env bash
# The missing-asset matrix: every file a run of the default level reads (the level and each asset it binds) is
# removed in turn from a copy of the content, and the level is played again with the same driver and frame cap.
# Each run must end without a crash or sanitizer report: normally (exit 0), or for the level itself with an error
# naming it. Prints "N of N assets survived" and the outcome of each run; fails when any run did not survive.
# Usage: MissingAssetMatrix.sh <source dir> <executable> <frames> [driver switches...]
#   The driver is -randominput=<seed> today; the demo's -autoplay can take its place.
set -u
source_dir="$1"
exe="$2"
frames="$3"
shift 3
driver=("$@")
if ((${#driver[@]} == 0)); then
	driver=(-randominput=11)
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

copy_content() {
	local project="$1"
	for root in content TKVShadows/Content engine/Content; do
		mkdir -p "$project/$(dirname "$root")"
		cp -r "$source_dir/$root" "$project/$root"
	done
}

# One clean run lists what the level binds, as paths relative to the project.
copy_content "$work/base"
if ! "$exe" -projectdir="$work/base" -seed=11 "${driver[@]}" -frames="$frames" -listassets >"$work/base.log" 2>&1; then
	cat "$work/base.log"
	echo "the run with every asset present failed" >&2
	exit 1
fi
sed -n -e 's/^Level file: //p' -e 's/^Asset file: //p' "$work/base.log" | sed "s|^$work/base/||" >"$work/files"
total=$(wc -l <"$work/files")
if ((total == 0)); then
	echo "the clean run listed no files" >&2
	exit 1
fi
level=$(head -n 1 "$work/files")

run_one() {
	local index="$1" file="$2"
	local project="$work/run$index"
	copy_content "$project"
	rm -f "$project/$file"
	"$exe" -projectdir="$project" -seed=11 "${driver[@]}" -frames="$frames" >"$project.log" 2>&1
	local status=$?
	local verdict
	if [[ "$file" == "$level" ]]; then
		# Without its level the run cannot start: it must say which file is missing.
		if ((status != 0 && status < 128)) && grep -q "$(basename "$file")" "$project.log"; then
			verdict="survived: ends with an error naming the level"
		else
			verdict="FAILED (exit $status)"
		fi
	elif ((status == 0)); then
		verdict="survived: $(sed -n 's/^\[.*\] Outcome: //p' "$project.log" | tail -n 1)"
	else
		verdict="FAILED (exit $status)"
	fi
	echo "$file: $verdict" >"$project.verdict"
	if [[ "$verdict" == FAILED* ]]; then
		tail -n 20 "$project.log" >>"$project.verdict"
	fi
	rm -rf "$project"
}
export -f run_one copy_content
export work exe frames level source_dir
export DRIVER_SWITCHES="${driver[*]}"

index=0
while IFS= read -r file; do
	index=$((index + 1))
	echo "$index $file"
done <"$work/files" | xargs -P "$(nproc)" -L 1 bash -c 'driver=($DRIVER_SWITCHES); run_one "$0" "$1"'

survived=0
for ((index = 1; index <= total; ++index)); do
	cat "$work/run$index.verdict"
	if ! grep -q "^[^:]*: FAILED" "$work/run$index.verdict"; then
		survived=$((survived + 1))
	fi
done
echo "$survived of $total assets survived"
((survived == total))
