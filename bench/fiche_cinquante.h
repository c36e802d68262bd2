// A workshop directory for measurements: the shipped parameter files and a
// sheet of 50 lines (MaxLignes), made from the demonstration sheet's lines
// taken in turn with their heights and widths moved a little at each round,
// so that the cutting lists group some pieces and not others. It lives in a
// temporary directory removed with the object.
#pragma once

#include "etat/etat.h"
#include "model/fichier_fiche.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace cadraxis::mesure {

class RepertoireCinquante {
public:
    // `donnees`: the shipped data directory (Fiches/Demo01.fic, Config/).
    explicit RepertoireCinquante(const std::filesystem::path& donnees)
    {
        namespace fs = std::filesystem;
        std::string modele = (fs::temp_directory_path() / "cadraxis-mesure-XXXXXX").string();
        if (mkdtemp(modele.data()) == nullptr) throw std::runtime_error("répertoire temporaire impossible");
        racine_ = modele;
        fs::create_directory(racine_ / "Fiches");
        fs::copy(donnees / "Config", racine_ / "Config", fs::copy_options::recursive);

        Fiche demo;
        if (!LitFiche(donnees / "Fiches" / "Demo01.fic", demo) || demo.NbLignes <= 0)
            throw std::runtime_error("fiche de démonstration illisible");
        Fiche fiche = demo;
        fiche.NbLignes = MaxLignes;
        for (int i = 1; i <= MaxLignes; ++i) {
            const int tour = (i - 1) / demo.NbLignes;
            LigneFiche l = demo.Lignes[1 + (i - 1) % demo.NbLignes];
            l.Haut = static_cast<std::int16_t>(l.Haut + 10 * tour);
            l.Larg = static_cast<std::int16_t>(l.Larg + 20 * tour);
            l.Desig += " " + std::to_string(i);
            fiche.Lignes[i] = l;
        }
        fiche_ = racine_ / "Fiches" / "CINQUANTE.FIC";
        if (!EcritFiche(fiche_, fiche)) throw std::runtime_error("écriture de la fiche de 50 lignes impossible");
    }
    ~RepertoireCinquante()
    {
        std::error_code ec;
        std::filesystem::remove_all(racine_, ec);
    }
    RepertoireCinquante(const RepertoireCinquante&) = delete;
    RepertoireCinquante& operator=(const RepertoireCinquante&) = delete;

    const std::filesystem::path& racine() const { return racine_; }
    const std::filesystem::path& fiche() const { return fiche_; }

    // A state on this directory with the 50-line sheet read, as after the
    // home window's open command.
    Etat etat() const
    {
        Etat e;
        e.dossierUtilisateur = racine_;
        if (!LitFiche(fiche_, e.fiche)) throw std::runtime_error("fiche de 50 lignes illisible");
        e.fichierEnCours = fiche_.filename().string();
        e.ficheChargee = true;
        return e;
    }

private:
    std::filesystem::path racine_;
    std::filesystem::path fiche_;
};

}  // namespace cadraxis::mesure
