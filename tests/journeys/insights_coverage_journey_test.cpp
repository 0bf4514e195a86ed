#include "journey_boot.h"
#include "journey_reader.h"

#include "features/bible/presentation/widgets/bible_reader_control_bar.h"
#include "features/insights/presentation/screens/insights_screen.h"
#include "features/insights/presentation/screens/theologian_screen.h"
#include "features/insights/presentation/widgets/book_commentator_roster.h"
#include "features/insights/presentation/widgets/commentary_century_bars.h"
#include "features/insights/presentation/widgets/commentary_coverage_card.h"
#include "shared/widgets/controls/pressable_row.h"
#include "support/booted_window.h"
#include "support/test_registry.h"

#include <QAccessible>

using namespace lectorio;
using namespace lectorio::test;

namespace {
QString spoken(QWidget *widget) { return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name); }
} // namespace

// From the reader at Romans 8, the insights button opens the dashboard whose
// Commentary Coverage card dates the Concise Commentary to the 18th century
// and lists it; its row opens the commentator's page, which says who they were.
class InsightsCoverageJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theCoverageCardDatesAndListsTheBooksCommentators()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun();
        QVERIFY(journey);
        MainWindow &window = journey->window();
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && pagesSettledIn(window), 30000);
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
        QTRY_VERIFY_WITH_TIMEOUT((screen = shownWidgetOf<InsightsScreen>(window)) && screen->scope().bookId() == "romans"
                                     && pagesSettledIn(window),
                                 15000);
        CommentaryCoverageCard *coverage = screen->coverageCard();
        QVERIFY(coverage && screen->sectionCard(QStringLiteral("coverage")) == coverage);
        QTRY_VERIFY_WITH_TIMEOUT(coverage->bars() && coverage->bars()->chart() && coverage->roster()
                                     && coverage->roster()->rowOf(QStringLiteral("mhcc")),
                                 15000);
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
        QTRY_COMPARE_WITH_TIMEOUT(journey->location(), QStringLiteral("/theologian/mhcc?book=romans"), 15000);
        TheologianScreen *page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = shownWidgetOf<TheologianScreen>(window)) && pagesSettledIn(window)
                                     && page->shownTexts().contains(QStringLiteral("Matthew Henry")),
                                 15000);
        const QStringList texts = page->shownTexts();
        QVERIFY2(std::any_of(texts.begin(), texts.end(),
                             [](const QString &text) {
                                 return text.startsWith(QStringLiteral("66 of 66 books · "))
                                        && text.endsWith(QStringLiteral(" commentary entries"));
                             }),
                 qPrintable(texts.join(QStringLiteral(" | "))));
        QVERIFY(saveSettledShot(window, QStringLiteral("theologian-mhcc-romans-1280x800.png")));
        QVERIFY(journey->saveScreen(QStringLiteral("insights-coverage")));
    }
};

LECTORIO_JOURNEY_STAGE("insights-coverage", InsightsCoverageJourney)
namespace {
const bool kInsightsCoverageJourney = registerJourney("insights-coverage", {QStringLiteral("insights-coverage")});
}
#include "insights_coverage_journey_test.moc"
