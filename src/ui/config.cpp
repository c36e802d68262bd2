#include "ui/config.h"

#include "model/enregistrements.h"
#include "model/nombres.h"
#include "params/lecture_partielle.h"
#include "params/param_fab.h"
#include "ui/ajustement.h"
#include "ui/style_parametres.h"
#include "ui/fenetres.h"
#include "ui/navigation.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>
#include <array>
#include <optional>

namespace cadraxis {

namespace {

const char* const TitreMessages = "Paramètres de fabrication";

// Caption of each box. The three "FINI et BRUT" rows have one caption for
// two boxes; `second` marks the second (rough) box of such a row.
struct Libelle {
    std::string_view nom;
    const char* texte;
    bool second = false;
};

const std::array<Libelle, 44> Libelles = {{
    {"sw0", "LARGEUR TRAVERSES DORMANTES BASSES :"},
    {"sw1", "LARGEUR TRAVERSES DORMANTES HAUTES :"},
    {"sw2", "LARGEUR MONTANTS DORMANTS :"},
    {"sw3", "LARGEUR BATTANTS :"},
    {"sw4", "LARGEUR TRAVERSES OUVRANTES :"},
    {"sw5", "LARGEUR EMBREVE :"},
    {"sw6", "SEUIL P.F. (du sol fini au dessous des battants) :"},
    {"sw7", "HAUTEUR SOUBASSEMENT PORTE-FENETRE :"},
    {"sw8", "LARGEUR PILETTE POUR TROIS VANTAUX :"},
    {"rw1", "PROFONDEUR FEUILLURES SUR DORMANTS :"},
    {"rw2", "PROFONDEUR  FEUILLURES SUR OUVRANTS :"},
    {"rw3", "JEU MONTANT DORMANT A BATTANT :"},
    {"rw4", "COTE ENTRE LES DEUX BATTANTS DU MILIEU :"},
    {"rw5", "JEU DES OUVRANTS EN HAUT :"},
    {"rw6", "JEU DES OUVRANTS EN BAS :"},
    {"rw7", "PROFONDEUR FEUILLURES A VERRE :"},
    {"rw8", "JEU DES OUVRANTS AU MILIEU :"},
    {"jw1", "Cote en plus de l'arasement pour JET D'EAU crémone :"},
    {"jw2", "Cote en plus de l'arasement pour JET D'EAU EMBREVE :"},
    {"mw1", "MARGE DE DEBIT POUR MONTANTS DORMANTS :"},
    {"mw2", "MARGE DE DEBIT POUR TRAVERSES DORMANTES :"},
    {"mw3", "MARGE DE DEBIT POUR BATTANTS :"},
    {"mw4", "MARGE DE DEBIT POUR TRAVERSES OUVRANTES :"},
    {"mw5", "MARGE DE DEBIT POUR EMBREVES :"},
    {"Entreprisew", "NOM DE L'ENTREPRISE  :"},
    {"Telw", "TELEPHONE :"},
    {"Faxw", "FAX :"},
    {"epaisw", "EPAISSEUR  DORMANT/ OUVRANT FINI et BRUT :"},
    {"EPBw", "EPAISSEUR  DORMANT/ OUVRANT FINI et BRUT :", true},
    {"lpaw", "LARGEUR PIECE D'APPUI :"},
    {"lfdw", "LARGEUR FOURRURE DE DOUBLAGE :"},
    {"lppfw", "LARGEUR PANNEAU PORTE-FENETRE :"},
    {"SLw", "SURCOTE DE DEBIT EN LARGEUR :"},
    {"EPpanw", "EPAISSEUR  PANNEAUX P-F FINI et BRUT :"},
    {"EPBpanw", "EPAISSEUR  PANNEAUX P-F FINI et BRUT :", true},
    {"EPfw", "EPAISSEUR fourrures de doublage FINI et BRUT :"},
    {"EPBfw", "EPAISSEUR fourrures de doublage FINI et BRUT :", true},
    {"essencew", "ESSENCE DES BOIS"},
    {"NbTOpfw", "NB DE TRAVERSES SUPPLEMENTAIRES POUR P.F. :"},
    {"FeuilOuvOBw", "FEUILLURES OUVRANT POUR OSCILLO-BATTANT :"},
    {"CorrectVitrw", "CORRECTION DIMENSION VITRAGE (EN HAUTEUR) :"},
    {"CorrectVitrLgw", "CORRECTION DIMENSION VITRAGE (EN LARGEUR) :"},
    {"Bat_TrO_OBw", "BATTANTS ET TRAVERSES OUVRANTES POUR O.B. :"},
    {"Bat_TrO_serrurew", "BATTANTS ET TR OUVRANTES POUR P.F. SERRURE :"},
}};

const Libelle& libelle(std::string_view nom)
{
    for (const auto& l : Libelles)
        if (l.nom == nom) return l;
    return Libelles[0];
}

// The field as the user reads it on the window, for messages:
// « LARGEUR BATTANTS », « EPAISSEUR  PANNEAUX P-F FINI et BRUT (BRUT) ».
std::string nomLisible(std::string_view nom)
{
    const Libelle& l = libelle(nom);
    std::string t = l.texte;
    if (t.size() >= 2 && t.compare(t.size() - 2, 2, " :") == 0) t.resize(t.size() - 2);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    if (t.find("FINI et BRUT") != std::string::npos) t += l.second ? " (BRUT)" : " (FINI)";
    return "« " + t + " »";
}

// Rows of the two columns, top to bottom; a row of two names has the
// finished box first and the rough box beside it.
struct Rangee {
    std::string_view premiere, seconde;
};
const std::array<Rangee, 20> ColonneGauche = {{
    {"SLw", {}}, {"EPpanw", "EPBpanw"}, {"EPfw", "EPBfw"}, {"epaisw", "EPBw"}, {"sw0", {}}, {"sw1", {}},
    {"sw2", {}}, {"sw3", {}}, {"sw4", {}}, {"sw5", {}}, {"lpaw", {}}, {"lfdw", {}}, {"lppfw", {}}, {"sw6", {}},
    {"sw7", {}}, {"sw8", {}}, {"rw1", {}}, {"rw2", {}}, {"rw3", {}}, {"rw4", {}},
}};
const std::array<std::string_view, 17> ColonneDroite = {
    "rw5", "rw6", "rw8", "rw7", "jw1", "jw2", "mw1", "mw2", "mw3", "mw4", "mw5",
    "NbTOpfw", "FeuilOuvOBw", "Bat_TrO_OBw", "Bat_TrO_serrurew", "CorrectVitrw", "CorrectVitrLgw",
};

constexpr double HauteurRangee = 300;

QString texte(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// The fields of the file, each marked read or not.
LecturePartielle<ParamFab, ChampsParamFab.size()> lireCeQuiPeutLEtre(const std::filesystem::path& chemin)
{
    ParamFab autre;
    for (const auto& c : ChampsParamFab) {
        if (auto e = std::get_if<std::int16_t ParamFab::*>(&c.champ)) autre.*(*e) = 1;
        else autre.*std::get<std::string ParamFab::*>(c.champ) = "?";
    }
    return lirePartiellement<ChampsParamFab.size()>(
        chemin, autre, [](const std::string& octets, ParamFab& p) { return LitParamFabOctets(octets, p); },
        [](std::size_t i, const ParamFab& a, const ParamFab& b) {
            const auto& c = ChampsParamFab[i];
            if (auto e = std::get_if<std::int16_t ParamFab::*>(&c.champ)) return a.*(*e) == b.*(*e);
            auto t = std::get<std::string ParamFab::*>(c.champ);
            return a.*t == b.*t;
        });
}

}  // namespace

Config::Config(Navigation& navigation, QWidget* parent)
    : FenetreParametres(navigation,
                        {Fenetre::Config, "CONFIG", "Paramètres de configurations pour la fabrication.",
                         "Retour au menu général", "&Retour au menu général", "Mnu_Accueil", 11520, 240, 2890,
                         "&Sauvegarde des paramètres de fabrication", "Mnu_SauvegardeConfig"},
                        parent)
{
    QWidget* fond = &this->fond();
    auto boiteNommee = [&](std::string_view nom, double x, double y, double largeur) {
        return ajouterBoite(nom, x, y, largeur, HauteurRangee);
    };
    auto libelleDe = [&](std::string_view nom, double x, double y, double largeur) {
        creerLibelle(*fond, "Lb" + texte(nom), QString::fromUtf8(libelle(nom).texte), x, y, largeur, HauteurRangee);
    };

    // Species row.
    libelleDe("essencew", 0, 960, 2040);
    boiteNommee("essencew", 2160, 960, 2100);
    listBois_ = new QListWidget(fond);
    listBois_->setObjectName("ListBois");
    listBois_->setFont(policeParametres());
    listBois_->setSelectionMode(QAbstractItemView::SingleSelection);
    listBois_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    listBois_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    placerTwips(*listBois_, 4440, 960, 1335, 240);
    connect(listBois_, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { choisirEssence(i); });
    // The arrow keys choose too, as a click does.
    connect(listBois_, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* i, QListWidgetItem*) { choisirEssence(i); });

    auto* entete = new QLabel("SAISIR LES DIMENSIONS EN MILLIMETRES", fond);
    entete->setObjectName("LbEntete");
    entete->setFont(policeParametres(10));
    entete->setAlignment(Qt::AlignCenter);
    QPalette pe = entete->palette();
    pe.setColor(QPalette::WindowText, Qt::white);
    entete->setPalette(pe);
    placerTwips(*entete, 480, 1380, 5880, HauteurRangee);

    double y = 1800;
    for (const auto& r : ColonneGauche) {
        libelleDe(r.premiere, 480, y, 4500);
        boiteNommee(r.premiere, 5040, y, 600);
        if (!r.seconde.empty()) boiteNommee(r.seconde, 5760, y, 600);
        y += 360;
    }
    y = 1800;
    for (auto nom : ColonneDroite) {
        libelleDe(nom, 7200, y, 4995);
        boiteNommee(nom, 12360, y, 600);
        y += 360;
    }

    // Name, telephone and fax, each with its caption to its left.
    libelleDe("Entreprisew", 120, 9960, 2820);
    boiteNommee("Entreprisew", 3000, 9960, 5000);
    libelleDe("Telw", 8100, 9960, 1680);
    boiteNommee("Telw", 9840, 9960, 2000);
    libelleDe("Faxw", 11940, 9960, 840);
    boiteNommee("Faxw", 12840, 9960, 2000);

    ajouterCommandes();
    ouvrir();
}

void Config::ouvrir()
{
    colorerFond(*centralWidget());

    Etat& etat = navigation_.etat();
    const auto chemin = cheminParamFab(etat.dossierUtilisateur);
    const auto lecture = lireCeQuiPeutLEtre(chemin);
    // As the other readers do, the fields read replace those in memory.
    for (std::size_t i = 0; i < ChampsParamFab.size(); ++i) {
        if (!lecture.lu[i]) continue;
        const auto& c = ChampsParamFab[i];
        if (auto e = std::get_if<std::int16_t ParamFab::*>(&c.champ)) etat.paramFab.*(*e) = lecture.valeurs.*(*e);
        else {
            auto s = std::get<std::string ParamFab::*>(c.champ);
            etat.paramFab.*s = lecture.valeurs.*s;
        }
    }

    chargement_ = true;
    listBois_->clear();
    for (std::string_view e : Essences) listBois_->addItem(QString::fromUtf8(e.data(), qsizetype(e.size())));

    // Every box shows its field; a field the file did not give stays empty,
    // so that saving asks for it rather than writing a value never read.
    for (std::size_t i = 0; i < ChampsParamFab.size(); ++i) {
        const auto& c = ChampsParamFab[i];
        QLineEdit* b = boite(c.nom);
        if (!lecture.lu[i]) b->clear();
        else if (auto e = std::get_if<std::int16_t ParamFab::*>(&c.champ))
            b->setText(QString::fromStdString(formaterEntier(etat.paramFab.*(*e))));
        else b->setText(QString::fromStdString(etat.paramFab.*std::get<std::string ParamFab::*>(c.champ)));
    }

    // The one visible entry of the list is the workshop's species when it is
    // listed. Nothing is selected, so only a click or a key chooses.
    const auto trouves = listBois_->findItems(boite("essencew")->text(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    const int rang = trouves.isEmpty() ? 0 : listBois_->row(trouves.first());
    listBois_->setCurrentRow(rang, QItemSelectionModel::NoUpdate);
    chargement_ = false;

    signalerLecture("des paramètres de fabrication", chemin, lecture.ouvert, lecture.statut, "les paramètres",
                    TitreMessages);

    ajusterFenetre(*this, metriquesAjustees(navigation_.metriques(), GenreFenetre::Parametres), GenreFenetre::Parametres);

    // The list shows one entry at a time: each is as high as the list's inside.
    const int hauteur = std::max(1, listBois_->height() - 2 * listBois_->frameWidth());
    for (int i = 0; i < listBois_->count(); ++i) listBois_->item(i)->setSizeHint(QSize(0, hauteur));
    listBois_->scrollToItem(listBois_->item(rang), QAbstractItemView::PositionAtTop);
    retenirTextes();
}

void Config::choisirEssence(const QListWidgetItem* item)
{
    if (chargement_ || !item) return;
    // The sheet's species changes at once, saved or not; a sheet whose
    // species so changes differs from its file.
    boite("essencew")->setText(item->text());
    DocumentFiche& document = navigation_.document();
    const std::string essence = item->text().toStdString();
    if (document.entete().essence == essence) return;
    if (document.nombre() > 0) {
        // A step of its own, which makes the sheet differ from its file.
        document.terminerSaisie();
        (void)document.appliquer(SaisirEntete{ChampEntete::Essence, essence});
        document.terminerSaisie();
    } else {
        (void)document.completer(SaisirEntete{ChampEntete::Essence, essence});
    }
}

void Config::refuserCase(QLineEdit* b, const std::string& texteMessage)
{
    FenetreParametres::refuser(b, texteMessage + "\nLes paramètres n'ont pas été enregistrés.", TitreMessages);
}

bool Config::ecrireParametres()
{
    Etat& etat = navigation_.etat();
    const char separateur = navigation_.separateurDecimal();

    // Every box is converted before the file is touched; ParamFab changes only
    // once the file has been written, so memory and file stay in step.
    ParamFab p = etat.paramFab;
    for (const auto& c : ChampsParamFab) {
        QLineEdit* b = boite(c.nom);
        const std::string saisi = b->text().toStdString();
        if (auto e = std::get_if<std::int16_t ParamFab::*>(&c.champ)) {
            const auto reel = lireReelLocal(saisi, separateur);
            const auto entier = reel ? versEntier16(*reel) : std::nullopt;
            if (!entier) {
                const bool vide = b->text().trimmed().isEmpty();
                std::string m = "La case " + nomLisible(c.nom);
                if (vide) m += " est vide.";
                else if (!reel) m += " ne contient pas un nombre : « " + saisi + " ».";
                else m += " contient une valeur hors limites : « " + saisi + " ».";
                m += "\nTapez un nombre entre -32768 et 32767 (décimales avec « ";
                m += separateur;
                m += " », arrondies à l'entier).";
                refuserCase(b, m);
                return false;
            }
            p.*(*e) = *entier;
        } else {
            // Stored as typed: only a text the file gives back unchanged.
            if (const Statut st = texteEnregistrable(saisi); !st) {
                refuserCase(b, "La case " + nomLisible(c.nom) + " " + st.erreur().message + ".");
                return false;
            }
            p.*std::get<std::string ParamFab::*>(c.champ) = saisi;
        }
    }

    const auto chemin = cheminParamFab(etat.dossierUtilisateur);
    if (auto ecrit = EcritParamFab(chemin, p); !ecrit) {
        signalerEcriture("Les paramètres de fabrication n'ont pas pu être enregistrés", ecrit, TitreMessages);
        return false;
    }
    etat.paramFab = p;
    // Every box shows what the file now holds: "1,5" typed shows 2.
    for (const auto& c : ChampsParamFab) {
        if (auto e = std::get_if<std::int16_t ParamFab::*>(&c.champ))
            boite(c.nom)->setText(QString::fromStdString(formaterEntier(p.*(*e))));
    }
    return true;
}

std::unique_ptr<QWidget> creerFenetreConfig(Navigation& navigation)
{
    return std::make_unique<Config>(navigation);
}

}  // namespace cadraxis
