#include "ui/config_prix.h"

#include "model/enregistrements.h"
#include "model/nombres.h"
#include "params/lecture_partielle.h"
#include "params/param_prix.h"
#include "ui/ajustement.h"
#include "ui/style_parametres.h"
#include "ui/fenetres.h"
#include "ui/navigation.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <span>
#include <string>

namespace cadraxis {

namespace {

const char* const TitreMessages = "Paramètres des prix";

constexpr double LargeurBoite = 800;
constexpr double HauteurBoite = 300;

// One row of the window: its caption and its one or two boxes.
struct Ligne {
    const char* legende;
    std::string_view prix;       // first box
    std::string_view seconde{};  // loss or minimum area, beside it
};

// Left block, from y 2040: the wood rows (price, loss), then the single prices.
const std::array<Ligne, 14> BlocGauche = {{
    // The species in the order and under the names of every species list
    // (Essences).
    {"BOIS NIANGON :", "PXniangonw", "PEniangonw"},
    {"BOIS SIPO :", "PXsipow", "PEsipow"},
    {"BOIS PIN DE CAROLINE :", "PXpincarolw", "PEpincarolw"},
    {"BOIS CHENE :", "PXchenew", "PEchenew"},
    {"BOIS MERANTI :", "PXmerantiw", "PEmerantiw"},
    {"BOIS AUTRES :", "PXautrew", "PEautrew"},
    {"JET D'EAU A L'UNITE :", "PXjew"},
    {"JOINTS SOUPLES AU ML :", "PXjointsw"},
    {"CONSOMMABLE UNITAIRE :", "PXconsommablew"},
    {"TARIF HORAIRE :", "PXheurew"},
    {"ESTIMATIF TEMPS UNITAIRE :", "PXtempsfenw"},
    {"FOURRURE DOUBLAGE AU ML :", "PXfourmlw"},
    {"TARIF POSE UNITAIRE :", "PXposew"},
    {"POSE COMPLIQUEE :", "PXposepierrew"},
}};
// Glazing rows at y 7080, 7440, 7800: price per m², minimum billed area.
const std::array<Ligne, 3> Vitrages = {{
    {"VITRAGE 4/8/4 et M2 MINI :", "PXvit484w", "PEvit484w"},
    {"VITRAGE 33/2/8/4 et M2 MINI :", "PXvit33w", "PEvit33w"},
    {"VITRAGE 44/2/6/4 et M2 MINI :", "PXvit44w", "PEvit44w"},
}};
// Right block, from y 2040.
const std::array<Ligne, 18> BlocDroit = {{
    {"SEUIL ALU PF AU ML :", "PXseuilw"},
    {"CREMONE D 980 :", "PXcr98w"},
    {"CREMONE D 980 Serrure :", "PXcr98serw"},
    {"CREMONE D 600 :", "PXcr60w"},
    {"CREMONE D 500 :", "PXcr50w"},
    {"CREMONE D 400 :", "PXcr40w"},
    {"CREMONE D 250 :", "PXcr25w"},
    {"CREMONE D 200 :", "PXcr20w"},
    {"BATTEUSE :", "PXbatteusew"},
    {"PROLONGATEUR 1370 :", "PXpr137w"},
    {"PROLONGATEUR 1120 :", "PXpr112w"},
    {"PROLONGATEUR 870 :", "PXpr87w"},
    {"PROLONGATEUR 620 :", "PXpr62w"},
    {"PROLONGATEUR 370 :", "PXpr37w"},
    {"GACHE 322 :", "PXg322w"},
    {"GACHE 319 :", "PXg319w"},
    {"FICHE ANUBA 30 mm :", "PXfic30w"},
    {"FICHE ANUBA 20 mm :", "PXfic20w"},
}};
// Margins, from y 9000.
const std::array<Ligne, 4> Marges = {{
    {"MARGE SUR BOIS EN % :", "PEboisw"},
    {"MARGE SUR QUINCAILLERIE EN % :", "PEquincw"},
    {"MARGE SUR VITRAGE EN % :", "PEvitrw"},
    {"MISE A JOUR TARIFICATION EN % :", "MjTarifw"},
}};

QString texte(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The box as the user reads it on the window, for messages: its row's
// caption, and for a row of two boxes which one, « BOIS CHENE » (PERTE en %).
std::string nomLisible(std::string_view nom)
{
    auto sansDeuxPoints = [](std::string t) {
        if (t.size() >= 2 && t.compare(t.size() - 2, 2, " :") == 0) t.resize(t.size() - 2);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        return "« " + t + " »";
    };
    for (const auto& l : BlocGauche) {
        if (l.prix == nom) return sansDeuxPoints(l.legende) + (l.seconde.empty() ? "" : " (PRIX D'ACHAT)");
        if (l.seconde == nom) return sansDeuxPoints(l.legende) + " (PERTE en %)";
    }
    for (const auto& l : Vitrages) {
        if (l.prix == nom) return sansDeuxPoints(l.legende) + " (PRIX AU M2)";
        if (l.seconde == nom) return sansDeuxPoints(l.legende) + " (M2 MINI)";
    }
    for (std::span<const Ligne> bloc : {std::span<const Ligne>(BlocDroit), std::span<const Ligne>(Marges)})
        for (const auto& l : bloc)
            if (l.prix == nom) return sansDeuxPoints(l.legende);
    return "« " + std::string(nom) + " »";
}

QLabel* entete(QWidget& fond, const QString& nom, const QString& t, const QColor& couleur, const QColor& fondTexte,
               double x, double y, double largeur, double hauteur)
{
    auto* l = new QLabel(t, &fond);
    l->setObjectName(nom);
    l->setFont(policeParametres());
    l->setAlignment(Qt::AlignCenter);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, couleur);
    p.setColor(QPalette::Window, fondTexte);
    l->setPalette(p);
    placerTwips(*l, x, y, largeur, hauteur);
    return l;
}

// The fields of the file, each marked read or not.
LecturePartielle<ParamPrix, ChampsParamPrix.size()> lireCeQuiPeutLEtre(const std::filesystem::path& chemin)
{
    ParamPrix autre;
    for (const auto& c : ChampsParamPrix) autre.*c.champ = 1;
    return lirePartiellement<ChampsParamPrix.size()>(
        chemin, autre, [](const std::string& octets, ParamPrix& p) { return LitParamPrixOctets(octets, p); },
        [](std::size_t i, const ParamPrix& a, const ParamPrix& b) {
            return a.*ChampsParamPrix[i].champ == b.*ChampsParamPrix[i].champ;
        });
}

}  // namespace

ConfigPrix::ConfigPrix(Navigation& navigation, QWidget* parent)
    : FenetreParametres(navigation,
                        {Fenetre::ConfigPrix, "CONFIGPRIX", "Paramètres de configurations pour le calcul des prix.",
                         "Menu général", "&Menu général", "Mnuaccueil", 11520, 195, 2890, "&Sauvegarde des prix",
                         "Mnu_sauvegardeprix"},
                        parent)
{
    QWidget* fond = &this->fond();
    auto boiteNommee = [&](std::string_view nom, double x, double y) {
        ajouterBoite(nom, x, y, LargeurBoite, HauteurBoite);
    };
    auto ligne = [&](const Ligne& l, double xLegende, double largeurLegende, double xPrix, double xSeconde, double y) {
        creerLibelle(*fond, "Lb" + texte(l.prix), QString::fromUtf8(l.legende), xLegende, y, largeurLegende,
                     HauteurBoite);
        boiteNommee(l.prix, xPrix, y);
        if (!l.seconde.empty()) boiteNommee(l.seconde, xSeconde, y);
    };

    // Currency: green caption on the system's window colour.
    entete(*fond, "LbMonnaie", "SAISIR LES PRIX EN :", QColor(0, 128, 0),
           QApplication::palette().color(QPalette::Base), 3600, 240, 2775, 330);
    monnaie_ = creerBoite(*fond, "monnaiew", 6480, 240, 2820, 330);

    entete(*fond, "LbPrixAchat", "PRIX D'ACHAT", Qt::red, Qt::white, 3120, 1440, 1380, HauteurBoite);
    entete(*fond, "LbPerte", "PERTE en %", Qt::red, Qt::white, 5040, 1440, 1380, HauteurBoite);

    double y = 2040;
    for (const auto& l : BlocGauche) {
        ligne(l, 600, 2505, 3480, 5400, y);
        y += 360;
    }
    y = 7080;
    for (const auto& l : Vitrages) {
        ligne(l, 600, 2505, 3480, 4440, y);
        y += 360;
    }
    y = 2040;
    for (const auto& l : BlocDroit) {
        ligne(l, 7680, 2505, 10560, 0, y);
        y += 360;
    }
    y = 9000;
    for (const auto& l : Marges) {
        ligne(l, 6840, 3345, 10560, 0, y);
        y += 360;
    }

    ajouterCommandes();
    ouvrir();
}

void ConfigPrix::ouvrir()
{
    colorerFond(*centralWidget());

    Etat& etat = navigation_.etat();
    const auto chemin = cheminParamPrix(etat.dossierUtilisateur);
    const auto lecture = lireCeQuiPeutLEtre(chemin);
    for (std::size_t i = 0; i < ChampsParamPrix.size(); ++i)
        if (lecture.lu[i]) etat.paramPrix.*ChampsParamPrix[i].champ = lecture.valeurs.*ChampsParamPrix[i].champ;

    etat.paramPrix.Monnaie = std::string(MonnaieParDefaut);
    monnaie_->setText(QString::fromStdString(etat.paramPrix.Monnaie));

    // Shortest form with the user's separator; a field the file did not give
    // stays empty, so that saving asks for it.
    const char separateur = navigation_.separateurDecimal();
    for (std::size_t i = 0; i < ChampsParamPrix.size(); ++i) {
        QLineEdit* b = boite(ChampsParamPrix[i].nom);
        if (lecture.lu[i]) b->setText(QString::fromStdString(formaterReel(etat.paramPrix.*ChampsParamPrix[i].champ, separateur)));
        else b->clear();
    }

    signalerLecture("des prix", chemin, lecture.ouvert, lecture.statut, "les prix", TitreMessages);

    ajusterFenetre(*this, metriquesAjustees(navigation_.metriques(), GenreFenetre::Parametres), GenreFenetre::Parametres);
    retenirTextes();
}

bool ConfigPrix::ecrireParametres()
{
    Etat& etat = navigation_.etat();
    const char separateur = navigation_.separateurDecimal();
    // The currency box is never read back.
    for (const auto& c : ChampsParamPrix) {
        QLineEdit* b = boite(c.nom);
        const auto v = lireReelLocal(b->text().toStdString(), separateur);
        if (!v) {
            // The box is named below the message, and gets the focus.
            refuser(b, std::string(MessageDecimales) + "\nCase refusée : " + nomLisible(c.nom), TitreApplication);
            return false;
        }
        // The file holds 15 significant digits: the price is the one it will
        // give back, which the box shows once saved.
        etat.paramPrix.*c.champ = lireReelPoint(formaterReel(*v)).value_or(*v);
    }
    // A file that cannot be written is not a typing fault: say what happened.
    if (auto ecrit = EcritParamPrix(cheminParamPrix(etat.dossierUtilisateur), etat.paramPrix); !ecrit) {
        signalerEcriture("Les tarifs n'ont pas pu être enregistrés", ecrit, TitreMessages);
        return false;
    }
    // Every box shows what the file now holds, in the shortest form.
    for (const auto& c : ChampsParamPrix)
        boite(c.nom)->setText(QString::fromStdString(formaterReel(etat.paramPrix.*c.champ, separateur)));
    return true;
}

std::unique_ptr<QWidget> creerFenetreConfigPrix(Navigation& navigation)
{
    return std::make_unique<ConfigPrix>(navigation);
}

}  // namespace cadraxis
