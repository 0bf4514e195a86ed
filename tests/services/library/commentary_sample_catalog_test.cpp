/*
 * Seeds the test server with two commentaries, installs each through the catalogue service and
 * looks up verses in the stored copies. The steps depend on each other: seeding fills the rows
 * that fetchCatalog returns, and each install must end before loadInstalled is asked for its id.
 */
#include "installed_content_env.h"
#include "local_backend.h"
#include "models/commentary/commentary.h"
#include "services/library/commentary_catalog_service.h"
#include "services/library/commentary_storage_service.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

// The local backend offers the imported Scofield notes and Treasury of David
// as catalogue rows whose data the program installs and reads.
class CommentarySampleCatalogTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void installsTheImportedWorksFromTheCatalogue()
    {
        InstalledContentEnv env(true);
        const QStringList seeded = local::seedSampleCommentaries(env.server(), qEnvironmentVariable("LECTORIO_TEST_COMMENTARY_DIR"));
        // The seeder reports the ids it published, and the comparison is ordered, so a missing
        // work stops the test here and not at a later lookup.
        QCOMPARE(seeded, (QStringList{"scofield", "tdavid"}));
        const QList<CatalogEntry> catalogue = runToEnd(CommentaryCatalogService::instance().fetchCatalog());
        QCOMPARE(catalogue.size(), 2);
        for (const CatalogEntry &row : catalogue)
            runToEnd(CommentaryCatalogService::instance().downloadAndInstall(row));
        const std::optional<CommentaryCompactIndex> treasury = runToEnd(CommentaryStorageService::instance().loadInstalled("tdavid"));
        // QVERIFY leaves the test on failure, so the empty optional is not dereferenced below.
        QVERIFY(treasury);
        const QList<CommentaryEntry> psalm23 = treasury->entriesAt(QStringLiteral("Psalms"), 23, 1);
        QCOMPARE(psalm23.size(), 2);
        QCOMPARE(psalm23[0].author, QStringLiteral("C. H. Spurgeon"));
        const std::optional<CommentaryCompactIndex> scofield = runToEnd(CommentaryStorageService::instance().loadInstalled("scofield"));
        QVERIFY(scofield && !scofield->entriesAt(QStringLiteral("Genesis"), 1, 1).isEmpty());
        // A folder that does not exist gives an empty list, not an error.
        QCOMPARE(local::seedSampleCommentaries(env.server(), QStringLiteral("/nonexistent")), QStringList{});
    }
};

LECTORIO_TEST(CommentarySampleCatalogTest)
#include "commentary_sample_catalog_test.moc"
