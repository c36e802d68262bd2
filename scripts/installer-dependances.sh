#!/usr/bin/env bash
# Installs, with apt-get, the Debian packages that building and testing need
# and that are not installed yet; extra package names may be given (the
# benchmarks add libbenchmark-dev, the fuzzers clang).
set -euo pipefail

paquets=(g++ cmake ninja-build qt6-base-dev qt6-translations-l10n libgl-dev libglx-dev libgtest-dev coinor-libcbc-dev coinor-libclp-dev libqrencode-dev liblapack-dev libblas-dev gfortran pkg-config fonts-liberation fontconfig xvfb openbox zbar-tools poppler-utils python3 "$@")
manquants=()
for p in "${paquets[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || manquants+=("$p")
done
if [ ${#manquants[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${manquants[@]}"
fi
