// The monkey program: `singe STEPS [SEED] [--bavard]`. Runs STEPS random
// steps on the program's windows from SEED (1 when not given), on the
// offscreen platform, in a home and a user's folder of its own. Prints the
// seed first, so that a run ended by a crash or a sanitizer report can be
// replayed; exits with 1 when a check fails.
#include "dossiers_personnels_essai.h"
#include "singe/singe.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

std::uint32_t graineEnCours = 0;

#if defined(__SANITIZE_ADDRESS__)
void auDeces()
{
    std::fprintf(stderr, "\nsinge : arrêt sur une erreur, graine %u ; derniers pas :\n", graineEnCours);
    cadraxis::singe::imprimerFinJournal(stderr, 15);
}
#endif

bool nombre(const char* t, unsigned long& n)
{
    char* fin = nullptr;
    if (!t || !*t || *t == '-') return false;
    n = std::strtoul(t, &fin, 10);
    return *fin == '\0';
}

// The offscreen platform says, at every window shown, what it cannot do.
void messagesQt(QtMsgType type, const QMessageLogContext& contexte, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, contexte, message)));
}

}  // namespace

int main(int argc, char* argv[])
{
    bool bavard = false;
    std::vector<const char*> nombres;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--bavard") == 0) bavard = true;
        else nombres.push_back(argv[i]);
    }
    unsigned long pas = 0, graine = 1;
    if (nombres.empty() || nombres.size() > 2 || !nombre(nombres[0], pas) ||
        (nombres.size() == 2 && (!nombre(nombres[1], graine) || graine > 0xFFFFFFFFul))) {
        std::fprintf(stderr, "usage : %s PAS [GRAINE] [--bavard]\n", argv[0]);
        return 2;
    }
    graineEnCours = static_cast<std::uint32_t>(graine);

    cadraxis::essai::isolerDossiersPersonnels();
    qputenv("QT_QPA_PLATFORM", "offscreen");
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(auDeces);
#endif
    qInstallMessageHandler(messagesQt);
    QApplication app(argc, argv);
    // Texts typed are read in the French setting, wherever the run is.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    QTemporaryDir dossier;
    std::printf("singe : %lu pas, graine %lu\n", pas, graine);
    std::fflush(stdout);

    cadraxis::singe::Bilan bilan;
    {
        cadraxis::singe::Singe singe(dossier.path().toStdString(), graineEnCours);
        singe.bavard = bavard;
        bilan = singe.executer(static_cast<int>(pas));
        if (!bilan.reussi) {
            std::fprintf(stderr, "singe : ÉCHEC au pas %d, graine %lu :\n%s\nderniers pas :\n", bilan.pas - 1, graine,
                         bilan.echec.c_str());
            cadraxis::singe::imprimerFinJournal(stderr, 15);
        }
    }
    std::printf("singe : %d pas, %d démarrages, %d fichiers écrits et relus : %s\n", bilan.pas, bilan.demarrages,
                bilan.enregistrements, bilan.reussi ? "aucune faute" : "ÉCHEC");
    return bilan.reussi ? 0 : 1;
}
