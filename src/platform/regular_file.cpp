#include "platform/regular_file.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lectorio {

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes)
{
    // Without O_NONBLOCK the open itself waits for a FIFO's writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info {};
    std::optional<QByteArray> content;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= maxBytes) {
        QByteArray bytes(qsizetype(info.st_size), Qt::Uninitialized);
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t read = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
            if (read <= 0)
                break;
            got += read;
        }
        bytes.truncate(got);
        content = std::move(bytes);
    }
    ::close(fd);
    return content;
}

} // namespace lectorio
