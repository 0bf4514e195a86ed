/*
 * Walks a running app window from Ruth's insights dashboard to a term's word study and back, over
 * tagged books installed as fixtures. The one test slot is a chain in which each stage works on
 * the screen, card or term the stage before it left, so the steps cannot be reordered. The term
 * picked from the frequency ranking ties the two halves together: its `strong` gives the word
 * study's location and later the first chip of the second dashboard. Click helpers report by
 * string, where empty means success and anything else is the reason shown on failure.
 */
#include "journey_boot.h"
#include "journey_insights.h"

#include "features/lexicon/application/lexicon_providers.h"
#include "shared/app/app_services.h"

#include "features/insights/presentation/widgets/insights_card.h"
#include "features/insights/presentation/widgets/insights_header.h"
#include "features/insights/presentation/widgets/lexeme_chapter_line_card.h"
#include "features/insights/presentation/widgets/term_frequency_card.h"
#include "features/insights/presentation/widgets/term_frequency_chart.h"
#include "features/insights/presentation/widgets/top_terms_card.h"
#include "features/lexicon/presentation/screens/lexeme_screen.h"
#include "features/lexicon/presentation/widgets/lexeme_canon_views.h"
#include "services/asset_packs/asset_pack_service.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "support/booted_window.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The hand-made tagged Ruth and Philemon.
void installTaggedFixtures(const QString &dataPath)
{
    // The fixture folder hangs on LECTORIO_SOURCE_DIR, which must be set for the run. Unset, it
    // reads as an empty string and the path would start at "/tests/fixtures".
    const QString dir = qEnvironmentVariable("LECTORIO_SOURCE_DIR") + QStringLiteral("/tests/fixtures/word_study/tagged_text/");
    installTaggedBooks(dataPath, {dir + QStringLiteral("TAHOT_ruth.json"), dir + QStringLiteral("TAGNT_philemon.json")});
}

// Clicks the option with this label and returns an empty string on success, or the reason as text.
// Callers pass that text straight to QVERIFY2.
QString clickToggleOption(QWidget &window, InsightsToggle *toggle, const QString &label)
{
    // A null toggle and an unknown label both end as -1, so both give the "no option" message and
    // the lines below can use the pointer.
    const int index = toggle ? int(toggle->labels().indexOf(label)) : -1;
    if (index < 0)
        return QStringLiteral("no option \"%1\"").arg(label);
    // Scrolling comes before the option's rectangle is read, so the click is aimed at the toggle
    // where it then stands.
    if (!scrollIntoViewOnWindow(window, toggle))
        return QStringLiteral("the toggle cannot scroll into view");
    // An option is addressed by its rectangle inside the toggle, so the click goes to a point of
    // the toggle and not to a widget of the option's own.
    return clickDrawnAt(window, toggle, toggle->optionRect(index).center());
}

} // namespace

// With the tagged pack installed, Ruth's dashboard draws the frequency of its
// most distinctive terms by chapter and ranks its terms; a term opens its word
// study, whose chapter line for Ruth leads back to the dashboard seeded with it.
class InsightsTaggedJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theTermCardsDrawAnInstalledTaggedBook()
    {
        // The installer is handed over as a function, not called here, because it needs the data
        // path that the boot supplies.
        std::unique_ptr<Journey> journey = bootOverInstalled(installTaggedFixtures);
        QVERIFY(journey);
        MainWindow &window = journey->window();

        QString failure;
        // The dashboard opens on one chapter. The switch to the whole book below is what gives the
        // chart several chapters to plot. `failure` carries the reason when no screen comes back.
        InsightsScreen *screen = openChapterInsightsOnWindow(window, QStringLiteral("ruth"), 1, failure);
        QVERIFY2(screen, qPrintable(failure));
        failure = clickToggleOption(window, screen->scopeBar()->toggle(), QStringLiteral("Whole book"));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // Polled, not checked once, since the scope may change only after the click has returned
        // to the event loop.
        QTRY_VERIFY(screen->scope().isWholeBook());

        // The seven most distinctive terms as chips, the first two drawn over Ruth's four chapters.
        TermFrequencyCard *frequency = screen->frequencyCard();
        // Seven chips are offered while only two are picked at first. The button text "All 7" and
        // the two series below follow from that.
        QTRY_COMPARE_WITH_TIMEOUT(frequency->seeds().size(), 7, 20000);
        QCOMPARE(frequency->allButtonText(), QStringLiteral("All 7"));
        // The chart pointer is tested first in each poll, so a chart that is not built yet counts
        // as "not ready" and is not dereferenced.
        QTRY_VERIFY_WITH_TIMEOUT(frequency->chart() && frequency->chart()->painter().series().size() == 2, 15000);
        // One value for each chapter: Ruth has four chapters, so a whole-book series holds 4
        // values.
        QCOMPARE(frequency->chart()->painter().series().first().values.size(), 4);
        QVERIFY(scrollIntoViewOnWindow(window, frequency));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("insights-fixture-frequency-1280x800.png")));

        // "All 7" on the window draws every chip's series.
        QVERIFY(scrollIntoViewOnWindow(window, frequency->allButton()));
        // The click's result is kept as text so that a failed click reports its own reason, and
        // not just a missing change in the chips later.
        const QString all = clickDrawn(window, frequency->allButton());
        QVERIFY2(all.isEmpty(), qPrintable(all));
        QTRY_COMPARE(frequency->pickedKeys().size(), 7);
        // The same button now offers the way back: with 2 of 7 picked it read "All 7", with 7 of 7
        // it reads "Top 2".
        QCOMPARE(frequency->allButtonText(), QStringLiteral("Top 2"));

        // Both ranks list rows with bars; the first is full.
        TopTermsCard *terms = screen->topTermsCard();
        QTRY_VERIFY_WITH_TIMEOUT(!terms->rows().isEmpty(), 20000);
        // `fill()` of 1.0 means a full bar. QCOMPARE compares floating-point values with a
        // tolerance, so a tiny rounding difference would not fail here.
        QCOMPARE(terms->rows().first()->fill(), 1.0);
        QVERIFY(scrollIntoViewOnWindow(window, terms));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("insights-fixture-top-terms-1280x800.png")));
        failure = clickToggleOption(window, terms->rankToggle(), QStringLiteral("Most frequent"));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        // The rank has to change before the rows are read, because the loop below tests the order
        // of the new ranking.
        QTRY_VERIFY(terms->rank() == InsightsRank::frequent);
        QTRY_VERIFY_WITH_TIMEOUT(!terms->rows().isEmpty(), 20000);
        const QList<TopTermRow *> frequent = terms->rows();
        // Starts at 1 because each row is compared with the one before it. Equal counts pass: 9,
        // 9, 4 is in order, while 4, 9 fails at i = 1.
        for (qsizetype i = 1; i < frequent.size(); ++i)
            QVERIFY(frequent.at(i)->term().count <= frequent.at(i - 1)->term().count);
        QVERIFY(scrollIntoViewOnWindow(window, terms));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("insights-fixture-top-terms-frequent-1280x800.png")));

        // The first term opens its word study.
        const TopTerm term = frequent.first()->term();
        // The term was copied out of its row just above, so its `strong` and `lemma` stay usable
        // after the click leaves this screen.
        QVERIFY(scrollIntoViewOnWindow(window, frequent.first()));
        const QString open = clickDrawn(window, frequent.first());
        QVERIFY2(open.isEmpty(), qPrintable(open));
        LexemeScreen *page = nullptr;
        // The page is looked up again in each poll and assigned inside the condition. The && order
        // keeps `published()` from being called on a null page.
        QTRY_VERIFY_WITH_TIMEOUT((page = shownWidgetOf<LexemeScreen>(window)) && page->published() && pagesSettledIn(window),
                                 20000);
        // The expected location comes from the card's own `termLocation`, so this step checks
        // where the click led without spelling out the route's format.
        QCOMPARE(journey->location(), TopTermsCard::termLocation(term.strong));

        // Its data tab, Ruth picked among the books, and the chapter line's way back.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            // The data tab is the second button, index 1. Waiting for all 4 buttons keeps the
            // index from being used on a bar that is still empty or partly filled.
            return page->tabBar() && page->tabBar()->buttons().size() == 4 ? page->tabBar()->buttons().at(1) : nullptr;
        });
        QTRY_COMPARE(page->currentTab(), LexemeTab::data);
        // Ruth may be drawn as a cell, matched by book id, or as a row, matched by its displayed
        // name. Hidden ones are passed over, because the page can hold widgets that are not on
        // view.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            for (LexemeCanonCell *cell : page->findChildren<LexemeCanonCell *>())
                if (cell->isVisible() && cell->bookId() == QStringLiteral("ruth"))
                    return cell;
            for (LexemeCanonRow *row : page->findChildren<LexemeCanonRow *>())
                if (row->isVisible() && row->name() == QStringLiteral("Ruth"))
                    return row;
            return nullptr;
        });
        // Its chart in place: the button below it moves down as the chart replaces the loading sign.
        // The sections above it read Ruth's figures too, and shrink or grow when they come.
        LexiconProviders &lexicon = window.services()->featureStore<LexiconProviders>();
        // True once none of the five figures is loading. It is a lambda so that each poll below
        // asks the providers afresh.
        const auto bookFiguresIn = [&] {
            return !lexicon.parsingMatrix().isLoading() && !lexicon.collocation().isLoading()
                && !lexicon.occurrences().isLoading() && !lexicon.occurrenceTotal().isLoading()
                && !lexicon.renderings().isLoading();
        };
        LexemeChapterLineCard *line = nullptr;
        // All of these must hold in the same poll. A card that is ready while a section above it
        // still loads could move before the click lands.
        QTRY_VERIFY_WITH_TIMEOUT((line = page->findChild<LexemeChapterLineCard *>()) && line->isVisible()
                                     && line->openButton() && line->chart() && bookFiguresIn() && pagesSettledIn(window),
                                 20000);
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            // The card is found anew for the click instead of reusing `line`, so the click does
            // not rest on a pointer taken earlier.
            LexemeChapterLineCard *card = page->findChild<LexemeChapterLineCard *>();
            return card ? card->openButton() : nullptr;
        });
        // The way back must carry both the book and the term, since the second dashboard is seeded
        // from this location.
        QTRY_COMPARE_WITH_TIMEOUT(journey->location(), LexemeChapterLineCard::insightsLocation(QStringLiteral("ruth"), term.strong),
                                  15000);

        // The dashboard seeded with the term: its chip first, labelled with its lemma.
        InsightsScreen *seeded = nullptr;
        // `seeded != screen` matters: the first dashboard may still exist, and without the test it
        // could be taken for the new one.
        QTRY_VERIFY_WITH_TIMEOUT((seeded = shownWidgetOf<InsightsScreen>(window)) && seeded != screen && pagesSettledIn(window),
                                 15000);
        TermFrequencyCard *seededFrequency = seeded->frequencyCard();
        // Non-empty is checked before `front()`, which has no valid result on an empty list.
        QTRY_VERIFY_WITH_TIMEOUT(!seededFrequency->seeds().isEmpty()
                                     && seededFrequency->seeds().front().key() == term.strong,
                                 20000);
        // Key and label are two things: the chip is identified by `strong` but shows the lemma to
        // the reader.
        QCOMPARE(seededFrequency->seeds().front().label, term.lemma);
        // Being listed is not enough. The term must also be among the picked keys, the set that
        // grew to 7 when all the series were drawn.
        QVERIFY(seededFrequency->pickedKeys().contains(term.strong));
        QVERIFY(scrollIntoViewOnWindow(window, seededFrequency));
        QTRY_VERIFY_WITH_TIMEOUT(seededFrequency->chart() && !seededFrequency->chart()->painter().series().isEmpty()
                                     && pagesSettledIn(window),
                                 15000);
        QVERIFY(saveSettledShot(window, QStringLiteral("insights-fixture-strong-seed-1280x800.png")));
        QVERIFY(journey->saveScreen(QStringLiteral("insights-tagged")));
    }
};

// The stage name here and the one in the registration below are the same string and must be
// changed together.
LECTORIO_JOURNEY_STAGE("insights-tagged", InsightsTaggedJourney)
namespace {
// The constant exists for its initialiser: `registerJourney` runs while the program's static
// objects are set up, and the bool itself is not read here.
const bool kInsightsTaggedJourney = registerJourney("insights-tagged", {QStringLiteral("insights-tagged")});
}
#include "insights_tagged_journey_test.moc"
