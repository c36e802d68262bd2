#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program on the user's
# folder (~/.local/share/cadraxis); extra arguments go to the program
# (a sheet to open, --dossier DOSSIER).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/installer-dependances.sh
bash scripts/construire.sh
exec build/bin/cadraxis "$@"
