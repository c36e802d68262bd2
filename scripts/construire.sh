#!/usr/bin/env bash
# Configures and builds into build/ (kept between runs, so rebuilds are
# incremental). Extra arguments go to CMake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja "$@" >/dev/null
cmake --build build
