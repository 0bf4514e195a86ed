/*
 * Runs the score loader against a test catalogue and checks which source answers: the catalogue,
 * the cache under hymn_scores, a saved hymn under hymn_downloads, the memory of recent maps or the
 * bundled sample. A typical test builds its environment, publishes a row, may fill the cache or
 * the saved store, then loads one score and compares the result, the files on disk and the
 * requests made. The cache, the store and the map memory are reached through static calls, so
 * tests that change such shared state or hooks outside the environment undo it themselves. Reading
 * the list of requests also empties it, so each check covers only what happened since the last
 * one.
 */
#include "bootstrap/hymn_score_hooks.h"
#include "features/hymns/application/hymn_download_service.h"
#include "features/hymns/application/hymn_score_map_loader.h"
#include "services/hymns/hymn_data_service.h"
#include "services/library/local_library_wiper.h"
#include "features/hymns/application/hymn_score_cache.h"
#include "hymn_score_catalog_env.h"
#include "services/hymns/hymn_test_support.h"
#include "support/file_bytes.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Differs from the "cached", "old" and "sample" texts used below, so comparing the SVG alone tells
// which source answered.
const QByteArray kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"/>";

// Waits for the asynchronous load with a limit of 30 seconds, so that tests can compare a plain
// HymnScore.
HymnScore loadedScore(const QString &hymnId) { return runWithin(HymnScores::loadHymnScore(hymnId), 30s); }

// A saved hymn whose score has its SVG only ("<svg>old</svg>"), so that loading it asks the catalogue.
DownloadedHymn saveHymnWithOldSvg(HymnScoreCatalogEnv &env, const std::optional<QString> &lyrics = std::nullopt)
{
    // The folder is named after the id, and the test that completes this hymn expects the fetched
    // map in this same folder.
    const QString folder = env.content().documentsPath("hymn_downloads/our-help");
    // QVERIFY can't be used here because on failure it returns without a value, and this function
    // has to return a record.
    if (!writeFileBytes(folder + "/score.svg", "<svg>old</svg>"))
        qFatal("the saved score could not be written");
    DownloadedHymn saved;
    saved.id = "our-help";
    saved.lyrics = lyrics;
    // A base figure, not the size of the 14-byte file above. A later test expects exactly the
    // fetched bytes on top of it.
    saved.sizeBytes = 1000;
    // Only the SVG path is set. The missing map path is what makes the record incomplete and sends
    // the loader to the catalogue.
    saved.scoreSvgPath = folder + "/score.svg";
    DownloadedHymnsStore &store = DownloadedHymnsStore::instance();
    runWithin(store.initialize(), 2s);
    runWithin(store.put(saved), 2s);
    return saved;
}

// Fills the cache with a two-verse map, a count the published maps here don't use, so verseCount()
// shows whether the cache answered. The two addresses decide whether the entry is current: give
// the row's own addresses for a fresh entry, others for an outdated one.
void cacheEntry(const QString &hymnId, const QString &svgUrl, const QString &mapUrl, const QString &svg = "<svg>cached</svg>",
                const QString &lyrics = "Cached lyrics")
{
    // A failing QVERIFY returns from this helper only. The calling test carries on with an
    // unfilled cache, though it is already marked as failed.
    QVERIFY(runWithin(HymnScoreCache::instance().write(hymnId, lyrics, smallScoreMap(2), svg, svgUrl, mapUrl), 5s));
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot it is named after. All tests but the one about remembered maps build their own
// HymnScoreCatalogEnv.
class HymnScoreLoadingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void catalogueScoreIsFetchedAndCached()
    {
        HymnScoreCatalogEnv env;
        env.publishScore("our-help", kSvg, smallScoreMap(4).toUtf8(), "Row lyrics");
        const HymnScore score = loadedScore("our-help");
        QCOMPARE(score.svg, std::optional<QString>(QString::fromUtf8(kSvg)));
        QVERIFY(score.map);
        QCOMPARE(score.map->verseCount(), 4);
        QCOMPARE(score.lyrics, std::optional<QString>("Row lyrics"));
        // The exact list checks the order, SVG before map, and also that neither file was
        // requested twice.
        QCOMPARE(env.takeScoreReads(), QStringList({"our-help.svg", "our-help.map.json"}));
        const QString folder = env.content().documentsPath("hymn_scores/our-help");
        QCOMPARE(readFileBytes(folder + "/score.svg"), kSvg);
        // QDir sorts by name unless told otherwise, so the expected names stand in alphabetical
        // order.
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"meta.json", "score.map.json", "score.svg"}));
        QVERIFY(env.content().leftovers().isEmpty());
        // Loading a whole score also puts its map in the memory that map-only loads look at first.
        QCOMPARE(HymnScores::_recentIds(), QStringList({"our-help"}));
    }

    // The published files differ from the cached ones, yet the cached ones are returned because
    // both addresses match. The lyrics aren't tied to the addresses: the row is read anyway, and
    // its text wins over "Cached lyrics".
    void anUnchangedAddressMakesNoRequestAndTakesTheRowsLyrics()
    {
        HymnScoreCatalogEnv env;
        const QString svgUrl = env.publishScore("our-help", kSvg, smallScoreMap().toUtf8(), "Row lyrics");
        // The map address has to equal the one publishScore put in the row. Any difference would
        // make the entry outdated and cause two requests.
        cacheEntry("our-help", svgUrl, env.content().publicUrl("hymnals", "scores/our-help.map.json"));
        const HymnScore score = loadedScore("our-help");
        QVERIFY(env.takeScoreReads().isEmpty());
        QCOMPARE(score.svg, std::optional<QString>("<svg>cached</svg>"));
        QCOMPARE(score.map->verseCount(), 2);
        QCOMPARE(score.lyrics, std::optional<QString>("Row lyrics"));
    }

    // One changed address is enough to renew the pair: the SVG address still matches, but both
    // files are fetched again.
    void aCorrectedMapUnderANewAddressReplacesTheCachedOne()
    {
        HymnScoreCatalogEnv env;
        const QString svgUrl = env.publishScore("our-help", kSvg, smallScoreMap(5).toUtf8());
        cacheEntry("our-help", svgUrl, "https://example.org/old.map.json");
        const HymnScore score = loadedScore("our-help");
        QCOMPARE(env.takeScoreReads(), QStringList({"our-help.svg", "our-help.map.json"}));
        QCOMPARE(score.map->verseCount(), 5);
        // The entry must now carry the new addresses, or every later load would download the same
        // files again.
        QVERIFY(runWithin(HymnScoreCache::instance().isCurrent(
                              "our-help", svgUrl, env.content().publicUrl("hymnals", "scores/our-help.map.json")),
                          5s));
    }

    // SVG and map count as one unit. With the map answering 404, the SVG that could be fetched is
    // neither returned nor stored, and not even the cache folder appears.
    void aMissingMapWritesNothingAndFallsBackToTheCache()
    {
        HymnScoreCatalogEnv env;
        env.publishScore("our-help", kSvg, smallScoreMap().toUtf8());
        env.content().server().failObject("hymnals", "scores/our-help.map.json", 404);
        QCOMPARE(loadedScore("our-help").svg, std::nullopt);
        QVERIFY(!QFile::exists(env.content().documentsPath("hymn_scores/our-help")));

        // These addresses don't match the row, so the loader tries the catalogue, fails on the map
        // again and then falls back to the outdated entry.
        cacheEntry("our-help", "https://example.org/older.svg", "https://example.org/older.map.json");
        const HymnScore score = loadedScore("our-help");
        QCOMPARE(score.svg, std::optional<QString>("<svg>cached</svg>"));
        QCOMPARE(readFileBytes(env.content().documentsPath("hymn_scores/our-help/score.svg")), "<svg>cached</svg>");
    }

    // An empty map address is an answer, not a failure: the row says there is no score to show, so
    // the cache stays out of it. Compare the 404 case above, where the cache does step in.
    void anEmptyMapAddressGivesLyricsOnlyEvenWithACache()
    {
        HymnScoreCatalogEnv env;
        env.seedRow("our-help", Json{{"score_svg_url", "https://example.org/a.svg"}, {"score_map_url", ""},
                                     {"lyrics", "Row lyrics"}});
        // The SVG address equals the row's, so a mismatch there can't be the reason the entry is
        // passed over.
        cacheEntry("our-help", "https://example.org/a.svg", "https://example.org/a.map.json");
        const HymnScore score = loadedScore("our-help");
        QCOMPARE(score.lyrics, std::optional<QString>("Row lyrics"));
        QCOMPARE(score.svg, std::nullopt);
        QCOMPARE(score.map, std::nullopt);
    }

    // Three spaces count as no lyrics, so the text comes from the installed hymnal while the score
    // still comes from the catalogue.
    void blankLyricsGiveTheInstalledHymnals()
    {
        HymnScoreCatalogEnv env;
        installHymnalFixture(env.content(), "psalter", "Psalms of the Church", "psalter.json");
        env.publishScore("our-help", kSvg, smallScoreMap().toUtf8(), "   ");
        const HymnScore score = loadedScore("our-help");
        QVERIFY(score.svg);
        QVERIFY(score.lyrics && score.lyrics->startsWith("O God, our help in ages past,"));
    }

    void onlyWebAddressesAreFetched()
    {
        HymnScoreCatalogEnv env;
        QTemporaryDir outside;
        // The file exists and can be read, so an empty result means the address was refused and
        // not that nothing was found there.
        QVERIFY(writeFileBytes(outside.filePath("secret.svg"), "<svg>secret</svg>"));
        const QString fileUrl = QUrl::fromLocalFile(outside.filePath("secret.svg")).toString();
        env.seedRow("our-help", Json{{"score_svg_url", fileUrl}, {"score_map_url", fileUrl}});
        QCOMPARE(loadedScore("our-help").svg, std::nullopt);
        QVERIFY(!QFile::exists(env.content().documentsPath("hymn_scores/our-help")));
    }

    // Offline there is no row to read, so the cached lyrics are returned with the cached score.
    // Without a cache entry only the sample id gets the bundled files; another id gets neither
    // score nor lyrics.
    void offlineTheCacheOrTheSampleServes()
    {
        HymnScoreCatalogEnv env;
        cacheEntry("our-help", "https://example.org/a.svg", "https://example.org/a.map.json");
        env.setOnline(false);
        const HymnScore cached = loadedScore("our-help");
        QCOMPARE(cached.svg, std::optional<QString>("<svg>cached</svg>"));
        QCOMPARE(cached.lyrics, std::optional<QString>("Cached lyrics"));

        QTemporaryDir assets;
        QVERIFY(writeFileBytes(assets.filePath("hymns/sample/tismid.svg"), "<svg>sample</svg>"));
        QVERIFY(writeFileBytes(assets.filePath("hymns/sample/tismid.scoremap.json"), smallScoreMap(3).toUtf8()));
        const QByteArray previousAssets = qgetenv("LECTORIO_ASSETS");
        qputenv("LECTORIO_ASSETS", assets.path().toUtf8());
        const HymnScore sample = loadedScore(HymnScores::kSampleHymnId);
        const HymnScore nothing = loadedScore("old-hundredth");
        // Restored before the comparisons, since a failing QCOMPARE returns at once and would
        // leave later tests with the temporary folder as their assets.
        qputenv("LECTORIO_ASSETS", previousAssets);
        QCOMPARE(sample.svg, std::optional<QString>("<svg>sample</svg>"));
        QCOMPARE(sample.map->verseCount(), 3);
        QCOMPARE(nothing.svg, std::nullopt);
        QCOMPARE(nothing.lyrics, std::nullopt);
    }

    void theEngravedScoresComeFromTheCatalogueAndTheSampleOffline()
    {
        HymnScoreCatalogEnv env;
        // Must name a folder with one subfolder per hymn id, each holding score.svg and
        // score.map.json.
        const QString scores = qEnvironmentVariable("LECTORIO_HYMN_SCORES");
        const QStringList engraved{"our-help", "old-hundredth", "amazing-grace", "holy-holy-holy"};
        for (const QString &id : engraved)
            env.publishScore(id, readFileBytes(scores + "/" + id + "/score.svg"),
                             readFileBytes(scores + "/" + id + "/score.map.json"), "Lyrics of " + id);
        for (const QString &id : engraved) {
            const HymnScore score = loadedScore(id);
            QCOMPARE(score.svg, std::optional<QString>(QString::fromUtf8(readFileBytes(scores + "/" + id + "/score.svg"))));
            QVERIFY(score.map && score.map->isUsable());
            QCOMPARE(score.map->verseCount(), 4);
            QCOMPARE(score.lyrics, std::optional<QString>("Lyrics of " + id));
        }
        // Two files for each of four hymns make eight requests. This also empties the list, so the
        // check at the end covers the offline loads only.
        QCOMPARE(env.takeScoreReads().size(), 2 * engraved.size());

        // Offline the cache answers, and the built-in sample is the engraved one.
        env.setOnline(false);
        QVERIFY(loadedScore("our-help").map);
        const HymnScore sample = loadedScore(HymnScores::kSampleHymnId);
        QVERIFY(sample.svg && sample.svg->contains(QLatin1String("<svg")));
        QVERIFY(sample.map && sample.map->isUsable());
        // The catalogue scores above have four verses, so three shows that the sample answered.
        QCOMPARE(sample.map->verseCount(), 3);
        QVERIFY(env.takeScoreReads().isEmpty());
    }

    // The catalogue's pair replaces the saved SVG and adds the map, in the saved hymn's folder as
    // well as in its record. The lyrics stay those saved with the hymn.
    void aSavedHymnWithoutItsMapGetsTheCataloguesAndKeepsIt()
    {
        HymnScoreCatalogEnv env;
        const QString folder = env.content().documentsPath("hymn_downloads/our-help");
        saveHymnWithOldSvg(env, QStringLiteral("Saved lyrics"));
        DownloadedHymnsStore &store = DownloadedHymnsStore::instance();
        env.publishScore("our-help", kSvg, smallScoreMap().toUtf8());

        const HymnScore score = loadedScore("our-help");
        QCOMPARE(score.svg, std::optional<QString>(QString::fromUtf8(kSvg)));
        QCOMPARE(score.lyrics, std::optional<QString>("Saved lyrics"));
        const DownloadedHymn updated = *store.byId("our-help");
        QCOMPARE(updated.scoreMapPath, std::optional<QString>(folder + "/score.map.json"));
        // Both fetched files are added to the helper's base of 1000.
        QCOMPARE(updated.sizeBytes, 1000 + kSvg.size() + smallScoreMap().toUtf8().size());
        QCOMPARE(readFileBytes(folder + "/score.svg"), kSvg);

        // Now the saved files serve, without the catalogue.
        (void)env.takeScoreReads();
        env.setOnline(false);
        QCOMPARE(loadedScore("our-help").svg, std::optional<QString>(QString::fromUtf8(kSvg)));
        // Three verses is what smallScoreMap() gives without an argument, so this is the map
        // fetched before going offline.
        QCOMPARE(runWithin(HymnScores::loadHymnScoreMap("our-help"), 5s)->verseCount(), 3);
        QVERIFY(env.takeScoreReads().isEmpty());
    }

    // An answer that is no score replaces neither the cached score nor a
    // saved hymn's, and the cache is not taken as current for it.
    void aBadAnswerKeepsTheInstalledScore_data()
    {
        QTest::addColumn<QByteArray>("svg");
        QTest::addColumn<QByteArray>("map");
        // Each row pairs one bad file with one good one, so a score must be refused when either
        // half is unusable.
        const QByteArray map = smallScoreMap(4).toUtf8();
        // The text has 43 characters before the padding and 10 after it, 2053 in all. Cutting at
        // 1026 lands in the spaces, so the opening tags are whole and the closing ones are gone.
        const QByteArray longSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\"><g>" + QByteArray(2000, ' ') + "</g></svg>";
        QTest::newRow("an error page for the SVG") << QByteArray("<!DOCTYPE html><html><body>Not found</body></html>") << map;
        QTest::newRow("an empty SVG") << QByteArray() << map;
        QTest::newRow("an SVG cut short") << longSvg.left(longSvg.size() / 2) << map;
        QTest::newRow("an error page for the map") << kSvg << QByteArray("<html>502 Bad Gateway</html>");
        QTest::newRow("an empty map") << kSvg << QByteArray();
        QTest::newRow("a map cut short") << kSvg << map.left(map.size() / 2);
        // The brackets balance, so this is not a truncated text. A reader that calls itself for
        // each level would go 100,000 calls deep before it could refuse the map.
        QTest::newRow("a map nested 100,000 deep")
            << kSvg << "{\"format\":\"hymn-scoremap-v1\",\"x\":" + QByteArray(100000, '[') + QByteArray(100000, ']') + "}";
    }
    // The saved hymn has no map and the cache entry is outdated, so the catalogue is asked. Once
    // its answer is refused, the cached pair is returned and not the saved SVG, which has no map
    // to go with it.
    void aBadAnswerKeepsTheInstalledScore()
    {
        QFETCH(QByteArray, svg);
        QFETCH(QByteArray, map);
        HymnScoreCatalogEnv env;
        const QString saved = env.content().documentsPath("hymn_downloads/our-help");
        const DownloadedHymn record = saveHymnWithOldSvg(env);
        DownloadedHymnsStore &store = DownloadedHymnsStore::instance();
        cacheEntry("our-help", "https://example.org/older.svg", "https://example.org/older.map.json");
        const QString svgUrl = env.publishScore("our-help", svg, map);

        const HymnScore score = loadedScore("our-help");
        // The map is requested even in the rows where the SVG is the bad file.
        QCOMPARE(env.takeScoreReads(), QStringList({"our-help.svg", "our-help.map.json"}));
        QCOMPARE(score.svg, std::optional<QString>("<svg>cached</svg>"));
        QCOMPARE(score.map->verseCount(), 2);
        const QString cache = env.content().documentsPath("hymn_scores/our-help");
        QCOMPARE(readFileBytes(cache + "/score.svg"), "<svg>cached</svg>");
        QCOMPARE(readFileBytes(cache + "/score.map.json"), smallScoreMap(2).toUtf8());
        // If the entry were marked with the new addresses here, later loads would take the old
        // score as current and never ask for the repaired one.
        QVERIFY(!runWithin(HymnScoreCache::instance().isCurrent(
                               "our-help", svgUrl, env.content().publicUrl("hymnals", "scores/our-help.map.json")),
                           5s));
        QCOMPARE(readFileBytes(saved + "/score.svg"), "<svg>old</svg>");
        QVERIFY(!QFile::exists(saved + "/score.map.json"));
        // Compares the whole record, so a changed size or a map path without a file would show as
        // well.
        QCOMPARE(*store.byId("our-help"), record);
        QVERIFY(env.content().leftovers().isEmpty());
    }

    // A map-only load requests just the map and writes no cache folder, since the cache holds
    // complete scores. The second load runs offline, so the remembered map has to answer.
    void theMapAloneComesFromMemoryFirst()
    {
        HymnScoreCatalogEnv env;
        env.publishScore("our-help", kSvg, smallScoreMap(4).toUtf8());
        QCOMPARE(runWithin(HymnScores::loadHymnScoreMap("our-help"), 10s)->verseCount(), 4);
        QCOMPARE(env.takeScoreReads(), QStringList({"our-help.map.json"}));
        QVERIFY(!QFile::exists(env.content().documentsPath("hymn_scores/our-help")));
        env.setOnline(false);
        QCOMPARE(runWithin(HymnScores::loadHymnScoreMap("our-help"), 10s)->verseCount(), 4);
        QVERIFY(env.takeScoreReads().isEmpty());
    }

    void thePlayersLoaderFindsMapsOnceTheHooksAreAttached()
    {
        HymnScoreCatalogEnv env;
        env.publishScore("our-help", kSvg, smallScoreMap(3).toUtf8());
        // Without a loader attached the answer is empty. It must not be remembered, because the
        // same id has to succeed once the hooks are in place.
        QCOMPARE(runWithin(lectorio::loadHymnScoreMap("our-help"), 10s), std::nullopt);
        attachHymnScoreHooks();
        const auto map = runWithin(lectorio::loadHymnScoreMap("our-help"), 10s);
        // The hooks are taken down before the checks: a failing QVERIFY returns at once and would
        // leave them attached for the tests that follow.
        setHymnScoreMapLoader({});
        HymnDataService::instance().setDownloadedHymnSource(nullptr);
        LocalLibraryWiper::resetForTesting();
        QVERIFY(map);
        QCOMPARE(map->verseCount(), 3);
    }

    // The memory holds twelve maps, oldest use first. After 1 to 12, remembering "1" again moves
    // it to the end, so "13" pushes out "2" and the order becomes 3 to 12, 1, 13.
    void theThirteenthMapDropsTheLeastRecentlyRemembered()
    {
        HymnScoreMap map;
        // The memory is static, so maps remembered by earlier tests would otherwise take up
        // places.
        HymnScores::resetForTesting();
        for (int i = 1; i <= 12; ++i)
            HymnScores::_rememberMap(QString::number(i), map);
        HymnScores::_rememberMap("1", map);
        HymnScores::_rememberMap("13", map);
        QStringList expected;
        for (int i = 3; i <= 12; ++i)
            expected.push_back(QString::number(i));
        expected << "1" << "13";
        QCOMPARE(HymnScores::_recentIds(), expected);
        HymnScores::resetForTesting();
    }

    void unsafeIdsNeverBecomeFolders()
    {
        HymnScoreCatalogEnv env;
        // Joined to the hymn_scores folder, this id would lead to "outside" in the documents
        // folder, which the last check looks for.
        QVERIFY(!runWithin(HymnScoreCache::instance().write("../outside", {}, "{}", "<svg/>", "u", "m"), 5s));
        QVERIFY(writeFileBytes(env.content().documentsPath("keep/file.txt"), "keep"));
        // ".." would resolve to the documents folder itself and "../keep" to the folder beside the
        // cache. Following either would delete keep/file.txt.
        runWithin(HymnScoreCache::remove({"..", "../keep", "our-help"}), 5s);
        QVERIFY(QFile::exists(env.content().documentsPath("keep/file.txt")));
        QVERIFY(!QFile::exists(env.content().documentsPath("outside")));
    }
};

LECTORIO_TEST(HymnScoreLoadingTest)
#include "hymn_score_loading_test.moc"
