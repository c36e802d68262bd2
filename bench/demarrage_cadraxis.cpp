// The program's start-up, as src/ui/main.cpp runs it, up to the home window
// painted, then the end of the run.
#include "quitter_a_l_affichage.h"
#include "ui/programme.h"

int main(int argc, char* argv[])
{
    cadraxis::mesure::memoireDePointeALaFin();
    return cadraxis::demarrer(argc, argv, [](QWidget& accueil) { new cadraxis::mesure::QuitterALAffichage(accueil); });
}
