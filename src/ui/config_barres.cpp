// The stock bars window. The three widths have a box each; the stock lengths
// of a category are typed in one box, separated by blanks ("4200 4800 6000");
// the offcuts in stock one per line: category code (or title), length, count
// ("MD 2250 2"); beside them, an offcut is added by choosing its category by
// title from the list of the ten. Saving checks everything before it writes
// the file.
#include "ui/config_barres.h"

#include "etat/etat.h"
#include "model/nombres.h"
#include "ui/ajustement.h"
#include "ui/fenetres.h"
#include "ui/navigation.h"
#include "ui/style_parametres.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <charconv>
#include <sstream>

namespace cadraxis {

namespace {

QString texte(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A whole number of 16 bits, blanks around it allowed.
std::optional<std::int16_t> entier16(const std::string& s)
{
    std::size_t debut = s.find_first_not_of(" \t");
    std::size_t fin = s.find_last_not_of(" \t");
    if (debut == std::string::npos) return std::nullopt;
    int v = 0;
    const char* d = s.data() + debut;
    const char* f = s.data() + fin + 1;
    auto [p, ec] = std::from_chars(d, f, v);
    if (ec != std::errc() || p != f || v < -32768 || v > 32767) return std::nullopt;
    return static_cast<std::int16_t>(v);
}

std::vector<std::string> mots(const std::string& ligne)
{
    std::istringstream flux(ligne);
    std::vector<std::string> r;
    for (std::string m; flux >> m;) r.push_back(m);
    return r;
}

}  // namespace

ConfigBarres::ConfigBarres(Navigation& navigation, QWidget* parent)
    : FenetreParametres(navigation,
                        {Fenetre::Barres, "BARRES", TitreBarres, "Menu général", "&Menu général", "Mnuaccueil", 5160,
                         300, 2880, "&Sauvegarde des barres", "Mnu_sauvegardebarres"},
                        parent)
{
    QWidget* fond = &this->fond();

    creerLibelle(*fond, "LbTraitScie", "TRAIT DE SCIE (mm) :", 240, 300, 3600, 300);
    traitScie_ = ajouterBoite("TraitScie", 3960, 300, 900, 300);
    creerLibelle(*fond, "LbAffranchissement", QString::fromUtf8("AFFRANCHISSEMENT À CHAQUE BOUT (mm) :"), 240, 660,
                 3600, 300);
    affranchissement_ = ajouterBoite("Affranchissement", 3960, 660, 900, 300);
    creerLibelle(*fond, "LbChuteMini", QString::fromUtf8("CHUTE GARDÉE À PARTIR DE (mm) :"), 240, 1020, 3600, 300);
    chuteMini_ = ajouterBoite("ChuteMini", 3960, 1020, 900, 300);

    creerLibelle(*fond, "LbLongueurs", QString::fromUtf8("LONGUEURS DES BARRES DU STOCK (mm), séparées par des blancs"),
                 240, 1560, 7800, 300);
    double y = 1920;
    for (int c = 0; c < NbCategoriesBarres; ++c) {
        creerLibelle(*fond, "Lb" + texte(CategoriesBarres[c].code), texte(CategoriesBarres[c].titre) + " :", 240, y,
                     2400, 300);
        longueurs_[c] = creerBoite(*fond, "Longueurs" + texte(CategoriesBarres[c].code), 2760, y, 5280, 300);
        suivre(longueurs_[c]);
        y += 360;
    }

    creerLibelle(*fond, "LbChutes",
                 QString::fromUtf8("CHUTES EN STOCK : une par ligne, catégorie, longueur (mm), nombre (MD 2250 2)"), 240,
                 y + 120, 7800, 300);
    chutes_ = new QPlainTextEdit(fond);
    chutes_->setObjectName("Chutes");
    chutes_->setFont(policeParametres());
    placerTwips(*chutes_, 4080, y + 480, 3960, 2400);
    suivre(chutes_);

    // An offcut added by its category's title, from the column left of the
    // list (wide enough for the button's fixed size): the line goes at the
    // end of the list, with the category's code.
    categorieChute_ = new QComboBox(fond);
    categorieChute_->setObjectName("CategorieChute");
    categorieChute_->setFont(policeParametres());
    for (const CategorieBarres& c : CategoriesBarres) categorieChute_->addItem(texte(c.titre));
    placerTwips(*categorieChute_, 240, y + 480, 3600, 300);
    longueurChute_ = creerBoite(*fond, "LongueurChute", 240, y + 840, 1740, 300);
    longueurChute_->setPlaceholderText(QString::fromUtf8("longueur"));
    longueurChute_->setToolTip(QString::fromUtf8("Longueur de la chute (mm)"));
    nombreChute_ = creerBoite(*fond, "NombreChute", 2100, y + 840, 1740, 300);
    nombreChute_->setPlaceholderText(QString::fromUtf8("nombre"));
    nombreChute_->setToolTip(QString::fromUtf8("Nombre de chutes"));
    auto* ajouter = new QPushButton(QString::fromUtf8("Ajouter la chute"), fond);
    ajouter->setObjectName("CmdAjouterChute");
    ajouter->setToolTip(QString::fromUtf8("Ajouter la chute à la liste, dans la catégorie choisie"));
    placerTwips(*ajouter, 240, y + 1200, 3600, 480);
    connect(ajouter, &QPushButton::clicked, this, [this] { ajouterChute(); });

    ajouterCommandes();
    ouvrir();
}

void ConfigBarres::ouvrir()
{
    colorerFond(*centralWidget());
    ParamBarres p;
    if (Statut s = LitParamBarres(cheminParamBarres(navigation_.etat().dossierUtilisateur), p); !s)
        navigation_.dialogues().message(s.erreur().message, TitreBarres);
    else
        remplir(p);
    ajusterFenetre(*this, metriquesAjustees(navigation_.metriques(), GenreFenetre::Parametres), GenreFenetre::Parametres);
    retenirTextes();
}

void ConfigBarres::relire()
{
    ParamBarres p;
    if (LitParamBarres(cheminParamBarres(navigation_.etat().dossierUtilisateur), p)) remplir(p);
    retenirTextes();
}

void ConfigBarres::remplir(const ParamBarres& p)
{
    traitScie_->setText(QString::number(p.TraitScie));
    affranchissement_->setText(QString::number(p.Affranchissement));
    chuteMini_->setText(QString::number(p.ChuteMini));
    for (int c = 0; c < NbCategoriesBarres; ++c) {
        QStringList l;
        for (std::int16_t v : p.Longueurs[c]) l << QString::number(v);
        longueurs_[c]->setText(l.join(' '));
    }
    QStringList lignes;
    for (const ChuteStock& ch : p.Chutes)
        lignes << texte(ch.Code) + ' ' + QString::number(ch.Longueur) + ' ' + QString::number(ch.Nombre);
    chutes_->setPlainText(lignes.join('\n'));
}

Resultat<ParamBarres> ConfigBarres::lireBoites() const
{
    ParamBarres p;
    const std::pair<QLineEdit*, std::int16_t ParamBarres::*> largeurs[] = {
        {traitScie_, &ParamBarres::TraitScie},
        {affranchissement_, &ParamBarres::Affranchissement},
        {chuteMini_, &ParamBarres::ChuteMini},
    };
    const char* noms[] = {"Le trait de scie", "L'affranchissement", "La chute minimale"};
    for (std::size_t i = 0; i < std::size(largeurs); ++i) {
        auto v = entier16(largeurs[i].first->text().toStdString());
        if (!v) return Erreur{TypeErreur::Donnee, std::string(noms[i]) + " doit être un nombre entier de millimètres."};
        p.*largeurs[i].second = *v;
    }
    for (int c = 0; c < NbCategoriesBarres; ++c) {
        for (const std::string& m : mots(longueurs_[c]->text().toStdString())) {
            auto v = entier16(m);
            if (!v)
                return Erreur{TypeErreur::Donnee,
                              "Longueur de barre non valide pour " + std::string(CategoriesBarres[c].titre) + " : « " +
                              m + " »."};
            p.Longueurs[c].push_back(*v);
        }
    }
    int numero = 0;
    for (const QString& ligne : chutes_->toPlainText().split('\n')) {
        ++numero;
        const auto m = mots(ligne.toStdString());
        if (m.empty()) continue;
        auto longueur = m.size() >= 3 ? entier16(m[m.size() - 2]) : std::nullopt;
        auto nombre = m.size() >= 3 ? entier16(m[m.size() - 1]) : std::nullopt;
        if (!longueur || !nombre)
            return Erreur{TypeErreur::Donnee, "Chute de la ligne " + std::to_string(numero) +
                                              " : il faut la catégorie, la longueur et le nombre (MD 2250 2)."};
        // The category by its code, or by its title ("MONTANTS DORM").
        std::string categorie = m[0];
        for (std::size_t i = 1; i + 2 < m.size(); ++i) categorie += " " + m[i];
        for (const CategorieBarres& c : CategoriesBarres)
            if (c.titre == categorie) categorie = std::string(c.code);
        p.Chutes.push_back({categorie, *longueur, *nombre});
    }
    if (Statut s = VerifieParamBarres(p); !s) return s.erreur();
    return p;
}

bool ConfigBarres::ajouterChute()
{
    const auto longueur = entier16(longueurChute_->text().toStdString());
    const auto nombre = entier16(nombreChute_->text().toStdString());
    if (!longueur || *longueur <= 0) {
        refuser(longueurChute_, "La longueur de la chute doit être un nombre entier de millimètres.", TitreBarres);
        return false;
    }
    if (!nombre || *nombre <= 0) {
        refuser(nombreChute_, "Le nombre de chutes doit être un nombre entier au moins égal à 1.", TitreBarres);
        return false;
    }
    const int k = std::max(0, categorieChute_->currentIndex());
    QString liste = chutes_->toPlainText();
    while (liste.endsWith('\n')) liste.chop(1);
    if (!liste.isEmpty()) liste += '\n';
    liste += texte(CategoriesBarres[k].code) + ' ' + QString::number(*longueur) + ' ' + QString::number(*nombre);
    chutes_->setPlainText(liste);
    longueurChute_->clear();
    nombreChute_->clear();
    return true;
}

bool ConfigBarres::ecrireParametres()
{
    const auto p = lireBoites();
    if (!p) {
        navigation_.dialogues().message(p.erreur().message, TitreBarres);
        return false;
    }
    if (Statut s = EcritParamBarres(cheminParamBarres(navigation_.etat().dossierUtilisateur), *p); !s) {
        signalerEcriture("Les barres n'ont pas pu être enregistrées", s, TitreBarres);
        return false;
    }
    return true;
}

std::unique_ptr<QWidget> creerFenetreBarres(Navigation& navigation)
{
    return std::make_unique<ConfigBarres>(navigation);
}

}  // namespace cadraxis
