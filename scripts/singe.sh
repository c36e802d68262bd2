#!/usr/bin/env bash
# Builds the monkey with AddressSanitizer and UndefinedBehaviorSanitizer
# (g++, option CADRAXIS_SANITIZE, in build-asan/ as the sanitizer half of
# the test command) and runs it for STEPS steps from SEED, at low priority.
# The monkey drives every window of the program at random on the offscreen
# platform, in a temporary folder of its own; a seed and a step count replay
# the same run anywhere.
#
#   bash scripts/singe.sh STEPS [SEED]
#
# Without SEED, one is drawn and printed. A failing run prints its seed, its
# last steps and the command that replays it; `--bavard` after the seed
# writes every step as it begins.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]] || { [ $# -ge 2 ] && ! [[ "$2" =~ ^[0-9]+$ ]]; }; then
  echo "usage : $0 PAS [GRAINE] [--bavard]" >&2
  exit 2
fi
pas=$1
graine=${2:-$(( (RANDOM << 15 | RANDOM) ))}
shift $(( $# >= 2 ? 2 : 1 ))

bash scripts/installer-dependances.sh
verrou=/tmp/cadraxis-build.lock
flock "$verrou" cmake -S . -B build-asan -G Ninja -DCADRAXIS_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
flock "$verrou" nice -n 19 cmake --build build-asan --target singe

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
if ! nice -n 19 build-asan/bin/singe "$pas" "$graine" "$@"; then
  echo "singe : graine en échec $graine ; pour rejouer : bash scripts/singe.sh $pas $graine" >&2
  exit 1
fi
