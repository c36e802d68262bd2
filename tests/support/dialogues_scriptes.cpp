/*
 * Each dialog call records what was asked, then takes the next answer from its public queue; an
 * empty queue gives the cancelled result (Annuler, an empty string, nullopt or an empty list). A
 * print dialog with a printer chosen returns a SurfaceImprimee that forwards every drawing call to
 * a SurfaceEnregistree also held in gardees_, so the recording outlives the unique_ptr the caller
 * destroys. The raw pointers in impressions point into gardees_. panneImprimante is copied when
 * the printer is chosen, so setting it later affects only later print dialogs.
 */
#include "support/dialogues_scriptes.h"

namespace cadraxis {

// Forwards to a recording surface that the script keeps.
class DialoguesScriptes::SurfaceImprimee : public SurfaceDessin {
public:
    // `panne` is the fault text copied from the script at choice time; nullopt lets finDocument
    // reach the recording.
    SurfaceImprimee(std::shared_ptr<SurfaceEnregistree> s, std::optional<std::string> panne)
        : s_(std::move(s)), panne_(std::move(panne))
    {
    }
    double positionX() const override { return s_->positionX(); }
    double positionY() const override { return s_->positionY(); }
    void placerX(double x) override { s_->placerX(x); }
    void placerY(double y) override { s_->placerY(y); }
    void ecrire(const std::string& t) override { s_->ecrire(t); }
    void choisirPolice(const std::string& n) override { s_->choisirPolice(n); }
    void choisirTaille(double p) override { s_->choisirTaille(p); }
    double taillePolice() const override { return s_->taillePolice(); }
    void choisirGras(bool g) override { s_->choisirGras(g); }
    void choisirItalique(bool i) override { s_->choisirItalique(i); }
    double largeurTexte(const std::string& t) const override { return s_->largeurTexte(t); }
    void choisirEpaisseur(int l) override { s_->choisirEpaisseur(l); }
    void ligne(double a, double b, double c, double d) override { s_->ligne(a, b, c, d); }
    void boite(double a, double b, double c, double d) override { s_->boite(a, b, c, d); }
    void rectanglePlein(double a, double b, double c, double d) override { s_->rectanglePlein(a, b, c, d); }
    void effacer() override { s_->effacer(); }
    void nouvellePage() override { s_->nouvellePage(); }
    void finDocument() override
    {
        // Throws before forwarding, so a recording whose printer refused never holds finDocument.
        if (panne_) throw ErreurImpression(*panne_);
        s_->finDocument();
    }

private:
    std::shared_ptr<SurfaceEnregistree> s_;
    std::optional<std::string> panne_;
};

void DialoguesScriptes::message(const std::string& texte, const std::string& titre)
{
    messages.push_back({texte, titre});
}

Dialogues::Reponse DialoguesScriptes::question(const std::string& texte, const std::string& titre)
{
    questions.push_back({texte, titre});
    // The question stays recorded even when no answer is queued.
    if (reponsesQuestion.empty()) return Reponse::Annuler;
    const Reponse r = reponsesQuestion.front();
    reponsesQuestion.pop_front();
    return r;
}

bool DialoguesScriptes::questionOuiNon(const std::string& texte, const std::string& titre)
{
    // Only Non gives false. For example, with the queue empty, question returns Annuler, Annuler
    // != Non, so the answer is true.
    return question(texte, titre) != Reponse::Non;
}

std::string DialoguesScriptes::saisie(const std::string& invite, const std::string& titre, const std::string& defaut,
                                      int xTwips, int yTwips)
{
    saisies.push_back({invite, titre, defaut, xTwips, yTwips});
    // An empty queue answers an empty string, the same as an empty answer typed by the script.
    if (reponsesSaisie.empty()) return {};
    std::string r = reponsesSaisie.front();
    reponsesSaisie.pop_front();
    return r;
}

namespace {
template <class File>
std::optional<Dialogues::FichierChoisi> prendre(File& file)
{
    // Shared by the open and save dialogs. A queued nullopt also cancels, but it is consumed, so a
    // script can cancel one dialog and answer the next.
    if (file.empty()) return std::nullopt;
    auto r = file.front();
    file.pop_front();
    return r;
}
}  // namespace

std::optional<Dialogues::FichierChoisi> DialoguesScriptes::ouvrirFichier(const std::string& titre,
                                                                         const std::string& filtre,
                                                                         const std::string& repertoireInitial)
{
    demandesOuvrir.push_back({titre, filtre, repertoireInitial});
    return prendre(reponsesOuvrir);
}

std::vector<Dialogues::FichierChoisi> DialoguesScriptes::ouvrirFichiers(const std::string& titre,
                                                                        const std::string& filtre,
                                                                        const std::string& repertoireInitial)
{
    demandesOuvrirPlusieurs.push_back({titre, filtre, repertoireInitial});
    if (reponsesOuvrirPlusieurs.empty()) return {};
    // Moved out of the front element, which pop_front then discards.
    std::vector<FichierChoisi> r = std::move(reponsesOuvrirPlusieurs.front());
    reponsesOuvrirPlusieurs.pop_front();
    return r;
}

std::optional<Dialogues::FichierChoisi> DialoguesScriptes::enregistrerFichier(const std::string& titre,
                                                                              const std::string& filtre,
                                                                              const std::string& repertoireInitial,
                                                                              const std::string& nomInitial,
                                                                              bool initialSansQuestion)
{
    demandesEnregistrer.push_back({titre, filtre, repertoireInitial, nomInitial, initialSansQuestion});
    return prendre(reponsesEnregistrer);
}

std::unique_ptr<SurfaceDessin> DialoguesScriptes::choisirImprimante(const std::string& nomTravail, const Papier& papier)
{
    // The count, the paper and the job name are recorded before the answer is taken, so refused
    // dialogs show in them too.
    ++demandesImprimer;
    papiers.push_back(papier);
    travauxImprimes.push_back(nomTravail);
    // A false at the front is consumed and refuses; an empty queue refuses without consuming. For
    // example, with {false, true} the first call returns nullptr and the second returns a surface.
    if (reponsesImprimer.empty() || !reponsesImprimer.front()) {
        if (!reponsesImprimer.empty()) reponsesImprimer.pop_front();
        return nullptr;
    }
    reponsesImprimer.pop_front();
    auto s = std::make_shared<SurfaceEnregistree>();
    // The shared ownership kept here keeps the pointer pushed to impressions valid after the
    // caller drops the returned surface.
    gardees_.push_back(s);
    impressions.push_back(s.get());
    return std::make_unique<SurfaceImprimee>(s, panneImprimante);
}

}  // namespace cadraxis
