// The bounded knapsack by dynamic programming.
#include "plan_coupe_sac_a_dos.h"

#include <algorithm>

namespace cadraxis::coupe {

std::vector<Motif> sacADosProgrammation(const std::vector<double>& v, const std::vector<int>& w,
                                        const std::vector<int>& borne, const std::vector<int>& capacites)
{
    const int capacite = capacites.empty() ? 0 : *std::max_element(capacites.begin(), capacites.end());
    struct Bloc {
        int objet, multiple;
    };
    std::vector<Bloc> blocs;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i] <= 0 || w[i] > capacite) continue;
        int reste = std::min(borne[i], capacite / w[i]);
        for (int m = 1; reste > 0; m *= 2) {
            const int pris = std::min(m, reste);
            blocs.push_back({static_cast<int>(i), pris});
            reste -= pris;
        }
    }
    const std::size_t largeur = static_cast<std::size_t>(std::max(0, capacite)) + 1;
    std::vector<double> meilleur(largeur, 0.0);
    std::vector<unsigned char> pris(blocs.size() * largeur, 0);
    for (std::size_t j = 0; j < blocs.size(); ++j) {
        const int wj = w[blocs[j].objet] * blocs[j].multiple;
        const double vj = v[blocs[j].objet] * blocs[j].multiple;
        unsigned char* ligne = pris.data() + j * largeur;
        for (int c = capacite; c >= wj; --c) {
            if (meilleur[c - wj] + vj > meilleur[c] + 1e-12) {
                meilleur[c] = meilleur[c - wj] + vj;
                ligne[c] = 1;
            }
        }
    }
    std::vector<Motif> r;
    for (int cap : capacites) {
        Motif m;
        m.a.assign(v.size(), 0);
        int c = std::max(0, cap);
        m.valeur = meilleur[c];
        for (std::size_t j = blocs.size(); j-- > 0;) {
            if (pris[j * largeur + static_cast<std::size_t>(c)]) {
                m.a[blocs[j].objet] += blocs[j].multiple;
                c -= w[blocs[j].objet] * blocs[j].multiple;
            }
        }
        r.push_back(std::move(m));
    }
    return r;
}

}  // namespace cadraxis::coupe
