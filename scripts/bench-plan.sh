#!/usr/bin/env bash
# The cutting plan's figures alone: builds the benchmarks in Release
# (build-bench/, as scripts/bench.sh does) and prints the 50-line sheet's
# plan time, the share of the 200 generated sheets' categories proven
# optimal with the metres saved against first-fit decreasing, then, on the
# classic cutting-stock classes (20 instances each, fixed seeds), the share
# proven optimal, the worst time and the bars saved, for the seeds the
# engine was tuned on (series 1) and for others never used to tune it
# (series 2). Extra arguments go to the classes' program: a part of a class
# name to run only those classes.
# Exit status 2 when a target is missed.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/installer-dependances.sh libbenchmark-dev
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCADRAXIS_BENCH=ON >/dev/null
cmake --build build-bench --target bench_cadraxis plan_coupe_classes >/dev/null

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
statut=0
build-bench/bin/bench_cadraxis --benchmark_filter=plan_coupe || statut=$?
echo
build-bench/bin/plan_coupe_classes "$@" || statut=$?
echo
build-bench/bin/plan_coupe_classes --serie 2 "$@" || statut=$?
exit "$statut"
