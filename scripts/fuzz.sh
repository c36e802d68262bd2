#!/usr/bin/env bash
# Builds the fuzz programs with clang++ (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) in build-fuzz/ and runs each for SECONDS
# seconds, one after the other, at the lowest priority.
#
#   bash scripts/fuzz.sh SECONDS [TARGET...]
#
# TARGET is one of: fiche param_fab param_prix param_barres chemin_complet (default: all
# that are built). Seeds come from fuzz/corpus/TARGET (never written to); the
# inputs the fuzzer finds go to build-fuzz/corpus/TARGET and a failing input
# to build-fuzz/artefacts/TARGET/. Add a failing input to fuzz/corpus/TARGET
# once fixed: the test suite replays that directory.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || ! [[ "$1" =~ ^[0-9]+$ ]]; then
  echo "usage : $0 SECONDES [fiche|param_fab|param_prix|param_barres|chemin_complet ...]" >&2
  exit 2
fi
secondes=$1
shift

bash scripts/installer-dependances.sh clang
command -v clang++ >/dev/null || { echo "clang++ est nécessaire (paquet clang)" >&2; exit 2; }
verrou=/tmp/cadraxis-build.lock
flock "$verrou" cmake -S fuzz -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null

cibles=("$@")
[ ${#cibles[@]} -eq 0 ] && cibles=(fiche param_fab param_prix param_barres chemin_complet)

echec=0
for c in "${cibles[@]}"; do
  programme="build-fuzz/fuzz_$c"
  # Each program is built alone, so that one that does not build (the whole
  # path before the calculations exist) does not stop the others.
  if ! flock "$verrou" nice -n 19 cmake --build build-fuzz --target "fuzz_$c" >"build-fuzz/construction_$c.log" 2>&1; then
    echo "== fuzz_$c : construction impossible (voir build-fuzz/construction_$c.log)" >&2
    echec=1
    continue
  fi
  mkdir -p "build-fuzz/corpus/$c" "build-fuzz/artefacts/$c"
  journal="build-fuzz/fuzz_$c.log"
  echo "== fuzz_$c : $secondes s (journal $journal)"
  if nice -n 19 "$programme" "build-fuzz/corpus/$c" "fuzz/corpus/$c" \
      -dict=fuzz/cadraxis.dict -max_total_time="$secondes" -timeout=10 -rss_limit_mb=2048 \
      -max_len=16384 -print_final_stats=1 -artifact_prefix="build-fuzz/artefacts/$c/" >"$journal" 2>&1; then
    :
  else
    echo "   ÉCHEC : voir $journal et build-fuzz/artefacts/$c/" >&2
    echec=1
  fi
  # Executions and their rate, from libFuzzer's final statistics.
  awk '/stat::number_of_executed_units/ {n=$2} /stat::average_exec_per_sec/ {r=$2}
       END {if (n != "") printf "   %s exécutions, %s exécutions/s\n", n, r}' "$journal"
done
exit $echec
