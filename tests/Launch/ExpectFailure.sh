#!/usr/bin/env bash
# Runs a command that must fail: passes when it exits non-zero and its output contains the expected text.
# Usage: ExpectFailure.sh <expected text> <command> [args...]
set -u
expected="$1"
shift
output="$("$@" 2>&1)"
status=$?
echo "$output"
if [[ $status -eq 0 ]]; then
	echo "expected a non-zero exit, got 0" >&2
	exit 1
fi
if [[ "$output" != *"$expected"* ]]; then
	echo "expected the output to contain: $expected" >&2
	exit 1
fi
exit 0
