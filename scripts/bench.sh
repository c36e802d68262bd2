#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench/, kept between runs) and runs
# them all; ends with one line per figure: the time (or peak memory), its
# floor measured in the same run, the ratio, the target and whether it is
# met. Exit status 2 when a target is missed.
#
# Each benchmark runs in many short repetitions, interleaved at random, and
# the best of each is kept, so a busy machine disturbs a measurement and its
# floor alike; run it on a calm machine all the same. Extra arguments go to
# the benchmark executable, e.g.
#   scripts/bench.sh --benchmark_filter='calculs|lecture'
# (a filter leaves the figures of the benchmarks not run as missed).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/installer-dependances.sh libbenchmark-dev
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DCADRAXIS_BENCH=ON >/dev/null
cmake --build build-bench --target bench_cadraxis >/dev/null

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
exec build-bench/bin/bench_cadraxis --benchmark_enable_random_interleaving=true "$@"
