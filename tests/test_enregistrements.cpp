/*
 * Checks the record format the program's files share: conversion between UTF-8 and Windows-1252,
 * how the reader tolerates and refuses input, the exact bytes the writer gives, the check on typed
 * texts, atomic file replacement and case-blind name lookup. Writer and reader run together where
 * a text must survive a round trip, with an item after it to show that the next item stays in
 * place.
 */
#include "model/enregistrements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace cadraxis;

namespace {

std::filesystem::path repertoireTemporaire(const std::string& nom)
{
    // The process id in the name keeps concurrent runs apart, and clearing first removes what a
    // crashed run left.
    auto d = std::filesystem::temp_directory_path() / ("cadraxis_" + nom + "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

std::string contenu(const std::filesystem::path& p) { return *lireFichier(p); }

}  // namespace

TEST(Windows1252, AllerRetour)
{
    // Each character here has a one-byte Windows-1252 code, so the encoded size equals the
    // character count.
    const std::string texte = "Fenêtre « Léa » 20 € – œuvre ‰ Ÿ";
    auto code = versWindows1252(texte);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->size(), 32u);  // one byte per character
    EXPECT_NE(code->find('\x80'), std::string::npos);  // the euro sign
    EXPECT_EQ(depuisWindows1252(*code), texte);
}

TEST(Windows1252, RefuseCeQueLaPageNePeutPasTenir)
{
    auto r = versWindows1252("Pièce Ω");
    ASSERT_FALSE(r);
    EXPECT_NE(r.erreur().message.find("Ω"), std::string::npos);
    EXPECT_FALSE(versWindows1252("\xC3"));  // truncated UTF-8
}

TEST(Lecteur, ToleranceDeLecture)
{
    // Items spread over lines, blanks and tabs before items, text after a
    // closing quote, unquoted texts, ".5", a lone LF as line end.
    LecteurEnregistrements l("  12,\t\"a, b\" reste ignoré,sans guillemets  \r\n.5\n-3.25 , \"\"\r\n\r\n");
    // Traced: blanks and a tab before items are skipped, a quoted text keeps its comma, text after
    // the closing quote up to the comma is dropped, and an unquoted text ends at the line end with
    // its trailing blanks removed.
    EXPECT_EQ(*l.lireEntier16(), 12);
    EXPECT_EQ(*l.lireTexte(), "a, b");
    EXPECT_EQ(*l.lireTexte(), "sans guillemets");
    // The item ".5" sits on the next line and reads as 0.5, so an item can be sought past a line
    // end.
    EXPECT_EQ(*l.lireReel(), 0.5);
    EXPECT_FALSE(l.fin());
    EXPECT_EQ(*l.lireReel(), -3.25);
    EXPECT_EQ(*l.lireTexte(), "");
    // Only empty lines remain after the last item, and they count as the end.
    EXPECT_TRUE(l.fin());
    // Reading past the end fails instead of giving an empty text.
    EXPECT_FALSE(l.lireTexte());
}

TEST(Lecteur, UnGuillemetDansUnTexteLeCoupe)
{
    LecteurEnregistrements l("\"dit \"non\" merci\",5\r\n");
    // The text stops at its second quote; the rest up to the comma is skipped, so the next item is
    // 5.
    EXPECT_EQ(*l.lireTexte(), "dit ");
    EXPECT_EQ(*l.lireEntier16(), 5);
}

TEST(Lecteur, Echecs)
{
    struct Cas { const char* octets; const char* quoi; };
    const Cas cas[] = {
        {"", "fichier vide"},
        {"abc\r\n", "pas un nombre"},
        {"32768\r\n", "au-dessus de 16 bits"},
        {"-32769\r\n", "au-dessous de 16 bits"},
        {",\r\n", "nombre vide"},
        {"\r\n\r\n", "lignes vides seulement"},
    };
    for (const auto& c : cas) {
        LecteurEnregistrements l(c.octets);
        EXPECT_FALSE(l.lireEntier16()) << c.quoi;
    }
    // 32767 and -32768 are the 16-bit bounds and are read, while the cases just past them fail.
    // Reals are rounded: 2.5 gives 2 and 3.5 gives 4.
    LecteurEnregistrements l("32767,-32768,2.5,3.5\r\n");
    EXPECT_EQ(*l.lireEntier16(), 32767);
    EXPECT_EQ(*l.lireEntier16(), -32768);
    EXPECT_EQ(*l.lireEntier16(), 2);  // ties to even
    EXPECT_EQ(*l.lireEntier16(), 4);
}

TEST(Ecrivain, Format)
{
    EcrivainEnregistrements e;
    e.entier(-12);
    e.texte("Léa, \"x\"");
    e.reel(0.3);
    e.reel(1100);
    e.finEnregistrement();
    e.texte("");
    e.finEnregistrement();
    auto o = e.octets();
    ASSERT_TRUE(o);
    // Items are joined by commas and each record ends with CR LF; texts are quoted, with é as one
    // byte and inner quotes written unchanged; reals take their shortest form, 1100 with no
    // decimal point.
    EXPECT_EQ(*o, "-12,\"L\xE9" "a, \"x\"\",0.3,1100\r\n\"\"\r\n");
}

TEST(Ecrivain, TexteHorsWindows1252EstUneErreur)
{
    EcrivainEnregistrements e;
    e.texte("→");
    // The failure is reported by octets(), once all items have been added.
    EXPECT_FALSE(e.octets());
}

// The check a window makes before it stores a typed text: every text it
// accepts comes back unchanged from a record; a double quote (which ends
// the item), a line end (which splits the record) and a character outside
// Windows-1252 are refused, the reason naming what is wrong.
TEST(TexteEnregistrable, CeQuiEstAccepteRevientTelQuel)
{
    struct Cas {
        const char* texte;
        const char* raison;  // nullptr: accepted
    };
    const Cas cas[] = {
        {"", nullptr},
        {"Noël & Zoé; Brest, 29", nullptr},
        {"  blancs autour\t", nullptr},
        {"20 € – œuvre Œ Ÿ ‰", nullptr},
        {"Bureau;\"X\"", "contient un guillemet"},
        {"\"", "contient un guillemet"},
        {"deux\r\nlignes", "contient un retour à la ligne"},
        {"fin\n", "contient un retour à la ligne"},
        {"Łódź", "contient le caractère « Ł »"},
        {"porte \xF0\x9F\x9A\xAA", "contient le caractère « \xF0\x9F\x9A\xAA »"},
    };
    for (const auto& c : cas) {
        const Statut st = texteEnregistrable(c.texte);
        ASSERT_EQ(st.ok(), c.raison == nullptr) << c.texte;
        if (c.raison) {
            // rfind at position 0 checks that the message begins with the reason.
            EXPECT_EQ(st.erreur().message.rfind(c.raison, 0), 0u) << st.erreur().message;
            continue;
        }
        EcrivainEnregistrements e;
        e.texte(c.texte);
        // An integer after the text shows that the text did not take the separator or the next
        // item.
        e.entier(7);
        e.finEnregistrement();
        const auto o = e.octets();
        ASSERT_TRUE(o) << c.texte;
        LecteurEnregistrements l(*o);
        EXPECT_EQ(*l.lireTexte(), c.texte);
        EXPECT_EQ(*l.lireEntier16(), 7) << "the next item is still in its place";
    }
}

TEST(EcritureAtomique, RemplaceLeFichierComplet)
{
    auto d = repertoireTemporaire("atomique");
    auto f = d / "a.txt";
    ASSERT_TRUE(ecrireFichierAtomique(f, "premier"));
    ASSERT_TRUE(ecrireFichierAtomique(f, "second"));
    EXPECT_EQ(contenu(f), "second");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(d), std::filesystem::directory_iterator()), 1);
    std::filesystem::remove_all(d);
}

TEST(EcritureAtomique, UnEchecLaisseLeFichierPrecedentIntact)
{
    auto d = repertoireTemporaire("echec");
    auto f = d / "a.txt";
    ASSERT_TRUE(ecrireFichierAtomique(f, "ancien"));

    // Missing directory.
    EXPECT_FALSE(ecrireFichierAtomique(d / "absent" / "a.txt", "x"));

    // Read-only file.
    std::filesystem::permissions(f, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    // With the file read-only but its folder writable, the write still fails, names the protection
    // and keeps the old content.
    auto r = ecrireFichierAtomique(f, "nouveau");
    EXPECT_FALSE(r);
    EXPECT_NE(r.erreur().message.find("protégé"), std::string::npos);
    std::filesystem::permissions(f, std::filesystem::perms::owner_all);
    EXPECT_EQ(contenu(f), "ancien");

    // Read-only directory.
    std::filesystem::permissions(d, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(ecrireFichierAtomique(f, "nouveau"));
    // Permissions are given back so the folder can be removed at the end.
    std::filesystem::permissions(d, std::filesystem::perms::owner_all);
    EXPECT_EQ(contenu(f), "ancien");

    // Target is a directory.
    std::filesystem::create_directory(d / "rep");
    EXPECT_FALSE(ecrireFichierAtomique(d / "rep", "x"));
    std::filesystem::remove_all(d);
}

TEST(Fichiers, CorrespondanceSansCasse)
{
    auto d = repertoireTemporaire("casse");
    std::ofstream(d / "DEMO01.FIC") << "x";
    // A stored name in another case is returned as stored; an absent name or folder gives the
    // requested name under the folder.
    EXPECT_EQ(trouverSansCasse(d, "Demo01.fic").filename(), "DEMO01.FIC");
    EXPECT_EQ(trouverSansCasse(d, "autre.fic").filename(), "autre.fic");
    EXPECT_EQ(trouverSansCasse(d / "absent", "x").filename(), "x");
    std::filesystem::remove_all(d);
}
