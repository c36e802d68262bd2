#!/usr/bin/env bash
# Builds the whole tree with AddressSanitizer and UndefinedBehaviorSanitizer
# (g++, option CADRAXIS_SANITIZE) in build-asan/ and runs every test there.
# Any memory error, leak or undefined behaviour fails the test it occurs in.
# Then the monkey drives every window at random for about a minute (a
# fixed seed and step count: every run of the command replays the same
# course; other seeds with scripts/singe.sh). Extra arguments go to ctest
# (for example -R test_core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/installer-dependances.sh
cmake -S . -B build-asan -G Ninja -DCADRAXIS_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build-asan
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --output-on-failure "$@"
# About a minute on the 2-core development machine.
pas=4000
if ! nice -n 19 build-asan/bin/singe "$pas" 1; then
  echo "singe : graine en échec 1 ; pour rejouer : bash scripts/singe.sh $pas 1" >&2
  exit 1
fi
