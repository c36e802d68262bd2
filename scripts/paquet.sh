#!/usr/bin/env bash
# Builds CADRAXIS in Release (build-paquet/) and writes the Debian binary
# package paquets/cadraxis_<version>_<arch>.deb, then checks it: lintian on
# the package, appstreamcli on its AppStream metadata, desktop-file-validate
# on its desktop entry. Fails when lintian or appstreamcli reports an error
# or the desktop entry is not valid.
#
# The compiler runs under `flock /tmp/cadraxis-build.lock nice -n 10`, so
# that it never competes with another build of the tree on this machine.
set -euo pipefail
umask 022
cd "$(dirname "$0")/.."
racine=$PWD
construction=$racine/build-paquet
sortie=$racine/paquets
verrou=(flock /tmp/cadraxis-build.lock nice -n 10)

bash scripts/installer-dependances.sh lintian appstream dpkg-dev desktop-file-utils

# Debian's hardening flags (stack protector, fortified functions, read-only
# relocations bound at start); CMake reads CXXFLAGS and LDFLAGS, not CPPFLAGS.
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
export CXXFLAGS="$CXXFLAGS $CPPFLAGS"

"${verrou[@]}" cmake -S . -B "$construction" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
"${verrou[@]}" cmake --build "$construction" --target cadraxis cadraxis-export

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$construction/CMakeCache.txt")
architecture=$(dpkg --print-architecture)
version_journal=$(dpkg-parsechangelog -l paquet/changelog -S Version)
if [ "$version_journal" != "$version" ]; then
  echo "paquet/changelog décrit la version $version_journal, le projet est en $version :" \
       "ajoutez une entrée au journal." >&2
  exit 1
fi

travail=$(mktemp -d)
trap 'rm -rf "$travail"' EXIT
# dpkg-shlibdeps reads debian/control and expects the tree in debian/<package>.
arbre=$travail/debian/cadraxis
DESTDIR=$arbre cmake --install "$construction" --strip >/dev/null
# As dh_strip does: the compiler's version notes serve no one at run time.
strip --remove-section=.comment --remove-section=.note "$arbre"/usr/bin/*

doc=$arbre/usr/share/doc/cadraxis
install -d "$doc"
install -m 0644 paquet/copyright "$doc/copyright"
# A version without a Debian revision is a native package's, whose changelog
# is changelog.gz.
gzip -9n <paquet/changelog >"$doc/changelog.gz"
install -D -m 0644 paquet/lintian-overrides "$arbre/usr/share/lintian/overrides/cadraxis"

# Modes as Debian wants them, whatever the umask of whoever ran the build.
find "$arbre" -type d -exec chmod 0755 {} +
find "$arbre" -type f -exec chmod 0644 {} +
chmod 0755 "$arbre"/usr/bin/*

# The shared libraries the programs need, from the packages installed here
# (dpkg-shlibdeps finds the package's tree by its DEBIAN directory).
install -d -m 0755 "$arbre/DEBIAN"
printf 'Source: cadraxis\n\nPackage: cadraxis\nArchitecture: any\n' >"$travail/debian/control"
dependances=$(cd "$travail" && dpkg-shlibdeps -O debian/cadraxis/usr/bin/* | sed -n 's/^shlibs:Depends=//p')
# Beside the libraries: the toolkit's French texts (dialog buttons), and the
# metric twin of the sheets' Times New Roman, on which their layout rests.
dependances="$dependances, qt6-translations-l10n, fonts-liberation"

# Installed-Size as dpkg counts it: KiB rounded up per file, 1 per directory.
taille=$(find "$arbre" -path "$arbre/DEBIAN" -prune -o \( -type f -printf '%s\n' \) -o \( -type d -printf '1024\n' \) |
         awk '{ s += int(($1 + 1023) / 1024) } END { print s }')

cat >"$arbre/DEBIAN/control" <<FIN
Package: cadraxis
Version: $version
Architecture: $architecture
Maintainer: Équipe CADRAXIS <equipe@cadraxis.fr>
Installed-Size: $taille
Depends: $dependances
Section: misc
Priority: optional
Description: fiches de débit de menuiserie pour fenêtres et portes-fenêtres
 CADRAXIS calcule, dessine et imprime les fiches d'un atelier de
 menuiserie qui fabrique des fenêtres isolantes et des portes-fenêtres en
 bois. À partir d'une fiche de débit (une ligne par type d'ouverture) et
 des paramètres de l'atelier, il établit la feuille de fabrication, la
 liste de débit, la feuille de quincaillerie, la feuille de prix et le
 plan de coupe des barres, qu'il montre à l'écran et imprime sur A4.
 .
 L'outil cadraxis-export fait les mêmes calculs sans fenêtre et écrit les
 feuilles en PDF, leurs tableaux en CSV et tous les chiffres en JSON.
FIN
(cd "$arbre" && find . -path ./DEBIAN -prune -o -type f -printf '%P\0' | sort -z | xargs -0 md5sum) >"$arbre/DEBIAN/md5sums"
chmod 0644 "$arbre/DEBIAN/control" "$arbre/DEBIAN/md5sums"

mkdir -p "$sortie"
deb=$sortie/cadraxis_${version}_${architecture}.deb
dpkg-deb --build --root-owner-group "$arbre" "$deb" >/dev/null
echo "Paquet : ${deb#"$racine"/}"

echo
echo "== desktop-file-validate"
statut_desktop=0
desktop-file-validate "$arbre/usr/share/applications/fr.cadraxis.Cadraxis.desktop" || statut_desktop=$?
[ "$statut_desktop" -eq 0 ] && echo "aucune remarque"

echo
echo "== appstreamcli validate --no-net"
statut_appstream=0
appstreamcli validate --no-net --explain "$arbre/usr/share/metainfo/fr.cadraxis.Cadraxis.metainfo.xml" ||
  statut_appstream=$?

echo
echo "== lintian"
# Lintian exits with an error status when it finds an error or cannot check
# the package at all; either fails the script, as does any E: tag.
statut_lintian=0
rapport=$(lintian --display-info "$deb" 2>&1) || statut_lintian=$?
rapport=$(grep -v '^running with root privileges' <<<"$rapport" || true)
if [ -n "$rapport" ]; then echo "$rapport"; else echo "aucune remarque"; fi

echec=0
if [ "$statut_lintian" -ne 0 ] || grep -q '^E: ' <<<"$rapport"; then
  echo "lintian signale une erreur." >&2
  echec=1
fi
if [ "$statut_desktop" -ne 0 ]; then
  echo "desktop-file-validate refuse l'entrée de bureau." >&2
  echec=1
fi
if [ "$statut_appstream" -ne 0 ]; then
  echo "appstreamcli signale une erreur." >&2
  echec=1
fi
exit $echec
