// One running program per user's folder. The first start takes a lock in
// the user's runtime folder and listens on a local socket beside it; a later
// start on the same folder hands its file (or nothing, to bring the running
// program to the front) through that socket and ends. The lock is the
// kernel's (flock), so a program killed leaves nothing that stops the next
// start, and of two starts at the same moment exactly one takes it. The
// runtime folder is the user's alone, the socket is made for the user alone,
// and the peer's user is checked on each connection. The socket is the
// system's own, watched by the event loop: the toolkit's network library
// would load, at every start, libraries (Kerberos, proxies) that cost more
// than a tenth of the program's start-up memory.
#pragma once

#include <QObject>
#include <QString>

#include <QByteArray>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

class QSocketNotifier;

namespace cadraxis {

class InstanceUnique : public QObject {
    Q_OBJECT
public:
    // Tries the lock of `dossierUtilisateur`; needs no application object.
    explicit InstanceUnique(const std::filesystem::path& dossierUtilisateur);
    ~InstanceUnique() override;

    // True when this start is the program that runs: it took the lock, or no
    // lock could be made at all (the program then runs alone).
    bool premiere() const { return premiere_; }

    // For a later start: hands `fichier` (an absolute path, or empty) to the
    // running program. False with a French message when it cannot be reached
    // within a few seconds. Needs no application object.
    bool transmettre(const std::string& fichier, std::string& erreur) const;

    // For the first start, once the application object exists: listens for
    // later starts. False with a French message on failure (the program then
    // runs alone).
    bool ecouter(std::string& erreur);

    // Stops listening; called before the application object goes.
    void fermer();

    // The socket's path, of this program's folder or of another.
    const std::string& cheminSocket() const { return socket_; }
    static std::string cheminSocketPour(const std::filesystem::path& dossierUtilisateur);

signals:
    // A later start asked to be shown: `fichier` is a readable file, or empty
    // when it had none.
    void demande(const QString& fichier);

private:
    void accepter();
    // Reads what a connection has sent; at its line end (or at an error)
    // acts on the message and closes it.
    void lire(int connexion);
    void fermerConnexion(int connexion);

    std::string socket_;
    int verrou_ = -1;
    bool premiere_ = true;
    int serveur_ = -1;
    QSocketNotifier* attente_ = nullptr;
    struct Connexion {
        QSocketNotifier* notification;
        QByteArray recu;
    };
    std::map<int, Connexion> connexions_;
};

}  // namespace cadraxis
