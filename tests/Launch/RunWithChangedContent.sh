#!/usr/bin/env bash
# Runs the executable on a copy of the project's content in which one asset file is replaced or removed: passes
# when the run exits 0 and its output contains the expected text.
# Usage: RunWithChangedContent.sh <source dir> <asset file, relative to the source dir> <replacement file | --remove>
#        <expected text> <executable> [args...]
set -u
source_dir="$1"
asset_file="$2"
replacement="$3"
expected="$4"
shift 4
project="$(mktemp -d)"
trap 'rm -rf "$project"' EXIT
for root in content TKVShadows/Content engine/Content; do
	mkdir -p "$project/$(dirname "$root")"
	cp -r "$source_dir/$root" "$project/$root"
done
if [[ "$replacement" == "--remove" ]]; then
	rm -f "$project/$asset_file"
else
	cp "$replacement" "$project/$asset_file"
fi
output="$("$@" -projectdir="$project" 2>&1)"
status=$?
echo "$output"
if [[ $status -ne 0 ]]; then
	echo "expected exit 0, got $status" >&2
	exit 1
fi
if [[ "$output" != *"$expected"* ]]; then
	echo "expected the output to contain: $expected" >&2
	exit 1
fi
exit 0
