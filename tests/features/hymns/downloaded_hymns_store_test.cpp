/*
 * Tests a preference-backed list of downloaded hymns: its JSON record form, its ordering, its
 * handling of bad input, and the services that add score files or wipe the library. The store is a
 * process-wide singleton, so the tests that use it first build a SavedHymnsEnv and then wait for
 * initialize(). List text has to be planted in the preferences before that load, because loading
 * is what parses it. Many checks compare two views, the records in memory and the JSON under the
 * store's key, since a change may reach one without the other.
 */
#include "bootstrap/hymn_score_hooks.h"
#include "features/hymns/application/downloaded_hymns_store.h"
#include "features/hymns/application/hymn_download_service.h"
#include "features/hymns/application/hymn_score_map_loader.h"
#include "saved_hymns_env.h"
#include "services/hymns/hymn_data_service.h"
#include "services/library/hymn_collection_catalog_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/local_library_wiper.h"
#include "support/file_bytes.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/json.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The fixed size of 100 bytes makes totals easy to check: three records add up to 300. The time is
// a free parameter because all() sorts by it.
DownloadedHymn savedHymn(const QString &id, qint64 downloadedAtMs, int version = 1)
{
    DownloadedHymn hymn;
    hymn.id = id;
    hymn.title = QStringLiteral("Hymn ") + id;
    hymn.version = version;
    hymn.downloadedAtMs = downloadedAtMs;
    hymn.sizeBytes = 100;
    return hymn;
}

// Plants raw text under the store's key, so a test can supply lists that put() would not produce.
// Call it before loadedStore(), which reads the text.
void storeList(PreferenceStore &prefs, const QString &listText)
{
    prefs.setString(DownloadedHymnsStore::kKey, listText);
}

// Waits up to 2 s for the load to finish, so that callers can query the singleton at once. Callers
// create their SavedHymnsEnv first.
DownloadedHymnsStore &loadedStore()
{
    DownloadedHymnsStore &store = DownloadedHymnsStore::instance();
    runWithin(store.initialize(), 2s);
    return store;
}

QStringList idsOf(const QList<DownloadedHymn> &hymns)
{
    QStringList ids;
    for (const DownloadedHymn &hymn : hymns)
        ids.push_back(hymn.id);
    return ids;
}

// Empties the score hooks again. They sit in static setters and singletons, so they would outlive
// the test that attached them and reach into later ones.
void detachHymnScoreHooks()
{
    setHymnScoreMapLoader({});
    HymnCollectionCatalogService::setScorePrefetch({});
    HymnStorageService::setScoreRemoval({});
    HymnDataService::instance().setDownloadedHymnSource(nullptr);
    LocalLibraryWiper::resetForTesting();
}

// Counts how often the store's own key changes while the action runs. Other preference keys add 0,
// so unrelated writes do not disturb the count. The action has to wait for its own task, because
// counting ends when it returns.
int writesOf(PreferenceStore &prefs, const std::function<void()> &action)
{
    int writes = 0;
    // The connection lives as long as this object. It is declared after the counter and so
    // destroyed before it, which means the lambda cannot touch a dead reference.
    QObject context;
    QObject::connect(&prefs, &PreferenceStore::valueChanged, &context, [&writes](const QString &key) {
        writes += key == DownloadedHymnsStore::kKey ? 1 : 0;
    });
    action();
    return writes;
}

} // namespace

// Qt Test runs the private slots as test cases. A slot ending in _data supplies the rows for the
// slot of the same name.
class DownloadedHymnsStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A missing key counts as a successful load of an empty list. The first load notifies even
    // though there is nothing to show, so listeners learn that loading is over.
    void nothingStoredIsAnEmptyLoadedStore()
    {
        SavedHymnsEnv env;
        DownloadedHymnsStore &store = DownloadedHymnsStore::instance();
        QSignalSpy notified(&store, &DownloadedHymnSource::changed);
        runWithin(store.initialize(), 2s);
        QVERIFY(store.isLoaded());
        QCOMPARE(store.totalSizeBytes(), 0);
        QVERIFY(store.all().isEmpty());
        QCOMPARE(notified.count(), 1);
        // Initializing a loaded store again is silent: the spy stays at 1.
        runWithin(store.initialize(), 2s);
        QCOMPARE(notified.count(), 1);
    }

    // Covers the record alone, without a store: defaults on reading, the exact key order on
    // writing, and a round trip that must give an equal record.
    void recordReadsDefaultsAndWritesAllFifteenKeys()
    {
        // Title, kind and version are left out to bring up their defaults. Values inside the two
        // collections are turned into text instead of being refused: 3 becomes "3" and 7 becomes
        // "7". Piano stays ahead of Organ, as in the input.
        const DownloadedHymn read = DownloadedHymn::fromJson(Json::parse(R"({"id": "a", "author": null,
            "traditions": ["Reformed", 3], "instruments": {"Piano": "/d/piano.mp3", "Organ": 7}})"));
        QCOMPARE(read.title, QStringLiteral("(untitled)"));
        QCOMPARE(read.kind, QStringLiteral("hymn"));
        QCOMPARE(read.version, 1);
        QCOMPARE(read.traditions, QStringList({"Reformed", "3"}));
        QCOMPARE(read.instruments, (QList<QPair<QString, QString>>{{"Piano", "/d/piano.mp3"}, {"Organ", "7"}}));
        const Json written = read.toJson();
        QStringList keys;
        for (auto it = written.begin(); it != written.end(); ++it)
            keys.push_back(QString::fromStdString(it.key()));
        QCOMPARE(keys, QStringList({"id", "title", "author", "first_line", "lyrics", "meter", "kind", "psalm_number",
                                    "traditions", "version", "instruments", "score_svg_path", "score_map_path",
                                    "size_bytes", "downloaded_at_ms"}));
        // An absent optional is written as an explicit null, so the key list stays the same
        // whether or not a score was saved.
        QVERIFY(written["score_map_path"].is_null());
        QCOMPARE(DownloadedHymn::fromJson(written), read);
    }

    // Unlike the entries of traditions and instruments, a scalar field with the wrong type rejects
    // the whole record. The id has no default, so leaving it out is an error too.
    void wrongTypesFailTheRecord_data()
    {
        QTest::addColumn<QString>("record");
        QTest::newRow("no id") << R"({"title": "x"})";
        QTest::newRow("title a number") << R"({"id": "a", "title": 3})";
        QTest::newRow("psalm number a text") << R"({"id": "a", "psalm_number": "90"})";
        QTest::newRow("map path a number") << R"({"id": "a", "score_map_path": 1})";
    }
    void wrongTypesFailTheRecord()
    {
        QFETCH(QString, record);
        QVERIFY_THROWS_EXCEPTION(JsonError, (void)DownloadedHymn::fromJson(json::parse(record)));
    }

    // Absolute paths go stale when the documents folder moves. The part from hymn_downloads onward
    // is kept and put under the current folder: /gone/Documents/hymn_downloads/a/piano.mp3 becomes
    // hymn_downloads/a/piano.mp3 inside env.documents().
    void pathsUnderAnEarlierDocumentsFolderAreMovedAndWritten()
    {
        SavedHymnsEnv env;
        storeList(env.preferences(), R"([{"id": "a", "instruments": {"Piano": "/gone/Documents/hymn_downloads/a/piano.mp3"},
            "score_svg_path": "/gone/Documents/hymn_downloads/a/score.svg"}])");
        const DownloadedHymn hymn = *loadedStore().byId("a");
        const QString folder = env.documents() + "/hymn_downloads/a";
        QCOMPARE(hymn.instruments.front().second, folder + "/piano.mp3");
        QCOMPARE(hymn.scoreSvgPath, std::optional<QString>(folder + "/score.svg"));
        // Reads the preference back, because the moved paths must be stored as well and not just
        // corrected in memory.
        const Json stored = json::parse(*env.preferences().getString(DownloadedHymnsStore::kKey));
        QCOMPARE(json::toQString(stored[0]["instruments"]["Piano"]), folder + "/piano.mp3");
    }

    // Separates two orders: all() sorts by download time, newest first, while the stored list
    // keeps the order in which ids were first put.
    void allListsTheNewestFirstAndPutReplacesInPlace()
    {
        SavedHymnsEnv env;
        DownloadedHymnsStore &store = loadedStore();
        runWithin(store.put(savedHymn("early", 1000)), 2s);
        runWithin(store.put(savedHymn("late", 5000)), 2s);
        runWithin(store.put(savedHymn("middle", 3000)), 2s);
        QCOMPARE(idsOf(store.all()), QStringList({"late", "middle", "early"}));
        // The new time of 9000 lifts "early" from last to first in all(). In the stored JSON it
        // keeps index 0, where its first put placed it, and the list still holds 3 records, so the
        // old one was replaced.
        runWithin(store.put(savedHymn("early", 9000)), 2s);
        QCOMPARE(idsOf(store.all()), QStringList({"early", "late", "middle"}));
        const Json stored = json::parse(*env.preferences().getString(DownloadedHymnsStore::kKey));
        QCOMPARE(json::toQString(stored[0]["id"]), QStringLiteral("early"));
        QCOMPARE(stored.size(), std::size_t(3));
        QCOMPARE(store.totalSizeBytes(), 300);
    }

    // Removing an unknown id must cause neither a write nor a signal, while a real removal causes
    // one of each.
    void removeWritesOnlyWhenItRemoved()
    {
        SavedHymnsEnv env;
        DownloadedHymnsStore &store = loadedStore();
        runWithin(store.put(savedHymn("a", 1)), 2s);
        // The spy is created after put(), so it does not count that change.
        QSignalSpy notified(&store, &DownloadedHymnSource::changed);
        QCOMPARE(writesOf(env.preferences(), [&] { runWithin(store.remove("unknown"), 2s); }), 0);
        QCOMPARE(notified.count(), 0);
        QCOMPARE(writesOf(env.preferences(), [&] { runWithin(store.remove("a"), 2s); }), 1);
        QCOMPARE(notified.count(), 1);
        QCOMPARE(store.count(), 0);
    }

    // Clearing deletes the preference key itself instead of leaving an empty list behind, and
    // notifies once.
    void clearRemovesTheKey()
    {
        SavedHymnsEnv env;
        DownloadedHymnsStore &store = loadedStore();
        runWithin(store.put(savedHymn("a", 1)), 2s);
        QSignalSpy notified(&store, &DownloadedHymnSource::changed);
        runWithin(store.clear(), 2s);
        QVERIFY(!env.preferences().contains(DownloadedHymnsStore::kKey));
        QCOMPARE(store.count(), 0);
        QCOMPARE(notified.count(), 1);
    }

    // An update exists when the offered version differs upward from the stored one: with 3 stored,
    // 3 is no update and 4 is. A hymn that is not stored has no update, whatever version is
    // offered.
    void hasUpdateComparesTheStoredVersion()
    {
        SavedHymnsEnv env;
        DownloadedHymnsStore &store = loadedStore();
        runWithin(store.put(savedHymn("a", 1, 3)), 2s);
        QVERIFY(!store.hasUpdate("a", 3));
        QVERIFY(store.hasUpdate("a", 4));
        QVERIFY(!store.hasUpdate("b", 4));
    }

    // One bad record must not cost the user its neighbours. Record "c" comes first because it has
    // a time of 5, while "a" has none.
    void anUnreadableRecordIsSetAsideAndTheOthersStay()
    {
        SavedHymnsEnv env;
        // Record "a" holds a path under another folder, the kind of change that is written back
        // when the list is fully readable. Here a write-back would drop the record without an id,
        // so the stored text has to stay as it was.
        storeList(env.preferences(), R"([{"id": "a", "instruments": {"Piano": "/gone/hymn_downloads/a/piano.mp3"}},
            {"title": "no id"}, {"id": "c", "downloaded_at_ms": 5}])");
        DownloadedHymnsStore &store = loadedStore();
        QCOMPARE(idsOf(store.all()), QStringList({"c", "a"}));
        // The rejected records are kept under a second key, as a JSON list of their own.
        const Json unreadable = json::parse(*env.preferences().getString(DownloadedHymnsStore::kUnreadableKey));
        QVERIFY(unreadable == Json::parse(R"([{"title": "no id"}])"));
        // The list was not written back without the unreadable record.
        QVERIFY(env.preferences().getString(DownloadedHymnsStore::kKey)->contains("no id"));

        // Loads the same stored text a second time, to show that the readable records survive a
        // restart and not just the first load.
        store.resetForTesting();
        QCOMPARE(idsOf(loadedStore().all()), QStringList({"c", "a"}));
    }

    // The text is valid JSON but an object, not an array. The store still ends up loaded and
    // empty, and the whole text is kept unchanged under the second key.
    void listThatIsNoListIsSetAside()
    {
        SavedHymnsEnv env;
        storeList(env.preferences(), R"({"id": "a"})");
        DownloadedHymnsStore &store = loadedStore();
        QVERIFY(store.isLoaded());
        QCOMPARE(store.count(), 0);
        QCOMPARE(env.preferences().getString(DownloadedHymnsStore::kUnreadableKey), std::optional<QString>(R"({"id": "a"})"));
    }

    // Saving a score adds its bytes to the record the first time. Saving it again replaces the
    // files but leaves the size alone.
    void savingAScoreCountsItsBytesOnce()
    {
        SavedHymnsEnv env;
        DownloadedHymnsStore &store = loadedStore();
        runWithin(store.put(savedHymn("our-help", 1)), 2s);
        HymnDownloadService &service = HymnDownloadService::instance();
        runWithin(service.saveScore("our-help", "{\"map\": 1}", "<svg>é</svg>"), 2s);
        const QString folder = env.documentsPath("hymn_downloads/our-help");
        DownloadedHymn saved = *store.byId("our-help");
        // The 100 bytes of the record plus 10 for the map text plus the length of the SVG in
        // bytes. That length is taken from a QByteArray because é needs more than one byte in
        // UTF-8, so counting characters would come out too low.
        QCOMPARE(saved.sizeBytes, 100 + 10 + QByteArray("<svg>é</svg>").size());
        QCOMPARE(saved.scoreSvgPath, std::optional<QString>(folder + "/score.svg"));
        QCOMPARE(saved.scoreMapPath, std::optional<QString>(folder + "/score.map.json"));
        QCOMPARE(readFileBytes(folder + "/score.svg"), QByteArray("<svg>é</svg>"));

        // The new map has 11 bytes and the new SVG 6, yet the size stays at the first sum, while
        // the files do hold the new text.
        runWithin(service.saveScore("our-help", "{\"map\": 22}", "<svg/>"), 2s);
        saved = *store.byId("our-help");
        QCOMPARE(saved.sizeBytes, 100 + 10 + QByteArray("<svg>é</svg>").size());
        QCOMPARE(readFileBytes(folder + "/score.map.json"), QByteArray("{\"map\": 22}"));
        // Comparing the full listing also shows that the second save left no extra file beside the
        // two.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"score.map.json", "score.svg"}));
    }

    // Two refusals: "not-saved" has no record to attach a score to, and "../escape" has a record
    // but an id that would lead out of the download folder.
    void savingAScoreForAnUnsavedOrUnsafeHymnWritesNothing()
    {
        SavedHymnsEnv env;
        DownloadedHymnsStore &store = loadedStore();
        runWithin(store.put(savedHymn("../escape", 1)), 2s);
        runWithin(HymnDownloadService::instance().saveScore("not-saved", "{}", "<svg/>"), 2s);
        runWithin(HymnDownloadService::instance().saveScore("../escape", "{}", "<svg/>"), 2s);
        // Even the parent folder must be absent, so the refusal has to come before a directory is
        // created. The next check looks where hymn_downloads/../escape would end up.
        QVERIFY(!QFile::exists(env.documentsPath("hymn_downloads")));
        QVERIFY(!QFile::exists(env.documentsPath("escape")));
        QCOMPARE(store.byId("../escape")->scoreSvgPath, std::nullopt);
    }

    // Goes through LocalLibraryWiper and not store.clear(), so it checks the wiring between the
    // two. The hooks are attached before the wipe starts and detached at the end.
    void theLibraryWipeClearsTheStore()
    {
        SavedHymnsEnv env;
        LocalLibraryWiper::resetForTesting();
        attachHymnScoreHooks();
        DownloadedHymnsStore &store = loadedStore();
        runWithin(store.put(savedHymn("a", 1)), 2s);
        runWithin(LocalLibraryWiper::wipeAll(), 5s);
        QCOMPARE(store.count(), 0);
        QVERIFY(!env.preferences().contains(DownloadedHymnsStore::kKey));
        detachHymnScoreHooks();
    }
};

// Adds the class to the test program. The .moc include after it is needed because a Q_OBJECT class
// is defined in a .cpp file.
LECTORIO_TEST(DownloadedHymnsStoreTest)
#include "downloaded_hymns_store_test.moc"
