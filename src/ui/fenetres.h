// Factories of the windows other than the home and sheet windows, each
// defined in its window's own file. The window is created and its opening
// steps run; the caller shows it.
#pragma once

#include <memory>

class QWidget;

namespace cadraxis {

class Navigation;

std::unique_ptr<QWidget> creerFenetreCreerFiche(Navigation& navigation);   // creerfiche
std::unique_ptr<QWidget> creerFenetreConfig(Navigation& navigation);       // CONFIG
std::unique_ptr<QWidget> creerFenetreConfigPrix(Navigation& navigation);   // CONFIGPRIX
std::unique_ptr<QWidget> creerFenetreBarres(Navigation& navigation);       // BARRES
std::unique_ptr<QWidget> creerFenetreListe(Navigation& navigation);        // LISTECOUPE
// The plan of the list the list window holds (PLANLISTE), or nothing (said
// in a message) when its boxes do not give a list.
std::unique_ptr<QWidget> creerFenetrePlanListe(Navigation& navigation);
// « Plan de coupe de plusieurs fiches »: the sheet files chosen in the open
// dialog (several at once) planned together, shown in the window PLANFICHES;
// nullptr when the dialog is cancelled or the plan cannot be made (told in
// a message).
std::unique_ptr<QWidget> creerFenetrePlanFiches(Navigation& navigation);

}  // namespace cadraxis
