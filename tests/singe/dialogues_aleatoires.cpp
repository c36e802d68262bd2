/*
 * Answers the program's dialogs with choices drawn from the generator set for the step under way,
 * logging each question and answer in `journal`. File dialogs list only regular files whose names
 * do not start with '.', sorted by path, and each list also offers a file that does not exist. A
 * folder offered outside the monkey's folder is replaced by its "Fiches" folder and recorded in
 * `anomalies`. A printer is a recorded surface that either counts each finished document into
 * `documentsImprimes` or throws at the end of the document.
 */
#include "singe/dialogues_aleatoires.h"

#include "support/surface_enregistree.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>

namespace cadraxis::singe {

namespace fs = std::filesystem;

namespace {

// Uniform in 0..n-1; n must be at least 1, so callers only pass the sizes of non-empty sets.
int uniforme(std::mt19937& alea, int n) { return std::uniform_int_distribution<int>(0, n - 1)(alea); }

// Texts chosen for what they test: the limits of 16-bit numbers, the two
// decimal separators, the characters of the record format (quote, comma),
// characters outside Windows-1252, signs and spaces around numbers.
constexpr std::array<std::string_view, 52> TextesChoisis = {
    "", "0", "1", "2", "3", "12", "50", "51", "-1", "-0", "+5", "999", "1000", "2150", "1250", "9999", "32767",
    "32768", "-32768", "-32769", "65536", "99999", "1e308", "1E5", "1,5", "1.5", "0,0001", "12,345", "nan",
    "inf", "abc", "PF1V", "CH1V", "\"", "\"\"", "'", "a\"b,c", ",", ";", " ", "  12  ", "é", "€", "Chêne",
    "ÿ", "\t", "12a", "0x10", "\xd9\xa3",             // an Arabic-Indic digit
    "\xf0\x9d\x9f\x99",                                   // a mathematical digit, outside the basic plane
    "\xe4\xb8\xad", "\\"};

// Each digit is listed four times, so a drawn character is a given digit four times as often as a
// given letter.
constexpr std::string_view Caracteres =
    "0123456789012345678901234567890123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
    " ,.;:-+*/\"'()[]{}<>!?%&#@_|\\~^=";
// Multi-byte UTF-8 characters, appended whole so that a random text never holds a cut character.
constexpr std::array<std::string_view, 8> CaracteresLarges = {"é", "è", "à", "ç", "€", "œ", "Ω", "\xe2\x80\x94"};

// The names of sheets the save dialog is given, without their extension.
constexpr std::array<std::string_view, 8> NomsFichiers = {
    "Essai", "Client Dupont", "l'atelier \"2\"", "éèàç €", "a,b;c", " espace ", "Ω grec", "Essai"};

// ".FIC" from "Fiche Fenêtres (*.FIC)|*.FIC|...": the first choice's extension.
std::string extension(const std::string& filtre)
{
    // Traced on the example above: `barre` is the first '|', `point` the '.' of "*.FIC", `fin` the
    // next '|', and the result is ".FIC". Without any '|' there is no extension. Without a second
    // '|', `fin` is npos and the extension runs to the end.
    const auto barre = filtre.find('|');
    if (barre == std::string::npos) return {};
    const auto point = filtre.find('.', barre);
    const auto fin = filtre.find('|', barre + 1);
    // A '.' found only past the first choice belongs to another choice, so the first choice has no
    // extension.
    if (point == std::string::npos || point > fin) return {};
    return filtre.substr(point, fin - point);
}

// Compares extensions in ASCII lower case, so "Essai.fic" matches ".FIC"; an empty `ext` matches
// files that have no extension.
bool memeExtension(const fs::path& p, const std::string& ext)
{
    std::string a = p.extension().string(), b = ext;
    auto minuscules = [](std::string& s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    };
    minuscules(a);
    minuscules(b);
    return a == b;
}

// An error ends the listing quietly. The sort makes the list, and so each drawn index, independent
// of the order the directory gives.
std::vector<fs::path> fichiers(const fs::path& repertoire)
{
    std::vector<fs::path> v;
    std::error_code ec;
    for (auto it = fs::directory_iterator(repertoire, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && it->path().filename().string().front() != '.') v.push_back(it->path());
    std::sort(v.begin(), v.end());
    return v;
}

// A printer whose pages are recorded and dropped; a failing one refuses
// the document at its end.
class Imprimante : public SurfaceEnregistree {
public:
    // `documents` is the dialogs' counter, which must outlive the printer.
    Imprimante(bool panne, int& documents) : panne_(panne), documents_(documents) {}
    void finDocument() override
    {
        // The pages have already been recorded; only the end of the document fails.
        if (panne_) throw ErreurImpression("L'imprimante ne répond pas.");
        ++documents_;
    }

private:
    bool panne_;
    int& documents_;
};

}  // namespace

// The first draw picks the kind. 0 and 1 give digits, 2 gives printable characters, and 3 gives a
// long repeated text one time in four. Every other draw (3 otherwise, and 4 to 9) gives one of the
// chosen texts.
std::string texteAleatoire(std::mt19937& alea)
{
    switch (uniforme(alea, 10)) {
    case 0:
    case 1: {  // digits, with a sign or a decimal separator at times
        std::string t;
        if (uniforme(alea, 5) == 0) t += '-';
        // Mostly 1 to 5 digits; one time in four, up to 25.
        const int n = 1 + uniforme(alea, uniforme(alea, 4) == 0 ? 25 : 5);
        for (int i = 0; i < n; ++i) t += static_cast<char>('0' + uniforme(alea, 10));
        // The separator goes after the middle: "1234" becomes "123,4", and a lone "7" becomes "7,"
        // because the insertion point equals the size.
        if (uniforme(alea, 4) == 0) t.insert(t.size() / 2 + 1, 1, uniforme(alea, 2) ? ',' : '.');
        return t;
    }
    case 2: {  // any printable characters
        std::string t;
        const int n = 1 + uniforme(alea, 30);
        for (int i = 0; i < n; ++i) {
            // One character in eight is a wide one.
            if (uniforme(alea, 8) == 0) t += CaracteresLarges[uniforme(alea, int(CaracteresLarges.size()))];
            else t += Caracteres[uniforme(alea, int(Caracteres.size()))];
        }
        return t;
    }
    case 3:
        if (uniforme(alea, 4) == 0) {  // far longer than any box
            std::string t;
            const std::string_view motif = TextesChoisis[uniforme(alea, int(TextesChoisis.size()))];
            // The length counts bytes, from 100 to 499. The pattern is added whole, so the text
            // may end past `n`. An empty pattern is replaced by "9"; without it the text would
            // never grow.
            const int n = 100 + uniforme(alea, 400);
            while (int(t.size()) < n) t += motif.empty() ? std::string_view("9") : motif;
            return t;
        }
        [[fallthrough]];
    default:
        return std::string(TextesChoisis[uniforme(alea, int(TextesChoisis.size()))]);
    }
}

DialoguesAleatoires::DialoguesAleatoires(fs::path dossier) : dossier_(std::move(dossier)) {}

// `setAlea` must be called first, since every answer draws from the step's generator.
int DialoguesAleatoires::tirage(int n) { return uniforme(*alea_, n); }

// Generic form with '/' separators, so journal lines read the same on every platform.
std::string DialoguesAleatoires::relatif(const fs::path& p) const
{
    return p.lexically_relative(dossier_).generic_string();
}

fs::path DialoguesAleatoires::repertoire(const std::string& repertoireInitial, const std::string& titre)
{
    // The folder itself gives "." and is accepted. With the folder ".../utilisateur", the path
    // ".../defauts" gives "../defauts" and is refused; an unrelated path gives an empty relative
    // path and is refused too.
    const fs::path r = fs::path(repertoireInitial).lexically_normal();
    const fs::path rel = r.lexically_relative(dossier_);
    if (!rel.empty() && *rel.begin() != "..") return r;
    anomalies.push_back("« " + titre + " » propose le dossier « " + repertoireInitial +
                        " », hors du dossier de l'utilisateur.");
    return dossier_ / "Fiches";
}

void DialoguesAleatoires::message(const std::string& texte, const std::string& titre)
{
    // Only the first line of the text is logged; a text without a newline is logged whole.
    journal.push_back("message « " + titre + " » : " + texte.substr(0, texte.find('\n')));
}

Dialogues::Reponse DialoguesAleatoires::question(const std::string&, const std::string& titre)
{
    // Each of the three answers is drawn with the same chance.
    const Reponse r = std::array{Reponse::Oui, Reponse::Non, Reponse::Annuler}[std::size_t(tirage(3))];
    journal.push_back("question « " + titre + " » : " +
                      (r == Reponse::Oui ? "Oui" : r == Reponse::Non ? "Non" : "Annuler"));
    return r;
}

bool DialoguesAleatoires::questionOuiNon(const std::string&, const std::string& titre)
{
    const bool oui = tirage(2) == 0;
    journal.push_back("question « " + titre + " » : " + (oui ? "Oui" : "Non"));
    return oui;
}

std::string DialoguesAleatoires::saisie(const std::string&, const std::string& titre, const std::string&, int, int)
{
    // One time in five the box is left empty. The default text and the position are not used.
    const std::string r = tirage(5) == 0 ? std::string() : texteAleatoire(*alea_);
    journal.push_back("saisie « " + titre + " » : « " + r + " »");
    return r;
}

std::vector<Dialogues::FichierChoisi> DialoguesAleatoires::ouvrirFichiers(const std::string& titre,
                                                                          const std::string&,
                                                                          const std::string& repertoireInitial)
{
    const fs::path rep = repertoire(repertoireInitial, titre);
    std::vector<fs::path> choix = fichiers(rep);
    choix.push_back(rep / "Introuvable.FIC");  // a file removed since the list was shown
    std::vector<FichierChoisi> r;
    // The listing draws nothing, so the draws come in the same order on a replay.
    if (tirage(5) == 0) {
        journal.push_back("ouvrir plusieurs « " + titre + " » : annulé");
        return r;
    }
    // A few of the files, each at most once, in the order listed.
    std::string choisis;
    // Each file, the missing one included, is kept one time in three. A pass may keep none, which
    // is logged as "aucun" rather than as a cancellation.
    for (const fs::path& p : choix)
        if (tirage(3) == 0) {
            r.push_back({p.string(), p.filename().string()});
            choisis += " " + relatif(p);
        }
    journal.push_back("ouvrir plusieurs « " + titre + " » :" + (choisis.empty() ? " aucun" : choisis));
    return r;
}

std::optional<Dialogues::FichierChoisi> DialoguesAleatoires::ouvrirFichier(const std::string& titre,
                                                                           const std::string&,
                                                                           const std::string& repertoireInitial)
{
    const fs::path rep = repertoire(repertoireInitial, titre);
    std::vector<fs::path> choix = fichiers(rep);
    choix.push_back(rep / "Introuvable.FIC");  // a file removed since the list was shown
    if (tirage(5) == 0) {
        journal.push_back("ouvrir « " + titre + " » : annulé");
        return std::nullopt;
    }
    // Every listed file, and the missing one, has the same chance.
    const fs::path p = choix[std::size_t(tirage(int(choix.size())))];
    journal.push_back("ouvrir « " + titre + " » : " + relatif(p));
    return FichierChoisi{p.string(), p.filename().string()};
}

std::optional<Dialogues::FichierChoisi> DialoguesAleatoires::enregistrerFichier(const std::string& titre,
                                                                                const std::string& filtre,
                                                                                const std::string& repertoireInitial,
                                                                                const std::string& /*nomInitial*/,
                                                                                bool /*initialSansQuestion*/)
{
    const fs::path rep = repertoire(repertoireInitial, titre);
    // For "Fiche Fenêtres (*.FIC)|*.FIC|..." this gives ".FIC", used both to match existing files
    // and to build new names.
    const std::string ext = extension(filtre);
    if (tirage(5) == 0) {
        journal.push_back("enregistrer « " + titre + " » : annulé");
        return std::nullopt;
    }
    fs::path p;
    std::vector<fs::path> existants;
    for (const fs::path& f : fichiers(rep))
        if (memeExtension(f, ext)) existants.push_back(f);
    // Draws 0 to 3 overwrite an existing file of that extension when there is one. Draw 4 gives a
    // name the system refuses. Every other draw, and 0 to 3 when no file matches, gives a new name
    // from NomsFichiers.
    const int t = tirage(10);
    if (t < 4 && !existants.empty()) {
        p = existants[std::size_t(tirage(int(existants.size())))];  // replaced, as the user confirmed
    } else if (t == 4) {
        // A name the file system refuses: a folder of that name, or a
        // folder that does not exist.
        p = tirage(2) ? rep / "Dossier" : rep / "Absent" / ("Essai" + ext);
        // "Dossier" is created whichever path was drawn, so the first choice names a folder and
        // not a file.
        fs::create_directories(rep / "Dossier");
    } else {
        p = rep / (std::string(NomsFichiers[std::size_t(tirage(int(NomsFichiers.size())))]) + ext);
    }
    journal.push_back("enregistrer « " + titre + " » : " + relatif(p));
    return FichierChoisi{p.string(), p.filename().string()};
}

std::unique_ptr<SurfaceDessin> DialoguesAleatoires::choisirImprimante(const std::string& nomTravail, const Papier&)
{
    // Three tenths cancel, one tenth gives a failing printer and six tenths a working one; the
    // paper is not used.
    const int t = tirage(10);
    if (t < 3) {
        journal.push_back("imprimer « " + nomTravail + " » : annulé");
        return nullptr;
    }
    const bool panne = t == 3;
    journal.push_back("imprimer « " + nomTravail + " » : " + (panne ? "imprimante en panne" : "imprimante"));
    return std::make_unique<Imprimante>(panne, documentsImprimes);
}

}  // namespace cadraxis::singe
