/*
 * Checks the audio catalogue as fetched from the backend and the audio files as found on disk. The
 * catalogue tests seed rows on a local server, fetch through the service, and use the server's
 * read count to tell an answer that was fetched from one given without asking. The storage tests
 * create small chapter files under the environment's documents folder and compare the paths and
 * installed states reported for them. Ids are matched by exact case throughout.
 */
#include "services/audio/bible_audio_catalog_service.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/library/installed_content_env.h"
#include "support/console_capture.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Builds a row as the server would hold it. A missing sort order is stored as an explicit JSON
// null rather than left out, so the null itself has to be parsed and sorted.
Json audioCatalogRow(const char *id, std::optional<int> sortOrder)
{
    Json row{{"id", id}, {"name", std::string(id) + " read aloud"}, {"base_url", "https://audio.example/" + std::string(id)}};
    row["sort_order"] = sortOrder ? Json(*sortOrder) : Json();
    return row;
}

QStringList idsOf(const QList<BibleAudioCatalogEntry> &entries)
{
    QStringList ids;
    for (const BibleAudioCatalogEntry &entry : entries)
        ids.push_back(entry.id);
    return ids;
}

// The program's backend address left at its placeholder while it lives.
class PlaceholderBackendAddress final {
public:
    // The old value is read in the initialiser list, before the body replaces it. Tests declare
    // this after their environment, so it is undone first.
    PlaceholderBackendAddress() : _previous(qgetenv("SUPABASE_URL")) { qputenv("SUPABASE_URL", "https://YOUR_PROJECT.supabase.co"); }
    ~PlaceholderBackendAddress() { qputenv("SUPABASE_URL", _previous); }

private:
    QByteArray _previous;
};

// Returns void because QVERIFY contains a bare return. Chapter 2 becomes "2.mp3" in the folder,
// with a few bytes of content and no real audio.
void touchChapters(const QString &folder, const QList<int> &chapters)
{
    QVERIFY(QDir().mkpath(folder));
    for (const int chapter : chapters) {
        QFile file(folder + QStringLiteral("/%1.mp3").arg(chapter));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("ID3");
    }
}

} // namespace

class BibleAudioCatalogFetchTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fetchesEveryRowBySortOrderEachTime()
    {
        InstalledContentEnv env;
        // Seeded as 1, null, 5, which is neither rising nor falling. The expected order 5, 1, null
        // therefore has to come from sorting, with the highest first and the unsorted row last.
        env.server().seedRows("bible_audio_catalog", Json::array({audioCatalogRow("low", 1), audioCatalogRow("unsorted", std::nullopt),
                                                                  audioCatalogRow("high", 5)}));
        auto &catalog = BibleAudioCatalogService::instance();
        const QList<BibleAudioCatalogEntry> entries = runToEnd(catalog.fetchCatalog());
        QCOMPARE(idsOf(entries), QStringList({"high", "low", "unsorted"}));
        // The row has no translation field, so the entry is expected to take its id instead.
        QCOMPARE(entries.first().translation, QStringLiteral("high"));
        QCOMPARE(env.readsOf("/bible_audio_catalog"), 1);
        QCOMPARE(idsOf(runToEnd(catalog.fetchCatalog())), QStringList({"high", "low", "unsorted"}));
        // The count goes from 1 to 2: a second fetch asks the server again instead of reusing the
        // first list.
        QCOMPARE(env.readsOf("/bible_audio_catalog"), 2);
    }

    void unconfiguredBackendIsNotAsked()
    {
        InstalledContentEnv env;
        env.server().seedRows("bible_audio_catalog", Json::array({audioCatalogRow("kept", 1)}));
        // The server still holds a row, so the empty results below can only mean that it was not
        // asked; the read count of 0 confirms it.
        PlaceholderBackendAddress placeholder;
        QVERIFY(runToEnd(BibleAudioCatalogService::instance().fetchCatalog()).isEmpty());
        // The two calls report the same condition differently: fetchCatalog gives an empty list,
        // tryFetchCatalog gives no value, which a caller can tell apart from an empty catalogue.
        QCOMPARE(runToEnd(BibleAudioCatalogService::tryFetchCatalog()), std::nullopt);
        QCOMPARE(env.readsOf("/bible_audio_catalog"), 0);
    }

    void failedFetchIsLoggedAndEmpty()
    {
        InstalledContentEnv env;
        // The second row lacks a name. One bad row fails the whole fetch, so the good row is not
        // returned either.
        env.server().seedRows("bible_audio_catalog",
                              Json::array({audioCatalogRow("good", 2), Json{{"id", "nameless"}, {"base_url", "x"}}}));
        ConsoleCapture console;
        QVERIFY(runToEnd(BibleAudioCatalogService::instance().fetchCatalog()).isEmpty());
        // Counted before tryFetchCatalog runs, so the single line belongs to fetchCatalog.
        QCOMPARE(console.linesStartingWith("BibleAudioCatalogService.fetchCatalog failed: ").size(), 1);
        QCOMPARE(runToEnd(BibleAudioCatalogService::tryFetchCatalog()), std::nullopt);
    }

    // The list begins at the requested chapter and ends before the first missing file, so the
    // caller gets an unbroken run.
    void chapterPathsStopAtTheFirstGap()
    {
        InstalledContentEnv env;
        auto &storage = BibleAudioStorageService::instance();
        const QString ruth = env.documentsPath("bible-audio/kjv/ruth");
        touchChapters(ruth, {1, 2, 3, 4});
        const auto path = [&](int chapter) { return ruth + QStringLiteral("/%1.mp3").arg(chapter); };
        QCOMPARE(storage.chapterPathsFrom("kjv", "ruth", 2), QStringList({path(2), path(3), path(4)}));
        QVERIFY(QFile::remove(path(3)));
        // With chapter 3 gone, starting at 2 gives just chapter 2, although 4 is still on disk.
        QCOMPARE(storage.chapterPathsFrom("kjv", "ruth", 2), QStringList({path(2)}));
        // When the starting chapter itself is missing the list is empty; it does not skip ahead to
        // 4.
        QCOMPARE(storage.chapterPathsFrom("kjv", "ruth", 3), QStringList());
        QCOMPARE(storage.chapterPathsFrom("kjv", "ruth", 5), QStringList());
        QCOMPARE(storage.chapterPathsFrom("KJV", "ruth", 1), QStringList());
        // A parent segment in an id gives nothing, so an id cannot lead out of the audio folder.
        QCOMPARE(storage.chapterPathsFrom("../kjv", "ruth", 1), QStringList());

        // No timing file was written, and the jude folder does not exist either: the path is
        // worked out from the ids without looking at the disk. An id with a parent segment gives
        // an empty string.
        QCOMPARE(storage.localPathForTiming("kjv", "ruth", 3), ruth + "/3.timing.json");
        QCOMPARE(storage.localPathForTiming("kjv", "jude", 1), env.documentsPath("bible-audio/kjv/jude/1.timing.json"));
        QCOMPARE(storage.localPathForTiming("kjv", "../ruth", 1), QString());
    }

    void installedBooksAreMatchedExactly()
    {
        InstalledContentEnv env;
        auto &storage = BibleAudioStorageService::instance();
        QVERIFY(!storage.hasAnyInstalled("kjv"));
        const QString ruth = env.documentsPath("bible-audio/kjv/ruth");
        // One file is created while the entry below declares four chapters. The book still counts
        // as installed, so that state does not depend on all chapters being present.
        touchChapters(ruth, {1});
        runToEnd(storage.install(BibleAudioManifestEntry{
            .id = "kjv:ruth", .translation = "kjv", .bookId = "ruth", .chapterCount = 4, .dataDir = ruth}));
        QVERIFY(storage.isBookInstalled("kjv", "ruth"));
        QVERIFY(!storage.isBookInstalled("KJV", "ruth"));
        QVERIFY(!storage.isBookInstalled("kjv", "jude"));
        QCOMPARE(storage.getEntry("kjv", "ruth")->chapterCount, 4);
        QVERIFY(storage.hasAnyInstalled("kjv"));
        // Case matters for the translation here as well: an installed "kjv" does not answer for
        // "KJV".
        QVERIFY(!storage.hasAnyInstalled("KJV"));
    }
};

LECTORIO_TEST(BibleAudioCatalogFetchTest)
#include "bible_audio_catalog_fetch_test.moc"
