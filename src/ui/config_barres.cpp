// The stock bars window. The three widths have a box each; the stock lengths
// of a category are typed in one box, separated by blanks ("4200 4800 6000");
// the offcuts in stock one per line: category code (or title), length,
// count, then, when they are of a section of their own, the section and
// their species ("MD 2250 2", "BAT 1800 3 78x58 CHÊNE"); beside them, an
// offcut is added by choosing its category by title from the list of the
// ten. The sections bought in lengths of their own, one per line: category,
// section, lengths ("BAT 78x58 2400 4800"). Saving checks everything before
// it writes the file.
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

// Builds the QString from the view's pointer and size, so a view that is not null-terminated
// converts correctly. The bytes are read as UTF-8.
QString texte(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A whole number of 16 bits, blanks around it allowed.
std::optional<std::int16_t> entier16(const std::string& s)
{
    // Only spaces and tabs are trimmed. An empty or all-blank text yields nothing, so an empty
    // width box is refused rather than read as zero.
    std::size_t debut = s.find_first_not_of(" \t");
    std::size_t fin = s.find_last_not_of(" \t");
    if (debut == std::string::npos) return std::nullopt;
    int v = 0;
    const char* d = s.data() + debut;
    const char* f = s.data() + fin + 1;
    // Reads into an int first, so a value beyond 16 bits is caught by the range check instead of
    // wrapping. The number must also run up to the last non-blank, so "12mm" or "1,5" fail. A
    // leading '+' fails too, since from_chars does not accept it. Example: " 4200 " gives 4200,
    // while "40000" gives nothing.
    auto [p, ec] = std::from_chars(d, f, v);
    if (ec != std::errc() || p != f || v < -32768 || v > 32767) return std::nullopt;
    return static_cast<std::int16_t>(v);
}

std::vector<std::string> mots(const std::string& ligne)
{
    // Splits on any whitespace the stream skips. Runs of blanks and tabs count as one separator,
    // and a blank line gives an empty list.
    std::istringstream flux(ligne);
    std::vector<std::string> r;
    for (std::string m; flux >> m;) r.push_back(m);
    return r;
}

// A section typed "78x58" (or "78*58", "78X58").
std::optional<SectionBarres> section(const std::string& mot)
{
    // The first 'x', 'X' or '*' splits width from thickness, and both halves must be 16-bit whole
    // numbers. "78x58" gives {78, 58}, while "78x" or "x58" give nothing. A word with no
    // separator, such as a length, is never a section; the section-line parser below relies on
    // this to find where the section starts.
    const std::size_t x = mot.find_first_of("xX*");
    if (x == std::string::npos) return std::nullopt;
    const auto l = entier16(mot.substr(0, x));
    const auto e = entier16(mot.substr(x + 1));
    if (!l || !e) return std::nullopt;
    return SectionBarres{*l, *e};
}

// Writes the form that section() reads back, with a lowercase 'x', so a list shown by remplir
// parses again on save.
QString texteSection(std::int16_t largeur, std::int16_t epaisseur)
{
    return QString::number(largeur) + 'x' + QString::number(epaisseur);
}

// The category named by the words [debut, fin) of a line: its code, or its
// title ("MONTANTS DORM"); the code of the category, or the words as typed.
std::string categorie(const std::vector<std::string>& m, std::size_t debut, std::size_t fin)
{
    // Joins the words with single spaces and compares the result with each category's title
    // exactly. A match gives that category's code, so a typed title becomes its code. A typed
    // code, or any unknown text, passes through unchanged.
    std::string r;
    for (std::size_t i = debut; i < fin; ++i) r += (r.empty() ? "" : " ") + m[i];
    for (const CategorieBarres& c : CategoriesBarres)
        if (c.titre == r) return std::string(c.code);
    return r;
}

}  // namespace

// Lays out the three widths, one length box per category, the offcut list with its add controls,
// and the per-section list. ouvrir runs last, after every box that remplir writes into has been
// created.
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
    // Each category gets a row 360 twips below the last. y keeps its value after the loop, so the
    // offcut block sits below the last category whatever NbCategoriesBarres is.
    for (int c = 0; c < NbCategoriesBarres; ++c) {
        creerLibelle(*fond, "Lb" + texte(CategoriesBarres[c].code), texte(CategoriesBarres[c].titre) + " :", 240, y,
                     2400, 300);
        longueurs_[c] = creerBoite(*fond, "Longueurs" + texte(CategoriesBarres[c].code), 2760, y, 5280, 300);
        suivre(longueurs_[c]);
        y += 360;
    }

    creerLibelle(*fond, "LbChutes",
                 QString::fromUtf8("CHUTES : catégorie, longueur, nombre [section essence] (BAT 1800 3 78x58 CHÊNE)"),
                 240, y + 120, 7800, 300);
    // The offcut list is free text. Nothing checks it until saving, when lireBoites parses it line
    // by line.
    chutes_ = new QPlainTextEdit(fond);
    chutes_->setObjectName("Chutes");
    chutes_->setToolTip(QString::fromUtf8("Une chute par ligne : catégorie, longueur (mm), nombre ; pour une chute "
                                          "d'une autre section que celle des paramètres ou d'une seule essence, "
                                          "la section et l'essence (BAT 1800 3 78x58 CHÊNE)"));
    chutes_->setFont(policeParametres());
    placerTwips(*chutes_, 4080, y + 480, 3960, 2400);
    suivre(chutes_);

    // An offcut added by its category's title, from the column left of the
    // list (wide enough for the button's fixed size): the line goes at the
    // end of the list, with the category's code.
    categorieChute_ = new QComboBox(fond);
    categorieChute_->setObjectName("CategorieChute");
    categorieChute_->setFont(policeParametres());
    // The combo lists titles in CategoriesBarres order, so its index is an index into
    // CategoriesBarres; ajouterChute relies on this.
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

    // Sections bought in other lengths than their category's.
    creerLibelle(*fond, "LbSections",
                 QString::fromUtf8("LONGUEURS PAR SECTION : catégorie, section, longueurs (BAT 78x58 2400 4800)"),
                 240, y + 3000, 7800, 300);
    // Free text too, parsed only by lireBoites at saving.
    sections_ = new QPlainTextEdit(fond);
    sections_->setObjectName("Sections");
    sections_->setToolTip(QString::fromUtf8("Une section par ligne, achetée en d'autres longueurs que sa catégorie : "
                                            "catégorie, section, longueurs (mm)"));
    sections_->setFont(policeParametres());
    placerTwips(*sections_, 240, y + 3360, 7800, 1200);
    suivre(sections_);

    ajouterCommandes();
    ouvrir();
}

void ConfigBarres::ouvrir()
{
    colorerFond(*centralWidget());
    ParamBarres p;
    // A file that cannot be read is reported and the boxes are left untouched. remplir runs only
    // after a successful read.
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
    // Rereads without any message: a failed read leaves the boxes as they are, but retenirTextes
    // still runs.
    if (LitParamBarres(cheminParamBarres(navigation_.etat().dossierUtilisateur), p)) remplir(p);
    retenirTextes();
}

void ConfigBarres::remplir(const ParamBarres& p)
{
    // Every number is written in the form entier16 reads back, so a list shown and then saved
    // unchanged parses again.
    traitScie_->setText(QString::number(p.TraitScie));
    affranchissement_->setText(QString::number(p.Affranchissement));
    chuteMini_->setText(QString::number(p.ChuteMini));
    for (int c = 0; c < NbCategoriesBarres; ++c) {
        QStringList l;
        for (std::int16_t v : p.Longueurs[c]) l << QString::number(v);
        longueurs_[c]->setText(l.join(' '));
    }
    QStringList lignes;
    for (const ChuteStock& ch : p.Chutes) {
        QString l = texte(ch.Code) + ' ' + QString::number(ch.Longueur) + ' ' + QString::number(ch.Nombre);
        // A section is written when either dimension is set or a species is given, because a
        // species can only follow a section on the line. An offcut with a species but no section
        // therefore shows "0x0" before its species.
        if (ch.Largeur != 0 || ch.Epaisseur != 0 || !ch.Essence.empty()) l += ' ' + texteSection(ch.Largeur, ch.Epaisseur);
        if (!ch.Essence.empty()) l += ' ' + texte(ch.Essence);
        lignes << l;
    }
    chutes_->setPlainText(lignes.join('\n'));
    QStringList sections;
    for (const LongueursSection& s : p.Sections) {
        // Each line is code, section, then lengths. This is the order lireBoites expects: its
        // search for the first word after the category that parses as a section finds this one.
        QString l = texte(s.Code) + ' ' + texteSection(s.Largeur, s.Epaisseur);
        for (std::int16_t v : s.Longueurs) l += ' ' + QString::number(v);
        sections << l;
    }
    sections_->setPlainText(sections.join('\n'));
}

// Reads every box into a fresh ParamBarres and stops at the first fault, with a message naming it.
// Only when all boxes parse does VerifieParamBarres check the whole, and its error is passed on.
// Nothing is written to the file here.
Resultat<ParamBarres> ConfigBarres::lireBoites() const
{
    ParamBarres p;
    const std::pair<QLineEdit*, std::int16_t ParamBarres::*> largeurs[] = {
        {traitScie_, &ParamBarres::TraitScie},
        {affranchissement_, &ParamBarres::Affranchissement},
        {chuteMini_, &ParamBarres::ChuteMini},
    };
    const char* noms[] = {"Le trait de scie", "L'affranchissement", "La chute minimale"};
    // largeurs and noms must stay in the same order, because noms[i] names the box largeurs[i].
    // Negative widths pass this step.
    for (std::size_t i = 0; i < std::size(largeurs); ++i) {
        auto v = entier16(largeurs[i].first->text().toStdString());
        if (!v) return Erreur{TypeErreur::Donnee, std::string(noms[i]) + " doit être un nombre entier de millimètres."};
        p.*largeurs[i].second = *v;
    }
    for (int c = 0; c < NbCategoriesBarres; ++c) {
        // An empty box gives an empty length list for that category, not an error.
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
        // The category's words, then the length and the count: the first two
        // numbers of the line after its first word.
        std::size_t i = 1;
        while (i + 1 < m.size() && !(entier16(m[i]) && entier16(m[i + 1]))) ++i;
        // The search above stops at the first index from 1 on where two whole numbers follow each
        // other, so a category title of any number of words is skipped. "MONTANTS DORM 2250 2"
        // stops at i = 2, giving length 2250 and count 2. With no such pair, i ends on the last
        // word and both values are empty.
        const auto longueur = i + 1 < m.size() ? entier16(m[i]) : std::nullopt;
        const auto nombre = i + 1 < m.size() ? entier16(m[i + 1]) : std::nullopt;
        // With no word after the count, the section is a default SectionBarres{}, meaning no
        // section of its own. A word there that is not a section fails the line. Every word after
        // the section is joined as the species, so "BAT 1800 3 78x58 CHÊNE" gives "CHÊNE".
        const std::optional<SectionBarres> s = i + 2 < m.size() ? section(m[i + 2]) : SectionBarres{};
        // numero counts every line, blank ones included, so the message names the line as the user
        // sees it in the list.
        if (!longueur || !nombre || !s)
            return Erreur{TypeErreur::Donnee, "Chute de la ligne " + std::to_string(numero) +
                                              " : il faut la catégorie, la longueur et le nombre, puis la section et "
                                              "l'essence s'il le faut (MD 2250 2, BAT 1800 3 78x58 CHÊNE)."};
        std::string essence;
        for (std::size_t k = i + 3; k < m.size(); ++k) essence += (essence.empty() ? "" : " ") + m[k];
        p.Chutes.push_back({categorie(m, 0, i), *longueur, *nombre, s->largeur, s->epaisseur, essence});
    }
    numero = 0;
    for (const QString& ligne : sections_->toPlainText().split('\n')) {
        ++numero;
        const auto m = mots(ligne.toStdString());
        if (m.empty()) continue;
        // The section is the first word, after the first one, that parses as one; the words before
        // it are the category. "BAT 78x58 2400 4800" gives category BAT, section 78x58 and lengths
        // 2400 and 4800. A line with no section leaves i at its end.
        std::size_t i = 1;
        while (i < m.size() && !section(m[i])) ++i;
        LongueursSection l;
        if (i < m.size()) {
            l.Code = categorie(m, 0, i);
            // section() succeeded on this word in the search, so the optional is set here.
            l.Largeur = section(m[i])->largeur;
            l.Epaisseur = section(m[i])->epaisseur;
        }
        for (std::size_t k = i + 1; k < m.size(); ++k) {
            const auto v = entier16(m[k]);
            // One bad length empties the list, so the check below refuses the whole line with the
            // same message as a line with no section or no length.
            if (!v) {
                l.Longueurs.clear();
                break;
            }
            l.Longueurs.push_back(*v);
        }
        if (i >= m.size() || l.Longueurs.empty())
            return Erreur{TypeErreur::Donnee, "Section de la ligne " + std::to_string(numero) +
                                              " : il faut la catégorie, la section et les longueurs "
                                              "(BAT 78x58 2400 4800)."};
        p.Sections.push_back(std::move(l));
    }
    if (Statut s = VerifieParamBarres(p); !s) return s.erreur();
    return p;
}

// Refuses a zero or negative length or count, showing the box at fault. The line is appended with
// the category's code, not its title, and without a section. Trailing newlines are dropped first,
// so no blank line is left between entries. The two boxes are cleared only on success.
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
    // currentIndex is -1 when the combo has no current item; clamping it to 0 keeps the array
    // index valid.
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

// Nothing is written unless every box parses and the whole passes VerifieParamBarres. A fault is
// shown in a message and false is returned, leaving the file as it was. No state in memory is
// updated here, only the file.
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
