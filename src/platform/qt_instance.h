// One running program per user's folder. The first start takes a lock in
// the user's runtime folder and listens on a local socket beside it; a later
// start on the same folder hands its file (or nothing, to bring the running
// program to the front) through that socket and ends. The lock is the
// kernel's (flock), so a program killed leaves nothing that stops the next
// start, and of two starts at the same moment exactly one takes it. The
// runtime folder is the user's alone, the socket is made for the user alone,
// and the peer's user is checked on each connection.
#pragma once

#include <QObject>
#include <QString>

#include <filesystem>
#include <memory>
#include <string>

class QLocalServer;
class QLocalSocket;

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
    void lire(QLocalSocket* connexion);

    std::string socket_;
    int verrou_ = -1;
    bool premiere_ = true;
    QLocalServer* serveur_ = nullptr;
};

}  // namespace cadraxis
