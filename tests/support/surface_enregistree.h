// A drawing surface that records every operation, so that tests can assert
// the texts, fonts, positions and rules of a page in sheet units.
#pragma once

#include "sheets/surface_dessin.h"

#include <string>
#include <vector>

namespace cadraxis {

class SurfaceEnregistree : public SurfaceDessin {
public:
    // The font in force when a text was written.
    struct Police {
        std::string nom;
        double taille = 0;
        bool gras = false;
        bool italique = false;
    };
    struct Texte {
        double x = 0, y = 0;
        std::string texte;
        Police police;
        int page = 1;  // page of the document it was written on, from 1
    };
    struct Trait {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int largeur = 1;
        bool boite = false;  // rectangle outline rather than a segment
        int page = 1;
    };
    struct Rectangle {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        int page = 1;
    };

    // Height of a text line in sheet units for the current size (the move of
    // positionY after a text): a point is 20 twips, lines at 1.15 x the size.
    double hauteurLigne() const { return police_.taille * 20 * 1.15; }

    double positionX() const override { return x_; }
    double positionY() const override { return y_; }
    void placerX(double x) override { x_ = x; }
    void placerY(double y) override { y_ = y; }
    void ecrire(const std::string& texte) override;
    void choisirPolice(const std::string& nom) override { police_.nom = nom; }
    void choisirTaille(double points) override { police_.taille = points; }
    double taillePolice() const override { return police_.taille; }
    void choisirGras(bool gras) override { police_.gras = gras; }
    void choisirItalique(bool italique) override { police_.italique = italique; }
    // The estimated width: half an em per character (largeurTexteEstimee).
    double largeurTexte(const std::string& texte) const override
    {
        return largeurTexteEstimee(texte, police_.taille);
    }
    void choisirEpaisseur(int largeur) override { largeur_ = largeur; }
    void ligne(double x1, double y1, double x2, double y2) override;
    void boite(double x1, double y1, double x2, double y2) override;
    void rectanglePlein(double x1, double y1, double x2, double y2) override;
    void effacer() override;
    void nouvellePage() override { ++pages; }
    void finDocument() override { ++documentsTermines; }

    const Police& police() const { return police_; }
    int largeurTrait() const { return largeur_; }

    std::vector<Texte> textes;
    std::vector<Trait> traits;
    std::vector<Rectangle> rectangles;  // filled
    int pages = 1;  // pages begun: 1 + the calls to nouvellePage
    int effacements = 0;
    int documentsTermines = 0;

    // The first text equal to `texte`, or nullptr.
    const Texte* trouver(const std::string& texte) const;

private:
    double x_ = 0, y_ = 0;
    Police police_;
    int largeur_ = 1;
};

}  // namespace cadraxis
