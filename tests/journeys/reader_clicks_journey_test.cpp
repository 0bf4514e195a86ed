/*
 * Drives one booted window from start to end with taps, typed keys and wheel notches, checking
 * that a passage answers its first tap after start-up, after a grid pick and after a typed
 * reference, then that the word search fills its panel and lists its verses in full. The steps
 * share the `reader`, `picker` and `search` pointers, which are looked up again whenever a page or
 * panel may have changed. Each step closes the sheet or picker it opened, because the next one
 * starts from a plain page. Helpers report failure as text and an empty string means success,
 * while waits poll a condition until it holds or times out.
 */
#include "journey_boot.h"
#include "journey_reader.h"

#include "features/bible_search/presentation/widgets/bible_search_chips.h"
#include "features/bible_search/presentation/widgets/bible_search_entries.h"
#include "features/bible_search/presentation/widgets/bible_search_results.h"
#include "features/bible_search/presentation/widgets/bible_search_view.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "support/test_registry.h"

#include <QApplication>
#include <QLineEdit>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The verse sheet shown for that reference, settled beside the text; none before.
VerseSheetBody *sheetFor(QWidget &window, BibleScreen &reader, const QString &reference)
{
    // A sheet left from another verse does not count: while Genesis 1:1 is still shown, asking for
    // John 3:16 gives null. Nor does one whose panel is still resizing, as the text beside it may
    // yet move. Null lets callers poll this until the right sheet has settled.
    auto *sheet = shownWidgetOf<VerseSheetBody>(window);
    return sheet && sheet->inputs().reference() == reference && reader.inspectorPanel()->isOpen()
                   && !reader.inspectorPanel()->isResizing()
               ? sheet
               : nullptr;
}

// The title of the search's message row, when it shows one.
QString searchMessage(BibleSearchView &search)
{
    // Only the first message row is read; verse rows and headers are skipped.
    for (const BibleSearchEntry &entry : search.results()->entries())
        if (const auto *message = std::get_if<SearchMessageEntry>(&entry))
            return message->title;
    // A null string equals no expected message, so a polling comparison simply goes on waiting.
    return {};
}

} // namespace

// Every way into a passage leaves its text answering the first click.
class ReaderClicksJourney : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The steps run in one slot because each starts where the last one ended. A failed check
    // returns from the slot at once, so later steps never run on a window in an unexpected state.
    void firstClickLands()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun();
        QVERIFY(journey);
        MainWindow &window = journey->window();

        // At start: the first verse answers the first click.
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("genesis"), 1, 1)), 30000);
        // The tap is made once and only the sheet it should open is polled for. Repeating the tap
        // until a sheet came up would hide a lost first click.
        JOURNEY_CHECK(tapWordAsShown(window, *reader, QStringLiteral("genesis:1:1"), QStringLiteral("created")));
        QTRY_VERIFY_WITH_TIMEOUT(sheetFor(window, *reader, QStringLiteral("Genesis 1:1")), 10000);
        JOURNEY_CHECK(closeInspectorOnWindow(window, *reader));

        // After a jump by the picker's grids: "loved" in John 3:16 at once.
        BiblePassagePicker *picker = openPickerOnWindow(window, *reader);
        QVERIFY(picker);
        JOURNEY_CHECK(pickPassageOnWindow(window, *picker, QStringLiteral("john"), 3, 16));
        QTRY_VERIFY(!shownWidgetOf<BiblePassagePicker>(window));
        // The user taps the word where the landing left it, once it rests.
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerLandedAt(window, QStringLiteral("john"), 3, 16)) && pagesSettledIn(window),
                                 20000);
        // Filled by the tap below with the window position used, against which the word's later
        // position is measured.
        QPoint tappedAt;
        JOURNEY_CHECK(tapWordAsShown(window, *reader, QStringLiteral("john:3:16"), QStringLiteral("loved"), &tappedAt));
        QTRY_VERIFY_WITH_TIMEOUT(sheetFor(window, *reader, QStringLiteral("John 3:16")), 10000);
        // The sheet opens beside the text: the word stays on the line it was tapped on.
        const auto lineOfLoved = [&] {
            const std::optional<QPoint> now =
                wordCentreInWindow(window, *reader, QStringLiteral("john:3:16"), QStringLiteral("loved"));
            // A word that cannot be found counts as 10000 px away, so its absence fails the 6 px
            // limit below instead of passing as no movement.
            return now ? now->y() - tappedAt.y() : 10000;
        };
        // Scrolling must have stopped as well, or a word merely passing its old line would do.
        // Tapped at y 400, the word may rest anywhere from 394 to 406; at 407 the check fails.
        QTRY_VERIFY2(!reader->scrollView()->isScrolling() && std::abs(lineOfLoved()) <= 6,
                     qPrintable(QStringLiteral("\"loved\" moved %1 px from where it was tapped").arg(lineOfLoved())));
        QVERIFY(saveSettledShot(window, QStringLiteral("reader-first-click-1280x800.png")));
        JOURNEY_CHECK(closeInspectorOnWindow(window, *reader));

        // The picker's search: a chapter that does not exist says so; Enter on a verse goes there.
        QVERIFY((picker = openPickerOnWindow(window, *reader)));
        JOURNEY_CLICK_FOUND(window, [&] { return shownControlNamed(*picker, QStringLiteral("Search the Bible")); });
        BibleSearchView *search = nullptr;
        // Keys are sent to the window, not to the field, so the field must have focus before
        // anything is typed or the letters would go elsewhere.
        QTRY_VERIFY_WITH_TIMEOUT((search = picker->searchView()) && search->isVisible() && search->field()->hasFocus(),
                                 10000);
        typeOnWindow(window, QStringLiteral("Gen 99:99"));
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_COMPARE(searchMessage(*search), QStringLiteral("Genesis has no chapter 99"));
        // Return on a chapter that does not exist must leave the picker open, with its message
        // still on view.
        QVERIFY(shownWidgetOf<BiblePassagePicker>(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("search-missing-chapter-1280x800.png")));
        // The field still holds "Gen 99:99". Selecting it all makes the next text replace it;
        // otherwise the two references would run together.
        pressKeyOnWindow(window, Qt::Key_A, Qt::ControlModifier);
        typeOnWindow(window, QStringLiteral("Exodus 1:1"));
        // Return is pressed only once the whole reference is in the field, so it cannot act on
        // half of it.
        QTRY_COMPARE(search->field()->text(), QStringLiteral("Exodus 1:1"));
        pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_VERIFY(!shownWidgetOf<BiblePassagePicker>(window));
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerLandedAt(window, QStringLiteral("exodus"), 1, 1)) && pagesSettledIn(window),
                                 20000);
        JOURNEY_CHECK(tapWordAsShown(window, *reader, QStringLiteral("exodus:1:1"), QStringLiteral("names")));
        QTRY_VERIFY_WITH_TIMEOUT(sheetFor(window, *reader, QStringLiteral("Exodus 1:1")), 10000);
        JOURNEY_CHECK(closeInspectorOnWindow(window, *reader));

        // The rest of the words typed and Return pressed: the search has found verses.
        const auto searchWithReturn = [](QWidget &shell, BibleSearchView &view, const QString &text) -> QString {
            // Types only what the field lacks: with "m" already there, "manna" needs just "anna",
            // and an empty field gets the whole text. This assumes the field holds the beginning
            // of `text`; anything else is caught by the comparison that follows.
            typeOnWindow(shell, text.mid(view.field()->text().size()));
            // Plain waits and returned messages are used here because the QVERIFY family returns
            // without a value, which a lambda returning a QString cannot do.
            if (!QTest::qWaitFor([&] { return view.field()->text() == text; }))
                return QStringLiteral("the field reads \"%1\", not \"%2\"").arg(view.field()->text(), text);
            pressKeyOnWindow(shell, Qt::Key_Return);
            // A total that is not known yet counts as 0, so being ready without a count is not
            // taken for success.
            if (!QTest::qWaitFor([&] { return view.controller().status() == BibleSearchStatus::ready
                                              && view.controller().total().value_or(0) > 0; }, 10000))
                return QStringLiteral("no verses found for \"%1\"").arg(text);
            return {};
        };
        // Every way a user opens the word search: Return runs it, and the panel and its results use the
        // window's height, however few verses are found.
        struct SearchWayIn {
            QString name;
            QString words;
            // Leaves the picker opening and returns an empty string, or the reason it could not.
            // The lambdas hold references to this slot's locals, so they must not outlive it.
            std::function<QString()> open;
        };
        const auto readerAtRest = [&]() -> QString {
            // Sets the shared `reader` anew on each try, so that `pickerFromReader` dereferences
            // the screen now shown and not one kept from an earlier way.
            return QTest::qWaitFor([&] { return (reader = shownWidgetOf<BibleScreen>(window)) && pagesSettledIn(window); },
                                   20000)
                       ? QString()
                       : QStringLiteral("the reader did not come to rest");
        };
        const auto pickerFromReader = [&]() -> QString {
            if (QString why = readerAtRest(); !why.isEmpty())
                return why;
            QString why;
            return openPickerOnWindow(window, *reader, &why) ? QString() : why;
        };
        // The first three ways begin by waiting for the reader. The Paths way leaves it and no
        // step here clicks back, so a way that needs the reader belongs before that one.
        const QList<SearchWayIn> ways{
            {QStringLiteral("picker-entry"), QStringLiteral("shepherd"),
             [&] {
                 QString why = pickerFromReader();
                 if (why.isEmpty())
                     why = clickDrawnFound(window, [&] {
                         // The picker is looked up each time the finder is called, and null is
                         // returned while none is shown, so nothing is read through a stale or
                         // null pointer.
                         BiblePassagePicker *shown = shownWidgetOf<BiblePassagePicker>(window);
                         return shown ? shownControlNamed(*shown, QStringLiteral("Search the Bible")) : nullptr;
                     });
                 return why;
             }},
            {QStringLiteral("ctrl-f"), QStringLiteral("still waters"),
             [&] {
                 QString why = readerAtRest();
                 if (why.isEmpty())
                     pressKeyOnWindow(window, Qt::Key_F, Qt::ControlModifier);
                 return why;
             }},
            {QStringLiteral("typed-in-book-list"), QStringLiteral("manna"), pickerFromReader},
            // Paths has no search of its own, so Find there is the Bible's.
            {QStringLiteral("ctrl-f-from-paths"), QStringLiteral("mustard seed"),
             [&] {
                 QString why = journey->clickRailEntry(QStringLiteral("Paths"));
                 // Settled pages alone would not prove that the click had taken effect, since the
                 // reader may be at rest too; it must be gone first.
                 if (why.isEmpty() && !QTest::qWaitFor([&] { return !shownWidgetOf<BibleScreen>(window)
                                                                   && pagesSettledIn(window); }, 20000))
                     why = QStringLiteral("the Paths page did not come to rest");
                 // A page that flashed a window of its own would have left the keys with none.
                 if (why.isEmpty() && QApplication::activeWindow() != &window)
                     why = QStringLiteral("the window lost the keys to %1").arg(
                         QApplication::activeWindow() ? QApplication::activeWindow()->metaObject()->className()
                                                      : "no window");
                 if (why.isEmpty())
                     pressKeyOnWindow(window, Qt::Key_F, Qt::ControlModifier);
                 return why;
             }},
        };
        for (const SearchWayIn &way : ways) {
            const QByteArray name = way.name.toUtf8();
            JOURNEY_CHECK(way.open());
            // Only the book-list way may arrive without a search view, because its search opens
            // with the first typed letter. For the others a missing search view keeps the wait
            // going and ends in failure.
            QTRY_VERIFY2_WITH_TIMEOUT((picker = shownWidgetOf<BiblePassagePicker>(window))
                                          && (way.name == QLatin1String("typed-in-book-list") || picker->searchView())
                                          && pagesSettledIn(window),
                                      name.constData(), 20000);
            if (!picker->searchView()) {
                // A letter typed in the book list opens the search with it.
                typeOnWindow(window, way.words.left(1));
                QTRY_VERIFY2_WITH_TIMEOUT(picker->searchView() && pagesSettledIn(window), name.constData(), 10000);
            }
            // Taken afresh on each pass, since the picker was closed at the end of the previous
            // one.
            search = picker->searchView();
            QTRY_VERIFY2_WITH_TIMEOUT(search->isVisible() && search->field()->hasFocus(), name.constData(), 10000);
            JOURNEY_CHECK(searchWithReturn(window, *search, way.words));
            QVERIFY(saveSettledShot(window, QStringLiteral("search-%1-return-1280x800.png").arg(way.name)));
            // Both rectangles are mapped into the window's coordinates, so their bottoms can be
            // compared with its height. In a window 800 px high each must reach y 600: a panel
            // from y 100 that is 501 px tall ends exactly there and passes, one of 500 px ends at
            // 599 and fails.
            const QRect panel(picker->mapTo(&window, QPoint(0, 0)), picker->size());
            const QRect results(search->results()->mapTo(&window, QPoint(0, 0)), search->results()->size());
            QVERIFY2(panel.bottom() >= window.height() * 3 / 4 && results.bottom() >= window.height() * 3 / 4,
                     qPrintable(QStringLiteral("%1: the search ends at y %2, its results at y %3, of %4")
                                    .arg(way.name)
                                    .arg(panel.bottom())
                                    .arg(results.bottom())
                                    .arg(window.height())));
            // One way in is enough for the chips, so they are read on the first pass only.
            if (way.name == QLatin1String("picker-entry")) {
                // Only translations with a text to search are compared, and none shows a dash for a count.
                QStringList chips;
                for (const SearchChip *chip : search->translationChips()->chips()) {
                    chips << chip->spec().label;
                    QVERIFY2(chip->spec().count != QStringLiteral("\u2013"), qPrintable(chip->spec().label));
                }
                QVERIFY2(chips.contains(QStringLiteral("WEB")) && !chips.contains(QStringLiteral("NASB"))
                             && !chips.contains(QStringLiteral("BSB")),
                         qPrintable(chips.join(QLatin1Char(' '))));
            }
            // The picker must be gone before the next way opens it, or the wait at the top of the
            // loop could be met by the old one.
            pressKeyOnWindow(window, Qt::Key_Escape);
            QTRY_VERIFY(!shownWidgetOf<BiblePassagePicker>(window));
        }

        // "mercy" in the WEB: the verses the other text words so are listed, every one, under their true count.
        QTRY_VERIFY_WITH_TIMEOUT(pagesSettledIn(window), 20000);
        pressKeyOnWindow(window, Qt::Key_F, Qt::ControlModifier);
        QTRY_VERIFY_WITH_TIMEOUT((picker = shownWidgetOf<BiblePassagePicker>(window)) && (search = picker->searchView())
                                     && search->isVisible() && search->field()->hasFocus() && pagesSettledIn(window),
                                 20000);
        // Replaces whatever query the field may still hold; unlike the loop above, this step types
        // its word in full.
        pressKeyOnWindow(window, Qt::Key_A, Qt::ControlModifier);
        typeOnWindow(window, QStringLiteral("mercy"));
        QTRY_COMPARE(search->field()->text(), QStringLiteral("mercy"));
        pressKeyOnWindow(window, Qt::Key_Return);
        // Return has already searched in the current translation, so the chip is clicked only when
        // that is not the WEB. The chip is first waited for, as it may be missing or still moving.
        if (search->controller().translationId() != QLatin1String("web")) {
            QTRY_VERIFY_WITH_TIMEOUT(search->translationChips()->chip(QStringLiteral("WEB"))
                                         && drawnAtRest(search->translationChips()->chip(QStringLiteral("WEB"))),
                                     10000);
            JOURNEY_CLICK(window, search->translationChips()->chip(QStringLiteral("WEB")));
        }
        const auto wordedDifferently = [&]() -> std::optional<SearchHeaderEntry> {
            for (const BibleSearchEntry &entry : search->results()->entries())
                if (const auto *header = std::get_if<SearchHeaderEntry>(&entry);
                    header && header->title == QStringLiteral("Worded differently in the WEB"))
                    return *header;
            return std::nullopt;
        };
        QTRY_VERIFY_WITH_TIMEOUT(search->controller().translationId() == QLatin1String("web")
                                     && search->controller().status() == BibleSearchStatus::ready,
                                 20000);
        // The user wheels down the results: the later pages load, then the other wording's list.
        ReaderScrollView *results = search->results()->scrollView();
        // Gives the header's index among the entries, which is the row number `rowTop` takes. It
        // is empty until the header has been added, and is worked out anew each time because
        // loading pages changes the list.
        const auto headerRow = [&]() -> std::optional<int> {
            const QList<BibleSearchEntry> &entries = search->results()->entries();
            for (int i = 0; i < entries.size(); ++i)
                if (const auto *header = std::get_if<SearchHeaderEntry>(&entries.at(i));
                    header && header->title == QStringLiteral("Worded differently in the WEB"))
                    return i;
            return std::nullopt;
        };
        // Stops once the header is less than 80 px below the top of the view: with its row at
        // 5000, an offset of 4930 ends the loop and 4900 does not. `headerRow()` is tested before
        // it is dereferenced. The limit of 400 notches ends the loop even if the header never
        // comes, and the wait below then decides.
        for (int notch = 0; notch < 400 && !(headerRow() && results->rowTop(*headerRow()) - results->offset() < 80);
             ++notch) {
            wheelNotchOver(window.windowHandle(), results, false);
            // Lets each notch be handled, and loaded pages arrive, before the position is read
            // again.
            QCoreApplication::processEvents();
        }
        // Counting starts only when no page is left to load and the header is present, so the
        // lists compared below are complete.
        QTRY_VERIFY_WITH_TIMEOUT(!search->controller().hasMore() && wordedDifferently(), 20000);
        const QList<BibleSearchAlsoMatch> others = search->controller().alsoMatches();
        // Without a lower bound, an empty list would satisfy the row count below as 0 equal to 0.
        QVERIFY2(others.size() > 20, qPrintable(QString::number(others.size())));
        // Compared as an optional, so a header that shows no count fails as surely as one with a
        // wrong number.
        QCOMPARE(wordedDifferently()->count, std::optional<int>(int(others.size())));
        int listed = 0;
        bool psalm136 = false;
        // A row's note marks it as belonging to the other wording. Counting just those rows keeps
        // the ordinary hits out of the total, which must match the controller's list exactly.
        for (const BibleSearchEntry &entry : search->results()->entries())
            if (const auto *row = std::get_if<SearchRowEntry>(&entry); row && row->note) {
                ++listed;
                psalm136 = psalm136 || (row->hit.bookId == QLatin1String("psalms") && row->hit.chapter == 136);
            }
        QCOMPARE(listed, int(others.size()));
        // A matching total could still hide wrong verses, so one expected chapter is looked for by
        // name among the noted rows.
        QVERIFY(psalm136);
        QVERIFY(saveSettledShot(window, QStringLiteral("search-worded-differently-mercy-1280x800.png")));
        pressKeyOnWindow(window, Qt::Key_Escape);
        QTRY_VERIFY(!shownWidgetOf<BiblePassagePicker>(window));
        QVERIFY(journey->saveScreen(QStringLiteral("reader-clicks")));
    }
};

LECTORIO_JOURNEY_STAGE("reader-clicks", ReaderClicksJourney)
namespace {
// The constant exists for its initialiser, which registers the journey during static
// initialisation. The name in the list must match the stage name given above.
const bool kReaderClicksJourney = registerJourney("reader-clicks", {QStringLiteral("reader-clicks")});
}
#include "reader_clicks_journey_test.moc"
