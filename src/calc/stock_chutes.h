// Offcuts back to stock once a plan is cut: the offcuts from stock the plan
// used leave the stock, the reusable offcuts it leaves (at least the
// shortest reusable offcut) join it, so that the next plan starts from the
// stock as it really is. For the stock bars file (every block of a sheet's
// plan, or of several sheets') and for a free list's own offcuts.
#pragma once

#include "model/liste_pieces.h"
#include "model/plan_coupe.h"
#include "model/resultat.h"
#include "params/param_barres.h"
#include "params/param_fab.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace cadraxis {

// What one block's stock gains and loses: length (mm) -> count, longest
// first.
struct ChangementChutes {
    std::string code;   // the category's code ("MD", or "LISTE")
    std::string titre;  // its title, with its section and species, for the question
    std::optional<SectionBarres> section;  // none for a free list
    std::string essence;
    std::map<int, int, std::greater<>> retirees;
    std::map<int, int, std::greater<>> ajoutees;

    bool vide() const { return retirees.empty() && ajoutees.empty(); }
};

// The changes of every block of `plan` that changes its stock.
std::vector<ChangementChutes> changementsChutes(const PlanCoupe& plan);

// The question that lists what changes (« Retirées du stock : ... »), one
// line per block that changes.
std::string texteChangementsChutes(const std::vector<ChangementChutes>& changements);

// The stock bars with the changes applied (an entry whose count falls to 0
// leaves the list): the offcuts a block used leave the entries that served
// it (of its species before those of any; an entry of section 0 x 0 is of
// the default section in `paramFab`, as the plan read it), the offcuts it
// leaves join the stock with its section and species. Fails (TypeErreur::BarresInvalides) when the stock would
// no longer pass VerifieParamBarres or a count would leave 16 bits; `barres`
// is then unchanged.
Resultat<ParamBarres> appliquerChutes(const ParamBarres& barres, const std::vector<ChangementChutes>& changements,
                                      const ParamFab& paramFab);

// The same for a free list's offcuts (its one block). Fails
// (TypeErreur::Donnee) when the list would no longer pass VerifieListe.
Resultat<ListePieces> appliquerChutes(const ListePieces& liste, const std::vector<ChangementChutes>& changements);

}  // namespace cadraxis
