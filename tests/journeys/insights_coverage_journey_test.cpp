/*
 * Walks a single booted window along one path: the reader at Romans 8, the insights dashboard, a
 * commentator's page, and back to the reader at Romans 1. Each step acts on the window and then
 * polls widgets, controllers or the location until they show the result, so the steps only work in
 * this order. The click helpers report through a string, empty for success, and that string
 * becomes the failure message. The name in the registration at the end is also the name of the
 * stage and of the last saved screen.
 */
#include "journey_boot.h"
#include "journey_reader.h"

#include "features/bible/presentation/widgets/bible_reader_control_bar.h"
#include "features/insights/presentation/screens/insights_screen.h"
#include "features/theologian/presentation/screens/theologian_screen.h"
#include "features/insights/presentation/widgets/book_commentator_roster.h"
#include "features/insights/presentation/widgets/commentary_century_bars.h"
#include "features/theologian/application/commentator_browse_controller.h"
#include "features/insights/presentation/widgets/commentary_coverage_card.h"
#include "features/theologian/presentation/widgets/commentator_browse/commentator_browse_card.h"
#include "features/theologian/presentation/widgets/commentator_browse/commentator_browse_views.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "features/theologian/presentation/widgets/canon_coverage_strip.h"
#include "features/theologian/presentation/widgets/theologian_depth_list.h"
#include "shared/widgets/buttons/round_icon_button.h"
#include "shared/widgets/controls/passage_picker_parts.h"
#include "shared/widgets/controls/pressable_row.h"
#include "support/booted_window.h"
#include "support/test_registry.h"

#include <QAccessible>

using namespace lectorio;
using namespace lectorio::test;

namespace {
// Gives the name assistive technology reads out, so a test can check a row's spoken wording apart
// from what it paints. The widget must exist and have an accessible interface, because the result
// of the query is used directly.
QString spoken(QWidget *widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); }

// Matches the whole label, so "8" finds neither "18" nor "28". A null grid gives null like a
// missing chip does, which lets a caller pass browse()->grid() without checking first that the
// grid is there.
PickerChip *chipOf(NumberChipGrid *grid, const QString &label)
{
    if (grid)
        for (PickerChip *chip : grid->chips())
            if (chip->label() == label)
                return chip;
    return nullptr;
}
} // namespace

// From the reader at Romans 8, the insights button opens the dashboard whose
// Commentary Coverage card dates the Concise Commentary to the 18th century
// and lists it; its row opens the commentator's page, which says who they were
// and where they wrote, and whose browser goes to Romans 8 by its chapter grid
// and pages through his remarks there; Romans in his coverage opens the reader.
class InsightsCoverageJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this private slot as a test function. A failed check returns from it at once,
    // so later lines may rely on everything checked above them, such as pointers already found to
    // be non-null.
    void theCoverageCardDatesAndListsTheBooksCommentators()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun();
        QVERIFY(journey);
        MainWindow &window = journey->window();
        BibleScreen *reader = nullptr;
        // The assignment sits inside the polled condition, so the lookup is repeated on each try
        // and reader is non-null once the wait passes.
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && pagesSettledIn(window), 30000);
        // The picker is used only when the reader is not already at Romans 8:1, so the test does
        // not depend on the place the program opens at.
        if (!readerShowing(window, QStringLiteral("romans"), 8, 1)) {
            BiblePassagePicker *picker = openPickerOnWindow(window, *reader);
            QVERIFY(picker);
            const QString picked = pickPassageOnWindow(window, *picker, QStringLiteral("romans"), 8, 1);
            QVERIFY2(picked.isEmpty(), qPrintable(picked));
            QTRY_VERIFY_WITH_TIMEOUT(readerShowing(window, QStringLiteral("romans"), 8, 1), 15000);
        }
        const QString opened = clickDrawnFound(window, [&window] { return shownWidgetOf<ReaderInsightsButton>(window); });
        QVERIFY2(opened.isEmpty(), qPrintable(opened));
        InsightsScreen *screen = nullptr;
        // A visible insights screen is not enough: its scope must also name Romans, or the checks
        // below could read another book's dashboard.
        QTRY_VERIFY_WITH_TIMEOUT((screen = shownWidgetOf<InsightsScreen>(window)) && screen->scope().bookId() == "romans"
                                     && pagesSettledIn(window),
                                 15000);
        CommentaryCoverageCard *coverage = screen->coverageCard();
        // The screen's direct accessor and its lookup by section name must lead to the same card
        // object.
        QVERIFY(coverage && screen->sectionCard(QStringLiteral("coverage")) == coverage);
        // The order of these terms matters: bars, chart and roster are each tested before
        // something is called on them. Once the wait passes, the lookup of the "mhcc" row below
        // cannot come back empty for want of loading.
        QTRY_VERIFY_WITH_TIMEOUT(coverage->bars() && coverage->bars()->chart() && coverage->roster()
                                     && coverage->roster()->rowOf(QStringLiteral("mhcc")),
                                 15000);
        // One column has to meet all three conditions together. An 18th-century column with 1
        // commentator and 40 entries passes, while one with a commentator and 0 entries does not.
        bool eighteenth = false;
        for (const CenturyColumn &column : coverage->bars()->chart()->columns())
            eighteenth = eighteenth || (column.century == 18 && column.commentators >= 1 && column.entries > 0);
        QVERIFY(eighteenth);
        QVERIFY(coverage->bars()->text().startsWith(QStringLiteral("Bar height is commentary entries on this book")));
        PressableRow *henry = coverage->roster()->rowOf(QStringLiteral("mhcc"));
        QCOMPARE(spoken(henry), QStringLiteral("Matthew Henry. Open their page."));
        QVERIFY(scrollIntoViewOnWindow(window, coverage));
        QVERIFY(saveSettledShot(window, QStringLiteral("insights-romans-coverage-1280x800.png")));

        QVERIFY(scrollIntoViewOnWindow(window, henry));
        const QString tapped = clickDrawn(window, henry);
        QVERIFY2(tapped.isEmpty(), qPrintable(tapped));
        // The location carries both the commentator's id and the book, and the strip's current
        // cell and the browser's book are later checked against that same book.
        QTRY_COMPARE_WITH_TIMEOUT(journey->location(), QStringLiteral("/theologian/mhcc?book=romans"), 15000);
        TheologianScreen *page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = shownWidgetOf<TheologianScreen>(window)) && pagesSettledIn(window)
                                     && page->shownTexts().contains(QStringLiteral("Matthew Henry")),
                                 15000);
        const QStringList texts = page->shownTexts();
        // Only the two ends of the line are fixed, leaving the number of entries free: "66 of 66
        // books · 900 commentary entries" would pass. On failure the message shows all the page's
        // texts, joined by bars.
        QVERIFY2(std::any_of(texts.begin(), texts.end(),
                             [](const QString &text) {
                                 return text.startsWith(QStringLiteral("66 of 66 books · "))
                                        && text.endsWith(QStringLiteral(" commentary entries"));
                             }),
                 qPrintable(texts.join(QStringLiteral(" | "))));
        CanonCoverageStrip *strip = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((strip = page->findChild<CanonCoverageStrip *>()), 15000);
        // Group 0 holds the 39 Old Testament books; group 1 is the New Testament, where Romans is
        // looked for.
        QCOMPARE(strip->cells(0).size(), 39);
        const QList<CanonCell *> newTestament = strip->cells(1);
        // A single cell must be Romans, be marked current and have entries, so three different
        // cells cannot satisfy the check between them.
        QVERIFY(std::any_of(newTestament.begin(), newTestament.end(), [](const CanonCell *cell) {
            return cell->book().id == QLatin1String("romans") && cell->isCurrent() && cell->count() > 0;
        }));
        QCOMPARE(page->findChild<TheologianDepthList *>()->rows().size(), 6);
        // The card is looked up again on each call instead of being kept in a pointer, so the
        // checks and clicks below reach whichever card the page holds at that moment. The page
        // itself must stay alive, as the lambda holds only its pointer.
        const auto browse = [page] { return page->findChild<CommentatorBrowseCard *>(); };
        QVERIFY(browse());
        // Both halves are needed: a finished load that found nothing must not pass, nor entries
        // seen while a load is still running.
        QTRY_VERIFY_WITH_TIMEOUT(!browse()->controller().loading() && !browse()->controller().entries().isEmpty(), 15000);
        // Comparing with an optional tells a book that was never set apart from one that is set to
        // something else.
        QCOMPARE(browse()->controller().book(), std::optional<QString>(QStringLiteral("romans")));
        QCOMPARE(browse()->card().caption(), QStringLiteral("Reading the downloaded commentary"));
        QVERIFY(saveSettledShot(window, QStringLiteral("theologian-mhcc-romans-1280x800.png")));

        // Chapter 8 from the chapter field's grid, then the next page of his remarks.
        const QString field = clickDrawnFound(window, [&browse] {
            return browse()->chapterField();
        });
        QVERIFY2(field.isEmpty(), qPrintable(field));
        // The grid has to be open before a chip can be looked for in it.
        QTRY_VERIFY_WITH_TIMEOUT(browse()->chapterGridOpen(), 10000);
        const QString eight = clickDrawnFound(window, [&browse] {
            return chipOf(browse()->grid(), QStringLiteral("8"));
        });
        QVERIFY2(eight.isEmpty(), qPrintable(eight));
        // The chapter number alone does not show that its entries have arrived, so the wait also
        // asks for an idle controller and a list that is not empty.
        QTRY_VERIFY_WITH_TIMEOUT(browse()->controller().chapter() == 8 && !browse()->controller().loading()
                                     && !browse()->controller().entries().isEmpty(),
                                 15000);
        QVERIFY(!browse()->chapterGridOpen());
        const auto results = [&browse] { return browse()->results(); };
        QCOMPARE(results()->rows().size(), 3);
        // The total is read from the controller, so the label check does not depend on how many
        // remarks there are: with 7 filtered entries it expects "1–3 of 7".
        const QString total = QString::number(browse()->controller().filtered().size());
        QCOMPARE(results()->rangeLabel(), QStringLiteral("1–3 of ") + total);
        window.resize(700, 1000);
        // The new size reaches the page through the event loop, so the width is polled before
        // scrolling and taking the shot.
        QTRY_VERIFY(page->width() == 700);
        QVERIFY(scrollIntoViewOnWindow(window, browse()));
        QVERIFY(saveSettledShot(window, QStringLiteral("theologian-mhcc-browse-romans-8-700x1000.png")));
        const QString next = clickDrawnFound(window, [&results] { return results()->nextButton(); });
        QVERIFY2(next.isEmpty(), qPrintable(next));
        // Pages count from zero, so 1 is the second page. With three rows to a page its range
        // begins at entry 4, and the end of the range is left open because it depends on the
        // total.
        QTRY_COMPARE_WITH_TIMEOUT(browse()->controller().page(), 1, 10000);
        QVERIFY(results()->rangeLabel().startsWith(QStringLiteral("4")));
        window.resize(1280, 800);
        QVERIFY(journey->saveScreen(QStringLiteral("insights-coverage")));

        // Romans in the coverage strip opens the reader at its first verse.
        QVERIFY(scrollIntoViewOnWindow(window, page->findChild<CanonCoverageStrip *>()));
        // The return type is spelled out because the branches return a CanonCell pointer and
        // nullptr, from which a lambda cannot deduce one type. With no strip, the loop runs over
        // an empty list and the result is null.
        const QString romans = clickDrawnFound(window, [page]() -> QWidget * {
            const auto *shown = page->findChild<CanonCoverageStrip *>();
            for (CanonCell *cell : shown ? shown->cells(1) : QList<CanonCell *>())
                if (cell->book().id == QLatin1String("romans"))
                    return cell;
            return nullptr;
        });
        QVERIFY2(romans.isEmpty(), qPrintable(romans));
        // The strip opens the book at 1:1, although the browser on the same page stands at chapter
        // 8.
        QTRY_VERIFY_WITH_TIMEOUT(readerShowing(window, QStringLiteral("romans"), 1, 1), 15000);
    }
};

LECTORIO_JOURNEY_STAGE("insights-coverage", InsightsCoverageJourney)
namespace {
// Initialising this constant is what makes the registration call, before any test code runs.
const bool kInsightsCoverageJourney = registerJourney("insights-coverage", {QStringLiteral("insights-coverage")});
}
#include "insights_coverage_journey_test.moc"
