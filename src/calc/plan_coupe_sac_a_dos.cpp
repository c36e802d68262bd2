// The bounded knapsack by dynamic programming.
#include "plan_coupe_sac_a_dos.h"

#include <algorithm>
#include <cstdint>
#include <numeric>

namespace cadraxis::coupe {

// Solves the bounded knapsack exactly for every capacity asked, with one table. Each piece's count
// is split into power-of-two blocks, which makes it a 0/1 knapsack over the blocks. One bit per
// block and capacity records where taking that block raised the best value. Reading those bits
// from the last block down rebuilds the pattern of each capacity.
std::vector<Motif> sacADosProgrammation(const std::vector<double>& v, const std::vector<int>& w,
                                        const std::vector<int>& borne, const std::vector<int>& capacites)
{
    const int capaciteMm = capacites.empty() ? 0 : std::max(0, *std::max_element(capacites.begin(), capacites.end()));
    // Lengths sharing a common divisor: the table runs over its multiples
    // only, and a capacity counts its whole multiples.
    int pas = 0;
    for (std::size_t i = 0; i < v.size(); ++i)
        if (v[i] > 0 && borne[i] > 0 && w[i] <= capaciteMm) pas = std::gcd(pas, w[i]);
    // No piece that is worth something fits, so the step is 1.
    if (pas == 0) pas = 1;
    // For example, lengths 300 and 450 give a step of 150, so a 6000 mm capacity becomes 40 cells.
    const int capacite = capaciteMm / pas;
    struct Bloc {
        int objet, multiple;
    };
    std::vector<Bloc> blocs;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] <= 0 || w[i] > capaciteMm) continue;
        // A count of 5 becomes blocks of 1, 2 and 2, so every count from 0 to 5 is a sum of
        // blocks.
        int reste = std::min(borne[i], capaciteMm / w[i]);
        for (int m = 1; reste > 0; m *= 2) {
            const int pris = std::min(m, reste);
            blocs.push_back({static_cast<int>(i), pris});
            reste -= pris;
        }
    }
    // One bit per block and capacity: whether the block is taken there.
    const std::size_t largeur = static_cast<std::size_t>(capacite) + 1;
    const std::size_t mots = (largeur + 63) / 64;
    std::vector<double> meilleur(largeur, 0.0);
    std::vector<std::uint64_t> pris(blocs.size() * mots, 0);
    for (std::size_t j = 0; j < blocs.size(); ++j) {
        const int wj = w[blocs[j].objet] / pas * blocs[j].multiple;
        const double vj = v[blocs[j].objet] * blocs[j].multiple;
        std::uint64_t* ligne = pris.data() + j * mots;
        double* m = meilleur.data();
        // Capacities run downward, so each block is taken at most once.
        for (int c = capacite; c >= wj; --c) {
            const double avec = m[c - wj] + vj;
            if (avec > m[c] + 1e-12) {
                m[c] = avec;
                ligne[static_cast<std::size_t>(c) >> 6] |= std::uint64_t{1} << (c & 63);
            }
        }
    }
    std::vector<Motif> r;
    for (int cap : capacites) {
        Motif m;
        m.a.assign(v.size(), 0);
        // Capacities are rounded down to whole steps; a negative capacity reads cell 0.
        std::size_t c = static_cast<std::size_t>(std::max(0, cap) / pas);
        m.valeur = meilleur[c];
        for (std::size_t j = blocs.size(); j-- > 0;) {
            if ((pris[j * mots + (c >> 6)] >> (c & 63)) & 1) {
                m.a[blocs[j].objet] += blocs[j].multiple;
                c -= static_cast<std::size_t>(w[blocs[j].objet] / pas * blocs[j].multiple);
            }
        }
        r.push_back(std::move(m));
    }
    return r;
}

}  // namespace cadraxis::coupe
