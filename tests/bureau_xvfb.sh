#!/usr/bin/env bash
# Runs a test program on a real X server with a window manager: a virtual
# screen of the size given (Xvfb, on a display number it picks itself, so
# that runs side by side never meet) and openbox on it. Every wait is
# bounded; the server and the manager end with this script.
#   bureau_xvfb.sh LARGEURxHAUTEUR PROGRAMME [ARGUMENTS...]
# Status 77 (skipped) when Xvfb or openbox is not installed.
set -u
taille=$1
shift
command -v Xvfb >/dev/null && command -v openbox >/dev/null || {
  echo "Xvfb ou openbox absent : essai sauté." >&2
  exit 77
}
temp=$(mktemp -d)
pids=()
finir() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null; done
  rm -rf "$temp"
}
trap finir EXIT

# The server writes its display number on the descriptor given once it
# accepts connections.
exec 3>"$temp/ecran"
Xvfb -displayfd 3 -screen 0 "${taille}x24" -nolisten tcp >"$temp/xvfb.log" 2>&1 &
pids+=($!)
exec 3>&-
for _ in $(seq 100); do
  [ -s "$temp/ecran" ] && break
  sleep 0.1
done
numero=$(head -n1 "$temp/ecran" 2>/dev/null)
[ -n "$numero" ] || { echo "Xvfb n'a pas démarré :" >&2; cat "$temp/xvfb.log" >&2; exit 1; }
export DISPLAY=":$numero"

# openbox runs its start command once it manages the screen.
HOME="$temp" openbox --sm-disable --startup "touch '$temp/pret'" >"$temp/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -e "$temp/pret" ] && break
  sleep 0.1
done
[ -e "$temp/pret" ] || { echo "openbox n'a pas démarré :" >&2; cat "$temp/openbox.log" >&2; exit 1; }

QT_QPA_PLATFORM=xcb "$@"
statut=$?
exit "$statut"
