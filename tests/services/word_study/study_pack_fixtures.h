#pragma once

// The hand-made study sources and tagged books of tests/fixtures/word_study,
// installed as asset packs into a temporary application-support folder.

#include "support/temp_data_dir.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace lectorio::test {

class StudyPackFixtures final {
public:
    StudyPackFixtures();
    ~StudyPackFixtures();
    StudyPackFixtures(const StudyPackFixtures &) = delete;
    StudyPackFixtures &operator=(const StudyPackFixtures &) = delete;

    // Copies the fixture files of a folder ("sources/bsb") under the asset
    // path prefix ("assets/bible/sources/bsb/") of the pack and installs it,
    // which tells every service that a pack changed.
    void install(const QString &packId, const QString &fixtureFolder, const QString &assetPrefix);
    // Writes the files (asset path, bytes) into the pack and installs it.
    void installFiles(const QString &packId, const QList<std::pair<QString, QByteArray>> &files);
    // Copies one fixture file to a path under the application-support folder.
    void copyToData(const QString &fixtureFile, const QString &dataRelative);
    [[nodiscard]] static QString fixturePath(const QString &relative);

private:
    TempDataDir _data;
};

} // namespace lectorio::test
