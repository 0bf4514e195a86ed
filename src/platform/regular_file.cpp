/*
 * Opens a path, checks through the descriptor that a regular file was reached, and only then reads
 * it. Refusals come back as results with a reason, not as exceptions. The size taken at open fixes
 * how much is read, so bytes appended later are left out.
 */
#include "platform/regular_file.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lectorio {

OpenedRegularFile openRegularFile(const QString &path, int flags, unsigned mode)
{
    // Without O_NONBLOCK the open itself waits for a FIFO's writer.
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK | O_CLOEXEC, mode_t(mode));
    // Has to precede the general failure below, which would report the refused link as absent
    // although something stands at the name.
    if (fd < 0 && errno == ELOOP && (flags & O_NOFOLLOW))
        return {.problem = QStringLiteral("%1 is a link, which is not followed there").arg(path)};
    if (fd < 0)
        return {.absent = true, .problem = QString::fromLocal8Bit(std::strerror(errno))};
    struct stat info {};
    OpenedRegularFile opened;
    if (::fstat(fd, &info) != 0)
        opened.problem = QString::fromLocal8Bit(std::strerror(errno));
    else if (!S_ISREG(info.st_mode))
        opened.problem = QStringLiteral("%1 is not a regular file").arg(path);
    if (!opened.problem.isEmpty()) {
        ::close(fd);
        return opened;
    }
    opened.fd = fd;
    opened.size = qint64(info.st_size);
    return opened;
}

QByteArray readOpenedFile(int fd, qint64 size)
{
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    qsizetype got = 0;
    // One read may return less than asked, so it repeats; end of file or an error ends the loop
    // and the bytes so far are kept.
    while (got < bytes.size()) {
        const ssize_t read = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (read <= 0)
            break;
        got += read;
    }
    bytes.truncate(got);
    return bytes;
}

RegularFileRead readRegularFileOrWhyNot(const QString &path, qint64 maxBytes)
{
    const OpenedRegularFile opened = openRegularFile(path, O_RDONLY);
    if (opened.fd < 0)
        return {.absent = opened.absent, .problem = opened.problem};
    RegularFileRead outcome;
    // A file of exactly maxBytes passes. Checking before the read means no buffer is allocated for
    // a larger one.
    if (opened.size > maxBytes)
        outcome.problem =
            QStringLiteral("%1 is %2 bytes, more than such a file can be (%3)").arg(path).arg(opened.size).arg(maxBytes);
    else
        outcome.bytes = readOpenedFile(opened.fd, opened.size);
    ::close(opened.fd);
    return outcome;
}

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes)
{
    return readRegularFileOrWhyNot(path, maxBytes).bytes;
}

} // namespace lectorio
