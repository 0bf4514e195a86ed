// The letters library page over a library of its own: the landing, the
// search debounce, paging by 25, the filters sheet and the desktop grid.

#include "features/letters/letters_env.h"
#include "features/letters/presentation/screens/drawer_letters_screen.h"
#include "features/letters/presentation/widgets/letter_article_row.h"
#include "features/letters/presentation/widgets/letter_topic_chips.h"
#include "features/letters/presentation/widgets/letters_filters_sheet.h"
#include "features/letters/presentation/widgets/letters_timeline_list.h"
#include "features/letters/presentation/widgets/letters_topics_views.h"
#include "shared/navigation/router.h"
#include "shared/widgets/cards/card_pointer_feedback.h"
#include "shared/state/bottom_nav_visibility_store.h"
#include "shared/widgets/icons/kit_icon.h"
#include "shared/widgets/status/install_required_empty_state.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "theme/app_colors.h"
#include "support/kit_pointer.h"
#include "support/scoped_env.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// 26 letters: 20 Reformed ("Grace" in every fifth title), 6 Lutheran.
LetterLibrary generatedLetters()
{
    LetterLibrary library;
    // One letter more than a page of 25 holds, so a list of them all has a second page with a
    // single letter. Multiples of five from 0 to 25 give six titles with Grace, the number the
    // search case expects.
    for (int i = 0; i < 26; ++i) {
        Letter letter;
        letter.id = QStringLiteral("gen-%1").arg(i);
        letter.title = (i % 5 == 0 ? QStringLiteral("Of Grace, letter %1") : QStringLiteral("Letter %1")).arg(i);
        letter.author = i < 20 ? QStringLiteral("John Calvin") : QStringLiteral("Martin Luther");
        letter.tradition = i < 20 ? QStringLiteral("Reformed") : QStringLiteral("Lutheran");
        // The years run from 1520 to 1545 and stay within one century, so the timeline has a
        // single header.
        letter.yearWritten = 1520 + i;
        library.letters.append(letter);
    }
    // Topics on the first letters, so that the landing's cards and the rows show their chips.
    library.topics.insert(QStringLiteral("gen-0"), {QStringLiteral("grace"), QStringLiteral("prayer"), QStringLiteral("love")});
    library.topics.insert(QStringLiteral("gen-1"), {QStringLiteral("faith")});
    return library;
}

// Nothing is awaited, and each call makes a library of its own, so a page can't change another
// page's letters.
QCoro::Task<LetterLibrary> generatedLoader() { co_return generatedLetters(); }

// The same letters, each also on prayer: the topic's list is paged like the others.
QCoro::Task<LetterLibrary> prayerLoader()
{
    LetterLibrary library = generatedLetters();
    // The check keeps gen-0, which already has the topic, from getting it twice. For a letter
    // without topics, operator[] creates the empty list that is appended to. The letters are
    // walked as const, so the loop doesn't detach their list.
    for (const Letter &letter : std::as_const(library.letters))
        if (!library.topics.value(letter.id).contains(QStringLiteral("prayer")))
            library.topics[letter.id].append(QStringLiteral("prayer"));
    co_return library;
}

// Each route builds a blank widget, since the cases look only at the router's location. A path
// that a case navigates to has to be in this list.
std::unique_ptr<Router> lettersRouter()
{
    Router::Config config;
    for (const char *path : {"/letters", "/letters/catalog", "/letters/author/:authorSlug", "/letters/:id"}) {
        RouteEntry route;
        route.path = QString::fromLatin1(path);
        route.name = route.path;
        route.build = [](const RouteState &, Router &) -> QWidget * { return new QWidget; };
        config.routes.append(route);
    }
    config.initialLocation = QStringLiteral("/letters");
    return std::make_unique<Router>(std::move(config));
}

// The shell paints the page's ground in the app; alone, the page paints it.
void paintLettersBackground(QWidget &screen)
{
    QPalette palette = screen.palette();
    palette.setColor(QPalette::Window, AppColors::background());
    screen.setPalette(palette);
    // The palette colour is painted behind the page only with this set; without it the screenshots
    // would lack the ground.
    screen.setAutoFillBackground(true);
}

// The order of the members matters: the screen is constructed with references to the router and
// the visibility store, so both come before it and outlive it. The environment is made first and
// destroyed last, after everything that may read from it.
struct LettersPage {
    LettersEnv env;
    BottomNavVisibilityStore visibility;
    std::unique_ptr<Router> router = lettersRouter();
    DrawerLettersScreen screen;

    explicit LettersPage(QSize size, DrawerLettersScreen::LibraryLoader loader = &generatedLoader)
        : screen(*router, visibility, std::move(loader))
    {
        paintLettersBackground(screen);
        // The size is set before the page is shown, so that its first layout is already the narrow
        // or the wide one the case asks for.
        screen.resize(size);
        // In the program the rail comes before the page in the window's Tab order; shown alone, the
        // window would hand its first focus to the search field, which then shows the whole list.
        screen.setFocus();
        screen.show();
    }
    // Runs the event loop until the library has been read. It gives false when qWaitFor times out,
    // so callers wrap it in QVERIFY rather than carry on with a page that is still loading.
    bool loaded() { return QTest::qWaitFor([this] { return !screen.isLoading(); }); }
};

QStringList texts(QWidget *root)
{
    QStringList all;
    // isVisibleTo asks about the widgets between the text and root only, so this works even while
    // root itself isn't shown. Texts scrolled out of view count too; those in a hidden part do
    // not.
    for (KitText *text : root->findChildren<KitText *>())
        if (text->isVisibleTo(root))
            all.append(text->text());
    return all;
}

LettersFiltersSheet *openSheet(DrawerLettersScreen &screen)
{
    LettersFiltersSheet *sheet = screen.openFilters();
    // Handles the events that opening has queued, so that the caller can look for the sheet's
    // cells straight away.
    QCoreApplication::processEvents();
    return sheet;
}

QWidget *sheetCell(QWidget *sheet, const QString &label)
{
    // Gives null when no cell bears the label. One case relies on that to show that a tradition
    // isn't offered, and the retried checks rely on it while cells are missing.
    return sheet->findChild<QWidget *>(QStringLiteral("LettersFilterCell:") + label);
}

} // namespace

// Drives the page as a reader would, by taps, keys and scrolling, and reads the outcome from the
// page's own state: its filter, its row count and its timers. Changes that may take a turn of the
// event loop are polled with QTRY macros; plain checks mark those that must hold as soon as the
// call returns.
class DrawerLettersScreenTest final : public QObject {
    Q_OBJECT
private slots:
    void landingShowsFeaturedLettersAndTheTraditionRails()
    {
        LettersPage page({420, 860});
        QVERIFY(page.loaded());
        QVERIFY(page.screen.landingShown());
        QCOMPARE(page.screen.activeFilters(), 0);
        const QStringList shown = texts(page.screen.body()->widget());
        QVERIFY(shown.contains(QStringLiteral("LETTER OF THE DAY")));
        // No recent letter: the first letters of the library are featured.
        QVERIFY(shown.contains(QStringLiteral("Featured")));
        QVERIFY(!shown.contains(QStringLiteral("Recently Viewed")));
        // Narrow: one large and two small cards.
        QCOMPARE(page.screen.body()->widget()->findChildren<QWidget *>(QStringLiteral("LettersRecentCard")).size(), 3);
        QVERIFY(page.screen.body()->widget()->findChild<QWidget *>(QStringLiteral("LettersTraditionSeeAll:Lutheran")));
        // Each rail shows its tradition's first 10 letters: 10 of the 20 Reformed, all 6 Lutheran.
        QCOMPARE(page.screen.body()->widget()->findChildren<QWidget *>(QStringLiteral("LettersTraditionCard")).size(), 16);
        // The large card shows two of the first letter's three topics and counts the third.
        QCOMPARE(page.screen.body()->widget()->findChild<LetterTopicChips *>()->labels(),
                 (QStringList{"Grace", "Prayer", "+1"}));
        auto *glass = page.screen.findChild<KitIcon *>(QStringLiteral("NetworkSearchFieldIcon"));
        QVERIFY(glass && glass->name() == QStringLiteral("search"));
        QVERIFY(saveSettledShot(page.screen, QStringLiteral("letters-landing-420x860.png")));

        // A tradition's "See All" selects it and leaves the landing.
        tap(page.screen.body()->widget()->findChild<QWidget *>(QStringLiteral("LettersTraditionSeeAll:Lutheran")));
        QTRY_VERIFY(!page.screen.landingShown());
        // All six Lutheran letters fit on one page, and the tradition alone counts as one active
        // filter.
        QCOMPARE(page.screen.articleRowCount(), 6);
        QCOMPARE(page.screen.activeFilters(), 1);
    }

    void searchWaitsForTheDebounceAndClearsAtOnce()
    {
        LettersPage page({420, 860});
        QVERIFY(page.loaded());
        // The text has a trailing space and the next one a capital, and the filter ends up with
        // plain "grace": the query is trimmed and lowercased on its way from the field.
        page.screen.searchField()->setText(QStringLiteral("grace "));
        // The page counts as searching from the first key, while its filter keeps the old query
        // until the timer fires. The two must not be taken for the same state.
        QVERIFY(page.screen.searching());
        QVERIFY(page.screen.debounceTimer()->isActive());
        QCOMPARE(page.screen.debounceTimer()->interval(), 500);
        QCOMPARE(page.screen.articleRowCount(), 0); // only the spinner meanwhile
        QVERIFY(page.screen.filter().query.isEmpty());
        // A key within the wait restarts it.
        page.screen.searchField()->setText(QStringLiteral("Grace"));
        QVERIFY(page.screen.debounceTimer()->isActive());
        // With a wait of 500 ms, the bound of 400 leaves about 100 ms for a slow machine between
        // the key and this check.
        QVERIFY(page.screen.debounceTimer()->remainingTime() > 400);
        QVERIFY(QTest::qWaitFor([&] { return !page.screen.searching(); }));
        QCOMPARE(page.screen.filter().query, QStringLiteral("grace"));
        // The titles numbered 0, 5, 10, 15, 20 and 25 hold the word, so matches come from both
        // traditions.
        QCOMPARE(page.screen.articleRowCount(), 6);

        page.screen.searchField()->clear();
        // Checked without waiting: emptying the field has to end the search, drop the query and
        // bring the landing back in the same call.
        QVERIFY(!page.screen.searching());
        QVERIFY(page.screen.filter().query.isEmpty());
        QVERIFY(page.screen.landingShown());
    }

    void focusingTheEmptyFieldPagesEveryLetterBy25()
    {
        LettersPage page({420, 860});
        QVERIFY(page.loaded());
        // A widget gets the keyboard focus only in the active window, and it is the focus on the
        // field that replaces the landing with the list.
        page.screen.activateWindow();
        page.screen.searchField()->setFocus();
        QTRY_VERIFY(!page.screen.landingShown());
        QCOMPARE(page.screen.articleRowCount(), 25);
        // The tile stands at the end of the list as long as letters remain, here the 26th.
        QVERIFY(page.screen.loadingTileShown());
        QVERIFY(!page.screen.gridLayoutShown());

        QScrollBar *bar = page.screen.body()->verticalScrollBar();
        // The range has to be there before the scroll: with a maximum of 0, setting the value
        // would change nothing and no page would be asked for.
        QTRY_VERIFY(bar->maximum() > 0);
        bar->setValue(bar->maximum());
        QVERIFY(page.screen.pageTimer()->isActive());
        QCOMPARE(page.screen.pageTimer()->interval(), 350);
        // The rows are added when the timer runs out, so the count is read only after it has
        // stopped. The second page holds the one letter left, and the tile goes.
        QVERIFY(QTest::qWaitFor([&] { return !page.screen.pageTimer()->isActive(); }));
        QCOMPARE(page.screen.articleRowCount(), 26);
        QVERIFY(!page.screen.loadingTileShown());
    }

    // Tab walking the list to its end loads the next page under the cards shown: the card that
    // holds the keys is the same widget, still focused, and nothing above it moves.
    // Every paged list of the page: the all list and its grid, the timeline and a topic's letters.
    void theNextPageComesUnderTheFocusedCard_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<LettersView>("view");
        // Counts letter cards, not list items, so a view that also has headers among its items
        // shows fewer than 25.
        QTest::addColumn<int>("firstPage");
        QTest::newRow("list") << QSize(420, 860) << LettersView::all << 25;
        QTest::newRow("grid") << QSize(1280, 800) << LettersView::all << 25;
        // The first page's 25 rows are the century's header and 24 letters.
        QTest::newRow("timeline") << QSize(420, 860) << LettersView::timeline << 24;
        QTest::newRow("topic") << QSize(420, 860) << LettersView::topics << 25;
    }
    void theNextPageComesUnderTheFocusedCard()
    {
        QFETCH(QSize, size);
        QFETCH(LettersView, view);
        QFETCH(int, firstPage);
        // This loader puts all 26 letters under prayer. With the plain one, the topic's list would
        // hold a single letter and never reach a second page.
        LettersPage page(size, &prayerLoader);
        QVERIFY(page.loaded());
        page.screen.activateWindow();
        // The keys below go to the window, which hands them to the widget in focus, so the field
        // must have the focus before the first is sent.
        page.screen.searchField()->setFocus();
        // Every title has the word: all 26 letters match, and the list stays as Tab leaves the field.
        for (const char key : {'l', 'e', 't', 't', 'e', 'r'})
            QTest::keyClick(page.screen.windowHandle(), key);
        // Both halves are needed: the search must have ended, and with the whole word, not with a
        // part typed before a pause. Lowercase "letter" matches both "Letter 1" and "Of Grace,
        // letter 0".
        QTRY_VERIFY_WITH_TIMEOUT(!page.screen.searching() && page.screen.filter().query == QStringLiteral("letter"), 10000);
        // A topic's list needs to know its topic, so it is opened through focusTopic rather than
        // setView. The all view is already on the screen and needs no call.
        if (view == LettersView::topics)
            page.screen.focusTopic(QStringLiteral("prayer"));
        else if (view != LettersView::all)
            page.screen.setView(view);
        QTRY_COMPARE(page.screen.articleRowCount(), firstPage);
        QVERIFY(page.screen.loadingTileShown());
        // The focus may rest on a child of a card, so the search climbs from the focused widget to
        // the first ancestor named as a card. It gives null while the focus is outside the list,
        // as on the filter button.
        const auto focusedCard = [&page]() -> QWidget * {
            for (QWidget *at = QApplication::focusWidget(); at; at = at->parentWidget())
                if (at->objectName() == QStringLiteral("LetterArticleRow"))
                    return at;
            return nullptr;
        };
        // Out of the field, to the filter button beside it.
        QTest::keyClick(page.screen.windowHandle(), Qt::Key_Tab);
        QTRY_VERIFY(!page.screen.searchField()->hasFocus());
        // A QPointer turns null when its widget is destroyed. A list built anew therefore shows as
        // a failed check instead of a dangling pointer.
        QList<QPointer<QWidget>> cards;
        for (QWidget *card : page.screen.body()->widget()->findChildren<QWidget *>(QStringLiteral("LetterArticleRow")))
            cards.append(card);
        QPointer<QWidget> last = cards.last();
        // The last card may take many presses to reach, as other widgets can stand in the Tab
        // order too. The cap of 200 ends the loop if the focus never gets there, and a null
        // pointer ends it when the cards were replaced.
        for (int presses = 0; last && focusedCard() != last && presses < 200; ++presses)
            QTest::keyClick(page.screen.windowHandle(), Qt::Key_Tab);
        QVERIFY2(last, "the list was built again while Tab walked it");
        QVERIFY(focusedCard() == last.data());
        // The scroll that brought the last card into view starts the next page.
        QTRY_VERIFY(page.screen.pageTimer()->isActive());
        QPointer<QWidget> focused = QApplication::focusWidget();
        QWidget *viewport = page.screen.body()->viewport();
        // Taken after the scroll to the last card and before the next page lands. Positions are
        // measured in the viewport, so either a jump of the scroll bar or a shift in the layout
        // would change them.
        QList<QPoint> placed;
        for (const QPointer<QWidget> &card : std::as_const(cards))
            placed.append(card->mapTo(viewport, QPoint()));
        QTRY_COMPARE(page.screen.articleRowCount(), 26);
        // The count can be right while the timer still runs; waiting for it to stop makes sure no
        // further page follows during the comparisons below.
        QTRY_VERIFY(!page.screen.pageTimer()->isActive());
        QVERIFY(!page.screen.loadingTileShown());
        QVERIFY2(focused && last, "the focused card was built again");
        QVERIFY(focused == QApplication::focusWidget());
        QVERIFY(focusedCard() == last.data());
        // Lets layout requests left by the new card take effect, so that a late shift is caught
        // too.
        QCoreApplication::processEvents();
        for (int i = 0; i < cards.size(); ++i) {
            // Must come before the next line, which dereferences the pointer. A failed QVERIFY2
            // returns from the case, so a destroyed card is never followed.
            QVERIFY2(cards.at(i), qPrintable(QStringLiteral("card %1 was built again").arg(i)));
            QCOMPARE(cards.at(i)->mapTo(viewport, QPoint()), placed.at(i));
        }
    }

    void filtersSheetChoicesCountAndClear()
    {
        LettersPage page({420, 860});
        QVERIFY(page.loaded());
        LettersFiltersSheet *sheet = openSheet(page.screen);
        QVERIFY(sheet);
        // With no filter chosen there is nothing to clear, and the sheet has no such button at
        // all.
        QVERIFY(!sheet->clearAllButton());
        tap(sheetCell(sheet, QStringLiteral("Devotional")));
        QTRY_COMPARE(page.screen.activeFilters(), 1);
        // The cell is looked up anew on each try, and again for the tap. A pointer kept from
        // before the choice could be stale if the sheet has built its cells again.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(sheetCell(sheet, QStringLiteral("Devotional"))), 15000);
        tap(sheetCell(sheet, QStringLiteral("Devotional")));
        QTRY_COMPARE(page.screen.activeFilters(), 0);

        QTRY_VERIFY_WITH_TIMEOUT(isShown(sheetCell(sheet, QStringLiteral("Reformed"))), 15000);
        tap(sheetCell(sheet, QStringLiteral("Reformed")));
        QTRY_VERIFY(page.screen.filter().traditions.contains(QStringLiteral("Reformed")));
        QTRY_VERIFY_WITH_TIMEOUT(isShown(sheetCell(sheet, QStringLiteral("Lutheran"))), 15000);
        tap(sheetCell(sheet, QStringLiteral("Lutheran")));
        // Traditions replace one another in the sheet: with Reformed chosen, a tap on Lutheran
        // leaves a set of Lutheran alone. Six rows confirm it, as both together would give a full
        // page of 25.
        QTRY_COMPARE(page.screen.filter().traditions, QSet<QString>{QStringLiteral("Lutheran")});
        QCOMPARE(page.screen.articleRowCount(), 6);
        QTRY_VERIFY(isShown(sheet->clearAllButton()));
        QTRY_VERIFY(topSheetOf(sheet) && topSheetOf(sheet)->y() >= 0); // slid fully in
        QVERIFY(saveSettledShot(page.screen, QStringLiteral("letters-filters-420x860.png")));

        tap(sheet->clearAllButton());
        // Clearing takes the page back to its landing but leaves the sheet open, which the next
        // step uses.
        QTRY_VERIFY(page.screen.landingShown());
        QCOMPARE(page.screen.activeFilters(), 0);

        // A view choice closes the sheet and counts as a filter.
        QPointer<LettersFiltersSheet> open = sheet;
        // The barrier is the parent of the sliding sheet. It is watched as well, because one left
        // behind would still cover the page after the sheet has gone.
        QPointer<QWidget> barrier = topSheetOf(sheet)->parentWidget();
        QTRY_VERIFY_WITH_TIMEOUT(isShown(sheetCell(sheet, QStringLiteral("Authors"))), 15000);
        tap(sheetCell(sheet, QStringLiteral("Authors")));
        QTRY_VERIFY(!open);
        QTRY_VERIFY(!barrier);
        QVERIFY(page.screen.filter().view == LettersView::authors);
        QCOMPARE(page.screen.activeFilters(), 1);
        // The view already counts as one filter, so a kind chosen on top of it makes two.
        page.screen.toggleKind(LetterKind::theology);
        QCOMPARE(page.screen.activeFilters(), 2);
    }

    void aSingleTraditionHidesTheTraditionSection()
    {
        LettersEnv env;
        BottomNavVisibilityStore visibility;
        auto router = lettersRouter();
        DrawerLettersScreen screen(*router, visibility, []() -> QCoro::Task<LetterLibrary> {
            LetterLibrary library = generatedLetters();
            // The first three letters are all Reformed, since Lutheran ones begin at number 20, so
            // the library has only one tradition to offer.
            library.letters = library.letters.mid(0, 3);
            co_return library;
        });
        screen.resize(420, 860);
        screen.show();
        QTRY_VERIFY(!screen.isLoading());
        LettersFiltersSheet *sheet = openSheet(screen);
        // Shows that the sheet has built its cells; without this, the missing tradition below
        // could just mean an empty sheet.
        QVERIFY(sheetCell(sheet, QStringLiteral("Theology")));
        QVERIFY(!sheetCell(sheet, QStringLiteral("Reformed")));
        QVERIFY(!texts(sheet).contains(QStringLiteral("TRADITION")));
    }

    void desktopListIsAGridOfBoundedCells()
    {
        LettersPage page({1280, 800});
        QVERIFY(page.loaded());
        QVERIFY(saveSettledShot(page.screen, QStringLiteral("letters-landing-1280x800.png")));
        // Wide: the recent list stands beside the letter of the day.
        QCOMPARE(page.screen.body()->widget()->findChildren<QWidget *>(QStringLiteral("LettersRecentRow")).size(), 3);
        page.screen.toggleTradition(QStringLiteral("Reformed"));
        QVERIFY(page.screen.gridLayoutShown());
        QCoreApplication::processEvents();
        const QList<QWidget *> cells = page.screen.body()->widget()->findChildren<QWidget *>(QStringLiteral("LetterArticleRow"));
        // The 20 Reformed letters are fewer than a page of 25, so all of them are there without
        // scrolling.
        QCOMPARE(cells.size(), 20);
        for (QWidget *cell : cells) {
            QVERIFY(cell->width() <= DrawerLettersScreen::kGridCellWidth);
            QCOMPARE(cell->height(), DrawerLettersScreen::kGridCellHeight);
        }
        // The two widths sit on either side of the threshold: 1179 still gives the list and 1180
        // the grid. Events are handled after each resize, so that the page has settled before it
        // is asked.
        page.screen.resize(1179, 800);
        QCoreApplication::processEvents();
        QVERIFY(!page.screen.gridLayoutShown());
        page.screen.resize(1180, 800);
        QCoreApplication::processEvents();
        QVERIFY(page.screen.gridLayoutShown());
    }

    // The desktop grid given fewer columns while shown (the window narrowing,
    // or the list growing past it so that its scroll bar comes): its cells
    // stay the same widgets, in the list's order, with the keys on the one
    // holding them.
    void theDesktopGridKeepsItsCellsWhenItsColumnsChange()
    {
        LettersPage page({1600, 800});
        QVERIFY(page.loaded());
        page.screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&page.screen));
        page.screen.toggleTradition(QStringLiteral("Reformed"));
        QVERIFY(page.screen.gridLayoutShown());
        // Finds the cells anew at each call. The checks below compare them by index, so they rest
        // on the order of the child widgets being the order of the list.
        const auto cellsShown = [&page] {
            return page.screen.body()->widget()->findChildren<QWidget *>(QStringLiteral("LetterArticleRow"));
        };
        QTRY_COMPARE(cellsShown().size(), 20);
        QTRY_VERIFY(isShown(cellsShown().at(5)));
        const QList<QWidget *> cells = cellsShown();
        const QList<QPointer<QWidget>> kept(cells.begin(), cells.end());
        // Four columns: the fourth cell ends the first row.
        QCOMPARE(cells.at(3)->y(), cells.at(0)->y());
        // Cell 5 is in the second row under both layouts but changes its column: second of four at
        // first, third of three after the resize. The cell holding the focus is thus one that
        // really moves.
        cells.at(5)->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(cells.at(5)->hasFocus());

        page.screen.resize(1400, 800);
        // Three columns: the fourth cell opens the second row.
        QTRY_VERIFY(cellsShown().size() == 20 && cellsShown().at(3)->y() > cellsShown().at(0)->y());
        const QList<QWidget *> after = cellsShown();
        QCOMPARE(after.size(), kept.size());
        for (qsizetype i = 0; i < kept.size(); ++i) {
            // Compared by address: cells that merely show the same letters in the same order would
            // not pass.
            QVERIFY2(after.at(i) == kept.at(i).data(), qPrintable(QStringLiteral("cell %1 was built again").arg(i)));
            QVERIFY(after.at(i)->isVisible());
        }
        QCOMPARE(QApplication::focusWidget(), kept.at(5).data());
    }

    void timelineHeadersExpandAndResetPaging()
    {
        LettersPage page({1280, 800});
        QVERIFY(page.loaded());
        page.screen.setView(LettersView::timeline);
        QList<LettersCenturyHeader *> headers =
            page.screen.body()->widget()->findChildren<LettersCenturyHeader *>();
        // 1520..1545: all of the 16th century, collapsed.
        QCOMPARE(headers.size(), 1);
        QCOMPARE(headers.first()->title(), QStringLiteral("16th century"));
        QCOMPARE(headers.first()->countText(), QStringLiteral("26 letters"));
        // A collapsed century shows its header alone, so no letter is listed until the header is
        // tapped.
        QCOMPARE(page.screen.articleRowCount(), 0);
        tap(headers.first());
        QTRY_COMPARE(page.screen.articleRowCount(), 24); // the header and 24 letters make 25 items
        QVERIFY(page.screen.loadingTileShown());
        QScrollBar *bar = page.screen.body()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QVERIFY(saveSettledShot(page.screen, QStringLiteral("letters-timeline-1280x800.png")));
        bar->setValue(bar->maximum());
        QVERIFY(QTest::qWaitFor([&] { return !page.screen.loadingTileShown(); }));
        QCOMPARE(page.screen.articleRowCount(), 26);
        // This is the limit on items, not the number shown. It grows by a page, from 25 to 50,
        // although the header and 26 letters make only 27.
        QCOMPARE(page.screen.timelineVisibleCount(), 50);
        // Leaving and coming back starts collapsed at 25.
        page.screen.setView(LettersView::all);
        // Two things are reset by the trip through another view: the century that was open, and
        // the limit that had grown to 50.
        page.screen.setView(LettersView::timeline);
        QCOMPARE(page.screen.articleRowCount(), 0);
        QCOMPARE(page.screen.timelineVisibleCount(), 25);
    }

    void authorsViewGroupsByTraditionThenAuthor()
    {
        LettersPage page({1280, 800});
        QVERIFY(page.loaded());
        page.screen.setView(LettersView::authors);
        QStringList summaries;
        for (KitText *text : page.screen.body()->widget()->findChildren<KitText *>(QStringLiteral("LettersTraditionSummary")))
            summaries.append(text->text());
        // Reformed leads, as the larger group and the first in the library; each tradition has a
        // single author, hence "1 author" in both.
        QCOMPARE(summaries, (QStringList{"Reformed · 1 author · 20 letters", "Lutheran · 1 author · 6 letters"}));
        QVERIFY(saveSettledShot(page.screen, QStringLiteral("letters-authors-1280x800.png")));
        tap(page.screen.body()->widget()->findChild<QWidget *>(QStringLiteral("LetterAuthorCard:Martin Luther")));
        QTRY_VERIFY(page.router->location().startsWith(QStringLiteral("/letters/author/")));
    }

    void aTopicChipFocusesItsLettersAndThePillReturns()
    {
        LettersEnv env;
        BottomNavVisibilityStore visibility;
        auto router = lettersRouter();
        DrawerLettersScreen screen(*router, visibility, []() -> QCoro::Task<LetterLibrary> {
            LetterLibrary library = generatedLetters();
            // The even numbers from 0 to 24 give 13 letters on prayer. insert replaces a letter's
            // topics, so gen-0 loses its grace and love, and gen-1 has only trinity after the line
            // below.
            for (int i = 0; i < 26; i += 2)
                library.topics.insert(library.letters.at(i).id, {QStringLiteral("prayer")});
            library.topics.insert(library.letters.at(1).id, {QStringLiteral("trinity")});
            co_return library;
        });
        paintLettersBackground(screen);
        screen.resize(1280, 800);
        screen.show();
        QTRY_VERIFY(!screen.isLoading());
        QVERIFY(screen.body()->widget()->findChild<QWidget *>(QStringLiteral("LettersTopicsRail")));

        LettersTopicsSheet *sheet = nullptr;
        tap(screen.body()->widget()->findChild<QWidget *>(QStringLiteral("LettersTopicsSeeAll")));
        // The sheet is searched for from the window, and the assignment inside the condition keeps
        // the pointer of the try that succeeded. The extra parentheses mark the assignment as
        // meant.
        QTRY_VERIFY((sheet = screen.window()->findChild<LettersTopicsSheet *>()));
        sheet->searchField()->setText(QStringLiteral("zzz"));
        QCOMPARE(sheet->emptyText(), QStringLiteral("No topics match \"zzz\"."));
        sheet->searchField()->clear();
        // The cleared search lists the cards again: the one pressed is the one shown then.
        QWidget *prayer = nullptr;
        QPointer<LettersTopicsSheet> open = sheet;
        QTRY_VERIFY_WITH_TIMEOUT((prayer = sheet->findChild<QWidget *>(QStringLiteral("LetterTopicCard:prayer")))
                                     && isShown(prayer),
                                 15000);
        tap(prayer);
        QTRY_VERIFY(!open);
        // The sheet closes and the page takes the topic over; both are polled, as either may come
        // after the tap has returned. The chosen topic counts as one filter.
        QTRY_COMPARE(screen.focusedTopic(), std::optional<QString>(QStringLiteral("prayer")));
        QCOMPARE(screen.activeFilters(), 1);
        QCOMPARE(screen.articleRowCount(), 13);
        auto *pill = screen.body()->widget()->findChild<KitText *>(QStringLiteral("LettersTopicFilterPillText"));
        QVERIFY(pill && pill->text().startsWith(QStringLiteral("Topic: Prayer")));
        QVERIFY(saveSettledShot(screen, QStringLiteral("letters-topic-focus-1280x800.png")));
        // The pill that names the topic also removes it: a tap leads back to the landing, with no
        // topic left in focus.
        tap(screen.body()->widget()->findChild<QWidget *>(QStringLiteral("LettersTopicFilterPill")));
        QTRY_VERIFY(screen.landingShown());
        QVERIFY(!screen.focusedTopic());
    }

    void openingALetterPushesItsReader()
    {
        LettersPage page({420, 860});
        QVERIFY(page.loaded());
        page.screen.openLetter(QStringLiteral("gen-3"));
        QTRY_COMPARE(page.router->location(), QStringLiteral("/letters/gen-3"));
    }

    // The empty state names no collection a server may not hold; where none can be had it says
    // why and leads nowhere (the catalogue it leads to when one can is in UnavailableReasonsTest).
    void anEmptyLibraryOffersTheCatalogue_data()
    {
        QTest::addColumn<QByteArray>("server");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("leadsOn");
        // The device's server offers no collection, and the page says so.
        QTest::newRow("a server that offers none")
            << QByteArray("http://127.0.0.1:9") << "The account server doesn't offer letter collections." << false;
        QTest::newRow("no account server")
            << QByteArray("https://YOUR_PROJECT.supabase.co")
            << "This copy of Lectorio has no account server set up, so letter collections can't be downloaded." << false;
    }
    void anEmptyLibraryOffersTheCatalogue()
    {
        QFETCH(QByteArray, server);
        LettersEnv env;
        // Set before the page is built and kept until the case ends, so that each row of data runs
        // against its own address.
        const ScopedEnv address("SUPABASE_URL", server);
        BottomNavVisibilityStore visibility;
        auto router = lettersRouter();
        // The load succeeds with no letters, which is how the page comes to its empty state rather
        // than to a failure.
        DrawerLettersScreen screen(*router, visibility, []() -> QCoro::Task<LetterLibrary> { co_return LetterLibrary{}; });
        screen.resize(420, 860);
        screen.show();
        QTRY_VERIFY(!screen.isLoading());
        QVERIFY(texts(&screen).contains(QStringLiteral("No letters installed")));
        QFETCH(QString, message);
        QVERIFY2(texts(&screen).contains(message), qPrintable(texts(&screen).join(QLatin1Char('|'))));
        auto *empty = screen.findChild<InstallRequiredEmptyState *>();
        QVERIFY(empty);
        // QTEST compares with the "leadsOn" column of the current row, so the presence of the
        // button is checked along with the message.
        QTEST(empty->button() != nullptr, "leadsOn");
        if (empty->button()) {
            tap(empty->button());
            QTRY_COMPARE(router->location(), QStringLiteral("/letters/catalog"));
        }
        // With no letters there is nothing to search, so the field is hidden too.
        QVERIFY(!screen.searchField()->isVisibleTo(&screen));
    }
};

LECTORIO_TEST(DrawerLettersScreenTest)

// The painted article row: its texts, its topic pills, its size, its shadow
// in the gap below it, and its tap, which opens the letter from its mark.
namespace {

// Only the title varies between cases. The tradition, author and year are fixed, and the expected
// texts of the row are made from them.
Letter articleLetter(const QString &title)
{
    Letter letter;
    letter.id = QStringLiteral("ref-1540");
    letter.title = title;
    letter.author = QStringLiteral("John Calvin");
    letter.tradition = QStringLiteral("Reformed");
    letter.yearWritten = 1540;
    return letter;
}

LetterLibrary articleLibrary(const Letter &letter, const QStringList &topics)
{
    LetterLibrary library;
    library.letters.append(letter);
    library.topics.insert(letter.id, topics);
    return library;
}

} // namespace

class LetterArticleRowTest final : public QObject {
    Q_OBJECT
private slots:
    void showsTheLettersTextsAndItsFirstTopics()
    {
        LettersEnv env;
        const Letter letter = articleLetter(QStringLiteral("Of Grace and the Sacraments"));
        // The list holds a duplicate and a name that is no known topic. Both are dropped before
        // the pills are cut to their limit, which leaves Grace, Prayer and Love.
        const LetterLibrary library = articleLibrary(letter, {"grace", "prayer", "grace", "not-a-topic", "love"});
        LetterArticleRow row(letter, library, {}, 2, false);
        QCOMPARE(row.texts(), (QStringList{"REFORMED", "Of Grace and the Sacraments", "John Calvin  ·  1540"}));
        // A limit of 2 with the last argument false cuts the third topic without a word; with
        // true, the rows below count what was cut.
        QCOMPARE(row.topicLabels(), (QStringList{"Grace", "Prayer"}));
        QCOMPARE(row.objectName(), QStringLiteral("LetterArticleRow"));
        QCOMPARE(row.accessibleName(), letter.title);
        // The timeline's rows show three and count the rest.
        QCOMPARE(LetterArticleRow(letter, library, {}, 3, true).topicLabels(), (QStringList{"Grace", "Prayer", "Love"}));
        // The rest is counted after the duplicate and the unknown name are dropped: three topics
        // less the one shown give +2, not +4.
        QCOMPARE(LetterArticleRow(letter, library, {}, 1, true).topicLabels(), (QStringList{"Grace", "+2"}));
    }

    void growsWithItsTitleAndPillsAndCutsTheTitleAtTwoLines()
    {
        LettersEnv env;
        const Letter shortLetter = articleLetter(QStringLiteral("Grace"));
        const Letter longLetter = articleLetter(QStringLiteral(
            "A very long letter title about grace, peace, the sacraments, the church and the comfort of the gospel"));
        const LetterArticleRow bare(shortLetter, articleLibrary(shortLetter, {}), {}, 2, false);
        const LetterArticleRow pills(shortLetter, articleLibrary(shortLetter, {"grace"}), {}, 2, false);
        LetterArticleRow wrapped(longLetter, articleLibrary(longLetter, {}), {}, 2, false);
        // Same title and same width, so the extra height can come only from the line of pills.
        QVERIFY(pills.heightForWidth(400) > bare.heightForWidth(400));
        QVERIFY(wrapped.heightForWidth(300) > bare.heightForWidth(300));
        // No narrower than its mark and insets allow.
        QCOMPARE(bare.minimumSizeHint(), QSize(12 + 54 + 12 + 12, 12 + 54 + 12));
        // The lines depend on the width, so the row gets a width of 300, and the height that goes
        // with it, before they are read. The title needs more than two lines there, and the second
        // ends in an ellipsis.
        wrapped.resize(300, wrapped.heightForWidth(300));
        const QStringList lines = wrapped.titleLines();
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
    }

    void measuresAgainWhenTheApplicationFontChanges()
    {
        LettersEnv env;
        const Letter letter = articleLetter(QStringLiteral("Of Grace and the Sacraments"));
        LetterArticleRow row(letter, articleLibrary(letter, {"grace"}), {}, 2, false);
        const QSize before = row.sizeHint();
        const int heightBefore = row.heightForWidth(220);
        QCOMPARE(row.sizeHint(), before); // asked again, the same
        // The font belongs to the whole application, so the original is kept to be put back.
        const QFont original = QApplication::font();
        QFont spaced = original;
        spaced.setLetterSpacing(QFont::AbsoluteSpacing, 4);
        QApplication::setFont(spaced);
        // Asked right after the font is set, with no turn of the event loop between, so sizes
        // remembered from the old font must already have been dropped.
        const QSize after = row.sizeHint();
        const int heightAfter = row.heightForWidth(220);
        // Put back before the checks: a failed check returns from the case at once and would leave
        // the wider font to the cases that follow.
        QApplication::setFont(original);
        // Every kit font of the row follows the application font: its texts grow wider, its title wraps sooner.
        QVERIFY2(after.width() > before.width(), qPrintable(QStringLiteral("%1 -> %2").arg(before.width()).arg(after.width())));
        // Equal heights are allowed, since wider letters need not push the title onto another
        // line. The width has to grow in any case.
        QVERIFY(heightAfter >= heightBefore);
        // Back under the first font the size is exactly the earlier one, so the measuring follows
        // the font both ways.
        QCOMPARE(row.sizeHint(), before);
    }

    void paintsItsCardWithTheShadowFallingBelowIt()
    {
        LettersEnv env;
        const Letter letter = articleLetter(QStringLiteral("Of Grace"));
        QWidget page;
        QPalette palette = page.palette();
        palette.setColor(QPalette::Window, Qt::white);
        page.setPalette(palette);
        page.setAutoFillBackground(true);
        auto *column = new QVBoxLayout(&page);
        column->setContentsMargins(20, 0, 20, 40);
        auto *row = new LetterArticleRow(letter, articleLibrary(letter, {"grace"}), {}, 2, false);
        column->addWidget(row);
        // The stretch takes up the spare height, so the row keeps its own and leaves bare ground
        // below it, where the shadow is sampled.
        column->addStretch(1);
        page.resize(420, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QImage shot = page.grab().toImage();
        const QRect card = row->geometry();
        // The card's own ground inside, a darkened ground in the gap below it, the plain ground far off.
        QCOMPARE(shot.pixelColor(card.center().x(), card.bottom() - 4), AppColors::surface());
        // Plain white has a lightness of 255, so anything under 250 is a ground that the shadow
        // has darkened. The sample 80 pixels down must be pure white again.
        QVERIFY(shot.pixelColor(card.center().x(), card.bottom() + 6).lightness() < 250);
        QCOMPARE(shot.pixelColor(card.center().x(), card.bottom() + 80), QColor(Qt::white));
        // With no portrait to read the row holds no mark widget and paints the initial in the mark's box.
        QVERIFY(!row->mark());
        QVERIFY(!row->findChild<LetterMark *>());
        // The mark's box is given in the row's own coordinates, so it is moved by the card's
        // corner to match the picture of the whole page.
        const QPoint markCentre = LetterArticleRow::markBox().translated(card.topLeft()).center();
        QVERIFY(shot.pixelColor(markCentre) != AppColors::surface());
    }

    void aTapOpensTheLetterFromItsMarkAndTheMouseLiftsIt()
    {
        LettersEnv env;
        const Letter letter = articleLetter(QStringLiteral("Of Grace"));
        // A portrait inside the documents folder: the row keeps it in an unseen mark, where the flight starts.
        const QString portrait = env.documentsPath(QStringLiteral("calvin.png"));
        // A real image is written, because the row keeps a mark only when there is a portrait to
        // read.
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::darkRed);
        QVERIFY(picture.save(portrait));
        LetterLibrary library = articleLibrary(letter, {});
        library.portraits.insert(letter.id, portrait);
        QString opened;
        const LetterMark *source = nullptr;
        QWidget page;
        // Both rows write to the same two variables, so each tap overwrites what the one before it
        // left.
        auto *row = new LetterArticleRow(letter, library, [&](const QString &id, const LetterMark *mark) {
            opened = id;
            source = mark;
        }, 2, false, &page);
        auto *plain = new LetterArticleRow(letter, articleLibrary(letter, {}), [&](const QString &id, const LetterMark *mark) {
            opened = id;
            source = mark;
        }, 2, false, &page);
        row->setGeometry(10, 10, 400, 120);
        plain->setGeometry(10, 140, 400, 120);
        page.resize(420, 300);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(row->cursor().shape(), Qt::PointingHandCursor);
        hoverIn(row);
        QVERIFY(row->feedback().isHovered());
        // The lift is polled until it settles at exactly 3; the painted area is looked at only
        // then, as it depends on how far the card has risen.
        QTRY_COMPARE(row->feedback().lift(), 3.0);
        // Lifted, its picture reaches above its rectangle.
        QVERIFY(row->paintedRect().top() < -3);
        tap(row);
        QCOMPARE(opened, letter.id);
        // The mark exists but is hidden: it serves as the starting place for the flight, and its
        // geometry is therefore checked although it isn't seen.
        QVERIFY(row->mark() && row->mark()->showsPortrait() && row->mark()->isHidden());
        QCOMPARE(source, row->mark());
        QCOMPARE(row->mark()->geometry(), LetterArticleRow::markBox());
        QCOMPARE(LetterArticleRow::markBox(), QRect(12, 12, 54, 54));
        // A row with no portrait opens its letter with no mark to fly from.
        opened.clear();
        // The id was cleared first, so it can't pass on the value of the earlier tap. The source
        // still points at the first row's mark, so a null afterwards proves that this row passed
        // null itself.
        tap(plain);
        QCOMPARE(opened, letter.id);
        QCOMPARE(source, nullptr);
    }
};

// Each of the two test classes is registered on its own. The moc output included below serves
// both, as Q_OBJECT classes defined in a source file need it in that same file.
LECTORIO_TEST(LetterArticleRowTest)

#include "drawer_letters_screen_test.moc"
