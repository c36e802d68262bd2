#!/usr/bin/env python3
"""Fails when the files of src/ and tools/ include each other in a circle.

A header and its source count as one file (a module: the path without its
extension), so a header that includes b.h while b.cpp includes a.h is a
cycle even though no header includes itself. Only quoted includes count;
one is found beside the file that includes it, then under src/.
Prints each cycle found, one module per step, and exits with 1.
"""
import re
import sys
from pathlib import Path

racine = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).parent.parent).resolve()
inclusion = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def module(chemin):
    return chemin.relative_to(racine).with_suffix("").as_posix()


fichiers = [f for d in ("src", "tools") for f in sorted((racine / d).rglob("*"))
            if f.suffix in (".h", ".hpp", ".cpp") and f.is_file()]
graphe = {}
for f in fichiers:
    aretes = graphe.setdefault(module(f), set())
    for nom in inclusion.findall(f.read_text(encoding="utf-8", errors="replace")):
        for candidat in (f.parent / nom, racine / "src" / nom):
            if candidat.is_file():
                cible = module(candidat.resolve())
                if cible != module(f):
                    aretes.add(cible)
                break

# Tarjan's strongly connected components: every component of more than one
# module holds a cycle.
index, bas, pile, sur_pile, composantes = {}, {}, [], set(), []


def visiter(v):
    travail = [(v, iter(sorted(graphe[v])))]
    index[v] = bas[v] = len(index)
    pile.append(v)
    sur_pile.add(v)
    while travail:
        u, suivants = travail[-1]
        for w in suivants:
            if w not in index:
                index[w] = bas[w] = len(index)
                pile.append(w)
                sur_pile.add(w)
                travail.append((w, iter(sorted(graphe.get(w, ())))))
                break
            if w in sur_pile:
                bas[u] = min(bas[u], index[w])
        else:
            travail.pop()
            if travail:
                bas[travail[-1][0]] = min(bas[travail[-1][0]], bas[u])
            if bas[u] == index[u]:
                c = []
                while True:
                    w = pile.pop()
                    sur_pile.discard(w)
                    c.append(w)
                    if w == u:
                        break
                if len(c) > 1:
                    composantes.append(sorted(c))


for v in sorted(graphe):
    if v not in index:
        visiter(v)


def chemin(de, vers, dans):
    """A shortest path from `de` to `vers` within the modules `dans`."""
    precedent, file = {de: None}, [de]
    while file:
        u = file.pop(0)
        for w in sorted(graphe[u]):
            if w in dans and w not in precedent:
                precedent[w] = u
                if w == vers:
                    etapes = [w]
                    while precedent[etapes[-1]] is not None:
                        etapes.append(precedent[etapes[-1]])
                    return etapes[::-1]
                file.append(w)
    return []


for c in composantes:
    dans = set(c)
    print("Cycle d'inclusion entre " + ", ".join(c) + " :")
    tete = c[0]
    retour = min((chemin(w, tete, dans) for w in graphe[tete] if w in dans), key=len)
    print("  " + " -> ".join([tete] + retour))
if composantes:
    sys.exit(1)
print(f"Aucun cycle d'inclusion entre les {len(graphe)} fichiers de src/ et tools/ (un en-tête et sa source comptant pour un).")
