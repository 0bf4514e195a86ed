// The hymns tab from the real boot: nothing installed, "Open Library" leads
// to the hymnal catalogue, a hymnal installed there fills the tab, then the
// test hymnals, topics, recent and saved hymns give the explore band, the
// search grid, the topics sheet and the narrow form.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/commentaries/presentation/widgets/catalog_card.h"
#include "features/hymns/application/downloaded_hymns_store.h"
#include "features/hymns/presentation/screens/hymnal_catalog_screen.h"
#include "features/hymns/presentation/screens/hymns_screen.h"
#include "features/hymns/presentation/widgets/tab/hymn_topics_sheet.h"
#include "features/hymns/presentation/widgets/tab/hymns_downloads_card.h"
#include "shared/widgets/catalog/catalog_installed_badge.h"
#include "features/letters/presentation/widgets/letters_filters_sheet.h"
#include "shared/navigation/router.h"
#include "services/hymns/hymn_data_service.h"
#include "services/hymns/hymn_test_support.h"
#include "services/library/hymn_storage_service.h"
#include "services/recents/recent_hymns_store.h"
#include "services/session/supabase_service.h"
#include "services/topics/topic_associations_service.h"
#include "shared/state/nav_location_memory.h"
#include "shared/widgets/status/install_required_empty_state.h"
#include "support/booted_backend.h"
#include "support/booted_rail.h"
#include "support/booted_window.h"
#include "support/file_bytes.h"
#include "support/image_bytes.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// A cover of our own: the tradition's colour with a white cross.
QByteArray drawnHymnalCover(QColor colour)
{
    // The cross is two white bars: the upright covers x 50 to 61 and y 20 to 91, the crossbar x 30
    // to 81 and y 40 to 51.
    QImage image(112, 112, QImage::Format_RGB32);
    image.fill(colour);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // image is encoded.
        QPainter painter(&image);
        painter.fillRect(QRect(50, 20, 12, 72), Qt::white);
        painter.fillRect(QRect(30, 40, 52, 12), Qt::white);
    }
    return encodedImage(image);
}

QString publicUrlOf(local::LocalBackend &server, const QString &bucket, const QString &name)
{
    // The name goes into the path as it is, so it may hold slashes: "covers/pd-reformed.png" in
    // the bucket "hymnals" ends as .../public/hymnals/covers/pd-reformed.png.
    return server.url().toString() + QStringLiteral("/storage/v1/object/public/") + bucket + QLatin1Char('/') + name;
}

// Three test hymnals in hymnal_catalog, their documents and two covers in storage
// (the Lutheran one has none; the Methodist one names a file, which is never read).
void publishHymnalCatalogue(local::LocalBackend &server)
{
    // Base address that replaces the {recordings} placeholder in the fixtures. Only the address is
    // made here; this function puts no recordings into storage.
    const QString recordings = publicUrlOf(server, QStringLiteral("hymnals"), QStringLiteral("recordings"));
    // A null description or an empty cover leaves the matching key out of the catalogue row, so
    // the screen also meets rows with those fields missing.
    struct Row {
        const char *tradition;
        const char *description;
        std::optional<QColor> cover;
        int order;
    };
    // The rows stand in descending sort_order, 4 down to 1, so the order of insertion and the
    // order asked for by sort_order are opposites. The same number gives the year, for example
    // 1904 for the Reformed hymnal.
    const Row rows[] = {{"reformed", "Metrical psalms and hymns of the Reformed churches (test hymnal).", QColor(0x2E5E8C), 4},
                        {"anglican", "Hymns and canticles of the Anglican tradition (test hymnal).", QColor(0x7A3B69), 3},
                        {"lutheran", "Chorales of the Lutheran Reformation (test hymnal).", std::nullopt, 2},
                        {"methodist", nullptr, std::nullopt, 1}};
    Json catalogue = Json::array();
    for (const Row &row : rows) {
        QByteArray document = InstalledContentEnv::fixtureFile(QStringLiteral("hymns/pd_") + row.tradition + ".json");
        // The placeholder is replaced in the raw bytes before parsing, so the stored document, the
        // parsed copy and the size written to the row all describe the same text.
        document.replace("{recordings}", recordings.toUtf8());
        const Json parsed = json::parse(document);
        // The id comes from the fixture itself and builds both the storage path and the row's
        // data_url, so the two cannot drift apart. The test later looks the cards up by these ids,
        // such as "pd-reformed".
        const QString id = json::toQString(parsed["meta"]["id"]);
        server.putObject(QStringLiteral("hymnals"), id + QStringLiteral("/index.json"), document,
                         QStringLiteral("application/json"));
        // Count and size are taken from the document just stored, not typed in by hand, so a
        // changed fixture needs no change here.
        Json entry{{"id", id.toStdString()},
                   {"name", parsed["meta"]["name"]},
                   {"short_code", parsed["meta"]["shortCode"]},
                   {"tradition", hymnTraditionLabel(QString::fromLatin1(row.tradition)).toStdString()},
                   {"year_published", 1900 + row.order},
                   {"data_url", publicUrlOf(server, QStringLiteral("hymnals"), id + QStringLiteral("/index.json")).toStdString()},
                   {"file_size_bytes", document.size()},
                   {"hymn_count", parsed["hymns"].size()},
                   {"sort_order", row.order},
                   {"version", 1}};
        if (row.description)
            entry["description"] = row.description;
        // A cover is stored under the same name its cover_url is built from. Without one, the row
        // has no cover_url at all, except in the Methodist case below.
        if (row.cover) {
            const QString name = QStringLiteral("covers/") + id + QStringLiteral(".png");
            server.putObject(QStringLiteral("hymnals"), name, drawnHymnalCover(*row.cover), QStringLiteral("image/png"));
            entry["cover_url"] = publicUrlOf(server, QStringLiteral("hymnals"), name).toStdString();
        } else if (QLatin1String(row.tradition) == QLatin1String("methodist")) {
            entry["cover_url"] = "file:///etc/hostname";
        }
        catalogue.push_back(entry);
    }
    // The rows are seeded in one go, after every document and cover they point to is already in
    // storage.
    server.seedRows(QStringLiteral("hymnal_catalog"), catalogue);
}

// The built-in topics the test hymns carry, and one id that names none.
void seedHymnTopics(local::LocalBackend &server)
{
    // A hymn with several topics has one pair for each. The last pair gives an unknown topic to a
    // hymn that also carries "messiah", so that hymn keeps a valid topic when the unknown one is
    // dropped.
    const std::pair<const char *, const char *> links[] = {
        {"pd-amazing-grace", "grace"},           {"pd-amazing-grace", "faith"},
        {"pd-joy-to-the-world", "messiah"},      {"pd-joy-to-the-world", "resurrection"},
        {"pd-when-i-survey-the-wondrous-cross", "atonement"},
        {"pd-when-i-survey-the-wondrous-cross", "love"},
        {"pd-o-god-our-help-in-ages-past", "faith"},
        {"pd-the-lord-s-my-shepherd", "prayer"}, {"pd-the-lord-s-my-shepherd", "faith"},
        {"pd-jesus-shall-reign", "messiah"},     {"pd-all-people-that-on-earth-do-dwell", "trinity"},
        {"pd-alas-and-did-my-saviour-bleed", "atonement"},
        {"pd-am-i-a-soldier-of-the-cross", "suffering"},
        {"pd-holy-holy-holy-lord-god-almighty", "trinity"},
        {"pd-praise-god-from-whom-all-blessings-flow", "trinity"},
        {"pd-awake-my-soul-and-with-the-sun", "prayer"},
        {"pd-o-for-a-thousand-tongues-to-sing", "grace"},
        {"pd-o-thou-who-camest-from-above", "repentance"},
        {"pd-from-heaven-above-to-earth-i-come", "messiah"},
        {"pd-lord-keep-us-steadfast-in-thy-word", "justification"},
        {"pd-come-holy-ghost-creator-blest", "covenant"},
        {"pd-o-come-o-come-emmanuel", "messiah"},
        {"pd-jesus-the-very-thought-of-thee", "love"},
        {"pd-o-come-o-come-emmanuel", "no-such-topic"}};
    Json rows = Json::array();
    // Raised before use, so the 24 links get the distinct ids "ht1" to "ht24".
    int n = 0;
    for (const auto &[hymn, topic] : links)
        rows.push_back(Json{{"id", "ht" + std::to_string(++n)}, {"hymn_id", hymn}, {"topic_id", topic}});
    server.seedRows(QStringLiteral("hymn_topics"), rows);
}

// Waits up to 20 seconds for a hymns screen that is both shown and done loading. Returns null on a
// timeout, even if a screen was found but was still loading, so callers must check the result
// before using it.
HymnsScreen *shownHymnsTab(MainWindow &window)
{
    HymnsScreen *screen = nullptr;
    // The screen is looked up again on each poll, because the widget found first may have been
    // replaced by the time loading ends.
    const bool shown = QTest::qWaitFor([&] {
        screen = shownWidgetOf<HymnsScreen>(window);
        return screen && !screen->isLoading();
    }, 20000);
    return shown ? screen : nullptr;
}

} // namespace

// One long scenario in a single slot: each stage starts from what the stage before it left
// installed, saved or filtered, so stages cannot be reordered or dropped on their own. The slots
// around it reset the services that outlive a single test.
class HymnsTabBootTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // These services are process-wide singletons, so state left by a test that ran earlier in
        // the same process would otherwise reach this boot.
        SupabaseService::instance().resetForTesting();
        HymnDataService::instance().resetForTesting();
        TopicAssociationsService::instance().resetForTesting();
        NavLocationMemory::instance().clear();
    }
    void cleanupTestCase()
    {
        // Reset again at the end, because the scenario fills these singletons from a backend that
        // is gone once the test slot returns.
        HymnDataService::instance().resetForTesting();
        TopicAssociationsService::instance().resetForTesting();
        SupabaseService::instance().resetForTesting();
    }

    void theRailOpensTheHymnsTab()
    {
        // The backend is filled before the window exists, so the catalogue and topic rows are
        // there for the first request the app makes.
        BootedBackend backend;
        publishHymnalCatalogue(backend.server());
        seedHymnTopics(backend.server());
        QTemporaryDir data;
        prepareBootedWindow(data, ConnectionKind::wifi);
        // The flag is written before the boot, so the app starts with it already set.
        PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")))->setBool(BibleCoachmarkFlag::kKey, true);
        {
            // The block makes the window go before releaseBootedWindow() runs and before the
            // temporary directory and the backend are destroyed.
            MainWindow window;
            LectorioApp *app = bootIntoWindow(window);
            QVERIFY(app);
            QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));
            DesktopRailItem *hymns = railItemLabelled(shownWidgetOf<TabScaffold>(window), QStringLiteral("Hymns"));
            QVERIFY(hymns);
            tap(hymns);
            // Navigation is awaited rather than checked at once, because the location may change
            // only after the event loop has run.
            QTRY_COMPARE(app->router().location(), QStringLiteral("/hymns"));
            HymnsScreen *tab = shownHymnsTab(window);
            QVERIFY(tab);

            // Nothing installed and no approved hymn: "Open Library" leads to the catalogue.
            QCOMPARE(tab->message(), QStringLiteral("No hymnals installed"));
            // The prompt is searched for under the tab's body, so a similar widget elsewhere in
            // the window cannot satisfy the check.
            auto *prompt = tab->body()->findChild<InstallRequiredEmptyState *>();
            QVERIFY(prompt);
            tap(prompt->button());
            QTRY_COMPARE(app->router().location(), QStringLiteral("/hymns/catalog"));
            HymnalCatalogScreen *catalogue = nullptr;
            // The assignment sits inside the condition, so each poll fetches the screen afresh and
            // then asks whether that same one has loaded.
            QTRY_VERIFY((catalogue = shownWidgetOf<HymnalCatalogScreen>(window)) && !catalogue->isLoading());
            QVERIFY(!catalogue->error());
            // All four published hymnals count, since none is installed yet.
            QCOMPARE(catalogue->downloadAllCount(), 4);
            HymnalCard *reformed = catalogue->card(QStringLiteral("pd-reformed"));
            QVERIFY(reformed);
            // The type of a card's action widget tells its state: a download button here, later an
            // installed badge or a progress ring. The cast gives null for another type, which the
            // next check catches.
            auto *download = qobject_cast<CatalogDownloadButton *>(reformed->action());
            QVERIFY(download);
            tap(download);
            // Storage is checked before the card: the entry shows that the download was saved, and
            // the badge below shows that the screen has noticed.
            QTRY_VERIFY_WITH_TIMEOUT(HymnStorageService::instance().getEntry(QStringLiteral("pd-reformed")), 30000);
            // The card is fetched again on every poll, as the pointer taken before the download
            // may belong to a card that has since been rebuilt.
            QTRY_VERIFY((reformed = catalogue->card(QStringLiteral("pd-reformed")))
                        && qobject_cast<CatalogInstalledBadge *>(reformed->action()));
            // One of the four is now installed, which leaves three to download.
            QCOMPARE(catalogue->downloadAllCount(), 3);
            // Progress is set by hand, with no download behind it, so the ring stands still at 0.3
            // for the comparison and the picture.
            catalogue->_setDownloadProgress(QStringLiteral("pd-anglican"), 0.3);
            auto *ring = qobject_cast<CatalogProgressRing *>(catalogue->card(QStringLiteral("pd-anglican"))->action());
            QVERIFY(ring);
            QCOMPARE(ring->progress(), 0.3);
            QVERIFY(saveSettledShot(window, QStringLiteral("hymnal-catalog-1280x800.png")));

            // Back on the tab, the installed hymnal's hymns are listed.
            app->router().pop();
            QTRY_COMPARE(app->router().location(), QStringLiteral("/hymns"));
            // The tab pointer is taken anew after coming back. The library is tested for null
            // before its hymns are read, because the screen can be shown before a library with
            // hymns has arrived.
            QTRY_VERIFY_WITH_TIMEOUT((tab = shownHymnsTab(window)) && tab->library() && !tab->library()->hymns.isEmpty(),
                                     20000);
            QVERIFY(tab->exploreShown());
            // The fixtures' ids start with "pd-", so any other prefix would mean that a hymn came
            // from somewhere else.
            for (const Hymn &hymn : tab->library()->hymns)
                QVERIFY(hymn.id.startsWith(QStringLiteral("pd-")));

            // The six test hymnals, a saved hymn and the topics.
            installPublicDomainHymnals(backend.server(), qEnvironmentVariable("LECTORIO_DOCUMENTS_DIR"), true, false);
            DownloadedHymn saved;
            saved.id = QStringLiteral("pd-amazing-grace");
            saved.title = QStringLiteral("Amazing Grace");
            saved.author = QStringLiteral("John Newton");
            // 2.5 × 1048576 is 2621440 bytes, which the downloads card must show as "2.5 MB"
            // below.
            saved.sizeBytes = qint64(2.5 * 1048576);
            saved.version = 1;
            saved.downloadedAtMs = 1;
            // The store's write is run to its end, within five seconds, before the tab is
            // inspected.
            runWithin(DownloadedHymnsStore::instance().put(saved), 5s);
            // Waiting for at least 60 hymns keeps the checks below from reading the smaller
            // library of the single hymnal installed earlier.
            QTRY_VERIFY_WITH_TIMEOUT((tab = shownHymnsTab(window)) && tab->library()->hymns.size() >= 60, 20000);
            // Topics are awaited separately from the hymns, and the rail looked for next is built
            // from them.
            QTRY_VERIFY_WITH_TIMEOUT(!tab->topicsByHymn().isEmpty(), 20000);
            QTRY_VERIFY(tab->body()->findChild<QWidget *>(QStringLiteral("HymnsTopicsRail")));
            // These parts are found by object name, so renaming one in the widget code breaks the
            // lookup here without any compile error.
            QVERIFY(tab->body()->findChild<QWidget *>(QStringLiteral("HymnOfTheDayCard")));
            QVERIFY(tab->body()->findChild<QWidget *>(QStringLiteral("HymnsDesktopHero")));
            QVERIFY(tab->body()->findChild<QWidget *>(QStringLiteral("HymnCategoryRows")));
            auto *downloads = tab->body()->findChild<HymnsDownloadsCard *>();
            QVERIFY(downloads);
            QCOMPARE(downloads->summary(), QStringLiteral("1 hymn · 2.5 MB · available offline"));
            QVERIFY(saveSettledShot(window, QStringLiteral("hymns-tab-1280x800.png")));
            // The band's end: the last tradition rows and the "Downloads" card.
            QScrollBar *bar = tab->body()->verticalScrollBar();
            bar->setValue(bar->maximum());
            QVERIFY(downloads->isVisible());
            QVERIFY(saveSettledShot(window, QStringLiteral("hymns-tab-downloads-1280x800.png")));
            // Back to the top, so the next step starts from the same position as before the
            // scroll.
            bar->setValue(0);

            // The topics sheet from the band's "See All".
            QWidget *seeAll = tab->body()->findChild<QWidget *>(QStringLiteral("HymnsTopicsHeaderSeeAll"));
            QVERIFY(seeAll);
            tap(seeAll);
            HymnTopicsSheet *sheet = nullptr;
            QTRY_VERIFY((sheet = shownWidgetOf<HymnTopicsSheet>(window)));
            // "faith" is linked to hymns and must be offered. "no-such-topic" is linked too, but
            // names no built-in topic and must not appear.
            QVERIFY(sheet->shownTopicIds().contains(QStringLiteral("faith")));
            QVERIFY(!sheet->shownTopicIds().contains(QStringLiteral("no-such-topic")));
            // Once it has slid down into place.
            QTRY_COMPARE(topSheetOf(sheet)->y(), 0);
            QVERIFY(saveSettledShot(window, QStringLiteral("hymn-topics-sheet-1280x800.png")));
            // The guarded pointer turns null when the widget is destroyed, so the wait after
            // choosing ends only once the sheet and the layer holding it are really gone.
            QPointer<QWidget> barrier = topSheetOf(sheet)->parentWidget();
            sheet->choose(QStringLiteral("faith"));
            QTRY_VERIFY(!barrier);
            QCOMPARE(tab->filter().topic, std::optional<QString>("faith"));
            // Filters combine, so a topic left in place would narrow the search that follows and
            // change its count of six.
            tab->_clearTopic();

            // A search lists the grid of cards.
            tab->searchField()->setText(QStringLiteral("watts"));
            // Both conditions are needed: searching() alone could be false before the new text has
            // been taken up, and the query shows that it has.
            QTRY_VERIFY(!tab->searching() && tab->filter().query == QStringLiteral("watts"));
            QVERIFY(tab->gridShown());
            QCOMPARE(tab->shownHymnIds().size(), 6);
            // A focused field draws a text cursor, which could differ from one picture to the
            // next.
            tab->searchField()->clearFocus();
            QVERIFY(saveSettledShot(window, QStringLiteral("hymns-tab-search-1280x800.png")));
            // An empty query brings the explore band back, which the narrow form below relies on.
            tab->searchField()->clear();
            QTRY_VERIFY(tab->exploreShown());

            // The narrow form with two recent hymns.
            RecentHymnsStore::instance().record(QStringLiteral("pd-joy-to-the-world"));
            // One record would not be enough: the recent hymns take the featured place only when
            // at least two of the recorded ids are playable.
            RecentHymnsStore::instance().record(QStringLiteral("pd-holy-holy-holy-lord-god-almighty"));
            RecentHymnsStore::instance().record(QStringLiteral("pd-o-god-our-help-in-ages-past"));
            // The same window is resized instead of booting a second one, so this also checks that
            // the live tab changes its layout. The change is awaited below, as it need not be
            // finished when resize() returns.
            window.resize(700, 1000);
            QTRY_VERIFY(tab->body()->findChild<QWidget *>(QStringLiteral("HymnsNarrowHero")));
            QTRY_VERIFY(tab->body()->findChild<QWidget *>(QStringLiteral("RecentlyPlayedGrid")));
            QCOMPARE(tab->body()->findChild<QWidget *>(QStringLiteral("HymnOfTheDayCard"))->height(), 178);
            QVERIFY(saveSettledShot(window, QStringLiteral("hymns-tab-700x1000.png")));
        }
        // Runs after the window's block has closed, so no window still uses what is released here.
        releaseBootedWindow();
    }
};

// The class has Q_OBJECT and lives in a .cpp file, so the generated moc code has to be included
// below, after the class definition.
LECTORIO_TEST(HymnsTabBootTest)

#include "hymns_tab_boot_test.moc"
