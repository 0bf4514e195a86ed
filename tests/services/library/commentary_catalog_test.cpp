/*
 * Follows commentaries from a catalogue row to an index on disk, and to excerpts read online for
 * works that are not loaded. A test that needs the backend builds an InstalledContentEnv first,
 * publishes files or seeds rows in it, then drives the service's coroutines with runToEnd. Results
 * are judged from outside: the file written, the manifest entry, the objects the server was asked
 * for. The services are shared instances, so a setting made on one, such as the connectivity
 * source, has to be put back by the test that made it.
 */
#include "installed_content_env.h"
#include "mhcc_fixture.h"
#include "models/commentary/commentary.h"
#include "services/connectivity/connectivity_service.h"
#include "services/library/commentary_catalog_service.h"
#include "services/library/commentary_storage_service.h"
#include "services/session/supabase_config.h"
#include "support/file_bytes.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "support/test_registry.h"
#include "utils/state_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFloat16>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Verse keys are text, so they become numbers before the sort; sorted as text, "14" would come
// before "3". Book and chapter are looked up with at(), so a name the index lacks ends in an
// exception and not in an empty list.
QList<int> verseNumbers(const CommentaryCompactIndex &index, const QString &book, const QString &chapter)
{
    QList<int> verses;
    for (const auto &[verse, remarks] : index.entries.at(book).at(chapter))
        verses.push_back(verse.toInt());
    std::sort(verses.begin(), verses.end());
    return verses;
}

// Parses the file on disk, so it shows what an install wrote and not what a service holds in
// memory.
CommentaryCompactIndex indexAt(const QString &path) { return CommentaryCompactIndex::fromJson(json::parseObject(readFileBytes(path))); }

QCoro::Task<> twoInstallsOf(CatalogEntry row)
{
    // Both tasks exist before either is awaited. A QCoro task begins running when it is called, so
    // the second request arrives while the first is still under way; awaiting the first straight
    // away would turn this into two installs in a row.
    auto &catalog = CommentaryCatalogService::instance();
    auto first = catalog.downloadAndInstall(row);
    auto second = catalog.downloadAndInstall(row);
    co_await first;
    co_await second;
}

// Drops a value that repeats the last one kept, within 1e-9, so 0, 0, 1/3, 1, 1 becomes 0, 1/3, 1.
// Only neighbours are compared: a value that comes back later is kept, and progress running
// backwards would still show.
QList<double> collapsedProgress(const QList<double> &values)
{
    QList<double> out;
    for (const double v : values)
        if (out.isEmpty() || qAbs(out.last() - v) > 1e-9)
            out.push_back(v);
    return out;
}

// Each row is a segment of one work's text on a verse of John 3. It carries no author details,
// category or portrait, so whatever an excerpt says of those has to come from the catalogue row
// with the same id.
Json verseIndexRow(const char *id, int segment, const std::string &text, int verse = 16)
{
    return Json{{"commentary_id", id}, {"book_id", "john"}, {"chapter", 3}, {"verse", verse},
                {"segment_index", segment}, {"work", "Concise Commentary"}, {"text", text}};
}

} // namespace

class CommentaryCatalogTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void importedIndexHoldsTheConciseCommentary_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QList<int>>("verses");
        // The numbers are the verses at which a remark starts, not every verse of the chapter. In
        // John 3 the remarks start at 1 and 22, so 3:16 has no key of its own and belongs to the
        // remark at 3:1.
        QTest::newRow("Genesis 1") << "Genesis" << "1" << QList<int>{1, 3, 6, 14, 20, 26, 29, 31};
        QTest::newRow("John 3, 3:16 inside 3:1") << "John" << "3" << QList<int>{1, 22};
        QTest::newRow("Romans 8") << "Romans" << "8" << QList<int>{1, 10, 18, 26, 28, 32};
    }
    void importedIndexHoldsTheConciseCommentary()
    {
        QFETCH(QString, book);
        QFETCH(QString, chapter);
        QFETCH(QList<int>, verses);
        const CommentaryCompactIndex index = CommentaryCompactIndex::fromJson(json::parseObject(mhccIndexBytes()));
        QCOMPARE(index.id, QStringLiteral("mhcc"));
        QCOMPARE(index.author, QStringLiteral("Matthew Henry"));
        QCOMPARE(index.entries.size(), 66u);
        // Counts list elements rather than verse keys, because a verse holds a list that may have
        // more than one remark.
        int remarks = 0;
        for (const auto &[name, chapters] : index.entries)
            for (const auto &[c, versesOf] : chapters)
                for (const auto &[v, list] : versesOf)
                    remarks += int(list.size());
        QCOMPARE(remarks, 4047);
        QCOMPARE(verseNumbers(index, book, chapter), verses);
        const auto first = index.entriesAt(book, chapter.toInt(), verses.first());
        QCOMPARE(first.size(), 1);
        QCOMPARE(first.first().work, QStringLiteral("Concise Commentary"));
        // No remark text may keep markup from the source it was imported from; a "<" in this first
        // one would be a sign of it.
        QVERIFY(!first.first().text.contains(QLatin1Char('<')));
    }

    void installsPlainGzipAndChunksToEqualIndexes()
    {
        InstalledContentEnv env(true);
        const QString plain = env.publish("commentaries", "mhcc/index.compact.json", mhccIndexBytes());
        const QString gz = env.publish("commentaries", "mhcc-gz/index.compact.json.gz", gzipped(mhccIndexBytes()));
        const QString chunked = publishMhccChunks(env, "mhcc-chunks");
        Json gill = mhccCatalogRow(plain);
        gill["id"] = "gill";
        gill["author"] = "John Gill";
        // Gill is seeded first, yet Matthew Henry must come out first, so the order checked below
        // cannot be the order of seeding.
        env.server().seedRows("commentary_catalog", Json::array({gill, mhccCatalogRow(plain)}));
        const QList<CatalogEntry> catalogue = runToEnd(CommentaryCatalogService::instance().fetchCatalog());
        QCOMPARE(catalogue.size(), 2);
        QCOMPARE(catalogue[0].id, QStringLiteral("mhcc")); // author descending
        CatalogEntry row = catalogue[0];
        QVERIFY(!row.portraitUrl);

        const QString dataPath = env.documentsPath("commentaries/Puritans/mhcc/index.compact.json");
        const CommentaryCompactIndex expected = CommentaryCompactIndex::fromJson(json::parseObject(mhccIndexBytes()));
        QList<CommentaryCompactIndex> installed;
        QList<double> progress;
        // The same id and category are installed three times over the same path, so each index is
        // read back before the next round replaces it. Progress is cleared each round, which
        // leaves the chunked install's values for the checks after the loop.
        for (const QString &url : {plain, gz, chunked}) {
            row.dataUrl = url;
            progress.clear();
            runToEnd(CommentaryCatalogService::instance().downloadAndInstall(row, [&](double p) { progress.push_back(p); }));
            installed.push_back(indexAt(dataPath));
            const auto entry = CommentaryStorageService::instance().getEntry("mhcc");
            QVERIFY(entry);
            QCOMPARE(entry->dataPath, dataPath);
            QCOMPARE(entry->fileSizeBytes, QFileInfo(dataPath).size());
            QCOMPARE(entry->category, QStringLiteral("Puritans"));
            QVERIFY(!entry->isBundled);
            QVERIFY(!entry->portraitPath);
        }
        QCOMPARE(installed[0], expected);
        QCOMPARE(installed[1], expected);
        // The third chunk's other meta lost to the first's.
        QCOMPARE(installed[2], expected);
        // Three chunks give steps of a third. The raw list reaches 1.0 twice, which the collapsed
        // list hides, so the next check counts it there.
        QCOMPARE(collapsedProgress(progress), QList<double>({0.0, 1.0 / 3, 2.0 / 3, 1.0}));
        QCOMPARE(progress.count(1.0), 2);
        QCOMPARE(progress.last(), 1.0);
        QVERIFY(!QFile::exists(env.documentsPath("commentaries/Puritans/mhcc/portrait.png")));
        // The row has no portrait address, so no picture file may appear, while the folder still
        // gets its .keep file.
        QVERIFY(QFile::exists(env.documentsPath("commentaries/Puritans/mhcc/.keep")));
        // Installing an id again replaces its entry: three installs leave one.
        QCOMPARE(CommentaryStorageService::instance().manifest().size(), 1);
        QVERIFY(env.leftovers().isEmpty());
        // The library row may arrive after the install has ended, so the check polls for it
        // instead of looking once.
        QTRY_COMPARE(env.libraryRows(), QStringList({"commentary/mhcc"}));
    }

    void chunkMergeAppendsLaterChunksAndKeepsTheFirstMeta()
    {
        InstalledContentEnv env;
        const QString a = env.publish("commentaries", "small/a.json", R"({"meta": {"id": "a", "author": "A", "category": "Puritans"},
            "entries": {"John": {"3": {"16": [{"t": "first"}], "17": [{"t": "x"}]}}}})");
        // The second chunk has another meta, overlaps two verses of the first, repeats one remark
        // word for word, and holds null where a chapter and a book would be.
        const QString b = env.publish("commentaries", "small/b.json", R"({"meta": {"id": "b", "author": "B", "category": "Puritans"},
            "entries": {"John": {"3": {"16": [{"t": "second"}, {"t": "first"}], "17": [{"t": "y"}]}, "4": null}, "Jude": null}})");
        const QString list = env.publish(
            "commentaries", "small/index.chunks.json",
            json::dumpUtf8(Json{{"chunks", Json::array({Json{{"url", a.toStdString()}}, Json{{"url", b.toStdString()}}})}}));
        const QString path = env.documentsPath("merged.json");
        // Calls the storing step directly with an empty progress callback. Only the merged file is
        // examined, and no manifest entry is involved.
        runToEnd(CommentaryCatalogService::_storeChunkedCommentary(list, path, {}));
        const Json merged = json::parseObject(readFileBytes(path));
        QCOMPARE(merged["meta"]["id"], Json("a"));
        // Remark objects are appended without looking for duplicates: one from the first chunk
        // plus two from the second make three, although "first" then stands there twice.
        QCOMPARE(merged["entries"]["John"]["3"]["16"],
                 Json::parse(R"([{"t": "first"}, {"t": "second"}, {"t": "first"}])"));
        QCOMPARE(merged["entries"]["John"]["3"]["17"], Json::parse(R"([{"t": "x"}, {"t": "y"}])"));
        // A null book is passed over and leaves no key behind.
        QVERIFY(!merged["entries"].contains("Jude"));
        // Plain values already there are not repeated (the reader takes remark objects only).
        Json plain = Json::parse(R"({"John": {"3": {"17": ["x"]}}})");
        CommentaryCatalogService::_mergeEntries(plain, Json::parse(R"({"John": {"3": {"17": ["x", "y"]}}})"));
        QCOMPARE(plain["John"]["3"]["17"], Json::parse(R"(["x", "y"])"));

        const QString empty = env.publish("commentaries", "small/empty.chunks.json", R"({"chunks": []})");
        (void)env.takeReads();
        // An empty list is refused just like a missing one. The reads show that the list itself
        // was fetched and nothing after it.
        QCOMPARE(failureTextOf(CommentaryCatalogService::_storeChunkedCommentary(empty, path, {})),
                 QStringLiteral("Invalid chunk manifest: missing chunks list"));
        QCOMPARE(env.takeReads(), QStringList({"commentaries/small/empty.chunks.json"}));
    }

    void unsafeLabelsAndIdsAreRefusedBeforeAnyFolder_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("id");
        // These cover path separators, a drive prefix, names made only of dots, Windows device
        // names with and without an extension, spaces at either end, and the empty name.
        for (const char *label : {"../x", "a/b", "C:", "..", ".", "...", "CON", "aux.old", " Puritans", "Puritans ", ""})
            QTest::newRow(qPrintable(QStringLiteral("label \"%1\"").arg(label))) << QString::fromLatin1(label) << "mhcc";
        QTest::newRow("label of 101") << QString(101, QLatin1Char('a')) << "mhcc";
        // The id names a folder as well, so it is refused by itself even when the category is
        // acceptable.
        QTest::newRow("id ..") << "Puritans" << "..";
        QTest::newRow("id a/b") << "Early Fathers" << "a/b";
    }
    void unsafeLabelsAndIdsAreRefusedBeforeAnyFolder()
    {
        QFETCH(QString, category);
        QFETCH(QString, id);
        InstalledContentEnv env;
        // The file behind the row is good, so the label or id is the only thing that can make the
        // install fail.
        CatalogEntry row = mhccEntry(env.publish("commentaries", "mhcc/index.compact.json", mhccIndexBytes()));
        row.category = category;
        row.id = id;
        (void)env.takeReads();
        // The flag stays false if nothing is thrown or if the message has another beginning, so an
        // unrelated StateError does not count as a refusal.
        bool refused = false;
        try {
            runToEnd(CommentaryCatalogService::instance().downloadAndInstall(row));
        } catch (const StateError &error) {
            refused = error.message().startsWith(QStringLiteral("Invalid commentary "));
        }
        QVERIFY(refused);
        // The refusal has to come before any effect: no commentaries folder, no request to the
        // server, no manifest entry.
        QVERIFY(!QFileInfo::exists(env.documentsPath("commentaries")));
        QVERIFY(env.takeReads().isEmpty());
        QVERIFY(CommentaryStorageService::instance().manifest().isEmpty());
    }

    void safeLabelsNameTheirFolder()
    {
        // Inner spaces, inner dots, digits and letters outside ASCII are all allowed. The label
        // doubles as the failure message, since the loop would not otherwise say which one failed.
        for (const char *label : {"Early Fathers", "Puritans", "v1.2_x-y", "Pères"})
            QVERIFY2(CommentaryCatalogService::isSafeCategoryFolder(QString::fromUtf8(label)), label);
    }

    void concurrentInstallsShareOneRunAndAFailedChunkKeepsTheIndex()
    {
        InstalledContentEnv env;
        const CatalogEntry row = mhccEntry(publishMhccChunks(env, "mhcc-chunks"));
        (void)env.takeReads();
        // One run reads the chunk list and three chunks, four objects in all; two separate runs
        // would read eight. The reads are sorted because their order is not what is being tested.
        runToEnd(twoInstallsOf(row));
        QStringList reads = env.takeReads();
        reads.sort();
        QCOMPARE(reads, QStringList({"commentaries/mhcc-chunks/index.chunks.json", "commentaries/mhcc-chunks/part1.json",
                                     "commentaries/mhcc-chunks/part2.json.gz", "commentaries/mhcc-chunks/part3.json"}));
        const QString dataPath = CommentaryStorageService::instance().getEntry("mhcc")->dataPath;
        const QByteArray before = readFileBytes(dataPath);
        const auto entryBefore = CommentaryStorageService::instance().getEntry("mhcc");

        // Only the last chunk fails, after the list and the other parts could be fetched. The
        // earlier index must stay byte for byte, its entry unchanged, with no partial file left
        // over.
        env.server().failObject("commentaries", "mhcc-chunks/part3.json", 500);
        QVERIFY(failureTextOf(CommentaryCatalogService::instance().downloadAndInstall(row)).contains("500"));
        QCOMPARE(readFileBytes(dataPath), before);
        QCOMPARE(CommentaryStorageService::instance().getEntry("mhcc"), entryBefore);
        QVERIFY(env.leftovers().isEmpty());
    }

    void onlineExcerptsSkipLoadedAndUncataloguedWorks()
    {
        InstalledContentEnv env;
        // A scripted source decides whether the program counts as online, so the result does not
        // hang on the network of the machine running the test.
        ConnectivityService::instance().setSourceForTesting(std::make_shared<ScriptedConnectivitySource>());
        const std::string remark = json::parseObject(mhccIndexBytes())["entries"]["John"]["3"]["1"][0]["t"];
        const QString plain = env.publish("commentaries", "mhcc/index.compact.json", mhccIndexBytes());
        Json gill = mhccCatalogRow(plain);
        gill["id"] = "gill";
        gill["author"] = "John Gill";
        gill["category"] = "Early Fathers";
        gill["portrait_url"] = "https://example.org/gill.png";
        env.server().seedRows("commentary_catalog", Json::array({mhccCatalogRow(plain), gill}));
        // Of six rows three may come through: the blank Gill segment, the work missing from the
        // catalogue and the row for verse 17 are dropped.
        env.server().seedRows("commentary_verse_index",
                              Json::array({verseIndexRow("mhcc", 0, remark.substr(0, 300)),
                                           verseIndexRow("mhcc", 1, "  " + remark.substr(300, 300) + "\n"),
                                           verseIndexRow("gill", 0, "Gill on the love of God."),
                                           verseIndexRow("gill", 1, "   "),
                                           verseIndexRow("zahn", 0, "Not in the catalogue."),
                                           verseIndexRow("mhcc", 0, "Another verse.", 17)}));
        auto &catalog = CommentaryCatalogService::instance();
        QList<CommentaryEntry> excerpts = runToEnd(catalog.catalogCommentariesForVerse("John", "john", 3, 16));
        QCOMPARE(excerpts.size(), 3);
        // The number at the end of the id counts the excerpts kept, across all works. The two from
        // mhcc take 0 and 1, and Gill's takes 2 because his blank segment uses up no number.
        QCOMPARE(excerpts[0].id, QStringLiteral("mhcc-John-3-16-stream-0"));
        // The higher segment comes first, so excerpt 0 holds the second 300 bytes of the remark,
        // without the spaces and line break added around them.
        QCOMPARE(excerpts[0].text, QString::fromStdString(remark.substr(300, 300)).trimmed());
        QCOMPARE(excerpts[1].text, QString::fromStdString(remark.substr(0, 300)).trimmed());
        QCOMPARE(excerpts[0].category, CommentaryCategory::puritans);
        QCOMPARE(excerpts[0].period, QStringLiteral("1662-1714"));
        QCOMPARE(excerpts[0].work, QStringLiteral("Concise Commentary"));
        QCOMPARE(excerpts[2].id, QStringLiteral("gill-John-3-16-stream-2"));
        QCOMPARE(excerpts[2].category, CommentaryCategory::earlyFathers);
        // For an online excerpt portraitPath carries the catalogue's web address, not a path on
        // disk.
        QCOMPARE(excerpts[2].portraitPath, QStringLiteral("https://example.org/gill.png"));
        QCOMPARE(excerpts[2].bookName, QStringLiteral("John"));
        QCOMPARE(excerpts[2].verse, 16);

        // Installed but not loaded still reads online; loaded does not.
        runToEnd(catalog.downloadAndInstall(mhccEntry(plain)));
        QCOMPARE(runToEnd(catalog.catalogCommentariesForVerse("John", "john", 3, 16)).size(), 3);
        QVERIFY(runToEnd(CommentaryStorageService::instance().loadInstalled("mhcc")));
        excerpts = runToEnd(catalog.catalogCommentariesForVerse("John", "john", 3, 16));
        QCOMPARE(excerpts.size(), 1);
        // With mhcc left out the numbering starts again, so Gill's excerpt goes from 2 to 0.
        QCOMPARE(excerpts[0].id, QStringLiteral("gill-John-3-16-stream-0"));
        QCOMPARE(env.readsOf("/commentary_catalog"), 1); // the catalogue came from the cache

        // With no connection the answer is empty and the count of verse queries stands still, so
        // the service does not even try.
        ConnectivityService::instance().setSourceForTesting(
            std::make_shared<ScriptedConnectivitySource>(QList<ConnectionKind>{ConnectionKind::none}));
        const int queries = env.readsOf("/commentary_verse_index");
        QVERIFY(runToEnd(catalog.catalogCommentariesForVerse("John", "john", 3, 16)).isEmpty());
        QCOMPARE(env.readsOf("/commentary_verse_index"), queries);
        // The connectivity service outlives this test; without this the offline source would carry
        // over into later ones.
        ConnectivityService::instance().setSourceForTesting(nullptr);
    }

    void unconfiguredBackendAsksNothing()
    {
        InstalledContentEnv env;
        UnconfiguredBackend unconfigured;
        // The two calls differ without a backend: the verse lookup quietly gives an empty list,
        // while fetching the catalogue fails with a notice for the user. Neither sends a request.
        QVERIFY(runToEnd(CommentaryCatalogService::instance().catalogCommentariesForVerse("John", "john", 3, 16))
                    .isEmpty());
        QCOMPARE(failureTextOf(CommentaryCatalogService::instance().fetchCatalog()), SupabaseConfig::noServerNotice());
        QCOMPARE(env.readsOf("/commentary_verse_index") + env.readsOf("/commentary_catalog"), 0);
    }
};

// Q_OBJECT sits in a class declared in this .cpp, so the generated moc code has to be included
// below, after the class.
LECTORIO_TEST(CommentaryCatalogTest)
#include "commentary_catalog_test.moc"
