/*
 * Walks one booted window from the Analyze page through its topic browser and its tour, then
 * through the Journal page and its tour. Each tour is opened by the info button of its page, and
 * closing it must lead back to the location noted beforehand. The window is resized along the way
 * and brought back to 1280 pixels before the journey moves on, since later checks and screenshots
 * count on that width. Changes of page, slide or body are waited out before the next click.
 */
#include "journey_boot.h"

#include "features/analysis/presentation/widgets/rw_parts.h"
#include "features/analyze/presentation/screens/analyze_browse_topics_screen.h"
#include "features/analyze/presentation/screens/analyze_screen.h"
#include "features/analyze/presentation/widgets/analyze_contextual_sections.h"
#include "features/analyze/presentation/widgets/analyze_mode_chips.h"
#include "features/analyze/presentation/widgets/analyze_section_header.h"
#include "features/analyze/presentation/widgets/heavy_verse_card.h"
#include "features/journal/application/journal_tab_controller.h"
#include "features/journal/presentation/screens/journal_screen.h"
#include "features/journal/presentation/widgets/journal_references_view.h"
#include "features/journal/presentation/widgets/journal_segmented_grid.h"
#include "features/onboarding/presentation/screens/feature_tour_screen.h"
#include "features/onboarding/presentation/widgets/welcome_analyze_slide.h"
#include "features/onboarding/presentation/widgets/welcome_button.h"
#include "features/onboarding/presentation/widgets/welcome_footer.h"
#include "features/onboarding/presentation/widgets/welcome_iam_slide.h"
#include "features/onboarding/presentation/widgets/welcome_journal_slide.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/navigation/feature_tour_button.h"
#include "shared/widgets/navigation/page_view_controller.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/text/kit_text.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

// Finds the visible info button for the given tour, or null. A null page is accepted because
// callers pass the result of shownWidgetOf straight in, and that is null while the page is not on
// display.
QWidget *analyzeTourButtonIn(QWidget *page, FeatureTour tour)
{
    if (!page)
        return nullptr;
    for (FeatureTourButton *button : page->findChildren<FeatureTourButton *>())
        if (button->tour() == tour && button->isVisible())
            return button;
    return nullptr;
}

// Gives the tour screen only once the pages have settled, and null until then, so a caller polling
// it does not get a screen that is still sliding in.
FeatureTourScreen *shownAnalyzeTour(QWidget &window)
{
    FeatureTourScreen *tour = shownWidgetOf<FeatureTourScreen>(window);
    return tour && pagesSettledIn(window) ? tour : nullptr;
}

} // namespace

// The Analyze and Journal tours from the info buttons of their pages: the
// "I am" graph paged on to the sample synthesis, and the sample sermon whose
// reference lists switch, each closed back to its page.
class AnalyzeJournalToursJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void analyzeAndJournal()
    {
        std::unique_ptr<Journey> journey = bootPastFirstRun();
        QVERIFY(journey);
        MainWindow &window = journey->window();

        // Rail "Analyze" → the header's info button.
        JOURNEY_CHECK(journey->clickRailEntry(QStringLiteral("Analyze")));
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<AnalyzeScreen>(window) && pagesSettledIn(window), 20000);
        // Noted before the tour opens and compared after it closes, so the check does not depend
        // on a fixed address for the page.
        const QString analyzeAt = journey->location();
        // The hub's sections, loaded, at both widths.
        const auto sectionsShown = [&] {
            // Looks the sections up at each call instead of keeping a pointer, as it is used again
            // after a resize and after the return from the topic browser.
            return shownWidgetOf<AnalyzeContextualSections>(window) && pagesSettledIn(window);
        };
        QTRY_VERIFY_WITH_TIMEOUT(sectionsShown(), 20000);
        QVERIFY(saveSettledShot(window, QStringLiteral("analyze-hub-1280x800.png")));
        window.resize(1024, 800);
        QTRY_VERIFY_WITH_TIMEOUT(window.width() == 1024 && sectionsShown(), 20000);
        QVERIFY(saveSettledShot(window, QStringLiteral("analyze-hub-1024x800.png")));
        // Topic Analysis → "Browse topics": its rails of verse tiles at this width.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            auto *modes = window.findChild<AnalyzeModeChips *>();
            // The condition covers both a missing and a hidden chip row: either one gives an empty
            // list, the loop does not run and the finder returns null.
            for (SelectableChip *chip : modes && modes->isVisible() ? modes->chips() : QList<SelectableChip *>())
                if (chip->label() == QStringLiteral("Topic Analysis"))
                    return chip;
            return nullptr;
        });
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            // A page can have several section headers, and a header may lack an action, so the
            // action is checked for null before its text decides the match.
            for (AnalyzeSectionHeader *header : window.findChildren<AnalyzeSectionHeader *>())
                if (header->isVisible() && header->action() &&
                    header->action()->text() == QStringLiteral("Browse topics"))
                    return header->action();
            return nullptr;
        });
        AnalyzeBrowseTopicsScreen *browse = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((browse = shownWidgetOf<AnalyzeBrowseTopicsScreen>(window)) && pagesSettledIn(window),
                                 20000);
        // Each rail a band of tiles no taller than the band, side by side.
        for (const QList<HeavyVerseCard *> &rail : browse->railCards())
            for (HeavyVerseCard *card : rail)
                QVERIFY2(card->height() <= 96, qPrintable(card->verse().ref.label()));
        QVERIFY(saveSettledShot(window, QStringLiteral("analyze-browse-topics-1024x800.png")));
        JOURNEY_CLICK_FOUND(window, [&] { return browse->backButton(); });
        // Waits for the browser to be gone as well as for the hub's sections to be back, so that
        // the resize and the next click act on the Analyze page.
        QTRY_VERIFY_WITH_TIMEOUT(!shownWidgetOf<AnalyzeBrowseTopicsScreen>(window) && sectionsShown(), 20000);
        window.resize(1280, 800);
        QTRY_VERIFY(window.width() == 1280 && pagesSettledIn(window));
        JOURNEY_CLICK_FOUND(window, [&] { return analyzeTourButtonIn(shownWidgetOf<AnalyzeScreen>(window), FeatureTour::analyze); });
        FeatureTourScreen *tour = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((tour = shownAnalyzeTour(window)), 20000);
        QCOMPARE(journey->location(), QStringLiteral("/tour/analyze"));
        QCOMPARE(tour->topBar()->title()->text(), QStringLiteral("About Analyze"));
        auto *iAm = tour->findChild<WelcomeIAmSlide *>();
        QVERIFY(iAm && iAm->graph()->isVisible());
        // The graph keeps its size of 320 by 290: the 420-pixel window below still has room for
        // it, so its width is expected to be 320 there too.
        QCOMPARE(iAm->graph()->box().size(), QSizeF(320, 290));
        QCOMPARE(tour->footer()->button()->text(), QStringLiteral("Next"));
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-analyze-iam-1280x800.png")));
        window.resize(420, 860);
        QTRY_VERIFY(tour->width() == 420 && iAm->graph()->box().width() == 320);
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-analyze-iam-420x860.png")));
        window.resize(1280, 800);
        QTRY_VERIFY(tour->width() == 1280);

        JOURNEY_CLICK(window, tour->footer()->button());
        // The index and the end of the movement are checked together, so the second slide is both
        // current and at rest before it is inspected.
        QTRY_VERIFY_WITH_TIMEOUT(tour->currentIndex() == 1 && !tour->pageController()->isMoving(), 20000);
        // The same footer button serves both steps: it pages on while it reads "Next" and closes
        // the tour on the last slide, where it reads "Done".
        QCOMPARE(tour->footer()->button()->text(), QStringLiteral("Done"));
        auto *synthesis = tour->findChild<WelcomeAnalyzeSlide *>();
        QVERIFY(synthesis && synthesis->isVisible());
        QVERIFY(synthesis->hub()->pulse().isRepeating());
        // At 1280 pixels the card is drawn at full size, the reference for the narrow case below.
        QCOMPARE(synthesis->cardScale()->scale(), 1.0);
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-analyze-synthesis-1280x800.png")));
        // Scrolled down to the weights and the summary.
        QVERIFY(scrollIntoViewOnWindow(window, synthesis->findChild<RwSummary *>()));
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-analyze-synthesis-weights-1280x800.png")));
        // A narrow window draws the whole card smaller.
        window.resize(420, 860);
        QTRY_VERIFY(tour->width() == 420 && synthesis->cardScale()->scale() < 1);
        // Only the drawing shrinks. At a scale of 0.5, for example, the card would still report
        // kLayoutWidth as its width, so its inner layout is the same at both window sizes.
        QCOMPARE(synthesis->cardScale()->card()->width(), AnalyzeCardScale::kLayoutWidth);
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-analyze-synthesis-420x860.png")));
        window.resize(1280, 800);
        QTRY_VERIFY(tour->width() == 1280 && synthesis->cardScale()->scale() == 1.0);
        JOURNEY_CLICK(window, tour->footer()->button());
        // Searches the window's children rather than the shown page: the tour screen must have
        // been removed, not just covered or hidden.
        QTRY_VERIFY_WITH_TIMEOUT(!window.findChild<FeatureTourScreen *>() && pagesSettledIn(window), 20000);
        QCOMPARE(journey->location(), analyzeAt);

        // Rail "Journal" → the header's info button.
        JOURNEY_CHECK(journey->clickRailEntry(QStringLiteral("Journal")));
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<JournalScreen>(window) && pagesSettledIn(window), 20000);
        const QString journalAt = journey->location();
        JOURNEY_CLICK_FOUND(window, [&] { return analyzeTourButtonIn(shownWidgetOf<JournalScreen>(window), FeatureTour::journal); });
        // Reuses the variable, whose former screen was removed when the first tour closed.
        QTRY_VERIFY_WITH_TIMEOUT((tour = shownAnalyzeTour(window)), 20000);
        QCOMPARE(journey->location(), QStringLiteral("/tour/journal"));
        QCOMPARE(tour->topBar()->title()->text(), QStringLiteral("About Journal"));
        // This tour has no footer and so no "Done" button; it is closed from the top bar at the
        // end.
        QVERIFY(!tour->footer());
        auto *journal = tour->findChild<WelcomeJournalSlide *>();
        QVERIFY(journal);
        JournalEntryPreview *preview = journal->preview();
        // Tab 2 is the one open at the start, and its body is the reference lists, which the cast
        // below depends on.
        QCOMPARE(preview->tabs().index(), 2);
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-journal-1280x800.png")));

        // The Theologians pill, brought into view as a user scrolls to it.
        const auto references = [preview] {
            // The cast gives null when another tab's body is shown, so this is meaningful only
            // while tab 2 is open. It is evaluated anew at each use.
            return qobject_cast<JournalReferencesPreview *>(preview->bodySwitch()->content());
        };
        QVERIFY(references());
        // The second pill; value(1) gives null instead of failing when there are fewer than two.
        QWidget *theologians = references()->pills()->pills().value(1);
        QVERIFY(theologians && scrollIntoViewOnWindow(window, theologians));
        JOURNEY_CLICK(window, theologians);
        // The mode can change before the lists have finished switching, so both are awaited before
        // the screenshot.
        QTRY_VERIFY(references()->mode() == JournalRefsMode::theologians && !references()->body()->switching());
        QVERIFY(scrollIntoViewOnWindow(window, references()->body()));
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-journal-theologians-1280x800.png")));

        // The Summary tile swaps the body.
        QWidget *summary = preview->grid()->tile(0);
        QVERIFY(scrollIntoViewOnWindow(window, summary));
        JOURNEY_CLICK(window, summary);
        QTRY_VERIFY(preview->tabs().index() == 0 && !preview->bodySwitch()->switching());
        // Read without a further wait, because the switch has just been seen to finish and the
        // content is the new body.
        QCOMPARE(preview->bodySwitch()->content()->objectName(), QStringLiteral("JournalSummaryPreview"));
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-journal-summary-1280x800.png")));
        // The Quiz tile: the answers shown already marked.
        QWidget *quiz = preview->grid()->tile(3);
        QVERIFY(scrollIntoViewOnWindow(window, quiz));
        JOURNEY_CLICK(window, quiz);
        QTRY_VERIFY(preview->tabs().index() == 3 && !preview->bodySwitch()->switching());
        // The tile was scrolled to for the click; the body it opens has to be brought into view
        // separately for the shot.
        QVERIFY(scrollIntoViewOnWindow(window, preview->bodySwitch()));
        QVERIFY(saveSettledShot(window, QStringLiteral("tour-journal-quiz-1280x800.png")));
        JOURNEY_CLICK(window, tour->topBar()->closeButton());
        // The same two-part wait as after the first tour, so the location is compared only when
        // the Journal page has settled.
        QTRY_VERIFY_WITH_TIMEOUT(!window.findChild<FeatureTourScreen *>() && pagesSettledIn(window), 20000);
        QCOMPARE(journey->location(), journalAt);
        QVERIFY(journey->saveScreen(QStringLiteral("analyze_journal_tours")));
    }
};

LECTORIO_JOURNEY_STAGE("analyze_journal_tours", AnalyzeJournalToursJourney)
namespace {
// Initialising the constant performs the registration at program start, with the stage named in
// the line above as the journey's single stage.
const bool kAnalyzeJournalToursJourney =
    registerJourney("analyze_journal_tours", {QStringLiteral("analyze_journal_tours")});
}
#include "analyze_journal_tours_journey_test.moc"
