/*
 * Puts fixture files where the services look for asset packs, inside a temporary data folder, and
 * resets those services around each use. The object must exist before anything is installed and
 * must outlive the lookups that read the files. Both install methods write the files first and the
 * manifest that lists them last.
 */
#include "study_pack_fixtures.h"

#include "services/asset_packs/asset_pack_catalog.h"
#include "services/asset_packs/asset_pack_service.h"
#include "services/word_study/tagged_text_service.h"
#include "services/word_study/word_study_service.h"
#include "support/run_task.h"

#include <QDir>
#include <QFile>

namespace lectorio::test {

// _data is already built when this body runs, so the services are reset with the temporary folder
// in place.
StudyPackFixtures::StudyPackFixtures()
{
    AssetPacks::resetForTesting();
    WordStudyService::resetForTesting();
    TaggedTextService::resetForTesting();
}

// The body runs before _data is destroyed, so the services let go of their state while the folder
// still exists.
StudyPackFixtures::~StudyPackFixtures()
{
    AssetPacks::resetForTesting();
    WordStudyService::resetForTesting();
    TaggedTextService::resetForTesting();
}

QString StudyPackFixtures::fixturePath(const QString &relative)
{
    return qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/tests/fixtures/word_study/") + relative;
}

void StudyPackFixtures::install(const QString &packId, const QString &fixtureFolder, const QString &assetPrefix)
{
    const std::optional<AssetPack> pack = packById(packId);
    QVERIFY(pack);
    QStringList files;
    const QDir folder(fixturePath(fixtureFolder));
    // Takes the files of this folder only, sorted by name; subfolders are not entered.
    for (const QString &name : folder.entryList(QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        _data.writePackFile(packId, assetPrefix + name, file.readAll());
        files << assetPrefix + name;
    }
    runToEnd(AssetPacks::writeManifest(*pack, files, 1));
}

void StudyPackFixtures::installFiles(const QString &packId, const QList<std::pair<QString, QByteArray>> &files)
{
    const std::optional<AssetPack> pack = packById(packId);
    QVERIFY(pack);
    QStringList paths;
    for (const auto &[path, bytes] : files) {
        _data.writePackFile(packId, path, bytes);
        paths << path;
    }
    runToEnd(AssetPacks::writeManifest(*pack, paths, 1));
}

// Writes no manifest, so no service hears of the new file. A test that has already read the book
// must reset the service itself.
void StudyPackFixtures::copyToData(const QString &fixtureFile, const QString &dataRelative)
{
    QFile source(fixturePath(fixtureFile));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QString target = qEnvironmentVariable("LECTORIO_DATA_DIR") + QLatin1Char('/') + dataRelative;
    // Opening a file for writing does not create its folders.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile out(target);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(source.readAll());
}

} // namespace lectorio::test
