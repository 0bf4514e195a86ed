#include "features/study/application/bible_study_store.h"
#include "services/library/commentary_storage_service.h"
#include "study_store_harness.h"
#include "support/file_bytes.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

class BibleStudyStoreCommentariesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hydratesThroughTheInstalledCommentaries()
    {
        StudyStoreHarness h;
        h.load();
        QTemporaryDir assets;
        QVERIFY(writeFileBytes(assets.filePath("commentaries/gill.json"),
                               R"({"meta": {"id": "gill", "author": "John Gill", "category": "Puritans"},
                                   "entries": {"John": {"3": {"16": [{"t": "God so loved"}]}}}})"));
        const QByteArray previous = qgetenv("LECTORIO_ASSETS");
        qputenv("LECTORIO_ASSETS", assets.path().toUtf8());
        auto &storage = CommentaryStorageService::instance();
        storage.resetForTesting();
        runWithin(storage.install(CommentaryManifestEntry{.id = "gill", .author = "John Gill", .category = "Puritans",
                                                          .dataPath = "assets/commentaries/gill.json",
                                                          .isBundled = true}),
                  5s);
        h.store.useInstalledCommentaries();
        runWithin(h.store.hydrateCommentaries(), 10s);
        qputenv("LECTORIO_ASSETS", previous);
        storage.resetForTesting();
        QVERIFY(h.store.commentariesHydrated());
        QCOMPARE(h.store.commentaries().size(), 1);
        const QList<CommentaryEntry> remarks = h.store.getCommentariesForVerse("John", 3, 16);
        QCOMPARE(remarks.size(), 1);
        QCOMPARE(remarks.first().id, QStringLiteral("gill-John-3-16-1"));
    }
};

LECTORIO_TEST(BibleStudyStoreCommentariesTest)
#include "bible_study_store_commentaries_test.moc"
