#include "platform/data_folder_owner.h"

#include "config/app_paths.h"
#include "platform/data_folder_lock.h"
#include "platform/deep_link_source.h"
#include "platform/preference_store.h"
#include "platform/regular_file.h"
#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lectorio {

namespace {

// A folder of this user's, not a link, that no one else may enter.
bool isPrivateFolder(const QString &path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

// The folder at path made private to this user: made so when absent, its mode tightened when
// it is ours but open to others; false for a link, another user's folder or anything else.
bool madePrivateFolder(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    (void)::mkdir(name.constData(), 0700);
    // Opened without following a link, so that what is checked is what is tightened.
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool made = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
                      ((info.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
    ::close(fd);
    return made;
}

// What this process owns: the lock of one data folder and the socket later starts reach it on.
struct Ownership {
    std::unique_ptr<DataFolderLock> lock;
    QString dataDir;
    QPointer<SingleInstanceServer> server;
};

Ownership &ownership()
{
    static Ownership owned;
    return owned;
}

// Whether the lock file at the path names this process: the one this process locked, not one
// made anew in a folder put in the old one's place.
bool lockFileNamesThisProcess(const QString &lockPath)
{
    // The note is "pid\napp\nhost\n": a few dozen bytes.
    const std::optional<QByteArray> note = readRegularFile(lockPath, 4096);
    return note && note->left(note->indexOf('\n')).trimmed() == QByteArray::number(QCoreApplication::applicationPid());
}

} // namespace

DataFolderInUse::DataFolderInUse(QString dataDir)
    : std::runtime_error(std::string(kAlreadyRunningMessage) + " on " + dataDir.toStdString()),
      _dataDir(std::move(dataDir))
{
}

QString singleInstanceSocketFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(runtime))
        return QDir::cleanPath(runtime);
    // Not one in the shared temporary folder, whose name anyone may take first.
    const QString dataDir = appDataDir();
    const QString own = QDir(dataDir).filePath(QStringLiteral("handover"));
    return QDir().mkpath(dataDir) && madePrivateFolder(own) ? own : QString();
}

void becomeDataFolderOwner(const QString &dataDir, std::unique_ptr<DataFolderLock> lock, const QString &socketName)
{
    Ownership &owned = ownership();
    delete owned.server;
    owned.lock = std::move(lock);
    owned.dataDir = dataDir;
    owned.server = new SingleInstanceServer(DeepLinkSource::instance(), QCoreApplication::instance());
    if (!owned.server->listen(socketName))
        qWarning("[deeplink] cannot listen for later starts; they will find the program running and exit");
}

void holdDataFolder()
{
    const QString dataDir = appDataDir();
    if (!QDir().mkpath(dataDir))
        throw PreferenceFileError(dataDir, PreferenceFileError::Problem::unwritable, "the data folder cannot be created");
    const QString lockPath = singleInstanceLockPath(dataDir);
    // A second lock on the file this process holds is refused like anyone's; a file made anew is free.
    DataFolderLock::Attempt attempt = DataFolderLock::tryLock(lockPath);
    if (attempt.lock) {
        becomeDataFolderOwner(dataDir, std::move(attempt.lock), singleInstanceSocketName());
        return;
    }
    if (!attempt.heldElsewhere)
        throw PreferenceFileError(lockPath, PreferenceFileError::Problem::unwritable,
                                  "the single-instance lock cannot be taken there: " + attempt.problem.toStdString());
    const Ownership &owned = ownership();
    if (owned.lock && owned.dataDir == dataDir && lockFileNamesThisProcess(lockPath))
        return;
    // Someone else has it: that program comes to the front.
    InstanceClaimResult claim = claimDataFolder(dataDir, singleInstanceSocketName(), std::nullopt);
    if (claim.claim == InstanceClaim::Owner && claim.lock) {
        becomeDataFolderOwner(dataDir, std::move(claim.lock), singleInstanceSocketName());
        return;
    }
    throw DataFolderInUse(dataDir);
}

} // namespace lectorio
