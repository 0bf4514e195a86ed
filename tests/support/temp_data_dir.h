#pragma once

// The application-support folder pointed at a temporary folder while it
// lives, with the files of installed asset packs written into it.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

namespace lectorio::test {

class TempDataDir final {
public:
    TempDataDir() : _previous(qgetenv("LECTORIO_DATA_DIR")) { qputenv("LECTORIO_DATA_DIR", _dir.path().toUtf8()); }
    ~TempDataDir() { qputenv("LECTORIO_DATA_DIR", _previous); }
    TempDataDir(const TempDataDir &) = delete;
    TempDataDir &operator=(const TempDataDir &) = delete;

    // Writes a file of an installed pack ("lexicon-indexes", "assets/lexicons/a.json").
    void writePackFile(const QString &packId, const QString &relative, const QByteArray &bytes) const
    {
        const QString target = packFolder(packId) + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    [[nodiscard]] QString packFolder(const QString &packId) const
    {
        return _dir.filePath(QStringLiteral("asset_packs/") + packId);
    }

private:
    QTemporaryDir _dir;
    QByteArray _previous;
};

} // namespace lectorio::test
