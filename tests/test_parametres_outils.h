// What the parameter-window tests share: one window on the bench with its
// file, and small helpers to reach controls by name and to read a file's
// bytes.
#pragma once

#include "banc_fenetres.h"
#include "model/enregistrements.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QWidget>

#include <filesystem>
#include <string>

namespace cadraxis::essai {

inline std::string octets(const std::filesystem::path& f)
{
    auto o = lireFichier(f);
    return o ? *o : std::string("<illisible>");
}

// One parameter window on the bench with the fake window operations: its
// window, its file under Config/ and that file's bytes before the test.
// The file's permissions are given back after a test that took them.
class FenetreParametresEssai : public testing::Test {
protected:
    FenetreParametresEssai(Fenetre fenetre, const char* nomFichier)
        : fichier(app / "Config" / nomFichier), avant(octets(fichier)), fenetre_(fenetre)
    {
    }
    void TearDown() override
    {
        std::error_code ec;
        std::filesystem::permissions(fichier, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
    QWidget* ouvrir() { return nav.afficher(fenetre_); }

    BancFenetres banc{Operations::Essai};
    NavigationEssai& nav = *banc.essai;
    const std::filesystem::path app = banc.dossier();
    const std::filesystem::path fichier;
    const std::string avant;

private:
    Fenetre fenetre_;
};

template <class T = QWidget>
T* controle(QWidget* fenetre, const QString& nom)
{
    T* c = fenetre ? fenetre->findChild<T*>(nom) : nullptr;
    EXPECT_NE(c, nullptr) << nom.toStdString();
    return c;
}

inline QLineEdit* boite(QWidget* fenetre, const QString& nom) { return controle<QLineEdit>(fenetre, nom); }

inline void declencher(QWidget* fenetre, const QString& action)
{
    QAction* a = controle<QAction>(fenetre, action);
    ASSERT_NE(a, nullptr);
    a->trigger();
}

}  // namespace cadraxis::essai
