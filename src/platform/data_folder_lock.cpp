#include "platform/data_folder_lock.h"

#include "platform/regular_file.h"

#include <QCoreApplication>
#include <QSysInfo>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lectorio {

namespace {

void writeOwner(int fd)
{
    const QByteArray owner = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                             QCoreApplication::applicationName().toUtf8() + '\n' +
                             QSysInfo::machineHostName().toUtf8() + '\n';
    // Only a note for people and older starts: the kernel lock decides, so nothing waits for the disk.
    if (::ftruncate(fd, 0) == 0)
        (void)!::pwrite(fd, owner.constData(), size_t(owner.size()), 0);
}

} // namespace

DataFolderLock::Attempt DataFolderLock::tryLock(const QString &path)
{
    // A FIFO or a device at the name is no lock, and a link there is not followed to what it
    // points at: the boot says the lock cannot be taken there.
    const OpenedRegularFile opened = openRegularFile(path, O_RDWR | O_CREAT | O_NOFOLLOW, 0644);
    if (opened.fd < 0)
        return {.problem = opened.problem};
    const int fd = opened.fd;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return {.lock = nullptr, .heldElsewhere = held};
    }
    writeOwner(fd);
    return {.lock = std::unique_ptr<DataFolderLock>(new DataFolderLock(path, fd))};
}

DataFolderLock::~DataFolderLock() { ::close(_fd); }

} // namespace lectorio
