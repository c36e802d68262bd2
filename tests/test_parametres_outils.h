// What the parameter-window tests share: a navigation that keeps its windows
// in a table, a private application directory holding copies of the shipped
// parameter files, and small helpers to reach controls by name.
#pragma once

#include "model/enregistrements.h"
#include "support/dialogues_scriptes.h"
#include "ui/fenetres.h"
#include "ui/navigation.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QWidget>

#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace cadraxis::essai {

class NavigationEssai : public Navigation {
public:
    Etat etat_;
    DialoguesScriptes dialogues_;
    MetriquesEcran metriques_;
    char separateur_ = ',';
    std::vector<Fenetre> affichees;  // every afficher(), in order
    std::vector<Fenetre> fermees;    // every fermer() of an open window, in order

    ~NavigationEssai() override
    {
        ouvertes_.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Etat& etat() override { return etat_; }
    Dialogues& dialogues() override { return dialogues_; }
    const MetriquesEcran& metriques() const override { return metriques_; }
    char separateurDecimal() const override { return separateur_; }

    QWidget* afficher(Fenetre f) override
    {
        affichees.push_back(f);
        auto& w = ouvertes_[f];
        if (!w) {
            switch (f) {
            case Fenetre::CreerFiche: w = creerFenetreCreerFiche(*this); break;
            case Fenetre::Config: w = creerFenetreConfig(*this); break;
            case Fenetre::ConfigPrix: w = creerFenetreConfigPrix(*this); break;
            case Fenetre::Barres: w = creerFenetreBarres(*this); break;
            case Fenetre::Liste: w = creerFenetreListe(*this); break;
            case Fenetre::PlanListe: w = creerFenetrePlanListe(*this); break;
            default:
                w = std::make_unique<QWidget>();
                w->setObjectName("autre");
            }
        }
        if (!w) {
            // A window that refused to open (its message told why).
            ouvertes_.erase(f);
            return nullptr;
        }
        w->show();
        w->raise();
        return w.get();
    }
    QWidget* fenetre(Fenetre f) const override
    {
        auto it = ouvertes_.find(f);
        return it == ouvertes_.end() ? nullptr : it->second.get();
    }
    void fermer(Fenetre f) override
    {
        auto it = ouvertes_.find(f);
        if (it == ouvertes_.end()) return;
        fermees.push_back(f);
        // Closed from inside one of its own handlers: destroyed once that returns.
        it->second.release()->deleteLater();
        ouvertes_.erase(it);
    }
    void Menuaccueil() override {}
    void Nouveau() override {}
    void fin() override {}

private:
    std::map<Fenetre, std::unique_ptr<QWidget>> ouvertes_;
};

// A fresh application directory with Config/ holding the shipped files.
inline std::filesystem::path repertoireEssai()
{
    static int n = 0;
    namespace fs = std::filesystem;
    auto d = fs::temp_directory_path() /
             ("cadraxis_parametres_" + std::to_string(QCoreApplication::applicationPid()) + "_" + std::to_string(++n));
    fs::remove_all(d);
    fs::create_directories(d / "Config");
    fs::copy_file(fs::path(CADRAXIS_DATA_DIR) / "Config" / "ParamQVM.cfg", d / "Config" / "ParamQVM.cfg");
    fs::copy_file(fs::path(CADRAXIS_DATA_DIR) / "Config" / "PrixQVM.cfg", d / "Config" / "PrixQVM.cfg");
    fs::copy_file(fs::path(CADRAXIS_DATA_DIR) / "Config" / "Barres.cfg", d / "Config" / "Barres.cfg");
    return d;
}

inline std::string octets(const std::filesystem::path& f)
{
    auto o = lireFichier(f);
    return o ? *o : std::string("<illisible>");
}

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
