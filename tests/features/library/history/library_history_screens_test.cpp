// The history on screen: the shelves grid and its counts, the Library tab's
// intro with the eras and the featured card, the entry page, the timeline,
// the backlinks and the illustrations catalogue, with their screenshots.

#include "services/commentators/commentator_lookup.h"
#include "services/library/history/library_history_service.h"
#include "features/library/application/library_restore_store.h"
#include "features/library/presentation/screens/illustrations_catalog_screen.h"
#include "features/library/presentation/screens/library_history_screen.h"
#include "features/library/presentation/screens/library_timeline_screen.h"
#include "features/library/presentation/widgets/asset_pack_row.h"
#include "shared/widgets/catalog/catalog_browse_header.h"
#include "shared/widgets/catalog/history_backlink.h"
#include "features/library/presentation/widgets/history/history_entry_parts.h"
#include "shared/widgets/catalog/history_pressable.h"
#include "services/links/external_link.h"
#include "features/library/presentation/widgets/history/history_library_rows.h"
#include "features/library/presentation/widgets/history/library_avatar.h"
#include "features/library/presentation/widgets/history/library_century_views.h"
#include "features/library/presentation/widgets/history/library_featured_card.h"
#include "features/library/presentation/widgets/history/library_home_intro.h"
#include "features/library/presentation/widgets/history/library_shelf_grid.h"
#include "features/library/presentation/widgets/history/library_summary_from_storage.h"
#include "features/library/library_content_rig.h"
#include "features/library/library_page_shot.h"
#include "models/letters/letter_author_slug.h"
#include "services/audio/bible_audio_storage_service.h"
#include "services/bible/downloads/bible_download_store.h"
#include "services/library/commentary_storage_service.h"
#include "services/library/confession_storage_service.h"
#include "services/library/hymn_storage_service.h"
#include "services/library/letter_storage_service.h"
#include "shared/state/asset_pack_store.h"
#include "shared/widgets/layout/discard_later.h"
#include "shared/widgets/text/kit_text.h"
#include "support/scoped_env.h"
#include "support/booted_window.h"
#include "support/places_in_turns.h"
#include "support/queued_work.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "shared/widgets/cards/gradient_card.h"
#include "shared/widgets/effects/box_shadow.h"
#include "support/test_registry.h"

#include <cmath>
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QApplication>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The history comes through the service's own load, not from invented entries, so tests that start
// from it rely on what the built-in shelves really hold: matthew-henry, amazing-grace,
// westminster-confession and heidelberg-catechism must stay there under those ids.
LibraryHistory builtInHistory()
{
    QCoro::Task<LibraryHistory> load = LibraryHistoryService::load();
    return runToEnd(std::move(load));
}

// The id doubles as the name, so a test can assert on either. isPerson follows the kind and has to
// be reset afterwards where a test needs them to differ. Events fall in consecutive years from the
// anchor: anchor 1600 with 10 events gives 1600 to 1609, and the default of 0 gives an entry with
// no events.
HistoryEntry entryOf(HistoryKind kind, const QString &id, qint64 anchor, int events = 0)
{
    HistoryEntry entry{.kind = kind, .id = id, .name = id, .isPerson = kind == HistoryKind::person, .anchor = anchor};
    for (int i = 0; i < events; ++i)
        entry.events.push_back({.year = anchor + i, .text = QStringLiteral("event %1").arg(i)});
    return entry;
}

// A widget shown alone at a size, with a router to push into.
template <typename W> struct Shown {
    // Declared before the widget because members are destroyed in reverse order: the widget holds
    // a reference to this router and has to go first.
    std::unique_ptr<Router> router = libraryRouter();
    std::unique_ptr<W> widget;
    // `make` returns a new widget without a parent, which this object then owns. The size is set
    // before show(), so the first layout the user would see is already made for the width under
    // test.
    template <typename Make> Shown(QSize size, Make make)
    {
        widget.reset(make(*router));
        widget->resize(size);
        widget->show();
        // A timeout here only prints a warning and the test carries on, so a window that never
        // appeared shows up as a later assertion failing. Look for this message first when
        // visibility or focus checks fail.
        if (!QTest::qWaitForWindowExposed(widget.get()))
            qWarning("the screen was never shown");
        // One more round of events lets work that showing the window has queued run before the
        // test looks at the widget.
        QCoreApplication::processEvents();
    }
};

// A 17th-century history of `creeds` creeds and `people` people.
LibraryHistory seventeenthCenturyHistory(int creeds, int people)
{
    // Ids are c0, c1 and so on from 1600, and p0, p1 and so on from 1610. All entries stay inside
    // the 1600s only up to 100 creeds and 90 people; beyond that some would fall into the next
    // century and the counts expected of this era would be off.
    LibraryHistory history;
    for (int i = 0; i < creeds; ++i)
        history.creedShelf.push_back(entryOf(HistoryKind::creed, QStringLiteral("c%1").arg(i), 1600 + i));
    for (int i = 0; i < people; ++i)
        history.peopleShelf.push_back(entryOf(HistoryKind::person, QStringLiteral("p%1").arg(i), 1610 + i));
    return history;
}

// The 17th century's timeline over a history, shown at a size.
Shown<LibraryTimelineScreen> seventeenthCenturyTimeline(const LibraryHistory &history, QSize size)
{
    // The history has to be in place before the screen is built. The provider is one object for
    // the whole process, so this history also outlives the returned screen, until something sets
    // another one.
    LibraryHistoryProvider::instance().setForTesting(history);
    return Shown<LibraryTimelineScreen>(size, [](Router &router) {
        return new LibraryTimelineScreen(QStringLiteral("c17"), router);
    });
}

// Returns whether the file was written, which is what the callers verify; nothing here compares
// the picture with an earlier one.
bool saveHistoryShot(QWidget &widget, const QString &name)
{
    QCoreApplication::processEvents();
    // A new QPixmap has undefined contents, and rendering with DrawChildren alone leaves out the
    // widget's own window background. Without the fill, places that no child paints would come out
    // as garbage.
    QPixmap shot(widget.size());
    shot.fill(AppColors::background());
    widget.render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    return shot.save(screenShotPath(name));
}

// The numbers behind the grid test: two restorable letters give the "+2 in your account" pill, and
// one face listed twice gives a stack of two avatars, so equal entries are not merged. The
// portrait's host is under the reserved .invalid domain, which never resolves, so no picture can
// arrive during a test.
LibraryShelfGridData gridData()
{
    LibraryShelfGridData data;
    data.restorableByType = {{QStringLiteral("letter"), 2}};
    HistoryEntry face = entryOf(HistoryKind::person, "face", 1700);
    face.portrait = QStringLiteral("https://example.invalid/face.png");
    data.commentaryFaces = {face, face};
    return data;
}

} // namespace

// The tests share process-wide state: the history provider, the storage services, the commentator
// directory and the opener for external links. A test that replaces one of these has to put it
// back or rely on init(), which resets the history and nothing else.
class LibraryHistoryScreensTest final : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so a history
    // left by the previous one, or the nullopt that stands for "still loading", does not leak into
    // the next.
    void init() { LibraryHistoryProvider::instance().setForTesting(builtInHistory()); }

    // Qt Test pairs a slot ending in _data with the test of the same name. The rows sit on both
    // sides of the break: 859 is the last narrow width and 860 the first wide one, and the avatars
    // are larger on the narrow side.
    void theShelfGridBreaksAt860_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<double>("avatar");
        QTest::newRow("859") << 859 << true << 48.0;
        QTest::newRow("860") << 860 << false << 40.0;
    }
    void theShelfGridBreaksAt860()
    {
        QFETCH(int, width);
        QFETCH(bool, narrow);
        QFETCH(double, avatar);
        // The width goes in twice, to the constructor and to the widget itself, so the choice of
        // layout and the positions measured below rest on the same number.
        LibraryShelfGrid grid(gridData(), width);
        grid.resize(width, 600);
        grid.show();
        QCOMPARE(grid.isNarrow(), narrow);
        QCOMPARE(grid.tileTitled("Commentaries")->isHorizontal(), narrow);
        QCOMPARE(grid.findChild<LibraryAvatarStack *>()->avatarSize(), avatar);
        QCOMPARE(grid.findChild<LibraryAvatarStack *>()->shownCount(), 2);
        // The pill belongs to the content type that restorableByType names. Types missing from
        // that map give an empty string, not "+0", which the loop below checks tile by tile.
        QCOMPARE(grid.tileTitled("Letters")->accountPill(), QStringLiteral("+2 in your account"));
        for (const char *title : {"Commentaries", "Hymns", "Creeds", "Lexicon"})
            QCOMPARE(grid.tileTitled(title)->accountPill(), QString());
        // On the wide grid the tiles stand in a single row. Their tops are mapped to the grid's
        // coordinates first, since y() alone is relative to each tile's direct parent and would
        // not be comparable across containers.
        if (!narrow) {
            const int top = grid.tileTitled("Commentaries")->mapTo(&grid, QPoint()).y();
            for (LibraryShelfTile *tile : grid.tiles())
                QCOMPARE(tile->mapTo(&grid, QPoint()).y(), top);
        }
    }

    void standInsLetterTheirEntries()
    {
        const HistoryEntry hymn = entryOf(HistoryKind::hymn, "amazing-grace", 1779);
        QCOMPARE(historyStandInText(hymn, 100).text, QStringLiteral("1779"));
        QCOMPARE(historyStandInText(hymn, 100).pixelSize, 30.0);
        HistoryEntry person = entryOf(HistoryKind::person, "a", 400);
        person.name = QStringLiteral("Augustine");
        QCOMPARE(historyStandInText(person, 100).text, QStringLiteral("A"));
        QCOMPARE(historyStandInText(person, 100).pixelSize, 40.0);
        // Only a web address is fetched; a file path keeps the stand-in.
        person.portrait = QStringLiteral("/etc/passwd");
        LibraryAvatar avatar(person, 56, 56);
        // Lets anything the avatar queued while it was built run first, so the check below does
        // not pass merely because it came too early.
        QCoreApplication::processEvents();
        QVERIFY(!avatar.showsPortrait());
    }

    void theSummaryCountsWhatIsOnThisDevice()
    {
        // The rig owns the stores whose addresses the summary receives further down. It is
        // declared first so that it is destroyed after the summary.
        LibraryScreenRig rig;
        installLibraryContent(rig.env);
        QTemporaryDir audio;
        // Four books are installed but they belong to two translations, kjv and web. The Bible
        // Audio chip is expected to read 2, so it counts translations and not books.
        for (const auto &[translation, book] : QList<std::pair<QString, QString>>{
                 {"kjv", "genesis"}, {"kjv", "exodus"}, {"web", "john"}, {"web", "mark"}})
            runToEnd(BibleAudioStorageService::instance().install({.id = BibleAudioStorageService::idFor(translation, book),
                                                                   .translation = translation,
                                                                   .bookId = book,
                                                                   .bookName = book,
                                                                   .chapterCount = 1,
                                                                   .dataDir = audio.path()}));
        LibrarySummaryFromStorage summary({.translations = &rig.downloads, .assetPacks = &rig.packs.store},
                                          rig.router.get());
        // The asset-pack store has not loaded yet.
        QCOMPARE(summary.grid()->chipLabelled("Illustrations")->caption(), QStringLiteral("checking this device"));
        // Before the store has loaded the value is a dash and not 0, so "not known yet" cannot be
        // mistaken for "none on this device".
        QCOMPARE(summary.grid()->chipLabelled("Illustrations")->value(), QStringLiteral("—"));
        QCOMPARE(summary.grid()->chipLabelled("Bible Audio")->value(), QStringLiteral("2"));
        QCOMPARE(summary.grid()->tileTitled("Commentaries")->subtitle(), QStringLiteral("1 on this device"));
        QCOMPARE(summary.grid()->tileTitled("Letters")->subtitle(), QStringLiteral("1 on this device"));
        runToEnd(rig.packs.store.ensureLoaded());
        // The caption follows the store through its change notification, so the same summary
        // object has to update itself; the test does not build it again.
        QTRY_COMPARE(summary.grid()->chipLabelled("Illustrations")->caption(), QStringLiteral("streams while online"));
        // An uninstall elsewhere updates the count in place.
        runToEnd(CommentaryStorageService::instance().uninstall(QStringLiteral("mhcc")));
        QTRY_COMPARE(summary.grid()->tileTitled("Commentaries")->subtitle(), QStringLiteral("0 on this device"));
        // Tiles and chips navigate through the router the summary was given, so the rig's router
        // is the one to read the location from.
        summary.grid()->tileTitled("Hymns")->tap();
        QCOMPARE(rig.router->location(), QStringLiteral("/hymns/catalog"));
        summary.grid()->chipLabelled("Illustrations")->tap();
        QCOMPARE(rig.router->location(), QStringLiteral("/library/illustrations"));
    }

    // The Library computes what could be restored once it is shown and again
    // when a storage changes, and the shelf summary shows those counts.
    void theLibraryRefreshesTheRestorableCounts()
    {
        // Both counters are captured by reference in the store's callback. `computations` shows
        // that the store asked again, and changing `letters` changes what the account holds at the
        // next computation. They are declared before the store so that they outlive it.
        int computations = 0;
        int letters = 2;
        // The first callback computes what could be restored, the second performs a restore and is
        // a stub returning an empty result. The first is a coroutine lambda: its captures live in
        // the lambda object and not in the coroutine frame, so the callable has to live as long as
        // a computation runs.
        LibraryRestoreStore store(
            [&]() -> QCoro::Task<RestorableLibrary> {
                ++computations;
                RestorableLibrary library;
                // Each letter gets its own id, letter-0, letter-1 and so on, while the content
                // type stays the same, so all of them add up on the Letters tile.
                for (int i = 0; i < letters; ++i)
                    library.items.push_back({.contentType = QStringLiteral("letter"),
                                             .id = QStringLiteral("letter-%1").arg(i),
                                             .entry = CatalogEntry{.id = QStringLiteral("letter-%1").arg(i)},
                                             .sizeBytes = 1});
                co_return library;
            },
            [](RestorableLibrary, std::function<void(double)>,
               std::function<void(int, int)>) -> QCoro::Task<RestoreResult> { co_return RestoreResult{}; });
        LibraryScreenRig rig;
        installLibraryContent(rig.env);
        // Set before open(), so that the store is there when the screen is built.
        rig.restore = &store;
        LibraryScreen &screen = rig.open({1280, 800});
        // Looks the tile up anew on each call. A tile whose look changes is replaced by another
        // widget, so a pointer kept from before the pill changed could be dangling.
        const auto lettersTile = [&screen] { return screen.intro()->summary()->grid()->tileTitled("Letters"); };
        // Both halves are needed: the store is not refreshing before its first computation either,
        // and a count of one alone would hold while the result is still under way.
        QTRY_VERIFY(computations >= 1 && !store.refreshing());
        QTRY_VERIFY(lettersTile() && lettersTile()->accountPill() == QStringLiteral("+2 in your account"));
        const int before = computations;
        // Changed before the uninstall, because that uninstall is what sets off the next
        // computation. It removes a commentary and not a letter: a change in one storage
        // recomputes the counts for the others as well.
        letters = 3;
        runToEnd(CommentaryStorageService::instance().uninstall(QStringLiteral("mhcc")));
        QTRY_VERIFY(computations > before && !store.refreshing());
        QTRY_VERIFY(lettersTile() && lettersTile()->accountPill() == QStringLiteral("+3 in your account"));
    }

    // A storage change while the shelves show leaves every shelf the user may be pressing; one
    // whose look changes is replaced by a shown one in the same turn, which keeps the keys.
    void aStorageChangeKeepsTheShelvesUnderThePointer()
    {
        int letters = 2;
        LibraryRestoreStore store(
            [&]() -> QCoro::Task<RestorableLibrary> {
                RestorableLibrary library;
                for (int i = 0; i < letters; ++i)
                    library.items.push_back({.contentType = QStringLiteral("letter"),
                                             .id = QStringLiteral("letter-%1").arg(i),
                                             .entry = CatalogEntry{.id = QStringLiteral("letter-%1").arg(i)},
                                             .sizeBytes = 1});
                co_return library;
            },
            [](RestorableLibrary, std::function<void(double)>,
               std::function<void(int, int)>) -> QCoro::Task<RestoreResult> { co_return RestoreResult{}; });
        LibraryScreenRig rig;
        installLibraryContent(rig.env);
        rig.restore = &store;
        LibraryScreen &screen = rig.open({1280, 800});
        const auto grid = [&screen] { return screen.intro()->summary()->grid(); };
        // Collects tiles and chips as they are at the moment of the call, so a shelf that has been
        // replaced appears as its new widget.
        const auto shelves = [&grid] {
            QList<QWidget *> all;
            for (LibraryShelfTile *tile : grid()->tiles())
                all.push_back(tile);
            for (LibraryShelfChip *chip : grid()->chips())
                all.push_back(chip);
            return all;
        };
        // The snapshot below is only meaningful once the first refresh has settled. A pill
        // arriving after it would replace the Letters tile and look like a needless rebuild.
        QTRY_VERIFY(!store.refreshing() && grid()->tileTitled("Letters")
                    && grid()->tileTitled("Letters")->accountPill() == QStringLiteral("+2 in your account"));
        QTRY_VERIFY(std::ranges::all_of(shelves(), [](QWidget *shelf) { return shelf->isVisible(); }));
        // A widget reports hasFocus() only while its window is the active one, so the window is
        // activated before the focus is set.
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        // Focus goes to the restore control of the one tile that will be replaced later, which is
        // the hard case for keeping the keys.
        grid()->tileTitled("Letters")->restoreControl()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(grid()->tileTitled("Letters")->restoreControl()->hasFocus());

        // Every storage the shelves follow announcing a change that draws nothing new.
        QHash<QString, QPointer<QWidget>> before;
        // Keyed by object name so that a shelf can be matched with its successor. QPointer turns
        // null when its widget is deleted, so a new widget that happens to reuse the old address
        // cannot pass for the old one. The size check after the loop also fails if two shelves
        // share a name.
        for (QWidget *shelf : shelves())
            before.insert(shelf->objectName(), shelf);
        QCOMPARE(before.size(), 8);
        // The signals are emitted directly, with no data changed behind them. Each one makes its
        // listeners look again, and what they find is the same as before, so no shelf has reason
        // to be rebuilt.
        emit CommentaryStorageService::instance().changed();
        emit ConfessionStorageService::instance().changed();
        emit LetterStorageService::instance().changed();
        emit HymnStorageService::instance().changed();
        emit BibleAudioStorageService::instance().changed();
        emit LibraryHistoryProvider::instance().changed();
        emit store.changed();
        emit rig.packs.store.changed();
        emit rig.downloads.changed();
        for (QWidget *shelf : shelves())
            QVERIFY2(before.value(shelf->objectName()) == shelf, qPrintable(shelf->objectName() + " was built again"));

        // The account's letters change: the Letters tile is new, shown and focused in that same turn.
        bool shownInTheTurn = false;
        bool focusKept = false;
        // Qt calls slots in the order they were connected, so this lambda runs after the
        // connections the screen made when it was opened and sees the grid as they leave it, still
        // inside the emission. The flags are assigned and not accumulated: if the store announces
        // more than one change during a refresh, the state at the last one counts.
        connect(&store, &LibraryRestoreStore::changed, &screen, [&] {
            LibraryShelfTile *tile = grid()->tileTitled("Letters");
            shownInTheTurn = tile && tile->isVisible() && tile->restoreControl() && tile->restoreControl()->isVisible();
            focusKept = tile && tile->restoreControl() && QApplication::focusWidget() == tile->restoreControl();
        });
        letters = 3;
        runToEnd(store.refresh());
        // Read directly after the refresh, without waiting: a tile that appeared only in a later
        // event turn would fail here.
        QCOMPARE(grid()->tileTitled("Letters")->accountPill(), QStringLiteral("+3 in your account"));
        QVERIFY2(shownInTheTurn, "the new Letters tile was hidden in the turn it came");
        QVERIFY2(focusKept, "the restore control's focus was lost");
        // Only the Letters tile may be a new widget. The others have to be the very objects
        // recorded before, even though the store's change reached the whole grid.
        for (QWidget *shelf : shelves())
            if (shelf->objectName() != QLatin1String("LibraryShelfTile:Letters"))
                QVERIFY2(before.value(shelf->objectName()) == shelf, qPrintable(shelf->objectName() + " was built again"));
    }

    void theHomeIntroOnTheDesktop()
    {
        LibraryScreenRig rig;
        installLibraryContent(rig.env);
        LibraryScreen &screen = rig.open({1280, 800});
        // The packs are loaded before anything is measured or photographed, so the shelf summary
        // does not change its captions halfway through.
        runToEnd(rig.packs.store.ensureLoaded());
        LibraryHomeIntro *intro = screen.intro();
        QTRY_VERIFY(intro->featuredCard() && intro->centuryList());
        // The strip and the timeline button belong to the narrow layout; on the desktop the
        // century list takes their place beside the featured card, which is why the two are
        // expected to reach the same height.
        QVERIFY(!intro->strip());
        QVERIFY(!intro->timelineButton());
        QTRY_COMPARE(intro->featuredCard()->height(), intro->centuryList()->height());
        // No clock is passed in here, so which entry is featured may depend on the day the test
        // runs. The wide card shows four years; an entry with fewer than four events cannot fill
        // them and is let through by the second half.
        QVERIFY(intro->featuredCard()->shownYears().size() == 4 || intro->featuredCard()->entry().events.size() < 4);
        QCOMPARE(intro->summary()->grid()->tileTitled("Commentaries")->subtitle(), QStringLiteral("1 on this device"));
        // Every era holds someone on the built-in shelves, the Middle Ages too.
        for (const QWidget *row : intro->centuryList()->rows())
            QVERIFY2(!LibraryCenturyList::countShown(row).isEmpty(), qPrintable(row->objectName()));
        QVERIFY(saveLibraryShot(screen, "library-home-1280x800.png"));
        // Row 3 counts from zero, so it is the fourth era, c17. The picture is taken first because
        // the tap changes the router's location.
        tap(intro->centuryList()->rows().at(3));
        QCOMPARE(rig.router->location(), QStringLiteral("/library/timeline?era=c17"));
    }

    void theHomeIntroOnANarrowWindow()
    {
        // nullopt is the provider's "still loading" state. It replaces the history init() has just
        // set, and has to do so before the screen opens for the first frame to be drawn without a
        // history.
        LibraryHistoryProvider::instance().setForTesting(std::nullopt);
        LibraryScreenRig rig;
        installLibraryContent(rig.env);
        LibraryScreen &screen = rig.open({420, 860});
        LibraryHomeIntro *intro = screen.intro();
        // While the history loads only the shelves show.
        QVERIFY(!intro->featuredCard() && !intro->strip());
        LibraryHistoryProvider::instance().setForTesting(builtInHistory());
        // The same intro object fills itself in when the history arrives; nothing is reopened, so
        // the pointer taken above stays usable.
        QTRY_VERIFY(intro->featuredCard() && intro->strip() && intro->timelineButton());
        QVERIFY(!intro->centuryList());
        QCOMPARE(intro->strip()->stops().size(), 6);
        QCOMPARE(intro->strip()->stops().at(3)->accessibleName(), QStringLiteral("17th century, 1600s"));
        // The narrow card shows three years where the desktop one shows four, with the same
        // allowance for an entry that has fewer events.
        QVERIFY(intro->featuredCard()->shownYears().size() == 3 || intro->featuredCard()->entry().events.size() < 3);
        QVERIFY(saveLibraryShot(screen, "library-home-420x860.png"));
        tap(intro->timelineButton());
        QCOMPARE(rig.router->location(), QStringLiteral("/library/timeline"));
        // Back to the Library first, so that the location checked next can only come from tapping
        // the card.
        rig.router->pop();
        intro->featuredCard()->tap();
        // The expected route is asked of the entry itself, since the test does not fix which entry
        // is featured.
        QCOMPARE(rig.router->location(), intro->featuredCard()->entry().route());
    }

    // History read after the Library shows leaves the shelves where the user
    // may be pressing them: on a narrow window the eras' room above them is
    // kept while it loads.
    void theShelvesStayWhenTheHistoryComesLate_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("narrow") << QSize(420, 860);
        QTest::newRow("desktop") << QSize(1280, 800);
    }

    void theShelvesStayWhenTheHistoryComesLate()
    {
        QFETCH(QSize, size);
        LibraryHistoryProvider::instance().setForTesting(std::nullopt);
        LibraryScreenRig rig;
        installLibraryContent(rig.env);
        LibraryScreen &screen = rig.open(size);
        // Loading the packs and draining the queue gets other late updates out of the way, so that
        // if a shelf moves afterwards, the history is what moved it.
        runToEnd(rig.packs.store.ensureLoaded());
        drainQueuedWork();
        LibraryHomeIntro *intro = screen.intro();
        QVERIFY(!intro->featuredCard() && !intro->strip());
        // The places of the shelves before the history arrives. The size check guards against an
        // empty map, with which the comparison below would have nothing to find and pass.
        const QHash<QWidget *, QRect> shelves = placesIn(*intro->summary());
        QVERIFY(shelves.size() >= 8);

        LibraryHistoryProvider::instance().setForTesting(builtInHistory());
        // Looks at the places over a run of event turns and not just at the end, so a shelf that
        // jumps and then returns is reported too. An empty string means that none moved.
        const QString moved = firstMoveInTurns(screen.window(), shelves, 20);
        QVERIFY2(moved.isEmpty(), qPrintable(moved));
        QVERIFY(intro->featuredCard() && intro->featuredCard()->isVisible());
        if (intro->strip())
            QVERIFY(intro->strip()->isVisible() && intro->timelineButton()->isVisible());
        // The strip exists exactly below a width of 860, the same break as the shelf grid: present
        // at 420, absent at 1280.
        QCOMPARE(bool(intro->strip()), size.width() < 860);
    }

    void aHistoryWithoutAPoolFeaturesNothing()
    {
        LibraryHistory thin;
        // A person with three events and a creed with two are too little to choose a featured
        // entry from. The strip stays away with the card, even though both entries have years and
        // the window is narrow enough for it.
        thin.peopleShelf = {entryOf(HistoryKind::person, "three", 1500, 3)};
        thin.creedShelf = {entryOf(HistoryKind::creed, "two", 1560, 2)};
        LibraryHistoryProvider::instance().setForTesting(thin);
        Shown<LibraryHomeIntro> shown({420, 900}, [](Router &router) { return new LibraryHomeIntro({}, &router); });
        QVERIFY(!shown.widget->featuredCard());
        QVERIFY(!shown.widget->strip());
    }

    void anEraWithoutEntriesShowsNoCount()
    {
        LibraryHistory thin;
        thin.peopleShelf = {entryOf(HistoryKind::person, "three", 1500, 3)};
        thin.creedShelf = {entryOf(HistoryKind::creed, "two", 1560, 2)};
        // The list is built straight from the history, without the provider. The years 1500 and
        // 1560 both fall in the third era, so only that row reads 2. The other rows show an empty
        // text, unlike the timeline's rail, which writes 0.
        const LibraryCenturyList list(thin, nullptr);
        QStringList counts;
        for (const QWidget *row : list.rows())
            counts.push_back(LibraryCenturyList::countShown(row));
        QCOMPARE(counts, (QStringList{"", "", "2", "", "", ""}));
    }

    void theFeaturedEntryTurnsAtMidnight()
    {
        LibraryHistory history;
        // Five people alike in year and number of events, so that nothing but the date can decide
        // which of them is featured.
        for (const char *id : {"a", "b", "c", "d", "e"})
            history.peopleShelf.push_back(entryOf(HistoryKind::person, id, 1600, 10));
        LibraryHistoryProvider::instance().setForTesting(history);
        // Shared between the test and the clock function handed to the intro, so that moving the
        // time here is seen by the widget the next time it asks for the date. The clock starts one
        // minute after midnight.
        auto today = std::make_shared<QDateTime>(QDateTime(QDate(2026, 3, 4), QTime(0, 1)));
        Shown<LibraryHomeIntro> shown({420, 900}, [today](Router &router) {
            return new LibraryHomeIntro({}, &router, [today] { return today->date(); });
        });
        const QString morning = shown.widget->featuredCard()->entry().id;
        *today = today->addSecs(23 * 3600 + 58 * 60);
        // 23 hours and 58 minutes after 00:01 it is 23:59 on the same day, so a rebuild has to
        // pick the same entry again: the choice depends on the date and not on the time or on how
        // often the intro is built.
        shown.widget->rebuild();
        QCOMPARE(shown.widget->featuredCard()->entry().id, morning);
        // A person with ten events: the first, sixth and last on the narrow card.
        QCOMPARE(shown.widget->featuredCard()->shownYears(), (QStringList{"1600", "1605", "1609"}));
        *today = today->addSecs(120);
        // Two more minutes make it 00:01 on the next day, and the date alone now has to bring a
        // different entry.
        shown.widget->rebuild();
        QVERIFY(shown.widget->featuredCard()->entry().id != morning);
    }

    void theEntryPageOfAPersonOnTheDesktop()
    {
        // A commentator directory that does not know mhcc.
        CommentatorLookup::setDirectory({{QStringLiteral("john-gill"), QStringLiteral("John Gill")}});
        // The directory is global, and a failing QCOMPARE returns from the test at once. The guard
        // empties the directory on every way out, and being declared before the page it runs after
        // the page is gone.
        const auto forget = qScopeGuard([] { CommentatorLookup::setDirectory({}); });
        LibraryScreenRig rig;
        installLibraryContent(rig.env);
        Shown<LibraryHistoryScreen> shown({1280, 800}, [](Router &router) {
            return new LibraryHistoryScreen(HistoryKind::person, QStringLiteral("matthew-henry"), router);
        });
        LibraryHistoryScreen &page = *shown.widget;
        QCOMPARE(page.title(), QStringLiteral("Story"));
        QVERIFY(page.isWide());
        // The padding, the 400-pixel column and the room for its cards' shadows.
        QCOMPARE(page.leftColumn()->width(), 28 + 400 + int(std::ceil(shadowExtent({cardShadow()}).right())));
        QCOMPARE(page.libraryRows()->rows().size(), 1);
        QCOMPARE(page.libraryRows()->rows().at(0).shownSubtitle(), QStringLiteral("On this device"));
        QVERIFY(page.findChild<QWidget *>(QStringLiteral("HistoryOnDeviceCheck")));
        QVERIFY(saveHistoryShot(page, "history-person-1280x800.png"));
        // The commentator directory does not know mhcc: the row opens the catalogue.
        QVERIFY(page.libraryRows()->tapRow(QStringLiteral("Commentary")));
        QCOMPARE(shown.router->location(), QStringLiteral("/commentaries/catalog"));
        // A storage change that leaves the rows alike leaves the card the user may be pressing.
        const QPointer<QWidget> card = page.findChild<QWidget *>(QStringLiteral("HistoryLibraryRow:Commentary"));
        emit CommentaryStorageService::instance().changed();
        emit LetterStorageService::instance().changed();
        emit ConfessionStorageService::instance().changed();
        // The pointer is still set only if the old card was not deleted, and the lookup then has
        // to return that very widget. Both are checked right after the signals, without letting
        // deferred work run.
        QVERIFY(card);
        QVERIFY2(page.findChild<QWidget *>(QStringLiteral("HistoryLibraryRow:Commentary")) == card.data() && card->isVisible(), "the row's card was built again");
        // One that changes them shows the new card in that same turn.
        bool shownInTheTurn = false;
        // Connected after the page's own connections, so it runs once the page has dealt with the
        // change. The isEmpty() test matters because all_of is true for an empty list: with no row
        // at all the flag would otherwise be set.
        connect(&CommentaryStorageService::instance(), &CommentaryStorageService::changed, &page, [&] {
            const QList<QWidget *> texts = page.libraryRows()->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^HistoryLibraryRow:")));
            shownInTheTurn = !texts.isEmpty() && std::ranges::all_of(texts, [](QWidget *row) { return row->isVisible(); });
        });
        runToEnd(CommentaryStorageService::instance().uninstall(QStringLiteral("mhcc")));
        QTRY_COMPARE(page.libraryRows()->rows().at(0).shownSubtitle(), QStringLiteral("Not on this device · reads online"));
        QVERIFY2(shownInTheTurn, "the new row was hidden in the turn it came");
    }

    // Opened before anything read the commentator directory, the commentary
    // row reads it and then leads to the commentator's page: the same card,
    // not one built again under the pointer or the keys.
    void theCommentaryRowLinksInPlaceOnceTheDirectoryLoads()
    {
        // Declared first, so that the directory already counts as unread when the page is built
        // and outlasts it in that state.
        const UnreadCommentatorDirectory unread;
        LibraryScreenRig rig;
        installLibraryContent(rig.env);
        Shown<LibraryHistoryScreen> shown({1280, 800}, [](Router &router) {
            return new LibraryHistoryScreen(HistoryKind::person, QStringLiteral("matthew-henry"), router);
        });
        LibraryHistoryScreen &page = *shown.widget;
        // Taken before the directory has been read, which happens while the page is already on
        // screen. The widget kept here is the one that must still be there once the link has
        // changed.
        const QPointer<QWidget> card = page.findChild<QWidget *>(QStringLiteral("HistoryLibraryRow:Commentary"));
        QVERIFY(card);
        QTRY_COMPARE(page.libraryRows()->rows().at(0).location, QStringLiteral("/theologian/mhcc"));
        // The pointer would have turned null had the card been deleted when its destination
        // changed. Only the row's location may be updated, not the widget.
        QVERIFY(card);
        QCOMPARE(page.findChild<QWidget *>(QStringLiteral("HistoryLibraryRow:Commentary")), card.data());
        QVERIFY(page.libraryRows()->tapRow(QStringLiteral("Commentary")));
        QCOMPARE(shown.router->location(), QStringLiteral("/theologian/mhcc"));
        runToEnd(CommentaryStorageService::instance().uninstall(QStringLiteral("mhcc")));
    }

    void entryPageStates()
    {
        Shown<LibraryHistoryScreen> creed({420, 860}, [](Router &router) {
            return new LibraryHistoryScreen(HistoryKind::creed, QStringLiteral("westminster-confession"), router);
        });
        QCOMPARE(creed.widget->title(), QStringLiteral("History"));
        QVERIFY(!creed.widget->isWide());
        // A creed's row leads to its text under the same id as the history entry, so the two have
        // to go on sharing ids.
        QCOMPARE(creed.widget->libraryRows()->rows().at(0).location, QStringLiteral("/confessions/westminster-confession"));
        // A creed whose text the program carries is on the device; one it has no text of is not.
        for (const auto &[id, onDevice] : {std::pair{"apostles-creed", true}, std::pair{"westminster-confession", false}}) {
            // The rows are worked out from an entry alone, without a page. The two entries differ
            // only in their id, so the id decides whether the text counts as being on the device.
            const HistoryLibraryRowData row =
                historyLibraryRowsFor(entryOf(HistoryKind::creed, QString::fromLatin1(id), 1600)).at(0);
            QCOMPARE(row.onDevice, onDevice);
            QCOMPARE(row.shownSubtitle(),
                     onDevice ? QStringLiteral("On this device") : QStringLiteral("Not on this device · reads online"));
        }
        QVERIFY(saveHistoryShot(*creed.widget, "history-creed-420x860.png"));

        LibraryHistoryProvider::instance().setForTesting(std::nullopt);
        // The id exists, but as a creed, while the page asks for a person. Entries are found by
        // kind and id together, so the page shows its spinner while loading and then says that the
        // story is missing. The title still follows the kind that was asked for.
        Shown<LibraryHistoryScreen> missing({420, 860}, [](Router &router) {
            return new LibraryHistoryScreen(HistoryKind::person, QStringLiteral("westminster-confession"), router);
        });
        QVERIFY(missing.widget->showsSpinner());
        LibraryHistoryProvider::instance().setForTesting(builtInHistory());
        QTRY_COMPARE(missing.widget->missingText(), QStringLiteral("This story is not in the library yet."));
        QCOMPARE(missing.widget->title(), QStringLiteral("Story"));

        // An id with spaces shows how it is written into the address: each space becomes a plus
        // sign in the query.
        HistoryEntry hymn = entryOf(HistoryKind::hymn, "o god our help", 1719);
        const QList<HistoryLibraryRowData> rows = historyLibraryRowsFor(hymn);
        QCOMPARE(rows.at(0).location, QStringLiteral("/now-playing?play=o+god+our+help"));
        QVERIFY(!rows.at(0).onDevice);
    }

    // A story with nothing of its own in the library shows no "In your library" over nothing.
    void aStoryWithNothingInTheLibraryHasNoSuchHeading_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("desktop") << QSize(1280, 800);
        QTest::newRow("narrow") << QSize(420, 860);
    }
    void aStoryWithNothingInTheLibraryHasNoSuchHeading()
    {
        QFETCH(QSize, size);
        LibraryHistory alone;
        // The id matches nothing that is stored, so the page has an entry to tell about but no
        // rows to offer.
        alone.peopleShelf.push_back(entryOf(HistoryKind::person, QStringLiteral("nobody-here"), 1600));
        LibraryHistoryProvider::instance().setForTesting(alone);
        Shown<LibraryHistoryScreen> page(size, [](Router &router) {
            return new LibraryHistoryScreen(HistoryKind::person, QStringLiteral("nobody-here"), router);
        });
        QVERIFY(page.widget->libraryRows());
        QVERIFY(page.widget->libraryRows()->rows().isEmpty());
        QVERIFY(!page.widget->libraryRows()->isVisible());
        // Every text on the page is searched, not just those inside the hidden rows, because the
        // heading could be placed outside them. A heading that exists but is hidden is allowed.
        for (const KitText *text : page.widget->findChildren<KitText *>())
            QVERIFY2(!text->isVisible() || text->text() != QStringLiteral("In your library"), "a heading over nothing");
    }

    void contemporariesAreCappedByLayout_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("shown");
        QTest::newRow("desktop") << QSize(1280, 800) << 12;
        QTest::newRow("narrow") << QSize(420, 860) << 8;
    }
    void contemporariesAreCappedByLayout()
    {
        QFETCH(QSize, size);
        QFETCH(int, shown);
        LibraryHistory crowd;
        // Fifteen people from 1600 to 1614, one of them being the page's own entry. The remaining
        // 14 exceed both limits, so the counts of 12 and 8 come from the caps and not from a lack
        // of people.
        for (int i = 0; i < 15; ++i)
            crowd.peopleShelf.push_back(entryOf(HistoryKind::person, QStringLiteral("p%1").arg(i), 1600 + i));
        LibraryHistoryProvider::instance().setForTesting(crowd);
        Shown<LibraryHistoryScreen> page(size, [](Router &router) {
            return new LibraryHistoryScreen(HistoryKind::person, QStringLiteral("p0"), router);
        });
        QCOMPARE(page.widget->contemporaries()->itemCount(), shown);
    }

    void sourcesOpenOnlyWebAddresses()
    {
        HistoryEntry person = entryOf(HistoryKind::person, "cited", 1600, 1);
        person.sources = {{.title = "Web", .url = "https://example.org/a"},
                          {.title = "Script", .url = "javascript:alert(1)"},
                          {.title = "File", .url = "file:///etc/passwd"}};
        LibraryHistory history;
        history.peopleShelf = {person};
        LibraryHistoryProvider::instance().setForTesting(history);
        QList<QUrl> opened;
        // Records the addresses instead of opening them, and reports success by returning true. It
        // holds `opened` by reference, so it must not stay installed longer than that list exists.
        setExternalLinkOpenerForTesting([&opened](const QUrl &url) {
            opened.push_back(url);
            return true;
        });
        Shown<LibraryHistoryScreen> page({420, 860}, [](Router &router) {
            return new LibraryHistoryScreen(HistoryKind::person, QStringLiteral("cited"), router);
        });
        const QList<HistoryPressable *> rows = page.widget->findChildren<HistoryPressable *>(QStringLiteral("HistorySourceRow"));
        // All three sources are listed and all three rows are pressed; only the first address may
        // reach the opener.
        QCOMPARE(rows.size(), 3);
        for (HistoryPressable *row : rows)
            row->press();
        // Taken out before the final comparison, because a failing QCOMPARE leaves the function
        // immediately and the opener would then refer to a list that is gone.
        setExternalLinkOpenerForTesting({});
        QCOMPARE(opened, QList<QUrl>{QUrl(QStringLiteral("https://example.org/a"))});
    }

    void theTimelineOpensOnItsEra_data()
    {
        QTest::addColumn<std::optional<QString>>("era");
        QTest::addColumn<QString>("heading");
        // No era at all and an era that is not known both open on the first one, so a wrong era in
        // an address still leads to a page.
        QTest::newRow("none") << std::optional<QString>() << "Early Church";
        QTest::newRow("nope") << std::optional<QString>("nope") << "Early Church";
        QTest::newRow("c17") << std::optional<QString>("c17") << "17th century";
    }
    void theTimelineOpensOnItsEra()
    {
        QFETCH(std::optional<QString>, era);
        QFETCH(QString, heading);
        Shown<LibraryTimelineScreen> shown({1280, 800},
                                           [era](Router &router) { return new LibraryTimelineScreen(era, router); });
        QCOMPARE(shown.widget->headingName(), heading);
        QCOMPARE(shown.widget->railCounts().size(), 6);
        // Only one row takes the picture. Comparing an empty optional with a string is simply
        // false, so the row without an era passes by here.
        if (era == QStringLiteral("c17"))
            QVERIFY(saveHistoryShot(*shown.widget, "library-timeline-c17-1280x800.png"));
    }

    void timelineListsAndWalls()
    {
        // The numbers stand on either side of the limit of 8 rows: nine creeds are one too many,
        // eight hymns just fit. With the twelve people they make 29, all in the 1600s, which is
        // what the fourth place on the rail shows.
        LibraryHistory history;
        for (int i = 0; i < 9; ++i)
            history.creedShelf.push_back(entryOf(HistoryKind::creed, QStringLiteral("c%1").arg(i), 1600 + i));
        for (int i = 0; i < 8; ++i)
            history.hymnShelf.push_back(entryOf(HistoryKind::hymn, QStringLiteral("h%1").arg(i), 1650 + i));
        for (int i = 0; i < 12; ++i)
            history.peopleShelf.push_back(entryOf(HistoryKind::person, QStringLiteral("p%1").arg(i), 1610 + i));
        LibraryHistoryProvider::instance().setForTesting(history);
        Shown<LibraryTimelineScreen> shown({1280, 800}, [](Router &router) {
            return new LibraryTimelineScreen(QStringLiteral("c17"), router);
        });
        LibraryTimelineScreen &timeline = *shown.widget;
        QCOMPARE(timeline.railCounts(), (QStringList{"0", "0", "0", "29", "0", "0"}));
        QTRY_VERIFY(timeline.wallColumns() >= 4);
        const QList<TimelineWorkList *> lists = timeline.workLists();
        QCOMPARE(lists.size(), 2);
        // Tells the two lists apart by their titles, so the test does not depend on which of them
        // is placed first.
        TimelineWorkList *creeds = lists.at(0)->title().startsWith("Creeds") ? lists.at(0) : lists.at(1);
        TimelineWorkList *hymns = creeds == lists.at(0) ? lists.at(1) : lists.at(0);
        QCOMPARE(creeds->title(), QStringLiteral("Creeds · 9"));
        QCOMPARE(creeds->shownRows(), 8);
        QVERIFY(creeds->showAllButton());
        QCOMPARE(creeds->showAllButton()->accessibleName(), QStringLiteral("Show all 9"));
        QCOMPARE(hymns->shownRows(), 8);
        // Exactly 8 entries are all visible already, so there is nothing left for a button to
        // show.
        QVERIFY(!hymns->showAllButton());
        tap(creeds->showAllButton());
        QTRY_COMPARE(creeds->shownRows(), 9);
        QVERIFY(!creeds->showAllButton());
        // An empty era reads "0" on the rail and says so on its page; coming back starts collapsed.
        tap(timeline.eraButtons().at(0));
        QCOMPARE(timeline.emptyText(), QStringLiteral("Nothing on the shelves from these years yet."));
        // Leaving the era and coming back gives the list its collapsed state again: the creeds
        // that had been expanded to nine are back to eight rows.
        tap(timeline.eraButtons().at(3));
        QTRY_COMPARE(timeline.workLists().size(), 2);
        for (TimelineWorkList *list : timeline.workLists())
            QCOMPARE(list->shownRows(), 8);
    }

    // The history changing while a page is shown: the control holding the keys
    // stays when nothing new is drawn, and else its like on the new page holds
    // them, shown in that same turn, on the desktop and on a narrow window.
    void aHistoryChangeKeepsTheControlHoldingTheKeys_data()
    {
        QTest::addColumn<bool>("timeline");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("drawsAnew");
        // Two pages, two widths and two kinds of change make eight rows, each named after its
        // combination, such as "timeline, 1280, nothing new".
        for (const bool timeline : {true, false})
            for (const int width : {1280, 420})
                for (const bool anew : {false, true})
                    QTest::addRow("%s, %d, %s", timeline ? "timeline" : "entry page", width,
                                  anew ? "a new creed" : "nothing new")
                        << timeline << width << anew;
    }
    void aHistoryChangeKeepsTheControlHoldingTheKeys()
    {
        QFETCH(bool, timeline);
        QFETCH(int, width);
        QFETCH(bool, drawsAnew);
        LibraryHistory history;
        for (int i = 0; i < 3; ++i)
            history.creedShelf.push_back(entryOf(HistoryKind::creed, QStringLiteral("c%1").arg(i), 1600 + i));
        for (int i = 0; i < 4; ++i)
            history.peopleShelf.push_back(entryOf(HistoryKind::person, QStringLiteral("p%1").arg(i), 1610 + i, 2));
        LibraryHistoryProvider::instance().setForTesting(history);
        // Both pages keep a reference to the router, so it is declared first and destroyed last.
        std::unique_ptr<Router> router = libraryRouter();
        std::unique_ptr<QWidget> page;
        if (timeline)
            page = std::make_unique<LibraryTimelineScreen>(QStringLiteral("c17"), *router);
        else
            page = std::make_unique<LibraryHistoryScreen>(HistoryKind::person, QStringLiteral("p0"), *router);
        // Finds the control again on each call, since a redraw may replace it: the c17 button on
        // the timeline, the second focusable contemporary on the entry page. QList::value() gives
        // null for an index out of range, so a control that is not there yet is simply waited for.
        const auto held = [&]() -> QWidget * {
            if (auto *screen = qobject_cast<LibraryTimelineScreen *>(page.get()))
                return screen->eraButtons().value(3);
            auto *entry = static_cast<LibraryHistoryScreen *>(page.get());
            return entry->contemporaries() ? focusableWithin(entry->contemporaries()).value(1) : nullptr;
        };
        page->resize(width, 800);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        QTRY_VERIFY(isShown(held()));
        QPointer<QWidget> before = held();
        // The widget may be replaced, so it is recognised afterwards by its object name and
        // accessible name together. The text is built now because the old widget may no longer
        // exist later.
        const QString name = before->objectName() + QLatin1Char('|') + before->accessibleName();
        before->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(before->hasFocus());

        bool shownInTheTurn = false;
        QString holding;
        // Connected after the page's own connections, so it looks at the focus once the page has
        // redrawn but before the provider's signal has returned. Focus that came back only in a
        // later turn would not be recorded.
        connect(&LibraryHistoryProvider::instance(), &LibraryHistoryProvider::changed, page.get(), [&] {
            QWidget *focused = QApplication::focusWidget();
            shownInTheTurn = focused && focused->isVisible();
            holding = focused ? focused->objectName() + QLatin1Char('|') + focused->accessibleName() : QString();
        });
        // The extra creed is from 1620 and so belongs to the century on show, which makes the page
        // draw something new. Otherwise the same history is set again, and the provider announces
        // it all the same.
        if (drawsAnew)
            history.creedShelf.push_back(entryOf(HistoryKind::creed, QStringLiteral("c9"), 1620));
        LibraryHistoryProvider::instance().setForTesting(history);
        QVERIFY2(shownInTheTurn, "the control holding the keys was hidden in the turn the history came");
        QCOMPARE(holding, name);
        // After a redraw the control may be another widget as long as it holds the focus. When
        // nothing new is drawn it has to be the very same widget.
        if (drawsAnew)
            QVERIFY(held() && held()->hasFocus());
        else
            QVERIFY2(held() == before.data(), "the control holding the keys was built again");
    }

    // "Show all" pressed by the keys: the rows already shown stay, the rest
    // show in the same turn and the keys go to the first of them.
    void showAllByTheKeysKeepsTheRowsAndMovesTheKeysOn()
    {
        // Ten creeds and no people give a single list with 8 rows shown and 2 held back.
        Shown<LibraryTimelineScreen> shown = seventeenthCenturyTimeline(seventeenthCenturyHistory(10, 0), {1280, 800});
        shown.widget->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown.widget.get()));
        QTRY_COMPARE(shown.widget->workLists().size(), 1);
        TimelineWorkList *creeds = shown.widget->workLists().at(0);
        QTRY_VERIFY(isShown(creeds->showAllButton()));
        const QList<QWidget *> rows = creeds->findChildren<QWidget *>(QStringLiteral("TimelineWorkRow"));
        QCOMPARE(rows.size(), 8);
        // QPointer entries turn null when a row is deleted, so the comparison below fails if a row
        // was rebuilt, even if the new one landed at the old address.
        QList<QPointer<QWidget>> kept(rows.begin(), rows.end());
        creeds->showAllButton()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(creeds->showAllButton()->hasFocus());
        // The key goes to whatever holds the focus, as a real key press would. The checks after it
        // do not wait, so the new rows have to be there by the time the key press returns.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(creeds->shownRows(), 10);
        const QList<QWidget *> all = creeds->findChildren<QWidget *>(QStringLiteral("TimelineWorkRow"));
        QCOMPARE(all.size(), 10);
        // findChildren() lists widgets in the order of the child list, so the eight rows from
        // before are expected first and the two new ones after them.
        for (int i = 0; i < 8; ++i)
            QVERIFY2(all.at(i) == kept.at(i).data(), qPrintable(QStringLiteral("row %1 was built again").arg(i)));
        for (QWidget *row : all)
            QVERIFY2(row->isVisible(), "a row was hidden in the turn it came");
        // Index 8 is the ninth row, the first that was hidden. The button that held the keys has
        // gone, so they have to move somewhere useful.
        QCOMPARE(QApplication::focusWidget(), all.at(8));
    }

    // The people wall given another width while shown (the page growing past
    // the window brings its scroll bar; the window narrowing): its cards stay
    // the same widgets, the keys stay where they were, and none moves further
    // than the change of width forces.
    void thePeopleWallKeepsItsCardsWhenItsWidthChanges_data()
    {
        QTest::addColumn<bool>("pageGrows");
        QTest::newRow("the page grows past the window") << true;
        QTest::newRow("the window narrows") << false;
    }
    void thePeopleWallKeepsItsCardsWhenItsWidthChanges()
    {
        QFETCH(bool, pageGrows);
        // The height of 1400 is chosen so that the page fits while the list shows 8 of its 40
        // creeds and no longer fits once all are shown, which brings the scroll bar. The seven
        // people are the cards to be watched.
        Shown<LibraryTimelineScreen> shown = seventeenthCenturyTimeline(seventeenthCenturyHistory(40, 7), {1280, 1400});
        shown.widget->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shown.widget.get()));
        QTRY_COMPARE(shown.widget->workLists().size(), 1);
        auto *wall = shown.widget->findChild<QWidget *>(QStringLiteral("TimelinePeopleWall"));
        QVERIFY(wall);
        // Climbs from the list to the page's content, then to the scroll area's viewport, then to
        // the scroll area itself. One more or one fewer container in between makes the cast give
        // null, and the next check then fails.
        auto *page = qobject_cast<QScrollArea *>(shown.widget->workLists().at(0)->parentWidget()->parentWidget()->parentWidget());
        QVERIFY(page);
        QTRY_VERIFY(isShown(wall) && wall->width() > 0);
        QVERIFY2(!page->verticalScrollBar()->isVisible(), "the page scrolls before it grows");
        // Direct children only, so that nothing nested inside a card is counted. The positions
        // saved below are therefore all relative to the wall.
        const QList<TimelinePersonCard *> cards = wall->findChildren<TimelinePersonCard *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(cards.size(), 7);
        const QList<QPointer<TimelinePersonCard>> kept(cards.begin(), cards.end());
        QList<QRect> placed;
        for (const TimelinePersonCard *card : cards)
            placed.push_back(card->geometry());
        cards.at(6)->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(cards.at(6)->hasFocus());
        const int before = wall->width();

        // Both cases take width from the wall: the first by bringing the scroll bar, the second by
        // narrowing the window by the width such a bar asks for. The change is small enough that
        // the cards should not need rearranging.
        if (pageGrows)
            tap(shown.widget->workLists().at(0)->showAllButton());
        else
            shown.widget->resize(1280 - page->verticalScrollBar()->sizeHint().width(), 1400);
        // The press on the page takes the keys to it; the wall's new width takes them nowhere.
        const QPointer<QWidget> holding = QApplication::focusWidget();
        QVERIFY(holding);
        QTRY_VERIFY(wall->width() < before);
        if (pageGrows)
            QVERIFY(page->verticalScrollBar()->isVisible());

        // The most that a card may move sideways. If the wall loses 15 pixels, a card may shift by
        // up to 15 and may not grow wider; a card sent to another column would move by far more
        // and fail.
        const int narrowed = before - wall->width();
        const QList<TimelinePersonCard *> after = wall->findChildren<TimelinePersonCard *>(Qt::FindDirectChildrenOnly);
        QCOMPARE(after.size(), kept.size());
        for (qsizetype i = 0; i < kept.size(); ++i) {
            QVERIFY2(after.at(i) == kept.at(i).data(), qPrintable(QStringLiteral("card %1 was built again").arg(i)));
            const QRect now = after.at(i)->geometry();
            QVERIFY2(std::abs(now.x() - placed.at(i).x()) <= narrowed && now.width() <= placed.at(i).width(),
                     qPrintable(QStringLiteral("card %1 went from %2,%3 %4 wide to %5,%6 %7 wide as the wall narrowed by %8")
                                    .arg(i).arg(placed.at(i).x()).arg(placed.at(i).y()).arg(placed.at(i).width())
                                    .arg(now.x()).arg(now.y()).arg(now.width()).arg(narrowed)));
            QVERIFY(after.at(i)->isVisible());
        }
        // The press may itself have moved the focus, so it is compared with the widget that held
        // it just after the press, not with the card focused at the start.
        QCOMPARE(QApplication::focusWidget(), holding.data());
    }

    void peopleWallColumns_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("wide");
        QTest::addColumn<int>("columns");
        // On the wide layout both 600 and 300 give 4 columns, so the wall does not go below that
        // as it narrows, while 1400 has room for 10. The narrow layout has 3 even when given a
        // width of 1400: there the layout decides and not the width.
        QTest::newRow("600 desktop") << 600 << true << 4;
        QTest::newRow("1400 desktop") << 1400 << true << 10;
        QTest::newRow("300 desktop") << 300 << true << 4;
        QTest::newRow("narrow") << 1400 << false << 3;
    }
    void peopleWallColumns()
    {
        QFETCH(int, width);
        QFETCH(bool, wide);
        QFETCH(int, columns);
        QCOMPARE(timelineWallColumns(width, wide), columns);
    }

    void theNarrowTimelineUsesPills()
    {
        Shown<LibraryTimelineScreen> shown({420, 860}, [](Router &router) {
            return new LibraryTimelineScreen(QStringLiteral("c16"), router);
        });
        QVERIFY(!shown.widget->isWide());
        // The narrow page has no rail, so there are no counts to read, but the six eras are still
        // offered as buttons in the same order, with c16 at index 2.
        QVERIFY(shown.widget->railCounts().isEmpty());
        QCOMPARE(shown.widget->eraButtons().size(), 6);
        QVERIFY(shown.widget->eraButtons().at(2)->property("selected").toBool());
        QTRY_COMPARE(shown.widget->wallColumns(), 3);
        QVERIFY(saveHistoryShot(*shown.widget, "library-timeline-420x860.png"));
        // Picking an era eases its pill in and the previous one out; the page follows at once.
        tap(shown.widget->eraButtons().at(3));
        QCOMPARE(shown.widget->headingName(), QStringLiteral("17th century"));
        // Each pill has its own animation controller as a child, so the two can run in opposite
        // directions at once: the picked one to 1, the one left behind to 0. isAnimating() has to
        // be asked right after the tap, before the short run is over.
        AnimationController *picked = shown.widget->eraButtons().at(3)->findChild<AnimationController *>();
        AnimationController *left = shown.widget->eraButtons().at(2)->findChild<AnimationController *>();
        QVERIFY(picked->isAnimating());
        QTRY_COMPARE(picked->value(), 1.0);
        QTRY_COMPARE(left->value(), 0.0);
    }

    void backlinksShowOnlyWithAnEntry()
    {
        // A null router will do because the chips are only looked at here and none is pressed.
        Router *router = nullptr;
        std::unique_ptr<HistoryBacklink> none(HistoryBacklink::hymn(std::nullopt, router));
        QVERIFY(!none->chip());
        // Without a chip the widget must take no room at all, or the page around it would show an
        // unexplained gap.
        QCOMPARE(none->takenSize(), QSize(0, 0));
        std::unique_ptr<HistoryBacklink> hidden(HistoryBacklink::creed(QStringLiteral("nicaea-i-creed"), router));
        QVERIFY(!hidden->chip());
        std::unique_ptr<HistoryBacklink> hymn(HistoryBacklink::hymn(QStringLiteral("amazing-grace"), router));
        QVERIFY(hymn->chip());
        QCOMPARE(hymn->chip()->accessibleName(), QStringLiteral("The hymn\u2019s story: Amazing Grace"));
        std::unique_ptr<HistoryBacklink> creed(HistoryBacklink::creed(QStringLiteral("heidelberg-catechism"), router));
        QCOMPARE(creed->chip()->label(), QStringLiteral("Its history"));
        // The link is found by a slug made from the author's name, the same helper the letters
        // use, so the spelling of the name has to lead to the id in the history.
        std::unique_ptr<HistoryBacklink> author(HistoryBacklink::letterAuthor(letterAuthorSlug(QStringLiteral("Ignatius of Antioch")), router));
        QVERIFY(author->chip());
        QCOMPARE(author->chip()->label(), QStringLiteral("Their story"));

        LibraryHistory history;
        // Its kind is person but isPerson is off, which is what turns the label from "Their story"
        // into "Its story". Both entries name the same commentary, and the one that comes first on
        // the shelf is the one linked.
        HistoryEntry place = entryOf(HistoryKind::person, "place", 1600);
        place.isPerson = false;
        place.commentary = QStringLiteral("shared");
        HistoryEntry second = entryOf(HistoryKind::person, "second", 1600);
        second.commentary = QStringLiteral("shared");
        history.peopleShelf = {place, second};
        LibraryHistoryProvider::instance().setForTesting(history);
        std::unique_ptr<HistoryBacklink> commentary(HistoryBacklink::commentary(QStringLiteral("shared"), router));
        QCOMPARE(commentary->chip()->entry().id, QStringLiteral("place"));
        QCOMPARE(commentary->chip()->label(), QStringLiteral("Its story"));
        // While loading nothing shows; the pill appears by itself afterwards.
        LibraryHistoryProvider::instance().setForTesting(std::nullopt);
        QVERIFY(!commentary->chip());
        // It is the same backlink object throughout: it drops its chip while the history is away
        // and brings it back when the history returns, without being built again by its page.
        LibraryHistoryProvider::instance().setForTesting(history);
        QVERIFY(commentary->chip());
    }

    // The artwork is offered only where a server can give it: without one the note and the row
    // say why at once, and no button stands there to do nothing.
    void theIllustrationsCatalogue_data()
    {
        QTest::addColumn<QByteArray>("server");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("shot");
        QTest::newRow("a server") << QByteArray("http://127.0.0.1:9")
                                  // The note names no more than the row's pack, which the server describes.
                                  << "The illustrations stream while you are online. Download them to keep them on "
                                     "this device."
                                  << "Streams online · download 24 MB to use offline"
                                  << "illustrations-catalog-1280x800.png";
        QTest::newRow("no account server")
            << QByteArray("https://YOUR_PROJECT.supabase.co")
            << "This copy of Lectorio has no account server set up, so the artwork can't be downloaded."
            << "No account server set up" << "illustrations-no-server-1280x800.png";
    }
    void theIllustrationsCatalogue()
    {
        QFETCH(QByteArray, server);
        LibraryScreenRig rig;
        // Set after the rig, so that this address is the one in force, and before the screen that
        // depends on it is built. The object puts the variable back when it goes, which is after
        // the screen has been destroyed.
        const ScopedEnv address("SUPABASE_URL", server);
        Shown<IllustrationsCatalogScreen> shown(
            {1280, 800}, [&rig](Router &router) { return new IllustrationsCatalogScreen(rig.packs.store, router); });
        QCOMPARE(shown.widget->header()->title(), QStringLiteral("Illustrations"));
        QTEST(shown.widget->noteText(), "note");
        // The row's status is final only when the store has loaded and no refresh is running. The
        // note was checked earlier on purpose, since it has to be right from the start.
        QTRY_VERIFY(rig.packs.store.loaded() && !rig.packs.store.refreshing());
        QTRY_COMPARE(shown.widget->header()->subtitle(), QStringLiteral("Not on this device"));
        AssetPackRow *row = shown.widget->findChild<AssetPackRow *>();
        QVERIFY(row);
        QTEST(row->statusText(), "status");
        // The button has to exist in the one case and be absent in the other, not merely disabled;
        // the two sides of the comparison cover both rows.
        QCOMPARE(row->controlButton() != nullptr, !server.contains("YOUR_PROJECT"));
        QFETCH(QString, shot);
        QVERIFY(saveHistoryShot(*shown.widget, shot));
    }
};

// Makes the class known to the test runner. The moc include below it is needed because a class
// with Q_OBJECT is declared in a source file, and it has to come after the class.
LECTORIO_TEST(LibraryHistoryScreensTest)
#include "library_history_screens_test.moc"
