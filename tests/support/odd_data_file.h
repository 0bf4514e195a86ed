#pragma once

// What may stand at a data file's name instead of the file: a FIFO no one
// else writes to, a folder, or a regular file one byte past its reader's
// bound. A FIFO reader that blocks cannot hang the test: a writer thread meets
// its open, hands it `payload` and ends, and once the read is over the test
// opens the FIFO itself (without blocking) so that a writer a refusing reader
// never met is let go too.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaType>
#include <QString>
#include <QTest>

#include <csignal>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lectorio::test {

enum class OddDataFile { fifo, folder, oversized };

} // namespace lectorio::test

Q_DECLARE_METATYPE(lectorio::test::OddDataFile)

namespace lectorio::test {

class OddDataFileAt final {
public:
    OddDataFileAt(OddDataFile kind, const QString &path, qint64 bound, const QByteArray &payload)
        : _name(QFile::encodeName(path))
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        switch (kind) {
        case OddDataFile::fifo:
            _made = ::mkfifo(_name.constData(), 0600) == 0;
            if (_made) {
                // A refusing reader may open and close the FIFO while the writer writes.
                std::signal(SIGPIPE, SIG_IGN);
                _writer = std::thread([name = _name, payload] {
                    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
                    if (fd >= 0) {
                        (void)!::write(fd, payload.constData(), size_t(payload.size()));
                        ::close(fd);
                    }
                });
            }
            break;
        case OddDataFile::folder: _made = QDir().mkpath(path); break;
        case OddDataFile::oversized: {
            QFile file(path);
            _made = file.open(QIODevice::WriteOnly) && file.write(payload) == payload.size() && file.resize(bound + 1);
            break;
        }
        }
    }
    ~OddDataFileAt()
    {
        if (!_writer.joinable())
            return;
        const int release = ::open(_name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        _writer.join();
        if (release >= 0)
            ::close(release);
    }
    OddDataFileAt(const OddDataFileAt &) = delete;
    OddDataFileAt &operator=(const OddDataFileAt &) = delete;

    [[nodiscard]] bool made() const { return _made; }

private:
    QByteArray _name;
    bool _made = false;
    std::thread _writer;
};

// The three kinds as rows of a data-driven test, with "problem": what the reader says of each
// when its bound is `bound`.
inline void addOddDataFileRows(qint64 bound)
{
    QTest::addColumn<OddDataFile>("kind");
    QTest::addColumn<QString>("problem");
    QTest::newRow("a FIFO") << OddDataFile::fifo << QStringLiteral("is not a regular file");
    QTest::newRow("a folder") << OddDataFile::folder << QStringLiteral("is not a regular file");
    QTest::newRow("past the bound") << OddDataFile::oversized
                                    << QStringLiteral("is %1 bytes, more than such a file can be (%2)").arg(bound + 1).arg(bound);
}

} // namespace lectorio::test
