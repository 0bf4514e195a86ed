/*
 * Installs Bible audio, hymnals, letter collections and confessions from catalogue rows, and
 * checks the files, manifest entries, progress values and requests that result. Most cases publish
 * fixtures on the environment's server, build or fetch a row pointing at them, run the install to
 * its end and compare what was stored with what was published. The services are singletons, so
 * each case makes its own InstalledContentEnv before it touches one. Other cases make an install
 * fail part way or refuse its row, and check that nothing new is stored and an older copy stays.
 */
#include "installed_content_env.h"
#include "services/audio/bible_audio_catalog_service.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/backend/backend_client.h"
#include "services/downloads/binary_download_client.h"
#include "services/library/confession_catalog_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/hymn_collection_catalog_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/letter_collection_catalog_service.h"
#include "services/library/letter_storage_service.h"
#include "services/session/supabase_config.h"
#include "services/session/supabase_service.h"
#include "support/console_capture.h"
#include "support/file_bytes.h"
#include "support/loopback_http_server.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QFloat16>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Size and letter both depend on the chapter, so a swapped or missing file shows in the bytes and
// in the total. Chapter 7 is 3 + 70 = 73 bytes filled with 'h'; chapter 50 is 503 bytes filled
// with 'y', since 50 % 26 = 24.
QByteArray chapterAudio(int chapter) { return QByteArray("ID3") + QByteArray(chapter * 10, char('a' + chapter % 26)); }

HymnalCatalogEntry hymnalRow(const QString &dataUrl, int version = 1)
{
    return HymnalCatalogEntry{.id = "pdh", .name = "Three Public-Domain Hymns", .shortCode = "PDH",
                              .tradition = "Protestant", .dataUrl = dataUrl, .hymnCount = 3, .version = version};
}

// Stands in for the score prefetch: notes the ids it was given, reports full progress if anyone
// listens, and claims that every id was fetched. The parameters are taken by value because a
// coroutine keeps copies of those in its frame, while references could dangle once the caller's
// lambda has returned.
QCoro::Task<std::optional<int>> countingPrefetch(QStringList ids, std::function<void(double)> onProgress,
                                                 std::shared_ptr<QStringList> seen)
{
    *seen = ids;
    if (onProgress)
        onProgress(1.0);
    co_return int(ids.size());
}

// A QCoro task starts running when it is called, so both installs are under way before the first
// co_await. Awaiting the first before calling the second would run them one after the other, and
// the case of two at once would go untested.
QCoro::Task<> bothInstalls(LetterCollectionCatalogEntry entry)
{
    auto &catalog = LetterCollectionCatalogService::instance();
    auto first = catalog.downloadAndInstall(entry);
    auto second = catalog.downloadAndInstall(entry);
    co_await first;
    co_await second;
}

// Starts both fetches before awaiting either, as bothInstalls does. The sizes are added so that
// one number shows both callers got the rows: with one row seeded, 1 + 1 = 2.
QCoro::Task<int> twoCatalogFetches()
{
    auto &catalog = ConfessionCatalogService::instance();
    auto first = catalog.fetchCatalog();
    auto second = catalog.fetchCatalog();
    const auto a = co_await first;
    const auto b = co_await second;
    co_return int(a.size() + b.size());
}

// Drops a value only when it equals the last one kept, to within 1e-9. So 0, 0, 0.1, 0.1, 1
// becomes 0, 0.1, 1, while a value that comes back later, as in 0, 1, 0, stays and would show
// progress running backwards.
QList<double> withoutRepeats(const QList<double> &values)
{
    QList<double> out;
    for (const double v : values)
        if (out.isEmpty() || qAbs(out.last() - v) > 1e-9)
            out.push_back(v);
    return out;
}

} // namespace

// The cases that construct the environment with true are the ones that look at libraryRows
// afterwards. They do so with QTRY_COMPARE, which polls, so the rows may arrive some time after
// the install has returned.
class CatalogInstallsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bibleAudioBookLeavesOutAFailingChapterAndRerunFetchesOnlyWhatIsMissing()
    {
        InstalledContentEnv env(true);
        // Counts what should be on disk after the first run: 12900 bytes for all 50 chapters, less
        // the 73 of chapter 7, gives 12827. The timing file is left out, as the entry's size
        // covers the audio alone.
        qint64 expectedBytes = 0;
        for (int chapter = 1; chapter <= 50; ++chapter) {
            env.publish("bible-audio", QStringLiteral("kjv-read/genesis/%1.mp3").arg(chapter), chapterAudio(chapter));
            if (chapter != 7)
                expectedBytes += chapterAudio(chapter).size();
        }
        env.publish("bible-audio", "kjv-read/genesis/1.timing.json", InstalledContentEnv::fixture("genesis_1.timing.json"));
        env.server().failObject("bible-audio", "kjv-read/genesis/7.mp3", 500);
        // The two slashes added to base_url must not reach the request paths, which are compared
        // exactly further down. The row's id and folder are "kjv-read" but its translation is
        // "kjv", and it is the translation that names the local folder and the manifest entry.
        env.server().seedRows("bible_audio_catalog",
                              Json{{"id", "kjv-read"}, {"translation", "kjv"}, {"name", "KJV read aloud"},
                                   {"base_url", (env.publicUrl("bible-audio", "kjv-read") + "//").toStdString()},
                                   {"sort_order", 1}});
        const Json rows = runToEnd(SupabaseService::instance().client().from("bible_audio_catalog").select().execute());
        const BibleAudioCatalogEntry row = BibleAudioCatalogEntry::fromJson(rows.at(0));

        ConsoleCapture console;
        QList<double> progress;
        const int present = runToEnd(BibleAudioCatalogService::instance().downloadAndInstallBook(
            row, "genesis", [&](double p) { progress.push_back(p); }));
        // A failed chapter does not fail the install: it is missing from the count and gets one
        // console line. Progress still moves for it, so there are 50 reports and the last one is
        // 1.0.
        QCOMPARE(present, 49);
        QCOMPARE(progress.size(), 50);
        QCOMPARE(progress.last(), 1.0);
        const QStringList failed = console.linesStartingWith("Bible audio kjv/genesis ch7 failed: ");
        QCOMPARE(failed.size(), 1);
        QVERIFY2(failed.first().contains("500"), qPrintable(failed.first()));

        const auto entry = BibleAudioStorageService::instance().getEntry("kjv", "genesis");
        QVERIFY(entry);
        // This is the number of chapters in the book, not of files present, so it is 50 although
        // 49 were stored.
        QCOMPARE(entry->chapterCount, 50);
        QCOMPARE(entry->bookName, QStringLiteral("Genesis"));
        QCOMPARE(entry->fileSizeBytes, expectedBytes);
        QCOMPARE(entry->dataDir, env.documentsPath("bible-audio/kjv/genesis"));
        QCOMPARE(readFileBytes(entry->dataDir + "/1.timing.json"), InstalledContentEnv::fixture("genesis_1.timing.json"));
        QVERIFY(!QFile::exists(entry->dataDir + "/7.mp3"));
        QTRY_COMPARE(env.libraryRows(), QStringList({"bible_audio/kjv:genesis"}));

        // A status of 0 lifts the failure. The reads so far are then taken and dropped, so that
        // the next takeReads holds the rerun's requests alone.
        env.server().failObject("bible-audio", "kjv-read/genesis/7.mp3", 0);
        (void)env.takeReads();
        QCOMPARE(runToEnd(BibleAudioCatalogService::instance().downloadAndInstallBook(row, "genesis")), 50);
        // The rerun asks for 50 files: the one missing chapter and 49 timings. Just chapter 1's
        // timing was published, so the others were not stored and are asked for again, while the
        // 49 chapters already on disk are not.
        QStringList expected{"bible-audio/kjv-read/genesis/7.mp3"};
        for (int chapter = 2; chapter <= 50; ++chapter)
            expected.push_back(QStringLiteral("bible-audio/kjv-read/genesis/%1.timing.json").arg(chapter));
        QStringList reads = env.takeReads();
        reads.sort();
        expected.sort();
        QCOMPARE(reads, expected);
        QCOMPARE(BibleAudioStorageService::instance().getEntry("kjv", "genesis")->fileSizeBytes,
                 expectedBytes + chapterAudio(7).size());
        // The rerun updates the book's entry and does not add a second one.
        QCOMPARE(BibleAudioStorageService::instance().manifest().size(), 1);
    }

    void bibleAudioBookUnknownEverywhereWritesNothing()
    {
        InstalledContentEnv env;
        const BibleAudioCatalogEntry row{.id = "r", .translation = "kjv", .name = "R", .baseUrl = env.publicUrl("bible-audio", "r")};
        // A book that cannot be found gives 0 and no exception. Not even the top "bible-audio"
        // folder may be created for it.
        QCOMPARE(runToEnd(BibleAudioCatalogService::instance().downloadAndInstallBook(row, "tobit")), 0);
        QVERIFY(BibleAudioStorageService::instance().manifest().isEmpty());
        QVERIFY(!QDir(env.documentsPath("bible-audio")).exists());
    }

    void hymnalFromGzipWithoutCoverAndItsScores()
    {
        InstalledContentEnv env(true);
        const QString dataUrl = env.publish("hymnals", "pdh/index.json.gz", InstalledContentEnv::fixture("hymnal_three_hymns.json.gz"));
        auto &catalog = HymnCollectionCatalogService::instance();

        QList<double> progress;
        // Run before setScorePrefetch is called, because that hook is static and would apply to
        // this install too.
        runToEnd(catalog.downloadAndInstall(hymnalRow(dataUrl), [&](double p) { progress.push_back(p); }));
        const QString folder = env.documentsPath("hymnals/pdh");
        QCOMPARE(readFileBytes(folder + "/index.compact.json"), InstalledContentEnv::fixture("hymnal_three_hymns.json"));
        QVERIFY(QFile::exists(folder + "/.keep"));
        const auto entry = HymnStorageService::instance().getEntry("pdh");
        QVERIFY(entry);
        QCOMPARE(entry->coverPath, std::nullopt);
        QCOMPARE(entry->dataPath, folder + "/index.compact.json");
        // The size is that of the unpacked file on disk, not of the gzip that was downloaded.
        QCOMPARE(entry->fileSizeBytes, qint64(InstalledContentEnv::fixture("hymnal_three_hymns.json").size()));
        // Compared exactly, so 0.3 has to be reported as that very value and not merely passed on
        // the way.
        QVERIFY(progress.contains(0.3));
        QCOMPARE(progress.last(), 1.0);
        for (qsizetype i = 1; i < progress.size(); ++i)
            QVERIFY(progress[i] >= progress[i - 1]);
        // No prefetch: the flag stays unset, so a later back-fill retries.
        QVERIFY(!env.preferences().contains("hymnal_scores_cached.pdh.v1"));

        // Shared because the hook is kept in a static place and may outlive this function; the
        // lambda holds its own share of the list.
        auto seen = std::make_shared<QStringList>();
        HymnCollectionCatalogService::setScorePrefetch(
            [seen](QStringList ids, std::function<void(double)> onProgress) { return countingPrefetch(ids, onProgress, seen); });
        progress.clear();
        // Installs the same hymnal as version 2. The flag's key ends in the version, so "v2" is
        // set and "v1" stays absent, and the manifest still has one entry, now at version 2.
        runToEnd(catalog.downloadAndInstall(hymnalRow(dataUrl, 2), [&](double p) { progress.push_back(p); }));
        QCOMPARE(*seen, QStringList({"pdh-1", "pdh-2", "pdh-3"}));
        QCOMPARE(env.preferences().getBool("hymnal_scores_cached.pdh.v2"), true);
        QVERIFY(!env.preferences().contains("hymnal_scores_cached.pdh.v1"));
        QCOMPARE(HymnStorageService::instance().manifest().size(), 1);
        QCOMPARE(HymnStorageService::instance().getEntry("pdh")->version, 2);
        QTRY_COMPARE(env.libraryRows(), QStringList({"hymn/pdh"}));
    }

    void stalledReinstallKeepsTheOldHymnal()
    {
        InstalledContentEnv env;
        // Static, so it governs the client and not a single download. It is set before either
        // install starts.
        BinaryDownloadClient::setTimeLimits({5000ms, 300ms});
        const QString dataUrl = env.publish("hymnals", "pdh/index.json", InstalledContentEnv::fixture("hymnal_three_hymns.json"));
        runToEnd(HymnCollectionCatalogService::instance().downloadAndInstall(hymnalRow(dataUrl)));
        // The entry and the file's bytes are taken after the good install and before the bad one,
        // as they are the yardstick for "nothing changed".
        const auto before = HymnStorageService::instance().getEntry("pdh");
        const QString path = env.documentsPath("hymnals/pdh/index.compact.json");
        const QByteArray old = readFileBytes(path);

        LoopbackHttpServer stalling([](const HttpRequest &) {
            HttpAnswer answer{200, QByteArray(8000, '{')};
            answer.stallAfter = 2000;
            return answer;
        });
        // Offers version 2, so an entry written too early would show as a changed version. The
        // install has to fail before it replaces the file or the entry.
        QCOMPARE(failureTextOf(HymnCollectionCatalogService::instance().downloadAndInstall(
                     hymnalRow(stalling.url("/pdh/index.json"), 2))),
                 QStringLiteral("Download stalled"));
        QCOMPARE(readFileBytes(path), old);
        QCOMPARE(env.leftovers(), QStringList());
        QCOMPARE(HymnStorageService::instance().getEntry("pdh"), before);
        // Reads the manifest as saved in the preferences, since the entry held in memory could be
        // right while the saved one is not.
        QCOMPARE(json::parse(*env.preferences().getString("hymnal_manifest")).at(0)["version"], Json(1));
    }

    void hymnalCatalogueReadsInDescendingOrderWithNullsLast()
    {
        InstalledContentEnv env;
        Json rows = Json::array();
        // Beta and Gamma share order 5 and are seeded Beta first, so Gamma coming out ahead shows
        // that ties are sorted in descending order too and do not keep the seeded order.
        for (const auto &[id, name, order] : {std::tuple{"a", "Alpha", 1}, std::tuple{"b", "Beta", 5}, std::tuple{"c", "Gamma", 5}})
            rows.push_back(Json{{"id", id}, {"name", name}, {"short_code", id}, {"data_url", "https://x/y"}, {"sort_order", order}});
        // Has no sort_order. Its name would put it first in a descending sort, yet it has to come
        // last.
        rows.push_back(Json{{"id", "n"}, {"name", "Zeta"}, {"short_code", "n"}, {"data_url", "https://x/y"}});
        env.server().seedRows("hymnal_catalog", rows);
        QStringList ids;
        for (const HymnalCatalogEntry &entry : runToEnd(HymnCollectionCatalogService::instance().fetchCatalog()))
            ids.push_back(entry.id);
        QCOMPARE(ids, QStringList({"c", "b", "a", "n"}));
    }

    void letterChunkListMergesWithProgress()
    {
        InstalledContentEnv env(true);
        for (const char *part : {"letters_ignatius.part1.json", "letters_ignatius.part2.json.gz", "letters_ignatius.part3.json"})
            env.publish("letters", QStringLiteral("ignatius/") + part, InstalledContentEnv::fixture(part));
        // The addresses are known only once the server runs, so the fixture carries "{base}" and
        // gets the real one here.
        QByteArray list = InstalledContentEnv::fixture("letters_ignatius.chunks.json");
        list.replace("{base}", env.publicUrl("letters", "ignatius").toUtf8());
        // The upper-case ending checks that a chunk list is recognised whatever the case of its
        // name. The second part is gzipped while the others are plain, so unpacking is decided
        // part by part.
        const QString listUrl = env.publish("letters", "ignatius/index.CHUNKS.JSON", list);
        const LetterCollectionCatalogEntry row{.id = "ignatius", .author = "Ignatius of Antioch", .dataUrl = listUrl,
                                               .letterCount = 3};

        QList<double> progress;
        runToEnd(LetterCollectionCatalogService::instance().downloadAndInstall(row, [&](double p) { progress.push_back(p); }));
        QCOMPARE(progress.first(), 0.0);
        const QList<double> distinct = withoutRepeats(progress);
        // Three chunks share the first tenth of the progress, giving 0, 0.0333, 0.0667, 0.1 and
        // then 1.0. The size check also guards the indexing below, because a failed QCOMPARE
        // leaves the function.
        QCOMPARE(distinct.size(), 5);
        QVERIFY(qFuzzyCompare(distinct[1], 0.1 / 3));
        QVERIFY(qFuzzyCompare(distinct[2], 0.2 / 3));
        QVERIFY(qFuzzyCompare(distinct[3], 0.1));
        QCOMPARE(distinct[4], 1.0);
        // Counted in the raw list, since withoutRepeats hides that 0.1 is reported twice.
        QCOMPARE(progress.count(distinct[3]), 2);

        // The three parts must add up to the same letters and meta as the fixture that was never
        // split.
        const Json merged = json::parse(readFileBytes(env.documentsPath("letters/ignatius/index.compact.json")));
        const Json expected = json::parse(InstalledContentEnv::fixture("letters_ignatius.json"));
        QCOMPARE(merged["letters"], expected["letters"]);
        QCOMPARE(merged["meta"], expected["meta"]);
        const auto entry = LetterStorageService::instance().getEntry("ignatius");
        QVERIFY(entry);
        QCOMPARE(entry->letterCount, 3);
        QCOMPARE(entry->portraitPath, std::nullopt);
        QTRY_COMPARE(env.libraryRows(), QStringList({"letter/ignatius"}));
    }

    void badChunkListsFailWithTheirMessages_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QByteArray(R"({"chunks": []})") << "Invalid chunk manifest: missing chunks list";
        QTest::newRow("missing") << QByteArray(R"({"parts": []})") << "Invalid chunk manifest: missing chunks list";
        // The index in the message counts from 0, so the third entry is 2. The two entries before
        // it are valid, which makes this the row that shows whether the whole list is checked
        // before fetching starts.
        QTest::newRow("third without url")
            << QByteArray(R"({"chunks": [{"url": "{base}/letters_ignatius.part1.json"}, {"url": "{base}/letters_ignatius.part3.json"}, {"href": "x"}]})")
            << "Invalid chunk entry at index 2: missing url";
        QTest::newRow("not an object") << QByteArray(R"({"chunks": ["x"]})") << "Invalid chunk entry at index 0";
    }
    void badChunkListsFailWithTheirMessages()
    {
        QFETCH(QByteArray, list);
        QFETCH(QString, error);
        InstalledContentEnv env;
        // Both parts named in the third row can really be fetched, so fetching them too early
        // would succeed and show in the reads.
        env.publish("letters", "bad/letters_ignatius.part1.json", InstalledContentEnv::fixture("letters_ignatius.part1.json"));
        env.publish("letters", "bad/letters_ignatius.part3.json", InstalledContentEnv::fixture("letters_ignatius.part3.json"));
        list.replace("{base}", env.publicUrl("letters", "bad").toUtf8());
        const LetterCollectionCatalogEntry row{.id = "bad", .author = "B", .dataUrl = env.publish("letters", "bad/index.chunks.json", list)};
        QCOMPARE(failureTextOf(LetterCollectionCatalogService::instance().downloadAndInstall(row)), error);
        // The list itself is the one request allowed: an entry that is wrong anywhere stops the
        // install before the first part is fetched.
        QCOMPARE(env.takeReads(), QStringList({"letters/bad/index.chunks.json"}));
        QVERIFY(!QFile::exists(env.documentsPath("letters/bad/index.compact.json")));
        QVERIFY(LetterStorageService::instance().manifest().isEmpty());
    }

    void concurrentInstallsOfOneCollectionFetchOnce()
    {
        InstalledContentEnv env;
        const QByteArray letters = InstalledContentEnv::fixture("letters_ignatius.json");
        const LetterCollectionCatalogEntry row{.id = "ignatius",
                                               .author = "Ignatius of Antioch",
                                               .portraitUrl = env.publish("letters", "ignatius/portrait.png", "PNG"),
                                               .dataUrl = env.publish("letters", "ignatius/index.json", letters),
                                               .fileSizeBytes = letters.size()};
        // Two installs of one row must cost one request for the data and one for the portrait. The
        // reads are sorted because the order of those two does not matter.
        runToEnd(bothInstalls(row));
        QStringList reads = env.takeReads();
        reads.sort();
        QCOMPARE(reads, QStringList({"letters/ignatius/index.json", "letters/ignatius/portrait.png"}));
        QCOMPARE(LetterStorageService::instance().getEntry("ignatius")->portraitPath,
                 env.documentsPath("letters/ignatius/portrait.png"));
    }

    void catechismLandsInItsKindsFolderWithBadBytesReplaced()
    {
        InstalledContentEnv env(true);
        QByteArray document = InstalledContentEnv::fixture("westminster_shorter_catechism_q1_q2.json");
        // The byte 0xFF never occurs in valid UTF-8. The escape ends before the apostrophe, which
        // is not a hex digit, so a single byte is put in.
        document.replace("Man's chief end", "Man\xff's chief end");
        env.server().seedRows("confession_catalog",
                              Json{{"id", "westminster-shorter-catechism"}, {"title", "Westminster Shorter Catechism"},
                                   {"abbreviation", "WSC"}, {"kind", "catechism"},
                                   {"data_url", env.publish("confessions", "wsc/index.json", document).toStdString()}});
        // Two fetches at once share one request. The later fetchCatalog call leaves the count at 1
        // as well, so the rows are then served from what was already read.
        QCOMPARE(runToEnd(twoCatalogFetches()), 2);
        QCOMPARE(env.readsOf("/rest/v1/confession_catalog"), 1);
        const auto rows = runToEnd(ConfessionCatalogService::instance().fetchCatalog());
        QCOMPARE(env.readsOf("/rest/v1/confession_catalog"), 1);

        QList<double> progress;
        runToEnd(ConfessionStorageService::instance().downloadAndInstall(rows.at(0), [&](double p) { progress.push_back(p); }));
        // The folder comes from the row's kind, "catechism" giving "catechisms", and the file
        // takes the row's id and not the "wsc" of its address.
        const QString path = env.documentsPath("confessions/catechisms/westminster-shorter-catechism/index.json");
        const QString text = QString::fromUtf8(readFileBytes(path));
        QVERIFY2(text.contains(QStringLiteral("Man\uFFFD's chief end")), qPrintable(text.left(200)));
        QCOMPARE(json::parse(text)["chapters"][0]["sections"].size(), 2u);
        QCOMPARE(progress.last(), 1.0);
        const auto entry = ConfessionStorageService::instance().getEntry("westminster-shorter-catechism");
        QVERIFY(entry);
        QCOMPARE(entry->dataPath, path);
        QCOMPARE(entry->kind, QStringLiteral("catechism"));
        // Checked against the file as stored and not against the published bytes, as the replaced
        // character may change the length.
        QCOMPARE(entry->fileSizeBytes, QFileInfo(path).size());
        QTRY_COMPARE(env.libraryRows(), QStringList({"confession/westminster-shorter-catechism"}));
    }

    void unconfiguredBackend()
    {
        InstalledContentEnv env;
        UnconfiguredBackend unconfigured;
        const QString message = SupabaseConfig::noServerNotice();
        // Without a server the confession catalogue is simply empty, while the hymnal and letter
        // catalogues fail with the notice. Callers have to handle both, and none of the three may
        // send a request.
        QVERIFY(runToEnd(ConfessionCatalogService::instance().fetchCatalog()).isEmpty());
        QCOMPARE(failureTextOf(HymnCollectionCatalogService::instance().fetchCatalog()), message);
        QCOMPARE(failureTextOf(LetterCollectionCatalogService::instance().fetchCatalog()), message);
        QCOMPARE(env.readsOf("_catalog"), 0);
    }

    void hostileRowsAreRefusedBeforeAnyFolderExists_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("kind");
        // Ids become folder names under the documents folder, so "..", "." or "a/b" would lead to
        // another folder than one of their own. These rows keep a valid kind, leaving the id as
        // the sole reason to refuse.
        for (const char *id : {"..", "", "a/b", "C:x", "."})
            QTest::newRow(qPrintable(QStringLiteral("id \"%1\"").arg(id))) << QString::fromLatin1(id) << "catechism";
        QTest::newRow("kind ../x") << "fine" << "../x";
    }
    void hostileRowsAreRefusedBeforeAnyFolderExists()
    {
        QFETCH(QString, id);
        QFETCH(QString, kind);
        InstalledContentEnv env;
        const QString url = env.publish("confessions", "x.json", "{}");
        QStringList failures;
        auto collect = [&](QString text) { failures.push_back(text); };
        // With a bad id, five installs must refuse: hymnal, letters, audio by translation, audio
        // by book, and confession. Kind exists on confession rows alone, so the "../x" row skips
        // the first four and collects one failure.
        if (kind == QLatin1String("catechism")) {
            collect(failureTextOf(HymnCollectionCatalogService::instance().downloadAndInstall(
                HymnalCatalogEntry{.id = id, .name = "n", .shortCode = "s", .dataUrl = url})));
            collect(failureTextOf(LetterCollectionCatalogService::instance().downloadAndInstall(
                LetterCollectionCatalogEntry{.id = id, .author = "a", .dataUrl = url})));
            const BibleAudioCatalogEntry audio{.id = "r", .translation = id, .name = "R", .baseUrl = url};
            collect(failureTextOf(BibleAudioCatalogService::instance().downloadAndInstallBook(audio, "genesis")));
            collect(failureTextOf(BibleAudioCatalogService::instance().downloadAndInstallBook(
                BibleAudioCatalogEntry{.id = "r", .translation = "kjv", .name = "R", .baseUrl = url}, id)));
        }
        collect(failureTextOf(ConfessionStorageService::instance().downloadAndInstall(
            ConfessionCatalogEntry{.id = id, .kind = kind, .dataUrl = url})));
        for (const QString &failure : failures)
            QVERIFY2(failure.startsWith("unsafe "), qPrintable(failure));
        // Hidden entries are listed too, so a dot file left behind would count. Together with the
        // empty reads this shows that the refusal comes before both the folder and the download,
        // although the address given does answer.
        QCOMPARE(QDir(env.documents()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QCOMPARE(env.takeReads(), QStringList());
    }
};

LECTORIO_TEST(CatalogInstallsTest)
#include "catalog_installs_test.moc"
