#include "platform/qt_instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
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

// The address of the socket at `chemin`; false with a French message when
// the path does not fit in one.
bool adresseSocket(const std::string& chemin, sockaddr_un& adresse, std::string& erreur)
{
    adresse.sun_family = AF_UNIX;
    if (chemin.size() >= sizeof adresse.sun_path) {
        erreur = "Le chemin du dossier d'exécution est trop long : " + chemin;
        return false;
    }
    std::memcpy(adresse.sun_path, chemin.c_str(), chemin.size() + 1);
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

bool InstanceUnique::transmettre(const std::string& fichier, std::string& erreur) const
{
    sockaddr_un adresse{};
    if (!adresseSocket(socket_, adresse, erreur)) return false;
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
    sockaddr_un adresse{};
    if (!adresseSocket(socket_, adresse, erreur)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        erreur = std::string("Socket impossible : ") + std::strerror(errno);
        return false;
    }
    // A socket file left by a program that was killed: this start holds the
    // lock, so nobody listens there any more. The socket is made readable and
    // writable by its user only.
    ::unlink(socket_.c_str());
    const mode_t masque = ::umask(0177);
    const bool lie = ::bind(fd, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse) == 0;
    ::umask(masque);
    if (!lie || ::listen(fd, 8) != 0) {
        erreur = "Les lancements suivants ne pourront pas confier leur fiche à ce programme : " +
                 std::string(std::strerror(errno));
        ::close(fd);
        return false;
    }
    serveur_ = fd;
    attente_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(attente_, &QSocketNotifier::activated, this, &InstanceUnique::accepter);
    return true;
}

void InstanceUnique::fermer()
{
    for (auto& [fd, c] : connexions_) {
        delete c.notification;
        ::close(fd);
    }
    connexions_.clear();
    delete attente_;
    attente_ = nullptr;
    if (serveur_ >= 0) {
        ::close(serveur_);
        ::unlink(socket_.c_str());
        serveur_ = -1;
    }
}

void InstanceUnique::accepter()
{
    while (true) {
        const int fd = ::accept4(serveur_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        // Only the same user may hand a file over.
        ucred pair{};
        socklen_t taille = sizeof pair;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &pair, &taille) != 0 || pair.uid != ::getuid()) {
            ::close(fd);
            continue;
        }
        auto* notification = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connexions_[fd] = Connexion{notification, {}};
        connect(notification, &QSocketNotifier::activated, this, [this, fd] { lire(fd); });
    }
}

void InstanceUnique::fermerConnexion(int fd)
{
    const auto it = connexions_.find(fd);
    if (it == connexions_.end()) return;
    // The notifier may be the one whose signal is running.
    it->second.notification->setEnabled(false);
    it->second.notification->deleteLater();
    ::close(fd);
    connexions_.erase(it);
}

void InstanceUnique::lire(int fd)
{
    const auto it = connexions_.find(fd);
    if (it == connexions_.end()) return;
    QByteArray& recu = it->second.recu;
    char tampon[1024];
    ssize_t n;
    while ((n = ::read(fd, tampon, sizeof tampon)) > 0) recu.append(tampon, n);
    const qsizetype fin = recu.indexOf('\n');
    const bool ferme = n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR);
    if (fin < 0 && recu.size() <= TailleMaxMessage && !ferme) return;
    // A message is complete, too long, or cut short.
    const QByteArray message = fin >= 0 && fin <= TailleMaxMessage ? recu.left(fin) : QByteArray();
    const bool valable = fin >= 0 && fin <= TailleMaxMessage;
    fermerConnexion(fd);
    if (!valable) return;
    if (message.isEmpty()) {
        emit demande(QString());
        return;
    }
    // Anything but the absolute path of a readable file is ignored.
    const QString chemin = QString::fromUtf8(message);
    if (chemin.toUtf8() != message || chemin.contains(QChar(0))) return;
    const QFileInfo info(chemin);
    if (!info.isAbsolute() || !info.isFile() || !info.isReadable()) return;
    emit demande(chemin);
}

}  // namespace cadraxis
