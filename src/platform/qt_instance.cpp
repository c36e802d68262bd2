#include "platform/qt_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>

namespace cadraxis {

namespace {

// A message is one path and a line end; anything longer is no path.
constexpr qsizetype TailleMaxMessage = 4096;

// The lock and socket of a user's folder, named by a digest of its path so
// that two folders never share them.
QString base(const std::filesystem::path& dossier)
{
    std::error_code ec;
    const std::filesystem::path canonique = std::filesystem::weakly_canonical(dossier, ec);
    const QByteArray nom = QString::fromStdString((ec ? dossier : canonique).string()).toUtf8();
    const QByteArray empreinte = QCryptographicHash::hash(nom, QCryptographicHash::Sha256).toHex().left(16);
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return QDir(runtime).filePath(QStringLiteral("cadraxis-") + QString::fromLatin1(empreinte));
}

bool ecrireTout(int fd, const std::string& octets)
{
    std::size_t fait = 0;
    while (fait < octets.size()) {
        const ssize_t n = ::write(fd, octets.data() + fait, octets.size() - fait);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        fait += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string InstanceUnique::cheminSocketPour(const std::filesystem::path& dossierUtilisateur)
{
    return (base(dossierUtilisateur) + QStringLiteral(".socket")).toStdString();
}

InstanceUnique::InstanceUnique(const std::filesystem::path& dossierUtilisateur)
{
    const QString b = base(dossierUtilisateur);
    socket_ = cheminSocketPour(dossierUtilisateur);
    const std::string verrou = (b + QStringLiteral(".verrou")).toStdString();
    const int fd = ::open(verrou.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        premiere_ = false;
        return;
    }
    verrou_ = fd;
}

InstanceUnique::~InstanceUnique()
{
    fermer();
    // The lock goes with its descriptor, the socket's file with the server.
    if (verrou_ >= 0) ::close(verrou_);
}

void InstanceUnique::fermer()
{
    delete serveur_;
    serveur_ = nullptr;
}

bool InstanceUnique::transmettre(const std::string& fichier, std::string& erreur) const
{
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    if (socket_.size() >= sizeof adresse.sun_path) {
        erreur = "Le chemin du dossier d'exécution est trop long : " + socket_;
        return false;
    }
    std::memcpy(adresse.sun_path, socket_.c_str(), socket_.size() + 1);
    // The running program may still be starting: it holds the lock before
    // it listens.
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (true) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) break;
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0) {
            const bool ecrit = ecrireTout(fd, fichier + "\n");
            ::shutdown(fd, SHUT_WR);
            // Waits for the program to have read the message and closed.
            char c;
            while (::read(fd, &c, 1) > 0) {
            }
            ::close(fd);
            if (ecrit) return true;
            break;
        }
        ::close(fd);
        if (std::chrono::steady_clock::now() > limite) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    erreur = "CADRAXIS est déjà ouvert mais ne répond pas.";
    return false;
}

bool InstanceUnique::ecouter(std::string& erreur)
{
    serveur_ = new QLocalServer(this);
    serveur_->setSocketOptions(QLocalServer::UserAccessOption);
    const QString nom = QString::fromStdString(socket_);
    // A socket file left by a program that was killed: this start holds the
    // lock, so nobody listens there any more.
    QLocalServer::removeServer(nom);
    if (!serveur_->listen(nom)) {
        erreur = "Les lancements suivants ne pourront pas confier leur fiche à ce programme : " +
                 serveur_->errorString().toStdString();
        return false;
    }
    connect(serveur_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* connexion = serveur_->nextPendingConnection()) {
            connect(connexion, &QLocalSocket::disconnected, connexion, &QObject::deleteLater);
            // Only the same user may hand a file over.
            ucred pair{};
            socklen_t taille = sizeof pair;
            if (::getsockopt(static_cast<int>(connexion->socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &pair,
                             &taille) != 0 ||
                pair.uid != ::getuid()) {
                connexion->abort();
                continue;
            }
            connect(connexion, &QLocalSocket::readyRead, this, [this, connexion] { lire(connexion); });
            lire(connexion);
        }
    });
    return true;
}

void InstanceUnique::lire(QLocalSocket* connexion)
{
    if (connexion->property("lu").toBool()) return;
    if (!connexion->canReadLine()) {
        if (connexion->bytesAvailable() > TailleMaxMessage) connexion->abort();
        return;
    }
    connexion->setProperty("lu", true);
    const QByteArray ligne = connexion->readLine(TailleMaxMessage + 1);
    connexion->disconnectFromServer();
    if (!ligne.endsWith('\n')) return;
    const QByteArray octets = ligne.chopped(1);
    if (octets.isEmpty()) {
        emit demande(QString());
        return;
    }
    // Anything but the absolute path of a readable file is ignored.
    const QString chemin = QString::fromUtf8(octets);
    if (chemin.toUtf8() != octets || chemin.contains(QChar(0))) return;
    const QFileInfo info(chemin);
    if (!info.isAbsolute() || !info.isFile() || !info.isReadable()) return;
    emit demande(chemin);
}

}  // namespace cadraxis
