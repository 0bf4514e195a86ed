#pragma once

// A kernel lock (flock) on a file, held while this object lives and let go by
// the system when the process dies, so a lock left by a killed process is
// never in the way and taking one needs no write to the disk's journal. The
// file names its owner as "pid\napp\nhost\n", the layout QLockFile reads.

#include <QString>

#include <memory>

namespace lectorio {

class DataFolderLock final {
public:
    struct Attempt {
        std::unique_ptr<DataFolderLock> lock;
        bool heldElsewhere = false; // else, without a lock, the file could not be opened
        QString problem;            // why it could not
    };
    [[nodiscard]] static Attempt tryLock(const QString &path);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock &) = delete;
    DataFolderLock &operator=(const DataFolderLock &) = delete;

    [[nodiscard]] const QString &path() const { return _path; }

private:
    DataFolderLock(QString path, int fd) : _path(std::move(path)), _fd(fd) {}

    QString _path;
    int _fd;
};

} // namespace lectorio
