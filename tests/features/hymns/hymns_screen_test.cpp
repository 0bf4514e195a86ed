// The hymns tab over the public-domain test hymnals and generated
// libraries: its states, the debounced search and paging, the connection
// swapping catalogue and installed library, the filters and topics sheets,
// the explore band's forms and the downloads card.

#include "features/hymns/application/downloaded_hymns_store.h"
#include "services/hymns/playback/hymn_audio_playback_store.h"
#include "features/hymns/presentation/screens/hymns_screen.h"
#include "features/hymns/presentation/widgets/hymn_download_button.h"
#include "features/hymns/presentation/widgets/hymn_downloads_sheet.h"
#include "features/hymns/presentation/widgets/tab/hymn_topics_sheet.h"
#include "features/hymns/presentation/widgets/tab/hymns_downloads_card.h"
#include "features/hymns/presentation/widgets/tab/hymns_filter_parts.h"
#include "features/letters/presentation/widgets/letters_filters_sheet.h"
#include "hymn_score_catalog_env.h"
#include "shared/navigation/router.h"
#include "services/library/hymn_storage_service.h"
#include "services/hymns/hymn_data_service.h"
#include "services/hymns/hymn_test_support.h"
#include "services/recents/recent_hymns_store.h"
#include "services/topics/topic_associations_service.h"
#include "shared/state/bottom_nav_visibility_store.h"
#include "shared/state/connectivity_store.h"
#include "shared/widgets/buttons/search_clear_button.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/status/install_required_empty_state.h"
#include "shared/widgets/text/kit_text.h"
#include "support/fake_audio_queue_player.h"
#include "support/kit_pointer.h"
#include "support/loopback_http_server.h"
#include "support/manual_animation_clock.h"
#include "support/run_task.h"
#include "support/stray_windows.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

#include <qcoro/qcorosignal.h>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Lets a test decide when a library load finishes.
class LibraryGate final : public QObject {
    Q_OBJECT
Q_SIGNALS:
    // Emitted by the test to let the waiting load go on. An emission is not remembered, so the
    // load must already be waiting when it comes: tests open the screen first.
    void opened();
};

// Both parameters are taken by value because the coroutine outlives the call that started it, and
// its frame must own the library it returns later. The gate is read as the coroutine starts, so it
// has to be alive then.
QCoro::Task<HymnLibrary> gatedLibrary(QPointer<LibraryGate> gate, HymnLibrary library)
{
    co_await qCoro(gate.data(), &LibraryGate::opened);
    co_return library;
}

// Finishes without ever suspending, for tests where the moment of loading does not matter.
QCoro::Task<HymnLibrary> readyLibrary(HymnLibrary library) { co_return library; }

// Hymns without any recording (so every one plays), titled "Hymn 00" … in one reformed hymnal.
HymnLibrary generatedLibrary(int count, const QString &prefix = QStringLiteral("gen"))
{
    // Numbers are padded to two digits, so item 2 with the default prefix is "gen-02", titled
    // "Hymn 02". With five hymns the search "hymn 0" therefore matches them all and "hymn 02"
    // exactly one.
    HymnLibrary library;
    // The tradition sits on the hymnal, not on the hymn. The appearances added below tie each hymn
    // to it through the short code "G", which is how a filter on "reformed" finds them.
    library.sources.append(HymnalSource{.id = "G", .shortCode = "G", .name = "Generated", .tradition = "reformed"});
    for (int i = 0; i < count; ++i) {
        Hymn hymn;
        hymn.id = prefix + QStringLiteral("-%1").arg(i, 2, 10, QLatin1Char('0'));
        hymn.title = QStringLiteral("Hymn %1").arg(i, 2, 10, QLatin1Char('0'));
        // Each hymn has the same author, so a search for "amazing" matches the whole library
        // although no title contains the word.
        hymn.author = QStringLiteral("Amazing Writer");
        library.hymns.append(hymn);
        library.appearances.append(HymnalAppearance{.hymnalShortCode = "G", .hymnId = hymn.id});
    }
    return library;
}

// Builds a router starting at "/hymns" with placeholder pages. The catalogue route is there
// because the install prompt navigates to it and the test then compares the location.
std::unique_ptr<Router> hymnsTabRouter()
{
    Router::Config config;
    for (const char *path : {"/hymns", "/hymns/catalog"}) {
        RouteEntry route;
        route.path = QString::fromLatin1(path);
        route.name = route.path;
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
    }
    config.initialLocation = QStringLiteral("/hymns");
    return std::make_unique<Router>(std::move(config));
}

// Holds everything a hymns tab needs. Topics, hymn data and recent hymns live in process-wide
// singletons, so the page clears or reloads them as it is built, and clears the first two again as
// it goes, to keep one test's data out of the next.
struct HymnsTabPage {
    // The body runs after the members are constructed, so the environment is already in place when
    // the recent hymns are read again.
    HymnsTabPage()
    {
        TopicAssociationsService::instance().resetForTesting();
        HymnDataService::instance().resetForTesting();
        RecentHymnsStore::instance().reload();
    }
    // The screen goes first, so that it is no longer there to react when the services under it are
    // reset.
    ~HymnsTabPage()
    {
        screen.reset();
        TopicAssociationsService::instance().resetForTesting();
        HymnDataService::instance().resetForTesting();
    }

    // The order of these members is needed: the player takes the environment's preferences and the
    // artwork folder's path, and the screen holds on to the stores, the player and the router.
    // Destruction runs the other way round.
    HymnScoreCatalogEnv env;
    QTemporaryDir artwork;
    BottomNavVisibilityStore visibility;
    ConnectivityStore connectivity;
    HymnAudioPlaybackStore player{std::make_unique<FakeAudioQueuePlayer>(), &env.content().preferences(), artwork.path()};
    std::unique_ptr<Router> router = hymnsTabRouter();
    std::unique_ptr<HymnsScreen> screen;

    // Without a loader the screen reads the library in its own way, which the tests with installed
    // hymnals want. The default size is narrow; the desktop tests ask for a wider one or resize
    // afterwards.
    void open(HymnsScreen::LibraryLoader loader = {}, QSize size = {700, 900})
    {
        screen = std::make_unique<HymnsScreen>(*router, visibility, connectivity, player, std::move(loader));
        screen->resize(size);
        screen->show();
    }
    // The library is captured by value because the screen may call the loader again long after
    // this returns. The bool is ignored, so each load gives the same answer.
    void openWith(HymnLibrary library, QSize size = {700, 900})
    {
        open([library](bool) { return readyLibrary(library); }, size);
    }
    // True once loading has ended, whether it brought a library or an error.
    bool loaded() { return QTest::qWaitFor([this] { return !screen->isLoading(); }, 15000); }
    // Five generated hymns listed under the search typed in the field, in the active window, once the
    // topics (which rebuild the tab when read) are in.
    bool searchedActive(const QString &query)
    {
        openWith(generatedLibrary(5));
        if (!loaded()
            || !QTest::qWaitFor([] { return TopicAssociationsService::instance().hymnTopicIds.has_value(); }, 15000))
            return false;
        // Keyboard focus takes hold only in an active window, so the activation is waited for
        // before the field is focused. A false return means the setup failed, and callers check
        // it.
        QApplication::setActiveWindow(screen.get());
        if (!QTest::qWaitForWindowActive(screen.get()))
            return false;
        screen->searchField()->setFocus();
        type(query);
        return settled();
    }
    // Replaces the whole text in one change, so a query counts as one edit and not as one per
    // letter. It does not need the field to have the focus.
    void type(const QString &text) { screen->searchField()->setText(text); }
    // Waits until the debounce timer is idle. It returns true at once if the timer never started,
    // so it says something only after a change that starts it.
    bool settled() { return QTest::qWaitFor([this] { return !screen->debounceTimer()->isActive(); }); }
    // The titles of the explore band's sections as they stand now; the list is empty when the band
    // is not shown.
    [[nodiscard]] QStringList sectionTitles() const
    {
        QStringList titles;
        for (KitText *text : screen->body()->findChildren<KitText *>(QStringLiteral("ExploreSectionTitle")))
            titles.append(text->text());
        return titles;
    }
    // Counts through all depths of the body, and hidden widgets count too.
    template <typename T> [[nodiscard]] int countOf(const QString &name) const
    {
        return int(screen->body()->findChildren<T *>(name).size());
    }
};

// Searches the widgets of the whole application, because the card that opens the sheet does not
// hand it to the test. A sheet that exists but is hidden does not count.
bool shownDownloadsSheet()
{
    const QWidgetList widgets = QApplication::allWidgets();
    return std::any_of(widgets.cbegin(), widgets.cend(),
                       [](QWidget *widget) { return qobject_cast<HymnDownloadsSheet *>(widget) && widget->isVisible(); });
}

} // namespace

// Except for the chip test, each slot builds its own HymnsTabPage, which puts the shared services
// back to a known state. No slot relies on another having run.
class HymnsScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aChipsPressHighlightEasesInAndOut()
    {
        // Time moves only when the test advances this clock, so the highlight can be read at exact
        // moments, whatever the machine's speed.
        ManualAnimationClock clock;
        const std::unique_ptr<SelectableChip> held(makeHymnFilterChip(QStringLiteral("Advent"), false, [] {}));
        SelectableChip &chip = *held;
        chip.resize(120, 38);
        chip.show();
        QVERIFY(QTest::qWaitForWindowExposed(&chip));
        // Sampled near the left edge at half the chip's 38 px height and kept as the reference:
        // the held chip must differ from it, and the released one must return to it exactly.
        const QColor resting = chip.grab().toImage().pixelColor(10, 19);
        pressOn(&chip);
        // No time has passed since the press, so the highlight is still at its start.
        QCOMPARE(chip.pressHighlight(), 0.0);
        // The highlight is caught on its way at 100 ms and must be complete at 210 ms. The wide
        // middle band, 0.3 to 0.7, leaves room for the shape of the easing.
        clock.advance(100ms);
        QVERIFY(chip.pressHighlight() > 0.3 && chip.pressHighlight() < 0.7);
        clock.advance(110ms);
        QCOMPARE(chip.pressHighlight(), 1.0);
        // The held chip is tinted toward the primary colour.
        QVERIFY(chip.grab().toImage().pixelColor(10, 19) != resting);
        releaseOn(&chip);
        clock.advance(100ms);
        QVERIFY(chip.pressHighlight() > 0.3 && chip.pressHighlight() < 0.7);
        clock.advance(110ms);
        QCOMPARE(chip.pressHighlight(), 0.0);
        QCOMPARE(chip.grab().toImage().pixelColor(10, 19), resting);
    }

    void statesFromLoadingToTheInstallPrompt()
    {
        HymnsTabPage page;
        // The server offers a hymnal: the prompt leads to the catalogue.
        page.env.content().server().seedRows(QStringLiteral("hymnal_catalog"),
                                              Json{{"id", "trinity"}, {"name", "Trinity Hymnal"}});
        // Holds the first load open, so the loading state can be examined for as long as the test
        // likes.
        LibraryGate gate;
        page.open([&gate](bool) { return gatedLibrary(&gate, HymnLibrary{}); });
        QVERIFY(page.screen->isLoading());
        QVERIFY(page.screen->body()->findChild<QWidget *>(QStringLiteral("HymnsProgress")));
        // The header stays hidden while there is no library to search or filter.
        QVERIFY(page.screen->header()->isHidden());
        // The load finishes only now, with an empty library, and that is what leads to the install
        // prompt.
        Q_EMIT gate.opened();
        QVERIFY(page.loaded());
        QCOMPARE(page.screen->message(), QStringLiteral("No hymnals installed"));
        auto *prompt = page.screen->body()->findChild<InstallRequiredEmptyState *>();
        QVERIFY(prompt);
        const QStringList texts = [&] {
            QStringList all;
            for (KitText *text : prompt->findChildren<KitText *>())
                all.append(text->text());
            return all;
        }();
        QVERIFY(texts.contains(QStringLiteral("Download hymnals from the Library to read them offline with lyrics, "
                                              "scripture refs, and tune metadata.")));
        tap(prompt->button());
        QTRY_COMPARE(page.router->location(), QStringLiteral("/hymns/catalog"));

        HymnsTabPage failing;
        // The co_return after the throw is never reached, but together with the return type it
        // makes the lambda a coroutine. The exception is therefore kept in the task and comes out
        // when the screen awaits it, not when the loader is called.
        failing.open([](bool) -> QCoro::Task<HymnLibrary> {
            throw std::runtime_error("broken library");
            co_return HymnLibrary{};
        });
        QVERIFY(failing.loaded());
        QCOMPARE(failing.screen->message(), QStringLiteral("Could not load the hymn library."));
    }

    void aReplacedLoadNeverShowsItsLateAnswer()
    {
        HymnsTabPage page;
        LibraryGate slow;
        // The first call gets three "old" hymns behind the gate; later calls get five "new" ones
        // at once. Size and prefix both differ, so an answer from the wrong load cannot pass
        // unnoticed.
        int loads = 0;
        page.open([&](bool) {
            ++loads;
            return loads == 1 ? gatedLibrary(&slow, generatedLibrary(3, "old")) : readyLibrary(generatedLibrary(5, "new"));
        });
        // A change in storage makes the screen load again while its first load is still waiting.
        Q_EMIT HymnStorageService::instance().changed();
        QVERIFY(page.loaded());
        QCOMPARE(page.screen->library()->hymns.size(), 5);
        // The overtaken load answers now. Events are processed before the checks, so that its
        // answer has had the chance to do harm.
        Q_EMIT slow.opened();
        QCoreApplication::processEvents();
        QCOMPARE(page.screen->library()->hymns.size(), 5);
        QCOMPARE(page.screen->library()->hymns.first().id, QStringLiteral("new-00"));
    }

    void searchIsDebouncedAndPaged()
    {
        HymnsTabPage page;
        // Sixty hymns fill two pages of 25 and leave a last one of 10, so both a full step and a
        // short one are tried.
        page.openWith(generatedLibrary(60));
        QVERIFY(page.loaded());
        QVERIFY(page.screen->exploreShown());

        // The capital and the trailing space are deliberate: the query applied after the pause is
        // trimmed and in lower case.
        page.type(QStringLiteral("Amazing "));
        QVERIFY(page.screen->searching());
        QVERIFY(page.screen->debounceTimer()->isActive());
        QCOMPARE(page.screen->debounceTimer()->interval(), 500);
        QVERIFY(page.settled());
        QCOMPARE(page.screen->filter().query, QStringLiteral("amazing"));
        QVERIFY(!page.screen->searching());
        // Once normalised, this equals the query already applied, so no pause begins and the list
        // is left alone.
        page.type(QStringLiteral("amazing"));
        QVERIFY(!page.screen->debounceTimer()->isActive());
        QVERIFY(!page.screen->searching());

        // 60 matches: 25 and a spinner, then 50, then 60 without.
        QCOMPARE(page.screen->shownHymnIds().size(), 25);
        QVERIFY(page.screen->loadingRowShown());
        QScrollBar *bar = page.screen->body()->verticalScrollBar();
        // Each step adds hymns under those shown: the list is not built again.
        const QPointer<QWidget> list = page.screen->body()->widget();
        // The scroll range seen at the previous step. Waiting for the maximum to exceed it shows
        // that the new rows have been laid out; without that, the next scroll would stop at the
        // old end.
        int end = 0;
        for (const int expected : {50, 60}) {
            // The hymns a step added lengthen the list once laid out.
            QTRY_VERIFY(bar->maximum() > end);
            end = bar->maximum();
            // Reaching the end starts the page timer, and the next hymns come when it runs out.
            bar->setValue(bar->maximum());
            QVERIFY(page.screen->pageTimer()->isActive());
            // A second near-end scroll while the step waits adds nothing more.
            bar->setValue(bar->maximum() - 1);
            QVERIFY(QTest::qWaitFor([&] { return !page.screen->pageTimer()->isActive(); }));
            QCOMPARE(page.screen->shownHymnIds().size(), expected);
            QVERIFY2(list && page.screen->body()->widget() == list, "the list was built again");
        }
        QVERIFY(!page.screen->loadingRowShown());

        // A letter typed and deleted within the pause leaves the query as it was.
        page.type(QStringLiteral("amazingx"));
        QVERIFY(page.screen->searching());
        page.type(QStringLiteral("amazing"));
        QVERIFY(!page.screen->searching());
        QVERIFY(!page.screen->debounceTimer()->isActive());
        QCOMPARE(page.screen->filter().query, QStringLiteral("amazing"));
        page.type(QStringLiteral("zzz"));
        QVERIFY(page.settled());
        QCOMPARE(page.screen->message(), QStringLiteral("No hymns match the current search and filters."));

        // The clear button applies "" at once and unfocuses; a focused empty field lists every hymn.
        QApplication::setActiveWindow(page.screen.get());
        // Gives the field the focus first, so that the clear button has something to take away.
        page.screen->searchField()->setFocus();
        auto *clear = page.screen->header()->findChild<SearchClearButton *>();
        QVERIFY(clear);
        tap(clear);
        QCOMPARE(page.screen->filter().query, QString());
        QVERIFY(!page.screen->searching());
        QTRY_VERIFY(!page.screen->searchField()->hasFocus());
        QVERIFY(page.screen->exploreShown());
        page.screen->searchField()->setFocus();
        QTRY_VERIFY(!page.screen->exploreShown());
        // Paging starts over for the new listing: 25 of the 60 again, not the 60 reached before.
        QCOMPARE(page.screen->shownHymnIds().size(), 25);
    }

    // A press in the list the search field shows takes the focus out of the field as it comes; the
    // list it was aimed at stays, so a hymn's download icon takes the first click, and nothing of the
    // list shows as a window of its own (which took the activation from the program's window). Once
    // the focus leaves the list, an empty search gives the explore band back.
    void theFirstClickInTheSearchedListLands_data()
    {
        QTest::addColumn<QString>("query");
        QTest::newRow("typed") << QStringLiteral("hymn 0");
        QTest::newRow("nothing typed") << QString();
    }
    void theFirstClickInTheSearchedListLands()
    {
        QFETCH(QString, query);
        HymnsTabPage page;
        // The connection is settled before the screen opens, so that its change cannot load the
        // library again in the middle of the test.
        page.env.setOnline(true);
        QTRY_VERIFY(page.connectivity.isOnline());
        page.openWith(generatedLibrary(5));
        QVERIFY(page.loaded());
        // The topics, once read, rebuild the tab; what is tried here comes after.
        QTRY_VERIFY_WITH_TIMEOUT(TopicAssociationsService::instance().hymnTopicIds.has_value(), 15000);
        QApplication::setActiveWindow(page.screen.get());
        QVERIFY(QTest::qWaitForWindowActive(page.screen.get()));
        {
            // The watch covers the focusing and the search, when the list is built. The screen is
            // the one window it is told to expect.
            const StrayWindowWatch strays({page.screen.get()});
            page.screen->searchField()->setFocus();
            QTRY_VERIFY(!page.screen->exploreShown());
            // In the "nothing typed" row this leaves an empty field empty, so no pause starts and
            // settled() returns at once. "hymn 0" matches "Hymn 00" to "Hymn 04", so both rows
            // list five.
            page.type(query);
            QVERIFY(page.settled());
            QCOMPARE(page.screen->shownHymnIds().size(), 5);
            QVERIFY2(strays.seen().isEmpty(), qPrintable(strays.seen().join(QStringLiteral(", "))));
        }
        QVERIFY2(page.screen->searchField()->hasFocus(), "the list took the focus from the field");

        // Held weakly, so a list deleted by the click shows up as null and is not compared through
        // a dangling pointer.
        const QPointer<QWidget> list = page.screen->body()->widget();
        const QPointer<HymnDownloadButton> icon =
            list->findChild<HymnDownloadButton *>(QStringLiteral("HymnDownload:gen-02"));
        QVERIFY(icon && icon->isVisible());
        QCOMPARE(icon->tip(), QStringLiteral("Download for offline"));
        // Sent to the window, as the platform sends a click: the press moves the focus first.
        QTest::mouseClick(page.screen->windowHandle(), Qt::LeftButton, {},
                          icon->mapTo(page.screen.get(), icon->rect().center()));
        QVERIFY2(!page.screen->searchField()->hasFocus(), "the press left the focus in the field");
        QVERIFY2(list && page.screen->body()->widget() == list, "the press rebuilt the list under the pointer");
        QVERIFY2(icon && icon->isBusy(), "the download icon lost the first click");
        // Deletions put off with deleteLater are carried out now. A list that still stands as a
        // top-level widget after this was let go by its parent without being deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY2(top->objectName() != QStringLiteral("HymnsList"), "an old hymn list was left without a parent");
        // How the download ends does not matter here, only that it does. The null test keeps the
        // wait from dereferencing a vanished icon, and the check after it reports that case.
        QTRY_VERIFY_WITH_TIMEOUT(!icon || !icon->isBusy(), 20000);
        QVERIFY2(icon, "the list went while the download ran");

        // With a query typed the list must stay; with none, the explore band must come back. Hence
        // the comparison with query.isEmpty().
        page.screen->body()->clearFocus();
        QTRY_COMPARE(page.screen->exploreShown(), query.isEmpty());
    }

    // A list built again while a hymn downloads (here by typing on in the search) shows the download on the
    // hymn's new icon, and its end there: a failure is said though the icon that started it has gone.
    void aListBuiltAgainMidDownloadStillShowsIt()
    {
        HymnsTabPage page;
        page.env.setOnline(true);
        // Its recording sends a first part of what it announces, then waits until the server goes.
        auto recordings = std::make_unique<LoopbackHttpServer>([](const HttpRequest &) {
            // The body is 4000 bytes but the sending stops after 100, so the download stays
            // unfinished until the server is destroyed.
            return HttpAnswer{.body = QByteArray(4000, 'p'), .headers = {{"Content-Type", "audio/mpeg"}}, .stallAfter = 100};
        });
        // The row uses the id of the generated library's third hymn, which gives that hymn a
        // recording to fetch.
        page.env.seedRow(QStringLiteral("gen-02"),
                         Json{{"audio_url_piano", recordings->url(QStringLiteral("/piano.mp3")).toStdString()}});
        QVERIFY(page.searchedActive(QStringLiteral("hymn 0")));
        // Looks in whatever list the body holds at the time of the call, so it finds the new icon
        // once the list has been replaced.
        const auto iconOf = [&]() -> HymnDownloadButton * {
            return page.screen->body()->widget()->findChild<HymnDownloadButton *>(QStringLiteral("HymnDownload:gen-02"));
        };
        const QPointer<HymnDownloadButton> first = iconOf();
        QVERIFY(first && first->isVisible());
        QTest::mouseClick(page.screen->windowHandle(), Qt::LeftButton, {},
                          first->mapTo(page.screen.get(), first->rect().center()));
        QVERIFY2(first && first->isBusy(), "the download icon did not take the click");
        // The request has reached the server, so the download is really under way before the list
        // is built again.
        QTRY_VERIFY_WITH_TIMEOUT(recordings->countFor(QStringLiteral("/piano.mp3")) == 1, 15000);

        // The click took the focus out of the field, so it is given back before typing on. The
        // longer query narrows five hymns to "Hymn 02" alone and forces a new list that still
        // contains it.
        page.screen->searchField()->setFocus();
        page.type(QStringLiteral("hymn 02"));
        QVERIFY(page.settled());
        // Waits for the first icon to be destroyed, so that what follows cannot be about the old
        // widget.
        QTRY_VERIFY(!first);
        const QPointer<HymnDownloadButton> again = iconOf();
        QVERIFY2(again, "the list built again has no icon for the hymn");
        QVERIFY2(again->isBusy(), "the hymn's new icon shows no download while it runs");
        // A busy icon has no icon name; the name comes back below once the download has ended.
        QCOMPARE(again->iconName(), QString());

        // The server goes midway: the new icon is idle again, and the failure is said.
        recordings.reset();
        QTRY_VERIFY_WITH_TIMEOUT(again && !again->isBusy(), 20000);
        QCOMPARE(again->iconName(), QStringLiteral("arrow_circle_down_outlined"));
        SnackBar *bar = nullptr;
        // The pointer is assigned inside the condition, so the bar that ended the wait is the one
        // whose message is read.
        QTRY_VERIFY_WITH_TIMEOUT((bar = SnackBar::shownOver(page.screen.get())), 10000);
        QVERIFY2(!bar->message().isEmpty(), "the failed download said nothing");
    }

    // The searched list holds still as the field loses the focus; only a card under the pointer rises, by
    // the 3 px of its hover lift, drawn over the place the list keeps for it.
    void theSearchedListHoldsStillAsTheFieldLosesTheFocus()
    {
        HymnsTabPage page;
        page.env.setOnline(true);
        QVERIFY(page.searchedActive(QStringLiteral("hymn 0")));
        // Delivers pending layout requests, so the place measured next is the final one. The same
        // is done after the focus leaves; otherwise a late shift would go unseen.
        QCoreApplication::sendPostedEvents();
        const QPointer<QWidget> list = page.screen->body()->widget();
        const QPointer<InteractiveCard> card = list->findChild<InteractiveCard *>(QStringLiteral("HymnListItem"));
        QVERIFY(card);
        // Measured in the screen's coordinates, so a shift of any widget between the card and the
        // screen is noticed too, not just a move of the card in its own parent.
        const auto placeOf = [&] { return QRect(card->mapTo(page.screen.get(), QPoint(0, 0)), card->size()); };
        const QRect before = placeOf();

        page.screen->searchField()->clearFocus();
        QTRY_VERIFY(!page.screen->searchField()->hasFocus());
        QCoreApplication::sendPostedEvents();
        QVERIFY2(page.screen->body()->widget() == list && card, "the list was built again");
        QCOMPARE(placeOf(), before);
        QCOMPARE(card->lift(), 0.0);

        QTest::mouseMove(page.screen->windowHandle(), card->mapTo(page.screen.get(), card->rect().center()));
        QTRY_COMPARE(card->lift(), 3.0);
        // The lift is at its full 3 px and yet the geometry is the same: it is painted, not laid
        // out, so the neighbours do not move.
        QCOMPARE(placeOf(), before);
    }

    void goingOfflineSwapsInTheInstalledLibrary()
    {
        HymnsTabPage page;
        page.env.setOnline(true);
        // Hymns of these hymnals have ids beginning with "pd-", and the psalter is installed
        // separately. That prefix is how the loop below recognises hymns that must not remain
        // offline.
        installPublicDomainHymnals(page.env.content(), false, true);
        installHymnalFixture(page.env.content(), QStringLiteral("psalter"), QStringLiteral("Psalter"),
                             QStringLiteral("psalter.json"));
        QTRY_VERIFY(page.connectivity.isOnline());
        page.open();
        QVERIFY(page.loaded());
        // Kept to compare against: the offline library must differ from this size, and coming back
        // online must restore it.
        const qsizetype online = page.screen->library()->hymns.size();
        QCOMPARE(online, 60);
        page.env.announceOnline(false);
        // All three conditions are needed. Just after the announcement the old library may still
        // be there with no load running, so isLoading() alone could end the wait too early.
        QTRY_VERIFY_WITH_TIMEOUT(!page.screen->isLoading() && page.screen->library()
                                     && page.screen->library()->hymns.size() != online,
                                 15000);
        for (const Hymn &hymn : page.screen->library()->hymns)
            QVERIFY(!hymn.id.startsWith(QStringLiteral("pd-")));
        page.env.announceOnline(true);
        QTRY_VERIFY_WITH_TIMEOUT(!page.screen->isLoading() && page.screen->library()->hymns.size() == online, 15000);
    }

    void theFiltersSheetChangesTheListBehindIt()
    {
        HymnsTabPage page;
        installPublicDomainHymnals(page.env.content(), true, false);
        page.open({}, {700, 900});
        QVERIFY(page.loaded());
        // Opened through the screen's own method, which returns the sheet, so the test can drive
        // its chips and watch the tab behind it.
        HymnFiltersSheet *sheet = page.screen->_openFilters();
        QVERIFY(sheet);
        // With no filter set there is nothing to clear, so the button does not exist yet.
        QVERIFY(!sheet->clearAllButton());
        tap(sheet->chip(QStringLiteral("Reformed")));
        QTRY_COMPARE(page.screen->filter().traditions, QSet<QString>{"reformed"});
        QVERIFY(!page.screen->exploreShown());
        // Eight Reformed hymns have recordings.
        QCOMPARE(page.screen->shownHymnIds().size(), 8);
        QTRY_VERIFY(sheet->chip(QStringLiteral("Reformed"))->isSelected());
        // From here on each chip is waited for until it is in view before it is tapped, since a
        // tap lands at the chip's place on screen.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(sheet->chip(QStringLiteral("Lutheran"))), 15000);
        // Traditions exclude one another: choosing Lutheran replaces Reformed. Tapping the chosen
        // one again, as below, leaves none.
        tap(sheet->chip(QStringLiteral("Lutheran")));
        QTRY_COMPARE(page.screen->filter().traditions, QSet<QString>{"lutheran"});
        QTRY_VERIFY_WITH_TIMEOUT(isShown(sheet->chip(QStringLiteral("Lutheran"))), 15000);
        tap(sheet->chip(QStringLiteral("Lutheran")));
        QTRY_VERIFY(page.screen->filter().traditions.isEmpty());
        QTRY_VERIFY(sheet->chip(QStringLiteral("Psalm")));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(sheet->chip(QStringLiteral("Psalm"))), 15000);
        tap(sheet->chip(QStringLiteral("Psalm")));
        QTRY_VERIFY(sheet->chip(QStringLiteral("Canticle")));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(sheet->chip(QStringLiteral("Canticle"))), 15000);
        tap(sheet->chip(QStringLiteral("Canticle")));
        // Kinds add up where traditions replace each other: Psalm stays chosen when Canticle is
        // tapped.
        QTRY_COMPARE(page.screen->filter().kinds.size(), 2);
        // Psalm or canticle: the Reformed psalms with recordings.
        QCOMPARE(page.screen->shownHymnIds().size(), 4);
        QTRY_VERIFY_WITH_TIMEOUT(isShown(sheet->chip(QStringLiteral("Anglican"))), 15000);
        tap(sheet->chip(QStringLiteral("Anglican")));
        // Two kinds and one tradition make three.
        QTRY_COMPARE(page.screen->header()->filterButton()->count(), 3);
        QTRY_VERIFY(sheet->clearAllButton());
        QTRY_VERIFY_WITH_TIMEOUT(isShown(sheet->clearAllButton()), 15000);
        tap(sheet->clearAllButton());
        QTRY_COMPARE(page.screen->filter().activeCount(), 0);
        QVERIFY(page.screen->exploreShown());
        // Clearing the filters leaves the sheet open over the tab.
        QVERIFY(topSheetOf(sheet));
    }

    void topicsFilterTheTabAndTheSheetCountsThem()
    {
        HymnsTabPage page;
        installPublicDomainHymnals(page.env.content(), true, false);
        // One hymn has two topics that are known and one that is not. Grace therefore counts two
        // hymns, messiah one, and "no-such-topic" must not be listed.
        page.env.content().server().seedRows(
            QStringLiteral("hymn_topics"),
            Json::array({Json{{"id", "t1"}, {"hymn_id", "pd-amazing-grace"}, {"topic_id", "grace"}},
                         Json{{"id", "t2"}, {"hymn_id", "pd-joy-to-the-world"}, {"topic_id", "grace"}},
                         Json{{"id", "t3"}, {"hymn_id", "pd-joy-to-the-world"}, {"topic_id", "messiah"}},
                         Json{{"id", "t4"}, {"hymn_id", "pd-joy-to-the-world"}, {"topic_id", "no-such-topic"}}}));
        page.open();
        QVERIFY(page.loaded());
        // The topics arrive on their own, after the library, so loaded() is not enough to rely on
        // them.
        QTRY_VERIFY_WITH_TIMEOUT(!page.screen->topicsByHymn().isEmpty(), 15000);
        QTRY_VERIFY(page.screen->body()->findChild<QWidget *>(QStringLiteral("HymnsTopicsRail")));

        HymnTopicsSheet *sheet = page.screen->_openTopics();
        QVERIFY(sheet);
        // The topic with more hymns comes first: grace with two, then messiah with one.
        QCOMPARE(sheet->shownTopicIds(), QStringList({"grace", "messiah"}));
        QCOMPARE(sheet->countTextOf("grace"), QStringLiteral("2 hymns"));
        QCOMPARE(sheet->countTextOf("messiah"), QStringLiteral("1 hymn"));
        // The search is trimmed and put in lower case, and the message quotes it in that form.
        sheet->searchField()->setText(QStringLiteral(" XYZ"));
        QCOMPARE(sheet->emptyText(), QStringLiteral("No topics match \"xyz\"."));
        sheet->searchField()->setText(QStringLiteral("MESS"));
        QCOMPARE(sheet->shownTopicIds(), QStringList{"messiah"});
        // Taken before the choice, because choosing closes the sheet. The pointer turning null
        // shows that the sheet's surroundings were destroyed, not merely hidden.
        QPointer<QWidget> barrier = topSheetOf(sheet)->parentWidget();
        sheet->choose(QStringLiteral("grace"));
        QTRY_VERIFY(!barrier);
        QCOMPARE(page.screen->filter().topic, std::optional<QString>("grace"));
        QCOMPARE(page.screen->shownHymnIds(), QStringList({"pd-amazing-grace", "pd-joy-to-the-world"}));
        QVERIFY(page.screen->header()->topicChip());
        tap(page.screen->header()->topicChip());
        QTRY_VERIFY(!page.screen->filter().topic);
        QVERIFY(page.screen->exploreShown());

        // Built directly without any topics, to tell "none exist" apart from "none match the
        // search".
        HymnTopicsSheet empty({}, {});
        QCOMPARE(empty.emptyText(), QStringLiteral("No hymn topics are available yet."));
        // Five hymns each: by plain character order, so "TULIP" comes before "Trinity".
        QHash<QString, QStringList> fiveEach;
        for (int i = 0; i < 5; ++i)
            fiveEach.insert(QStringLiteral("h%1").arg(i), {QStringLiteral("trinity"), QStringLiteral("tulip")});
        HymnTopicsSheet ties(fiveEach, {});
        // The second letters decide: a capital U has a lower character code than a small r. An
        // order that ignored case would put Trinity first.
        QCOMPARE(ties.shownTopicIds(), QStringList({"tulip", "trinity"}));
        QCOMPARE(ties.countTextOf("tulip"), QStringLiteral("5 hymns"));
    }

    void theBandsFormsFollowTheRecentHymns()
    {
        HymnsTabPage page;
        installPublicDomainHymnals(page.env.content(), true, false);
        page.open({}, {700, 1000});
        QVERIFY(page.loaded());
        QVERIFY(page.screen->exploreShown());
        QCOMPARE(page.countOf<QWidget>(QStringLiteral("HymnOfTheDayCard")), 1);
        // The height is waited for because it is right only once the layout has run.
        QTRY_COMPARE(page.screen->body()->findChild<QWidget *>(QStringLiteral("HymnOfTheDayCard"))->height(), 178);
        QVERIFY(page.sectionTitles().contains(QStringLiteral("Featured")));
        // Six traditions carry playable hymns; the catholic row comes last.
        const QList<QWidget *> rows = page.screen->body()->findChildren<QWidget *>(QRegularExpression("^HymnCategoryRow:"));
        QCOMPARE(rows.size(), 5);
        QCOMPARE(rows.last()->objectName(), QStringLiteral("HymnCategoryRow:roman_catholic"));

        RecentHymnsStore &recents = RecentHymnsStore::instance();
        // One recent hymn is not enough to change the band, so "Featured" stays. The second,
        // recorded below, brings "Recently Played".
        recents.record(QStringLiteral("pd-amazing-grace"));
        QVERIFY(page.sectionTitles().contains(QStringLiteral("Featured")));
        recents.record(QStringLiteral("pd-joy-to-the-world"));
        QTRY_VERIFY(page.sectionTitles().contains(QStringLiteral("Recently Played")));
        QCOMPARE(page.countOf<QWidget>(QStringLiteral("RecentHymnTileLarge")), 1);
        QCOMPARE(page.countOf<QWidget>(QStringLiteral("RecentHymnTileSmall")), 1);
        // Five more make seven recent hymns, yet the narrow form shows only two small tiles.
        for (const char *id : {"pd-o-god-our-help-in-ages-past", "pd-holy-holy-holy-lord-god-almighty", "pd-jesus-shall-reign",
                               "pd-the-lord-s-my-shepherd", "pd-am-i-a-soldier-of-the-cross"})
            recents.record(QString::fromLatin1(id));
        QTRY_COMPARE(page.countOf<QWidget>(QStringLiteral("RecentHymnTileSmall")), 2);

        // The desktop form: four list tiles beside the hero.
        page.screen->resize(1280, 800);
        // The wider window shows four of the same seven hymns in another kind of tile; no further
        // hymn is recorded for it.
        QTRY_COMPARE(page.countOf<QWidget>(QStringLiteral("RecentHymnListTile")), 4);
        QVERIFY(page.screen->body()->findChild<QWidget *>(QStringLiteral("HymnsDesktopHero")));

        // A tradition row's "See All" lists that tradition.
        auto *seeAll = page.screen->body()->findChild<QWidget *>(QStringLiteral("HymnCategorySeeAll:lutheran"));
        QVERIFY(seeAll);
        tap(seeAll);
        QTRY_COMPARE(page.screen->filter().traditions, QSet<QString>{"lutheran"});
        QVERIFY(page.screen->gridShown());
    }

    // The desktop grid given fewer columns while shown: its cards stay the
    // same widgets, in the list's order, with the keys on the one holding them.
    void theDesktopGridKeepsItsCardsWhenItsColumnsChange()
    {
        HymnsTabPage page;
        // Twelve cards divide evenly both ways: three rows of four before the resize, four rows of
        // three after it.
        page.openWith(generatedLibrary(12), {1600, 800});
        QVERIFY(page.loaded());
        // The topics rebuild the tab when read: they are in before the grid is looked at.
        QTRY_VERIFY(TopicAssociationsService::instance().hymnTopicIds.has_value());
        page.screen->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.screen.get()));
        // All twelve hymns belong to the one reformed hymnal, so this filter brings up the grid
        // without removing any of them.
        page.screen->_toggleTradition(QStringLiteral("reformed"));
        QTRY_VERIFY(page.screen->gridShown());
        const auto cardsShown = [&page] {
            return page.screen->body()->findChildren<QWidget *>(QStringLiteral("HymnListItem"));
        };
        // Also waits for the fifth card to be in view, because it is the one that takes the focus
        // below.
        QTRY_VERIFY(cardsShown().size() == 12 && isShown(cardsShown().at(4)));
        const QList<QWidget *> cards = cardsShown();
        // Weak pointers, because a card built anew could land at the address of a deleted one and
        // pass for it in a plain comparison.
        const QList<QPointer<QWidget>> kept(cards.begin(), cards.end());
        // Four columns: the fourth card ends the first row.
        QCOMPARE(cards.at(3)->y(), cards.at(0)->y());
        const int fourAcross = cards.at(0)->width();
        // The fifth card is first in the second row with four columns and second in that row with
        // three, so the focus has to follow a card that really moves.
        cards.at(4)->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(cards.at(4)->hasFocus());

        page.screen->resize(1400, 800);
        // Three columns: the fourth card opens the second row.
        QTRY_VERIFY(cardsShown().size() == kept.size() && cardsShown().at(3)->y() > cardsShown().at(0)->y());
        // findChildren gives the cards in their order as children, so comparing by index checks
        // the order as well as the identity.
        const QList<QWidget *> after = cardsShown();
        for (qsizetype i = 0; i < kept.size(); ++i) {
            QVERIFY2(after.at(i) == kept.at(i).data(), qPrintable(QStringLiteral("card %1 was built again").arg(i)));
            QVERIFY(after.at(i)->isVisible());
        }
        // The three columns share the row: no column left empty keeps its share.
        QVERIFY2(after.at(0)->width() > fourAcross && after.at(2)->width() == after.at(0)->width(),
                 qPrintable(QStringLiteral("%1 px wide across four columns, %2 and %3 across three")
                                .arg(fourAcross).arg(after.at(0)->width()).arg(after.at(2)->width())));
        // The focus must still be on the same widget, not just on whichever card now stands at the
        // old place.
        QCOMPARE(QApplication::focusWidget(), kept.at(4).data());
    }

    void theDownloadsCardSumsTheSavedHymns()
    {
        HymnsTabPage page;
        // Built on its own, without the tab. It stays hidden as long as no hymn is saved.
        HymnsDownloadsCard card(page.player, page.router.get());
        QVERIFY(card.isHidden());
        DownloadedHymn saved;
        saved.id = QStringLiteral("pd-amazing-grace");
        saved.title = QStringLiteral("Amazing Grace");
        // 2.5 × 1048576 is 2621440 bytes, which the summary gives as 2.5 MB.
        saved.sizeBytes = qint64(2.5 * 1048576);
        saved.version = 1;
        saved.downloadedAtMs = 1;
        // Saving is a coroutine, so it is run to its end, for 5 seconds at most, before the card
        // is looked at. The card is not told of the hymn directly; it follows the store.
        runWithin(DownloadedHymnsStore::instance().put(saved), 5s);
        QVERIFY(!card.isHidden());
        QCOMPARE(card.summary(), QStringLiteral("1 hymn · 2.5 MB · available offline"));
        card.show();
        card.open();
        QTRY_VERIFY(shownDownloadsSheet());
    }
};

LECTORIO_TEST(HymnsScreenTest)

#include "hymns_screen_test.moc"
