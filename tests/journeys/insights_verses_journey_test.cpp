/*
 * Follows a reader from Romans 8 to a commentator's page through the dashboard's card of ranked
 * verses. The single slot pages the list until 8:28 appears, expands that row, opens one voice in
 * it and leaves by that voice's own button. Rows and buttons are mostly looked up again by verse
 * or name at each click, because the list grows while the test runs. Each wait must pass before
 * the next click, since the next target exists or is in place only after the previous step has
 * taken effect.
 */
#include "journey_boot.h"
#include "journey_insights.h"

#include "features/insights/presentation/screens/insights_screen.h"
#include "features/insights/presentation/widgets/century_strip.h"
#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/verse_commentary_expansion.h"
#include "features/insights/presentation/widgets/verse_landscape_card.h"
#include "features/insights/presentation/widgets/verse_landscape_row.h"
#include "features/theologian/presentation/screens/theologian_screen.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/text/kit_text.h"
#include "support/booted_window.h"
#include "support/test_registry.h"

#include <QAbstractButton>

using namespace lectorio;
using namespace lectorio::test;

// From the reader at Romans 8, the insights button opens the chapter's
// dashboard; its Verses to Study card ranks the chapter's verses, pages on to
// 8:28, opens it onto its text, topics and century strip and Matthew Henry's
// voice, whose "About Matthew Henry" reaches his page.
class InsightsVersesJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The order is fixed: list, row, voice, page. A failure at any step ends the slot, because the
    // later steps need what it would have opened.
    void aVerseOpensOntoItsCommentatorsAndTheirPage()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun();
        QVERIFY(journey);
        MainWindow &window = journey->window();
        QString failure;
        InsightsScreen *screen = openChapterInsightsOnWindow(window, QStringLiteral("romans"), 8, failure);
        QVERIFY2(screen, qPrintable(failure));
        VerseLandscapeCard *verses = screen->versesCard();
        // The card can be reached by its accessor and by the section key "verses". Both must give
        // the same object.
        QVERIFY(verses && screen->sectionCard(QStringLiteral("verses")) == verses);
        QTRY_VERIFY_WITH_TIMEOUT(!verses->rows().isEmpty(), 15000);
        QCOMPARE(verses->card()->hint(), QStringLiteral("Tap a verse"));
        // One commentator is installed here: the count reads in the singular.
        QCOMPARE(verses->card()->caption(), QStringLiteral("1 commentator covers this book"));
        QCOMPARE(verses->rows().size(), 6);
        // Only the start of the status is fixed. The total after "6 of " is left open, so the test
        // does not depend on how many verses are ranked.
        QVERIFY(verses->statusText().startsWith(QStringLiteral("6 of ")));
        // The chip pointer is tested first, so a row without a chip fails the check instead of
        // being dereferenced.
        QVERIFY(verses->rows().front()->chip() && verses->rows().front()->chip()->tag() == VerseTag::mostCommented);
        QVERIFY(scrollIntoViewOnWindow(window, verses->rows().front()));
        QVERIFY(saveSettledShot(window, QStringLiteral("insights-romans-8-verses-top-1280x800.png")));

        // Paged on as a user does until 8:28 is listed.
        while (!verses->rowOf(QStringLiteral("8:28"))) {
            // The label is read again in each round, because the footer may offer something else
            // once more rows are listed.
            const QStringList buttons = verses->footerButtons();
            // This is also what ends the loop when 8:28 never comes: with no "Show ..." button in
            // front, the test fails and prints the buttons it found.
            QVERIFY2(!buttons.isEmpty() && buttons.front().startsWith(QStringLiteral("Show ")),
                     qPrintable(buttons.join(QStringLiteral(", "))));
            // The count is taken before the click so that growth can be seen. With 6 rows listed,
            // the wait below needs at least 7 before the next round starts.
            const int shown = int(verses->rows().size());
            const QString more = buttons.front();
            QVERIFY(scrollIntoViewOnWindow(window, verses->footerButton(more)));
            // The button is found by its label inside the lambda, not held as a pointer, so a
            // rebuilt footer does not leave the click with an old button.
            JOURNEY_CHECK(clickDrawnFound(window, [verses, more] { return verses->footerButton(more); }));
            QTRY_VERIFY_WITH_TIMEOUT(verses->rows().size() > shown, 10000);
        }
        QVERIFY(scrollIntoViewOnWindow(window, verses->rowOf(QStringLiteral("8:28"))->block()));
        // The row's `block()` is the click target, not the row as a whole. A null row gives a null
        // target.
        JOURNEY_CLICK_FOUND(window, [verses] {
            VerseLandscapeRow *row = verses->rowOf(QStringLiteral("8:28"));
            return row ? row->block() : nullptr;
        });
        // The row is looked up twice in the condition so that a poll made while it is absent
        // counts as "not yet".
        QTRY_VERIFY_WITH_TIMEOUT(verses->rowOf(QStringLiteral("8:28")) && verses->rowOf(QStringLiteral("8:28"))->isExpanded(),
                                 10000);
        VerseLandscapeRow *row = verses->rowOf(QStringLiteral("8:28"));
        // Only the opening words are compared, and they are polled because the verse text may
        // arrive after the row has expanded.
        QTRY_VERIFY_WITH_TIMEOUT(row->snippet()->text().startsWith(QStringLiteral("And we know that all things work")),
                                 10000);
        // Searched under this row's block and not under the page, so the strip of another verse
        // cannot satisfy the check.
        auto *strip = row->block()->findChild<CenturyStrip *>();
        QVERIFY(strip);
        QCOMPARE(strip->title(), QStringLiteral("Read in the 18th century"));
        VerseCommentaryExpansion *voices = row->expansion();
        // The voices are waited for separately from the verse text. The header below can be
        // clicked only once the name is listed.
        QTRY_VERIFY_WITH_TIMEOUT(voices->voiceNames().contains(QStringLiteral("Matthew Henry")), 15000);
        QVERIFY(scrollIntoViewOnWindow(window, voices->headerOf(QStringLiteral("Matthew Henry"))));
        JOURNEY_CLICK_FOUND(window, [voices] { return voices->headerOf(QStringLiteral("Matthew Henry")); });
        QTRY_VERIFY_WITH_TIMEOUT(voices->isOpen(QStringLiteral("Matthew Henry")), 10000);
        QVERIFY(scrollIntoViewOnWindow(window, row));
        QVERIFY(saveSettledShot(window, QStringLiteral("insights-romans-8-verses-1280x800.png")));

        // The button is awaited after the voice is open, and scrolled to before the click, as the
        // opened text may have pushed it out of view.
        QTRY_VERIFY_WITH_TIMEOUT(voices->aboutButtonOf(QStringLiteral("Matthew Henry")), 10000);
        QVERIFY(scrollIntoViewOnWindow(window, voices->aboutButtonOf(QStringLiteral("Matthew Henry"))));
        JOURNEY_CLICK_FOUND(window, [voices] { return voices->aboutButtonOf(QStringLiteral("Matthew Henry")); });
        // The location names the commentator and also keeps the book the reader came from.
        QTRY_COMPARE_WITH_TIMEOUT(journey->location(), QStringLiteral("/theologian/mhcc?book=romans"), 15000);
        TheologianScreen *page = nullptr;
        // Waiting for the name among the shown texts keeps the saved screen from catching the page
        // before its content is in.
        QTRY_VERIFY_WITH_TIMEOUT((page = shownWidgetOf<TheologianScreen>(window)) && pagesSettledIn(window)
                                     && page->shownTexts().contains(QStringLiteral("Matthew Henry")),
                                 15000);
        QVERIFY(journey->saveScreen(QStringLiteral("insights-verses")));
    }
};

LECTORIO_JOURNEY_STAGE("insights-verses", InsightsVersesJourney)
namespace {
// Registered under the same name as the stage above. The call runs during static initialisation.
const bool kInsightsVersesJourney = registerJourney("insights-verses", {QStringLiteral("insights-verses")});
}
#include "insights_verses_journey_test.moc"
