#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (window tests on Qt's
# offscreen platform); then builds the same tree with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ and runs every test again there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/installer-dependances.sh
bash scripts/construire.sh
ctest --test-dir build --output-on-failure
bash scripts/tests-sanitizers.sh
