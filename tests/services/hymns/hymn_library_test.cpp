#include "hymn_test_support.h"
#include "models/hymns/author_traditions.h"
#include "services/backend/session_vault.h"
#include "services/hymns/hymn_audio_overlay.h"
#include "services/hymns/hymn_author_portrait.h"
#include "services/hymns/hymn_data_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/session/supabase_config.h"
#include "services/session/supabase_service.h"
#include "support/json_object.h"
#include "support/loopback_http_server.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

QStringList hymnIds(const HymnLibrary &library)
{
    QStringList ids;
    for (const Hymn &hymn : library.hymns)
        ids.push_back(hymn.id);
    return ids;
}

QStringList appearanceKeys(const HymnLibrary &library)
{
    QStringList keys;
    for (const HymnalAppearance &a : library.appearances)
        keys.push_back(a.hymnalShortCode + QLatin1Char('/') + a.hymnId);
    return keys;
}

QList<HymnalAppearance> appearancesOf(const HymnLibrary &library, const QString &hymnId)
{
    QList<HymnalAppearance> found;
    for (const HymnalAppearance &a : library.appearances)
        if (a.hymnId == hymnId)
            found.push_back(a);
    return found;
}

HymnLibrary loadInstalled() { return runWithin(HymnDataService::instance().load(), 10s); }

DownloadedHymn downloadedHymn(const QString &id, QList<QPair<QString, QString>> instruments,
                              QStringList traditions = {})
{
    return DownloadedHymn{.id = id, .title = id + QStringLiteral(" title"), .author = QStringLiteral("John Newton"),
                          .traditions = std::move(traditions), .instruments = std::move(instruments),
                          .downloadedAtMs = 5};
}

// Points the backend client at a server that answers every REST read itself.
void useBackendAt(const QString &url)
{
    SupabaseService::instance().resetForTesting();
    runToEnd(SupabaseService::instance().initialize(
        BackendConfig{.url = QUrl(url), .publishableKey = QStringLiteral("local-publishable-key")},
        std::make_shared<MemorySessionVault>()));
}

} // namespace

class HymnLibraryTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void nothingInstalledGivesTheEmptyLibraryWithoutAQuery()
    {
        InstalledContentEnv env;
        ListedHymnDownloads downloads;
        HymnDataService::instance().setDownloadedHymnSource(&downloads);
        const HymnLibrary library = loadInstalled();
        QCOMPARE(library, HymnLibrary::empty());
        QCOMPARE(downloads.initializations, 1);
        QCOMPARE(env.readsOf("/rest/v1/hymn_catalog"), 0);
    }

    void downloadsJoinTheInstalledHymnalsOnce()
    {
        InstalledContentEnv env;
        installHymnalFixture(env, "psalter", "Psalms of the Church", "psalter.json");
        ListedHymnDownloads downloads;
        downloads.hymns = {
            downloadedHymn("our-help", {{"Piano", "/saved/our-help/piano.mp3"}}, {"Baptist"}),
            downloadedHymn("amazing-grace", {{"Organ", "/saved/amazing grace/organ.mp3"}}, {"Anglican", "Methodist"}),
            downloadedHymn("silent", {}),
            downloadedHymn("choir", {{"Acappella", "/saved/choir/acappella.mp3"}}),
        };
        HymnDataService::instance().setDownloadedHymnSource(&downloads);
        const HymnLibrary library = loadInstalled();

        QCOMPARE(hymnIds(library), QStringList({"our-help", "old-hundredth", "amazing-grace", "silent", "choir"}));
        QCOMPARE(library.hymns.first().title, QStringLiteral("O God, Our Help in Ages Past"));
        QCOMPARE(appearancesOf(library, "our-help").size(), 1);
        QCOMPARE(appearancesOf(library, "our-help").first().hymnalShortCode, QStringLiteral("PSA"));
        QCOMPARE(library.sources.size(), 2);
        QCOMPARE(library.sources.last(), (HymnalSource{"downloads", "downloads", "Downloaded Hymns", "Anglican"}));

        const HymnalAppearance organOnly = appearancesOf(library, "amazing-grace").first();
        const QString organUri = QStringLiteral("file:///saved/amazing%20grace/organ.mp3");
        QCOMPARE(organOnly.audioUrlPiano, std::optional<QString>(organUri));
        QCOMPARE(organOnly.audioUrlOrgan, std::optional<QString>(organUri));
        QCOMPARE(organOnly.audioUrl, std::nullopt);
        const HymnalAppearance silent = appearancesOf(library, "silent").first();
        QCOMPARE(silent.audioUrlPiano, std::nullopt);
        QCOMPARE(silent.audioUrlOrgan, std::nullopt);
        const HymnalAppearance choir = appearancesOf(library, "choir").first();
        QCOMPARE(choir.audioUrlPiano, std::optional<QString>("file:///saved/choir/acappella.mp3"));
        QCOMPARE(choir.audioUrlOrgan, std::nullopt);
    }

    void oneHymnInTwoHymnalsAndItsReferences()
    {
        InstalledContentEnv env;
        installHymnalFixture(env, "psalter", "Psalms of the Church", "psalter.json");
        installHymnalFixture(env, "praise", "Hymns of Praise", "hymns_of_praise.json");
        const HymnLibrary library = loadInstalled();

        // Hymnals are read in manifest order: "Hymns of Praise" sorts first.
        QCOMPARE(hymnIds(library), QStringList({"old-hundredth", "doxology", "our-help"}));
        QCOMPARE(library.hymns.first().version, 1); // the later row, from the psalter
        QCOMPARE(appearanceKeys(library), QStringList({"HOP/old-hundredth", "HOP/doxology", "PSA/our-help",
                                                       "PSA/old-hundredth"}));
        QCOMPARE(library.sources.size(), 2);
        QCOMPARE(library.sources.first().tradition, QStringLiteral("Anglican"));
        QCOMPARE(library.tunes, (QList<Tune>{{"OLD-100", "Old 100th"}, {"ST-ANNE", "St. Anne"}}));
        QStringList refIds;
        for (const HymnScriptureRef &ref : library.scriptureRefs)
            refIds.push_back(ref.id);
        QCOMPARE(refIds, QStringList({"old-hundredth-0", "doxology-1", "our-help-ps90", "our-help-3", "old-hundredth-4"}));
        QCOMPARE(library.scriptureRefs[3].refType, QStringLiteral("allusion"));
        QCOMPARE(library.scriptureRefs[4].refType, QStringLiteral("primary"));
        QCOMPARE(library.externalLinks.size(), 2); // the link without an address is no link
        QCOMPARE(library.externalLinks.first().hymnId, QStringLiteral("old-hundredth"));
        QCOMPARE(library.traditionsFor("old-hundredth"), QStringList({"Anglican", "Reformed"}));
    }

    void rowsOutsideAnyHymnalAreLeftOut()
    {
        Json rows = Json::array();
        rows.push_back(obj("{\"id\": \"loose\", \"tune_short_code\": \"LOOSE\", \"hymnal_short_code\": \"\","
                           " \"hymn_scripture_index\": [{\"book_id\": \"john\", \"chapter_start\": 3}],"
                           " \"hymn_external_links\": [{\"url\": \"https://example.org/loose\"}]}"));
        rows.push_back(obj("{\"id\": \"kept\", \"hymnal_short_code\": \"K\","
                           " \"hymn_scripture_index\": [7, {\"book_id\": \"john\"}, {\"chapter_start\": 1},"
                           " {\"book_id\": \"john\", \"chapter_start\": 1}]}"));
        rows.push_back(Json("not a row"));
        const HymnLibrary library = HymnDataService::_mapRows(rows);
        QCOMPARE(hymnIds(library), QStringList({"kept"}));
        QCOMPARE(library.hymns.first().title, QStringLiteral("(untitled)"));
        QCOMPARE(library.hymns.first().kind, HymnKind::hymn);
        QVERIFY(library.tunes.isEmpty());
        QVERIFY(library.externalLinks.isEmpty());
        QCOMPARE(library.scriptureRefs.size(), 1);
        QCOMPARE(library.scriptureRefs.first().id, QStringLiteral("kept-1"));
        QCOMPARE(library.sources, (QList<HymnalSource>{{"K", "K", "K", "unknown"}}));
    }

    void malformedRowsFailTheBuild_data()
    {
        QTest::addColumn<QByteArray>("row");
        QTest::newRow("no id") << QByteArray("{\"title\": \"x\", \"hymnal_short_code\": \"A\"}");
        QTest::newRow("numeric id") << QByteArray("{\"id\": 4, \"hymnal_short_code\": \"A\"}");
        QTest::newRow("year as text") << QByteArray("{\"id\": \"a\", \"year_written\": \"1719\"}");
        QTest::newRow("number as integer") << QByteArray("{\"id\": \"a\", \"hymn_number\": 90}");
        QTest::newRow("references not a list") << QByteArray("{\"id\": \"a\", \"hymn_scripture_index\": {}}");
    }

    void malformedRowsFailTheBuild()
    {
        QFETCH(QByteArray, row);
        InstalledContentEnv env;
        installHymnalDocument(env, "bad", "Bad", "{\"hymns\": [" + row + "]}");
        QVERIFY_THROWS_EXCEPTION(JsonError, loadInstalled());
        // Nothing was kept: the next load builds (and fails) again.
        QVERIFY_THROWS_EXCEPTION(JsonError, loadInstalled());
    }

    void unreadableHymnalIsSkipped()
    {
        InstalledContentEnv env;
        installHymnalDocument(env, "broken", "Broken", "{\"hymns\": [");
        installHymnalFixture(env, "psalter", "Psalms of the Church", "psalter.json");
        QCOMPARE(hymnIds(loadInstalled()), QStringList({"our-help", "old-hundredth"}));
    }

    void catalogueRecordingsOverlayTheInstalledOnes()
    {
        InstalledContentEnv env;
        installHymnalFixture(env, "psalter", "Psalms of the Church", "psalter.json");
        installHymnalFixture(env, "praise", "Hymns of Praise", "hymns_of_praise.json");
        seedFixtureRows(env, "hymn_catalog", "hymn_catalog_rows.json");
        // A later row of one id replaces the earlier one.
        env.server().seedRows("hymn_catalog", json::parse(QByteArray(
            "[{\"id\": \"our-help\", \"hymnal_short_code\": \"ZZZ\", \"audio_url_piano\": \"https://example.org/late.mp3\"}]")));
        QString orFilter;
        QString columns;
        env.server().setRequestObserver([&](const local::HttpRequest &request) {
            if (request.path.endsWith(QLatin1String("/rest/v1/hymn_catalog"))) {
                orFilter = request.queryValue("or");
                columns = request.queryValue("select");
            }
        });
        const HymnLibrary library = loadInstalled();
        QCOMPARE(orFilter, QStringLiteral("(audio_url.not.is.null,audio_url_piano.not.is.null,audio_url_organ.not.is.null)"));
        QCOMPARE(columns, QStringLiteral("id,audio_url,audio_url_piano,audio_url_organ"));

        for (const HymnalAppearance &a : appearancesOf(library, "old-hundredth")) {
            QCOMPARE(a.audioUrlOrgan, std::optional<QString>("https://example.org/recordings/old-hundredth-organ.mp3"));
            QCOMPARE(a.audioUrl, std::nullopt);
            QCOMPARE(a.audioUrlPiano, std::nullopt);
        }
        // The later row of "our-help" replaced the first one whole.
        const HymnalAppearance ourHelp = appearancesOf(library, "our-help").first();
        QCOMPARE(ourHelp.audioUrl, std::nullopt);
        QCOMPARE(ourHelp.audioUrlPiano, std::optional<QString>("https://example.org/late.mp3"));
        QCOMPARE(ourHelp.audioUrlOrgan, std::nullopt);
        QCOMPARE(appearancesOf(library, "doxology").first().audioUrlPiano,
                 std::optional<QString>("https://example.org/recordings/doxology-piano.mp3"));
    }

    void overlayTakesOnlyTheValuesARowHas()
    {
        const HymnalAppearance installed{.hymnalShortCode = "A", .hymnId = "h", .tuneShortCode = "T",
                                         .hymnNumber = "7", .audioUrl = "plain", .audioUrlPiano = "piano"};
        QCOMPARE(_overlayed(installed, std::nullopt), installed);
        QCOMPARE(_overlayed(installed, HymnAudioRow{}), installed);
        HymnalAppearance expected = installed;
        expected.audioUrlOrgan = QStringLiteral("organ");
        QCOMPARE(_overlayed(installed, HymnAudioRow{.organ = "organ"}), expected);
    }

    void overlayLeavesTheLibraryWhenTheBackendCannotAnswer_data()
    {
        QTest::addColumn<bool>("unconfigured");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("stalls");
        QTest::newRow("unconfigured") << true << 200 << false;
        QTest::newRow("failing") << false << 503 << false;
        QTest::newRow("slower than its limit") << false << 200 << true;
    }

    void overlayLeavesTheLibraryWhenTheBackendCannotAnswer()
    {
        QFETCH(bool, unconfigured);
        QFETCH(int, status);
        QFETCH(bool, stalls);
        InstalledContentEnv env;
        installHymnalFixture(env, "psalter", "Psalms of the Church", "psalter.json");
        int queries = 0;
        LoopbackHttpServer backend([&](const test::HttpRequest &request) {
            queries += request.path.startsWith(QLatin1String("/rest/v1/hymn_catalog")) ? 1 : 0;
            HttpAnswer answer{.status = status, .body = "[{\"id\": \"our-help\", \"audio_url\": \"https://x/y.mp3\"}]"};
            if (stalls)
                answer.stallAfter = 0;
            return answer;
        });
        useBackendAt(backend.url(""));
        std::optional<UnconfiguredBackend> placeholder;
        if (unconfigured)
            placeholder.emplace();
        // The program waits 5 s; the server here never answers, so the test's limit is short.
        QCOMPARE(kHymnAudioOverlayLimit, 5s);
        constexpr std::chrono::milliseconds limit(400);
        HymnDataService::instance().setAudioOverlayLimit(limit);
        const auto defaultLimit = qScopeGuard([] { HymnDataService::instance().setAudioOverlayLimit(kHymnAudioOverlayLimit); });
        QElapsedTimer clock;
        clock.start();
        const HymnLibrary library = loadInstalled();
        QCOMPARE(queries, unconfigured ? 0 : 1);
        QCOMPARE(appearancesOf(library, "our-help").first().audioUrl, std::nullopt);
        QCOMPARE(appearancesOf(library, "our-help").first().audioUrlPiano,
                 std::optional<QString>("https://example.org/psalter/our-help-piano.mp3"));
        // At least the limit (coarse timers may fire 5 % early), below the client's own 30 s
        // however slow the machine.
        if (stalls)
            QVERIFY2(clock.elapsed() >= limit.count() * 95 / 100 && clock.elapsed() < 25000,
                     qPrintable(QString::number(clock.elapsed())));
    }

    void anInstallDuringABuildIsInTheNextBuild()
    {
        InstalledContentEnv env;
        installHymnalFixture(env, "psalter", "Psalms of the Church", "psalter.json");
        const QByteArray praise = InstalledContentEnv::fixtureFile("hymns/hymns_of_praise.json");
        bool installed = false;
        env.server().setRequestObserver([&](const local::HttpRequest &request) {
            if (!installed && request.path.endsWith(QLatin1String("/rest/v1/hymn_catalog"))) {
                installed = true;
                installHymnalDocument(env, "praise", "Hymns of Praise", praise);
            }
        });
        const HymnLibrary during = loadInstalled();
        QVERIFY(installed);
        QCOMPARE(hymnIds(during), QStringList({"our-help", "old-hundredth"}));
        QCOMPARE(hymnIds(loadInstalled()), QStringList({"old-hundredth", "doxology", "our-help"}));
    }

    void changesOfInstallsOrDownloadsForgetTheLibrary()
    {
        InstalledContentEnv env;
        ListedHymnDownloads downloads;
        HymnDataService::instance().setDownloadedHymnSource(&downloads);
        QCOMPARE(loadInstalled(), HymnLibrary::empty());
        downloads.replace({downloadedHymn("amazing-grace", {})});
        QCOMPARE(hymnIds(loadInstalled()), QStringList({"amazing-grace"}));
        installHymnalFixture(env, "psalter", "Psalms of the Church", "psalter.json");
        QCOMPARE(hymnIds(loadInstalled()), QStringList({"our-help", "old-hundredth", "amazing-grace"}));
        runToEnd(HymnStorageService::instance().uninstall("psalter"));
        QCOMPARE(hymnIds(loadInstalled()), QStringList({"amazing-grace"}));
    }

    void traditionsOfAHymn()
    {
        setAuthorTraditionTable({{"wesley", {"methodist", "anglican"}}, {"charles", {"anglican"}}});
        HymnLibrary library;
        library.sources = {{"A", "A", "a", "Reformed"}, {"B", "B", "b", "unknown"}, {"C", "C", "c", "Reformed"},
                           {"D", "D", "d", "Lutheran"}};
        library.hymns = {Hymn{.id = "h", .title = "t", .author = QStringLiteral("Charles Wesley")}};
        for (const char *code : {"B", "A", "C", "D", "Z"})
            library.appearances.push_back(HymnalAppearance{.hymnalShortCode = code, .hymnId = "h"});
        library.appearances.push_back(HymnalAppearance{.hymnalShortCode = "D", .hymnId = "other"});
        QCOMPARE(library.traditionsFor("h"), QStringList({"Reformed", "Lutheran", "methodist", "anglican"}));
        QCOMPARE(library.traditionsFor("nobody"), QStringList());
        QCOMPARE(authorTraditions(QStringLiteral("   ")), QStringList());
        QCOMPARE(authorTraditions(std::nullopt), QStringList());
        setAuthorTraditionTable({});
    }

    void pictureAddresses_data()
    {
        QTest::addColumn<std::optional<QString>>("author");
        QTest::addColumn<QStringList>("traditions");
        QTest::addColumn<std::optional<QString>>("background");
        QTest::addColumn<std::optional<QString>>("picture");
        const QString base = QStringLiteral("https://abc.supabase.co/storage/v1/object/public/");
        const QString watts = base + "commentaries/portraits/isaac-watts-128.jpg";
        QTest::newRow("second tradition counts")
            << std::optional<QString>("Isaac Watts") << QStringList({"Baptist", "AFRICAN American"})
            << std::optional<QString>(base + "hymnal-covers/traditions/african-american-wide.jpg")
            << std::optional<QString>(watts);
        QTest::newRow("no counted tradition falls back to the portrait")
            << std::optional<QString>("ISAAC WATTS") << QStringList({"Baptist"}) << std::optional<QString>(watts)
            << std::optional<QString>(watts);
        QTest::newRow("author not in the table") << std::optional<QString>("Fanny Crosby") << QStringList({"Baptist"})
                                                 << std::optional<QString>() << std::optional<QString>();
        QTest::newRow("tradition cover when no portrait")
            << std::optional<QString>() << QStringList({"Lutheran", "Reformed"})
            << std::optional<QString>(base + "hymnal-covers/traditions/lutheran-wide.jpg")
            << std::optional<QString>(base + "hymnal-covers/traditions/lutheran.jpg");
    }

    void pictureAddresses()
    {
        QFETCH(std::optional<QString>, author);
        QFETCH(QStringList, traditions);
        QFETCH(std::optional<QString>, background);
        QFETCH(std::optional<QString>, picture);
        const QByteArray previous = qgetenv("SUPABASE_URL");
        qputenv("SUPABASE_URL", "https://abc.supabase.co/");
        setAuthorPortraitTable({{"watts", "isaac-watts"}, {"newton", "john-newton"}});
        QCOMPARE(hymnBackgroundUrl(author, traditions), background);
        QCOMPARE(hymnPictureUrl(author, traditions), picture);
        QCOMPARE(authorPortraitUrl(QString()), std::nullopt);
        setAuthorPortraitTable({});
        qputenv("SUPABASE_URL", previous);
    }
};

LECTORIO_TEST(HymnLibraryTest)
#include "hymn_library_test.moc"
