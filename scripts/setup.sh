#!/usr/bin/env bash
# Installs what the build needs (Debian packages), then configures and builds.
# Usage: scripts/setup.sh [build-dir [cmake options...]]
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${1:-$ROOT/build}"
# clang and its runtime libraries (libFuzzer, the sanitizers) build the sanitizer and fuzz targets.
PACKAGES=(cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libbullet-dev librecast-dev
	clang libclang-rt-dev)

missing=()
for pkg in "${PACKAGES[@]}"; do
	if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
		missing+=("$pkg")
	fi
done

if ((${#missing[@]})); then
	if [[ $(id -u) -eq 0 ]]; then
		echo "Installing: ${missing[*]}"
		export DEBIAN_FRONTEND=noninteractive
		if ! apt-get install -y --no-install-recommends "${missing[@]}"; then
			apt-get update
			apt-get install -y --no-install-recommends "${missing[@]}"
		fi
	else
		echo "Missing packages: ${missing[*]}" >&2
		echo "Run: sudo apt-get install -y ${missing[*]}" >&2
		exit 1
	fi
fi

cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${@:2}"
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
