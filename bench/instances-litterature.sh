#!/usr/bin/env bash
# Usage: bench/instances-litterature.sh DOSSIER [BORNES]   (build/bin/cadraxis-export built first; run it under the build lock)
# Plans every instance file of DOSSIER (n, length, then n piece lengths, one number a line: the BPPLIB format) through
# `cadraxis-export --liste`, checks each plan sound and times it; BORNES ("name lower upper" a line) gives known optima.
#
# One line per instance: family (the instance's folder), name, pieces, bar length, bars of the plan, the sum's
# bound ceil(Σ/L), the known optimum (or lower-upper), the engine's bound in bars, the optimal flag, wall time in ms
# and the verdict: ok, "> 1 s", REFUS (the list reader's or the tool's message), NON SAIN (a piece lost, added or
# left unplaced, a bar overfull or of a length not in stock), FAUTE (marked optimal above a known optimum, or the
# engine's bound above it). Then, per family: count, at the known optimum, proven, worst time, and the failures.
# Exit status 1 when a plan is unsound or a fault is found. Instances stay outside the repository.
set -euo pipefail

if [ $# -lt 1 ] || [ ! -d "$1" ]; then
  echo "usage : $0 DOSSIER [BORNES]" >&2
  exit 2
fi
racine="$(cd "$(dirname "$0")/.." && pwd)"
dossier="$(cd "$1" && pwd)"
bornes="${2:-}"
export_outil="${CADRAXIS_EXPORT:-$racine/build/bin/cadraxis-export}"
limite_ms="${LIMITE_MS:-1000}"

command -v jq >/dev/null || bash "$racine/scripts/installer-dependances.sh" jq >/dev/null
[ -x "$export_outil" ] || { echo "$export_outil manque : construire cadraxis-export d'abord" >&2; exit 2; }

travail="$(mktemp -d)"
trap 'rm -rf "$travail"' EXIT
# Never the real user's folder: the tool makes its folder ready here.
export HOME="$travail/home" CADRAXIS_DOSSIER="$travail/dossier" XDG_DATA_HOME="$travail/home/.local/share"
mkdir -p "$HOME" "$CADRAXIS_DOSSIER"

declare -A optimum_connu
if [ -n "$bornes" ]; then
  while read -r nom bas haut _; do
    [ -n "${nom:-}" ] && optimum_connu["$nom"]="$bas $haut"
  done < <(tr -d '\r' < "$bornes")
fi

# The checks on the JSON document, one tab-separated line:
# bars, optimal, engine's bound (mm), pieces as listed (0/1), bars holding their pieces (0/1), unplaced pieces.
read -r -d '' verification <<'JQ' || true
.plan_coupe.categories as $c
| [$c[].barres[]] as $b
| ([$b[].pieces[]] + [$c[].non_placees[]] | sort) as $obtenues
| ([.liste.pieces[] | . as $p | range($p.nombre) | $p.longueur] | sort) as $voulues
| .liste.barres as $stock
| [ ($b | length),
    ($c | all(.optimal)),
    ($c | map(.borne) | add),
    (if $obtenues == $voulues then 1 else 0 end),
    (if ($b | all(((.pieces | add) // 0) as $s | $s <= .longueur and $s + .chute == .longueur
                  and (.stock or (.longueur as $l | $stock | index($l) != null))))
     then 1 else 0 end),
    ([$c[].non_placees[]] | length) ]
| @tsv
JQ

resultats="$travail/resultats.tsv"
: > "$resultats"
statut=0
printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' famille instance pieces L barres "⌈Σ/L⌉" optimum borne optimal ms verdict
while IFS= read -r -d '' fichier; do
  nom="$(basename "$fichier" .txt)"
  famille="$(basename "$(dirname "$fichier")")"
  mapfile -t nombres < <(tr -s ' \t\r' '\n\n\n' < "$fichier" | grep -v '^$')
  n="${nombres[0]}"; L="${nombres[1]}"
  liste="$travail/$nom.csv"
  {
    printf '"PARAMETRES";0;0;0\r\n"BARRE";%s\r\n' "$L"
    printf '%s\n' "${nombres[@]:2:$n}" | sort -n | uniq -c | sort -k2,2nr |
      awk '{ printf "\"PIECE\";%s;%s\r\n", $2, $1 }'
  } > "$liste"
  somme=$(printf '%s\n' "${nombres[@]:2:$n}" | awk '{ s += $1 } END { print s }')
  borne_somme=$(( (somme + L - 1) / L ))
  optimum="?"; bas=""; haut=""
  if [ -n "${optimum_connu[$nom]:-}" ]; then
    read -r bas haut <<< "${optimum_connu[$nom]}"
    if [ "$bas" = "$haut" ]; then optimum="$bas"; else optimum="$bas-$haut"; fi
  fi

  sortie="$travail/$nom.json"
  debut=$(date +%s%N)
  set +e
  "$export_outil" --liste "$liste" --json "$sortie" 2> "$travail/erreur.txt" >/dev/null
  rc=$?
  set -e
  ms=$(( ($(date +%s%N) - debut) / 1000000 ))

  if [ "$rc" -ne 0 ]; then
    verdict="REFUS ($rc) : $(tr '\n' ' ' < "$travail/erreur.txt")"
    printf '%s\t%s\t%s\t%s\t-\t%s\t%s\t-\t-\t%s\t%s\n' "$famille" "$nom" "$n" "$L" "$borne_somme" "$optimum" "$ms" "$verdict"
    printf '%s\t%s\t-\t-\t-\t%s\t%s\n' "$famille" "$nom" "$ms" "REFUS" >> "$resultats"
    statut=1
    continue
  fi
  IFS=$'\t' read -r barres optimal borne pieces_ok barres_ok non_placees < <(jq -r "$verification" "$sortie")
  borne_barres=$(( (borne + L - 1) / L ))
  verdicts=()
  [ "$pieces_ok" = 1 ] || verdicts+=("NON SAIN : pièces perdues ou ajoutées")
  [ "$barres_ok" = 1 ] || verdicts+=("NON SAIN : barre trop pleine ou hors stock")
  [ "$non_placees" = 0 ] || verdicts+=("NON SAIN : $non_placees pièces non placées")
  if [ -n "$haut" ] && [ "$optimal" = true ] && [ "$barres" -gt "$haut" ]; then
    verdicts+=("FAUTE : marqué optimal avec $barres barres, optimum $optimum")
  fi
  if [ -n "$haut" ] && [ "$borne_barres" -gt "$haut" ]; then
    verdicts+=("FAUTE : borne $borne_barres au-dessus de l'optimum $optimum")
  fi
  [ "$ms" -lt "$limite_ms" ] || verdicts+=("> $limite_ms ms")
  if [ ${#verdicts[@]} -eq 0 ]; then verdict=ok; else verdict="$(IFS='; '; echo "${verdicts[*]}")"; fi
  case "$verdict" in *"NON SAIN"*|*FAUTE*) statut=1 ;; esac
  a_l_optimum=-
  [ "$optimum" != "?" ] && [ "$bas" = "$haut" ] && { [ "$barres" -eq "$bas" ] && a_l_optimum=1 || a_l_optimum=0; }
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$famille" "$nom" "$n" "$L" "$barres" "$borne_somme" "$optimum" \
    "$borne_barres" "$optimal" "$ms" "$verdict"
  printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$famille" "$nom" "$a_l_optimum" "$optimal" "$(( barres - borne_somme ))" "$ms" \
    "$verdict" >> "$resultats"
done < <(find "$dossier" -type f -name '*.txt' -print0 | sort -z -V)

echo
printf 'famille\tinstances\tà l optimum connu\tprouvées\tau-dessus de ⌈Σ/L⌉\tpire ms\tproblèmes\n'
awk -F'\t' '
  { f = $1; nb[f]++
    if ($3 == 1) opt[f]++; if ($3 != "-") connu[f]++
    if ($4 == "true") prouve[f]++
    if ($5 != "-" && $5 > 0) dessus[f]++
    if ($6 > pire[f]) { pire[f] = $6; lent[f] = $2 }
    if ($7 != "ok") { pb[f] = pb[f] (pb[f] == "" ? "" : ", ") $2 " (" $7 ")" } }
  END { for (f in nb)
          printf "%s\t%d\t%d/%d\t%d\t%d\t%d (%s)\t%s\n", f, nb[f], opt[f], connu[f], prouve[f], dessus[f], pire[f], lent[f],
                 (pb[f] == "" ? "aucun" : pb[f]) }' "$resultats" | sort
exit "$statut"
