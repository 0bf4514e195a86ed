#pragma once

// Reading a small file of the data folder whatever stands at its name: a
// FIFO, a device or a folder is never opened for reading or waited on, and a
// file larger than the reader expects is not read.

#include <QByteArray>
#include <QString>

#include <optional>

namespace lectorio {

struct RegularFileRead {
    std::optional<QByteArray> bytes;
    // Nothing stands at the name (or it cannot be opened): what a reader treats as not there.
    bool absent = false;
    // Why what stands there was not read, for the reader's error or log line.
    QString problem;
};

// A descriptor of path opened with flags (O_NONBLOCK and O_CLOEXEC added) when what it opened is
// a regular file; otherwise none (fd -1) and why not, a link refused by O_NOFOLLOW named as one.
// The caller closes fd.
struct OpenedRegularFile {
    int fd = -1;
    qint64 size = 0;
    bool absent = false;
    QString problem;
};
[[nodiscard]] OpenedRegularFile openRegularFile(const QString &path, int flags, unsigned mode = 0);
// Up to `size` bytes of an opened file, from where it stands; fewer when it ends first.
[[nodiscard]] QByteArray readOpenedFile(int fd, qint64 size);

// The whole file when it is a regular file of at most maxBytes, else why not.
[[nodiscard]] RegularFileRead readRegularFileOrWhyNot(const QString &path, qint64 maxBytes);
// The whole file when it is a regular file of at most maxBytes; none otherwise.
[[nodiscard]] std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes);

} // namespace lectorio
