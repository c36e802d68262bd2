#include "sheets/pagination.h"

#include "sheets/cadre.h"

#include <utility>

namespace cadraxis {

Pagination::Pagination(const Sortie& sortie, const Etat& etat, std::string titre, double decalageTitre, int total)
    : sortie_(sortie), etat_(etat), titre_(std::move(titre)), decalageTitre_(decalageTitre), total_(total)
{
    cadre();
}

void Pagination::suivante()
{
    sortie_.cible.nouvellePage();
    ++page_;
    cadre();
}

void Pagination::cadre()
{
    dessinerCadre(sortie_, etat_, titre_, decalageTitre_, total_ > 1 ? NumeroPage{page_, total_} : NumeroPage{});
}

}  // namespace cadraxis
