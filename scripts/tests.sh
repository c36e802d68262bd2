#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (window tests on Qt's
# offscreen platform); then builds the same tree with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ and runs every test again there.
#
# The whole run (configure, build, tests) has a pre-filled user's folder as
# its XDG_DATA_HOME, and fails unless that folder is byte for byte as it was
# at the end: nothing but the program itself, at the user's word, may write
# in a user's folder.
set -euo pipefail
cd "$(dirname "$0")/.."

garde=$(mktemp -d /tmp/cadraxis-garde-XXXXXX)
trap 'rm -rf "$garde"' EXIT
mkdir -p "$garde/cadraxis/Config" "$garde/cadraxis/Fiches"
cp data/Config/* "$garde/cadraxis/Config/"
printf '"MD",9999\r\n' >>"$garde/cadraxis/Config/Barres.cfg"
cp data/Fiches/Demo01.fic "$garde/cadraxis/Fiches/Client Dupont.FIC"
empreinte() { (cd "$1" && find . -printf '%p %y %m %s\n' | LC_ALL=C sort && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum); }
avant=$(empreinte "$garde")
export XDG_DATA_HOME="$garde"

bash scripts/installer-dependances.sh
bash scripts/construire.sh
ctest --test-dir build --output-on-failure
bash scripts/tests-sanitizers.sh

if [ "$(empreinte "$garde")" != "$avant" ]; then
  echo "ÉCHEC : le dossier de l'utilisateur ($garde/cadraxis) a été modifié par la construction ou les tests." >&2
  diff <(echo "$avant") <(empreinte "$garde") >&2 || true
  exit 1
fi
echo "Dossier de l'utilisateur inchangé par la construction et les tests."
