#!/usr/bin/env bash
# Runs a command that must succeed: passes when it exits 0 and its output contains every expected text, and none of
# the texts given with a leading '!'.
# Usage: ExpectOutput.sh <expected text | !absent text>... -- <command> [args...]
set -u
expected=()
while [[ $# -gt 0 && "$1" != "--" ]]; do
	expected+=("$1")
	shift
done
shift
output="$("$@" 2>&1)"
status=$?
echo "$output"
if [[ $status -ne 0 ]]; then
	echo "expected exit 0, got $status" >&2
	exit 1
fi
for text in "${expected[@]}"; do
	if [[ "$text" == '!'* ]]; then
		if [[ "$output" == *"${text:1}"* ]]; then
			echo "expected the output not to contain: ${text:1}" >&2
			exit 1
		fi
	elif [[ "$output" != *"$text"* ]]; then
		echo "expected the output to contain: $text" >&2
		exit 1
	fi
done
exit 0
