#include "services/study/bible_study_store.h"
#include "services/library/commentary_storage_service.h"
#include "study_store_harness.h"
#include "support/file_bytes.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The Concise Commentary the build imports from its SWORD module.
Json importedConciseCommentary()
{
    QFile file(qEnvironmentVariable("LECTORIO_TEST_COMMENTARY"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("the imported commentary is missing: set LECTORIO_TEST_COMMENTARY");
    return json::parseObject(file.readAll());
}

// The first remark the file itself holds on a verse, under whichever name it keys the book by.
QString remarkInTheFile(const Json &file, const QStringList &bookNames, const char *chapter, const char *verse)
{
    for (const QString &name : bookNames) {
        const auto book = file["entries"].find(name.toStdString());
        if (book != file["entries"].end() && book->contains(chapter) && (*book)[chapter].contains(verse))
            return QString::fromStdString((*book)[chapter][verse][0]["t"].get<std::string>());
    }
    return {};
}

QCoro::Task<QList<CommentaryCompactIndex>> conciseCommentaryOnly(CommentaryCompactIndex index) { co_return {index}; }

} // namespace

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

    // The index keys the Song and the Psalms by one name each; callers ask
    // with the book table's name or any other the index folds.
    void findsABookUnderEveryNameItsIndexFolds_data()
    {
        QTest::addColumn<QString>("asked");
        QTest::addColumn<int>("chapter");
        const QStringList songNames{"Song of Solomon", "Song of Songs", "Canticles", "Songs"};
        for (const QString &name : songNames)
            QTest::newRow(qPrintable(name)) << name << 1;
        QTest::newRow("Psalm") << QStringLiteral("Psalm") << 23;
        QTest::newRow("Psalms") << QStringLiteral("Psalms") << 23;
    }

    void findsABookUnderEveryNameItsIndexFolds()
    {
        QFETCH(QString, asked);
        QFETCH(int, chapter);
        const Json file = importedConciseCommentary();
        const QString expected = chapter == 1
            ? remarkInTheFile(file, {"Song of Solomon", "Song of Songs", "Canticles", "Songs"}, "1", "1")
            : remarkInTheFile(file, {"Psalms", "Psalm"}, "23", "1");
        QVERIFY2(!expected.isEmpty(), "the imported commentary has no remark on the verse");
        const CommentaryCompactIndex index = CommentaryCompactIndex::fromJson(file);

        const QList<CommentaryEntry> direct = index.entriesAt(asked, chapter, 1);
        QVERIFY(!direct.isEmpty());
        QCOMPARE(direct.first().text, expected);
        QCOMPARE(direct.first().id, QStringLiteral("mhcc-%1-%2-1-1").arg(asked).arg(chapter));

        StudyStoreHarness h;
        h.load();
        h.store.setCommentaryLoader([index] { return conciseCommentaryOnly(index); });
        runWithin(h.store.hydrateCommentaries(), 10s);
        const QList<CommentaryEntry> verse = h.store.getCommentariesForVerse(asked, chapter, 1);
        QVERIFY(!verse.isEmpty());
        QCOMPARE(verse.first().text, expected);
        QCOMPARE(verse.first().bookName, asked);
        const QList<CommentaryEntry> range = h.store.getCommentariesForRange(asked, chapter);
        QVERIFY(!range.isEmpty());
        QCOMPARE(range.first().text, expected);
        QCOMPARE(h.store.getCommentariesForRange(asked).first().chapter, 1);
    }
};

LECTORIO_TEST(BibleStudyStoreCommentariesTest)
#include "bible_study_store_commentaries_test.moc"
