/*
 * Tests the Bible drawer and its settings dock as a user would work them, with taps on books, grid
 * cells, menu rows and the dock's pill. DrawerRig supplies the surroundings: stores, a router, a
 * scripted source that records its calls and can fail or hold replies, and the shared drawer
 * animation. A test scripts the source first, then calls open(), because opening is what loads the
 * book index. Results are read from the drawer, the router's location and the recorded calls.
 */
#include "services/bible/reader/translation_store.h"
#include "features/bible/drawer/drawer_fixtures.h"
#include "features/bible/presentation/widgets/bible_drawer.h"
#include "features/bible/presentation/widgets/bible_drawer/chapter_verse_grid.h"
#include "features/bible/presentation/widgets/bible_drawer/drawer_book_button.h"
#include "features/bible/presentation/widgets/bible_drawer/drawer_menu_row.h"
#include "features/bible/presentation/widgets/bible_drawer/drawer_settings_dock.h"
#include "shared/state/drawer_animation_store.h"
#include "shared/widgets/text/kit_text.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The books are listed out of canon order on purpose. The last argument is the canon position, by
// which the drawer has to sort: John is 43 and comes after Matthew at 40.
QList<BibleBookMeta> sampleBooks()
{
    return {drawerBook("john", "John", "NT", 43), drawerBook("genesis", "Genesis", "OT", 1),
            drawerBook("exodus", "Exodus", "OT", 2), drawerBook("obadiah", "Obadiah", "OT", 31),
            drawerBook("matthew", "Matthew", "NT", 40)};
}

QList<int> countsOf(int chapters, int verses = 20)
{
    // The parentheses matter: they make a list of that many equal entries, whereas braces would
    // make a list of just the two numbers. countsOf(21) is 21 chapters of 20 verses.
    return QList<int>(chapters, verses);
}

// A drawer over a scripted source in a window of its own.
struct DrawerRig {
    // The drawer is declared after the stores, source and router it is given, so it would also be
    // destroyed before them.
    TempPreferences prefs;
    TranslationStore translations;
    AuthStore auth;
    ScriptedDrawerSource scripted;
    std::unique_ptr<Router> router = drawerRouter();
    QObject tickerOwner;
    std::unique_ptr<BibleDrawer> drawer;
    int navigated = 0;

    // The shared animation store gets its controller before a drawer is built on it. Only kjv can
    // be loaded whatever the reading is, so DrawerRig("web") starts out in the fallback case.
    explicit DrawerRig(const QString &reading = QStringLiteral("kjv"))
    {
        DrawerAnimationStore::instance().initializeController(&tickerOwner);
        runToEnd(translations.setTranslationId(reading));
        scripted.loadable = {QStringLiteral("kjv")};
        scripted.books.insert(QStringLiteral("kjv"), sampleBooks());
        scripted.counts.insert(QStringLiteral("john"), countsOf(21));
        scripted.counts.insert(QStringLiteral("genesis"), countsOf(50));
        scripted.counts.insert(QStringLiteral("obadiah"), countsOf(1, 21));
        scripted.counts.insert(QStringLiteral("exodus"), countsOf(40));
    }
    ~DrawerRig()
    {
        // The drawer uses the animation store, so it has to go before dispose() ends that store's
        // controller.
        drawer.reset();
        DrawerAnimationStore::instance().dispose();
    }

    // Opening again replaces the drawer, so references and pointers taken from an earlier call are
    // no longer valid afterwards.
    BibleDrawer &open(bool embedded = false)
    {
        drawer = std::make_unique<BibleDrawer>(
            BibleDrawerOptions{.embedded = embedded, .onNavigate = [this] { ++navigated; }, .router = router.get()},
            translations, auth, DrawerAnimationStore::instance(), scripted.source());
        drawer->resize(420, 860);
        drawer->show();
        settle();
        return *drawer;
    }

    void settle() const
    {
        // Handling one event can post another, as when a finished load leads to a layout update,
        // so a few rounds are run instead of one.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    [[nodiscard]] QWidget *shownState() const
    {
        // The list, loading and error states are pages of one stacked layout. The unchecked cast
        // depends on the list's parent having that layout.
        auto *stack = static_cast<QStackedLayout *>(drawer->list()->parentWidget()->layout());
        return stack->currentWidget();
    }

    // This is a toggle: a tap on the book that is already open closes it.
    void expand(const QString &book)
    {
        tap(drawer->bookButton(book));
        settle();
    }

    // Chapters and verses are rectangles within the grid and not widgets, so the click goes to the
    // grid at the cell's centre. Cell numbers count from 1, as chapters and verses do.
    void tapGrid(const QRect &cell) const
    {
        QTest::mouseClick(drawer->grid(), Qt::LeftButton, {}, cell.center());
        QCoreApplication::processEvents();
    }
};

} // namespace

class BibleDrawerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void booksStandInTwoTestamentColumnsInCanonOrder()
    {
        DrawerRig rig;
        BibleDrawer &drawer = rig.open();
        // The extra parentheses keep the commas of the braced list from being read as separate
        // macro arguments.
        QCOMPARE(drawer.leftBooks(), (QStringList{"genesis", "exodus", "obadiah"}));
        QCOMPARE(drawer.rightBooks(), (QStringList{"matthew", "john"}));
        // The longer column decides the row count: three books on the left and two on the right
        // give three rows.
        QCOMPARE(drawer.bookRowCount(), 3);
        QCOMPARE(rig.shownState(), drawer.list());
        // Nothing open: every name at half strength.
        QVERIFY(!drawer.bookButton("genesis")->expanded());
        QVERIFY(!drawer.grid()->isVisible());
    }

    void aNewTestamentOnlyIndexLeavesTheLeftCellsEmpty()
    {
        DrawerRig rig;
        // The index is replaced before open(), which is when it is read.
        rig.scripted.books.insert("kjv", {drawerBook("matthew", "Matthew", "NT", 40), drawerBook("mark", "Mark", "NT", 41)});
        BibleDrawer &drawer = rig.open();
        QVERIFY(drawer.leftBooks().isEmpty());
        QCOMPARE(drawer.bookRowCount(), 2);
    }

    // When the reading translation is itself the fallback, a failure must not cause a second
    // request for the same thing. The recorded calls therefore hold one entry apiece.
    void readingKjvTriesIndexAndCountsOnce()
    {
        DrawerRig rig;
        rig.scripted.countsFailFor = {"kjv"};
        BibleDrawer &drawer = rig.open();
        rig.expand("john");
        QCOMPARE(rig.scripted.loadCalls, QStringList{"kjv"});
        QCOMPARE(rig.scripted.countCalls, QStringList{"john/kjv"});
        // No translation gives counts: the book opens with no chapter cells.
        QCOMPARE(drawer.expandedBook(), std::optional<QString>("john"));
        QCOMPARE(drawer.grid()->chapterCount(), 0);
        QVERIFY(!drawer.grid()->loading());
    }

    void aFailedReadingIndexFallsBackToKjvAndKeepsTheReadingIdInTheRoute()
    {
        DrawerRig rig("web");
        BibleDrawer &drawer = rig.open();
        // The order shows that the reading translation is tried before kjv.
        QCOMPARE(rig.scripted.loadCalls, (QStringList{"web", "kjv"}));
        QCOMPARE(drawer.loadedTranslation(), std::optional<QString>("kjv"));
        QCOMPARE(drawer.rightBooks(), (QStringList{"matthew", "john"}));
        rig.expand("john");
        // Counts are asked of the translation whose index was loaded, while the route keeps the
        // one being read. This is why kjv appears here and web in the location below.
        QCOMPARE(rig.scripted.countCalls, QStringList{"john/kjv"});
        drawer.selectChapter(3);
        rig.tapGrid(drawer.grid()->verseCell(16));
        QCOMPARE(rig.router->location(), QString("/bible?book=john&chapter=3&verse=16&translation=web"));
    }

    void neitherIndexLoadingShowsTheErrorState()
    {
        DrawerRig rig("web");
        // Cleared after the rig's constructor, which adds kjv, and before open() starts to load.
        rig.scripted.loadable.clear();
        BibleDrawer &drawer = rig.open();
        QVERIFY(drawer.indexLoadFailed());
        QWidget *shown = rig.shownState();
        QCOMPARE(shown->objectName(), QString("DrawerError"));
        auto *text = shown->findChild<KitText *>();
        QCOMPARE(text->text(), QString("Unable to load Bible data."));
        // The dock stays usable over the error.
        QVERIFY(drawer.dock()->pill()->isVisible());
    }

    void aVerseTapGoesToTheReaderClosesTheDrawerAndCollapses()
    {
        DrawerRig rig;
        BibleDrawer &drawer = rig.open();
        // Both the animation value and the scroll position are moved away from zero first, so that
        // the checks for zero at the end prove that the tap reset them.
        DrawerAnimationStore::instance().controller()->setValue(1);
        rig.expand("john");
        drawer.list()->verticalScrollBar()->setValue(drawer.list()->verticalScrollBar()->maximum());
        rig.tapGrid(drawer.grid()->chapterCell(3));
        QCOMPARE(drawer.chosenChapter(), std::optional<int>(3));
        QCOMPARE(drawer.grid()->verseCount(), 20);
        rig.tapGrid(drawer.grid()->verseCell(16));
        QCOMPARE(rig.router->location(), QString("/bible?book=john&chapter=3&verse=16&translation=kjv"));
        QVERIFY(!rig.router->location().contains("flash"));
        QCOMPARE(rig.navigated, 1);
        // The drawer closes by animation, so its progress is polled until it reaches zero.
        QTRY_COMPARE(DrawerAnimationStore::instance().dragProgress(), 0.0);
        QVERIFY(!drawer.expandedBook());
        QVERIFY(!drawer.chosenChapter());
        QCOMPARE(drawer.list()->verticalScrollBar()->value(), 0);
    }

    // Qt Test pairs this table with the test by the _data suffix. With five columns, 50 chapters
    // fill 10 rows, and 1 chapter fills one row with 4 empty cells. Panel rows count from 0:
    // chapter 23 gives (23 - 1) / 5 = 4, and chapter 5 is still in row 0.
    void chapterRowsAndTheVersePanel_data()
    {
        QTest::addColumn<QString>("book");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("empty");
        QTest::addColumn<int>("chapter");
        QTest::addColumn<int>("panelAfterRow");
        QTest::newRow("50 chapters, chapter 23") << "genesis" << 10 << 0 << 23 << 4;
        QTest::newRow("50 chapters, chapter 50") << "genesis" << 10 << 0 << 50 << 9;
        QTest::newRow("40 chapters, chapter 5") << "exodus" << 8 << 0 << 5 << 0;
        QTest::newRow("1 chapter") << "obadiah" << 1 << 4 << 1 << 0;
    }
    void chapterRowsAndTheVersePanel()
    {
        QFETCH(QString, book);
        QFETCH(int, rows);
        QFETCH(int, empty);
        QFETCH(int, chapter);
        QFETCH(int, panelAfterRow);
        DrawerRig rig;
        BibleDrawer &drawer = rig.open();
        rig.expand(book);
        ChapterVerseGrid *grid = drawer.grid();
        QCOMPARE(grid->chapterRowCount(), rows);
        QCOMPARE(grid->emptyCellCount(), empty);
        drawer.selectChapter(chapter);
        QCOMPARE(grid->versePanelAfterRow(), std::optional<int>(panelAfterRow));
        const QRect panel = grid->versePanel();
        // Finds the last chapter in the chosen row. For chapter 23 it is (4 + 1) * 5 = 25, so the
        // panel must lie between the cells of 25 and 26. For Obadiah the limit of one chapter
        // applies, and there is no following row to compare with.
        const int lastInRow = std::min(grid->chapterCount(), (panelAfterRow + 1) * ChapterVerseGrid::kColumns);
        QVERIFY(panel.top() > grid->chapterCell(lastInRow).bottom());
        if (lastInRow < grid->chapterCount())
            QVERIFY(panel.bottom() < grid->chapterCell(lastInRow + 1).top());
        QVERIFY(grid->verseCell(grid->verseCount()).bottom() <= panel.bottom());
        QVERIFY(grid->height() >= grid->chapterCell(grid->chapterCount()).bottom());
        // The grid follows the book's own row.
        const bool left = drawer.leftBooks().contains(book);
        // The row is the book's index within its own column, so Exodus gives 1 although the right
        // column has books of its own.
        QCOMPARE(drawer.gridAfterRow(), std::optional<int>(int((left ? drawer.leftBooks() : drawer.rightBooks()).indexOf(book))));
    }

    // Exodus and John both stand at index 1 of their columns, so the grid's row stays 1 when the
    // selection moves between them. The expanded book and the button state are what show the
    // change.
    void tappingTheOpenBookClosesItAndAnotherBookMovesTheGrid()
    {
        DrawerRig rig;
        BibleDrawer &drawer = rig.open();
        rig.expand("exodus");
        drawer.selectChapter(4);
        QCOMPARE(drawer.gridAfterRow(), std::optional<int>(1));
        QVERIFY(drawer.bookButton("exodus")->expanded());
        rig.expand("john");
        QCOMPARE(drawer.gridAfterRow(), std::optional<int>(1));
        QCOMPARE(drawer.expandedBook(), std::optional<QString>("john"));
        QVERIFY(!drawer.chosenChapter());
        QVERIFY(!drawer.bookButton("exodus")->expanded());
        rig.expand("genesis");
        QCOMPARE(drawer.gridAfterRow(), std::optional<int>(0));
        rig.expand("genesis");
        QVERIFY(!drawer.expandedBook());
        QVERIFY(!drawer.grid()->isVisible());
    }

    void aTranslationChangeClosesTheVersePanelAndShowsLoading()
    {
        DrawerRig rig;
        rig.scripted.loadable.append("web");
        rig.scripted.books.insert("web", sampleBooks());
        BibleDrawer &drawer = rig.open();
        rig.expand("john");
        drawer.selectChapter(3);
        // The kjv index is already loaded by now, so taking both names away affects just the load
        // that the translation change starts.
        rig.scripted.loadable.removeAll("web");
        rig.scripted.loadable.removeAll("kjv");
        rig.scripted.holdCounts = true;
        // A change of the store's other fields changes nothing.
        runToEnd(rig.translations.setParallel(true));
        QCOMPARE(drawer.chosenChapter(), std::optional<int>(3));
        runToEnd(rig.translations.setTranslationId("web"));
        rig.settle();
        QVERIFY(!drawer.expandedBook());
        QVERIFY(!drawer.chosenChapter());
        // Neither index can load any more, so the drawer may be found still loading or already at
        // the error; both count as having left the old list.
        QVERIFY(rig.shownState()->objectName() == QString("DrawerError") ||
                rig.shownState()->objectName() == QString("DrawerLoading"));
    }

    // Each count request waits at a gate, numbered in order of asking: 0 is Genesis and 1 is John.
    // Opening gate 0 delivers a reply for a book that is no longer selected, which must neither
    // fill the grid nor end the loading state. Gate 1 then brings John's 21 chapters.
    void lateCountsAreDroppedAndTheLastSelectionWins()
    {
        DrawerRig rig;
        rig.scripted.holdCounts = true;
        BibleDrawer &drawer = rig.open();
        rig.expand("genesis");
        QVERIFY(drawer.grid()->loading());
        rig.expand("john");
        QCOMPARE(rig.scripted.held.size(), 2);
        rig.scripted.held.at(0)->open();
        rig.settle();
        QVERIFY(drawer.grid()->loading());
        QCOMPARE(drawer.grid()->chapterCount(), 0);
        rig.scripted.held.at(1)->open();
        rig.settle();
        QVERIFY(!drawer.grid()->loading());
        QCOMPARE(drawer.grid()->chapterCount(), 21);
    }

    void aLoadFinishingAfterTheDrawerIsGoneChangesNothing()
    {
        DrawerRig rig;
        rig.scripted.holdCounts = true;
        rig.open();
        rig.expand("genesis");
        // The request is still waiting at its gate when the drawer is destroyed. Opening the gate
        // afterwards lets the pending work resume with no drawer to report to, and no further
        // request may follow.
        rig.drawer.reset();
        rig.scripted.held.at(0)->open();
        rig.settle();
        QCOMPARE(rig.scripted.countCalls, QStringList{"genesis/kjv"});
    }

    void theNameLineShowsOnlyEmbeddedWithAUser()
    {
        DrawerRig rig;
        // The name is the trimmed address up to the at sign. An address without one, as in the
        // last case, is used whole.
        rig.auth.setSessionForTesting(sessionFor("  jane.doe@example.org "));
        QCOMPARE(BibleDrawer::accountName(rig.auth), std::optional<QString>("jane.doe"));
        QCOMPARE(rig.open(true).nameLine(), std::optional<QString>("Name: jane.doe"));
        QVERIFY(!rig.drawer->dock());
        QVERIFY(!rig.open(false).nameLine());
        // The same embedded drawer stays open through the following session changes, so its name
        // line has to follow the store without being rebuilt.
        rig.open(true);
        rig.auth.setSessionForTesting(std::nullopt);
        QVERIFY(!rig.drawer->nameLine());
        rig.auth.setSessionForTesting(sessionFor("plain"));
        QCOMPARE(rig.drawer->nameLine(), std::optional<QString>("Name: plain"));
    }

    void menuRowsPopTheStackAndGoToTheirSection()
    {
        DrawerRig rig;
        BibleDrawer &drawer = rig.open();
        // A page is pushed first so that there is something to pop. The row must leave a stack
        // that cannot pop, which a plain push to its section would not.
        rig.router->push("/settings");
        auto *row = drawer.findChild<DrawerMenuRow *>("DrawerMenuRow:Creeds");
        QVERIFY(row);
        QCOMPARE(row->spec().svgAsset, std::optional<QString>("assets/icons/creed_shield_cross.svg"));
        tap(row);
        QCOMPARE(rig.router->location(), QString("/confessions"));
        QVERIFY(!rig.router->canPop());
        QStringList labels;
        // The search starts at the menu because the dock's rows are of the same type and would
        // otherwise get into the list.
        for (DrawerMenuRow *menu : drawer.findChild<QWidget *>("DrawerMenu")->findChildren<DrawerMenuRow *>())
            labels.append(menu->spec().label);
        QCOMPARE(labels, (QStringList{"Bible", "Paths", "Topics", "Studies", "Journal", "Analyze", "Analytics", "Lexicon",
                                      "Devotional", "Hymns", "Letters", "Library", "Creeds"}));
        // Opening the embedded drawer destroys the previous one, so the drawer and row obtained
        // above must not be used after this.
        QVERIFY(!rig.open(true).findChild<QWidget *>("DrawerMenu"));
    }
};

// Works the dock through the same rig. Animations are left on here, so tests wait for the
// controller's end value where a movement has to finish.
class DrawerSettingsDockTest : public QObject {
    Q_OBJECT
private:
    static QStringList labelsOf(DrawerSettingsDock *dock)
    {
        QStringList labels;
        for (DrawerMenuRow *row : dock->rows())
            labels.append(row->spec().label);
        return labels;
    }
    // Expects a closed dock, since the pill toggles: a tap on an open one would send the value to
    // 0 and the wait for 1 would fail. It returns void because QTRY_COMPARE leaves the function
    // with a bare return on failure.
    static void openFully(DrawerSettingsDock *dock)
    {
        tap(dock->pill());
        QTRY_COMPARE(dock->controller()->value(), 1.0);
    }

private Q_SLOTS:
    void rowsFollowTheSession()
    {
        DrawerRig rig;
        DrawerSettingsDock *dock = rig.open().dock();
        // The card does not exist until the dock is first opened.
        QVERIFY(!dock->card());
        openFully(dock);
        QCOMPARE(labelsOf(dock), (QStringList{"Settings", "Account", "Reading & Text", "Customize Links", "Sign In"}));
        QVERIFY(dock->rows().last()->spec().accented);
        QVERIFY(!dock->rows().last()->spec().divider);
        QVERIFY(dock->rows().first()->spec().divider);
        // The session changes while the dock is open, and the last row must follow at once.
        rig.auth.setSessionForTesting(sessionFor("jane@example.org"));
        QCOMPARE(labelsOf(dock).last(), QString("Sign Out"));
    }

    void signInPushesTheSignInPage()
    {
        DrawerRig rig;
        DrawerSettingsDock *dock = rig.open().dock();
        openFully(dock);
        tap(dock->rows().last());
        QCOMPARE(rig.router->location(), QString("/sign-in"));
        QVERIFY(rig.router->canPop());
        QVERIFY(!dock->isOpen());
        // Read without waiting: this row puts the dock's value to 0 straight away instead of
        // running the closing animation.
        QCOMPARE(dock->controller()->value(), 0.0);
    }

    void signOutGoesToTheReaderOrReportsItsFailure()
    {
        DrawerRig rig;
        rig.auth.setSessionForTesting(sessionFor("jane@example.org"));
        signOutClears(rig.auth);
        DrawerSettingsDock *dock = rig.open().dock();
        openFully(dock);
        tap(dock->rows().last());
        QTRY_COMPARE(rig.router->location(), QString("/bible"));
        QVERIFY(!rig.auth.session());

        // Moving away from the reader first makes the failure case clear: a location of /studies
        // afterwards can only mean that no navigation took place.
        rig.router->go("/studies");
        rig.auth.setSessionForTesting(sessionFor("jane@example.org"));
        signOutFails(rig.auth);
        // Opening fully again also depends on the first sign-out having closed the dock.
        openFully(dock);
        tap(dock->rows().last());
        QTRY_COMPARE(snackText(rig.drawer.get()), QString("Sign-out failed — check your connection."));
        QCOMPARE(rig.router->location(), QString("/studies"));
        QVERIFY(rig.auth.session());
    }

    void aLinkRowClosesDockAndDrawerAndPushes()
    {
        DrawerRig rig;
        // Starts the drawer as fully open, so that reaching 0 below shows that the row closed the
        // drawer as well as the dock.
        DrawerAnimationStore::instance().controller()->setValue(1);
        DrawerSettingsDock *dock = rig.open().dock();
        openFully(dock);
        tap(dock->findChild<DrawerMenuRow *>("DrawerMenuRow:Reading & Text"));
        QCOMPARE(rig.router->location(), QString("/settings/reading"));
        QVERIFY(rig.router->canPop());
        QTRY_COMPARE(DrawerAnimationStore::instance().dragProgress(), 0.0);
        QVERIFY(!dock->isOpen());
        QCOMPARE(dock->curveValue(), 0.0);
        QVERIFY(!dock->scrim()->isVisible());
    }

    void aScrimTapClosesTheDockAndReachesNothingBelow()
    {
        DrawerRig rig;
        BibleDrawer &drawer = rig.open();
        DrawerSettingsDock *dock = drawer.dock();
        openFully(dock);
        QVERIFY(dock->scrim()->isVisible());
        DrawerBookButton *book = drawer.bookButton("genesis");
        // Converts the centre of the Genesis button through global coordinates into the scrim's
        // own, so the tap lands right over a book that would expand if it were reached.
        const QPoint over = dock->scrim()->mapFromGlobal(book->mapToGlobal(book->rect().center()));
        QTest::mouseClick(dock->scrim(), Qt::LeftButton, {}, over);
        QVERIFY(!dock->isOpen());
        // The target turns to 0 at once, but the scrim and card stay until the animation ends,
        // which is why the next scrim check polls.
        QCOMPARE(dock->controller()->target(), 0.0);
        QVERIFY(!drawer.expandedBook());
        QTRY_VERIFY(!dock->scrim()->isVisible());
        QVERIFY(!dock->card());
    }

    void aSecondPillTapTurnsTheAnimationAround()
    {
        DrawerRig rig;
        DrawerSettingsDock *dock = rig.open().dock();
        tap(dock->pill());
        QVERIFY(dock->isOpen());
        QVERIFY(dock->controller()->isAnimating());
        QCOMPARE(dock->controller()->target(), 1.0);
        const double before = dock->controller()->value();
        tap(dock->pill());
        QVERIFY(!dock->isOpen());
        QCOMPARE(dock->controller()->target(), 0.0);
        // The second tap must turn the animation around from where it stands. A drop below the
        // earlier value would mean a jump; a slightly higher one is fine, as the opening may have
        // gone on between the two reads.
        QVERIFY(dock->controller()->value() >= before);
        QCOMPARE(dock->controller()->duration(), std::chrono::milliseconds(DrawerSettingsDock::kReverseMs));
        QTRY_COMPARE(dock->controller()->value(), 0.0);
    }
};

// Both classes are registered separately, and the single moc include covers the two of them.
LECTORIO_TEST(BibleDrawerTest)
LECTORIO_TEST(DrawerSettingsDockTest)
#include "bible_drawer_test.moc"
