// What the parameter-window tests share beside the window bench: small
// helpers to reach controls by name and to read a file's bytes.
#pragma once

#include "banc_fenetres.h"
#include "model/enregistrements.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QWidget>

#include <filesystem>

namespace cadraxis::essai {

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
