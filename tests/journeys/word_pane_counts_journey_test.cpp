/*
 * Follows one Greek word through every screen a reader reaches from it and checks that its 143
 * occurrences and 109 verses agree wherever they are shown. The helpers look their widgets up
 * afresh on each call and answer null or an empty string until these are ready, so the timed waits
 * can poll them. The test is a single chain in one session: the word held in the verse opens the
 * pane, and the pane leads in turn to the history, the verses drawer and the lexicon page. Each
 * step therefore relies on the state the step before it left behind.
 */
#include "journey_boot.h"
#include "journey_reader.h"

#include "features/lexeme_analysis/presentation/widgets/lexeme_history_timeline.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_insight_views.h"
#include "features/lexicon/presentation/screens/lexeme_screen.h"
#include "features/lexicon/presentation/widgets/lexeme_concordance_list.h"
#include "features/lexicon/presentation/widgets/lexeme_insight_panels.h"
#include "features/lexicon/presentation/widgets/word_study_history_section.h"
#include "features/lexicon_text/presentation/widgets/word_renderings_graph.h"
#include "features/word_study/presentation/widgets/lexicon_header_block.h"
#include "features/word_study/presentation/widgets/word_study_verses_drawer.h"
#include "lexeme_insight_kind.h"
#include "local_backend.h"
#include "services/word_study/word_study_service.h"
#include "shared/widgets/text/kit_text.h"
#include "support/run_task.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A non-null answer means the chip can be read or clicked at once: it is ready, visible, and its
// panel has stopped resizing. Callers ask again for each use instead of keeping the pointer.
LexiconVerseCountChip *settledCountChip(BibleScreen &reader)
{
    auto *chip = reader.inspectorPanel()->findChild<LexiconVerseCountChip *>();
    return chip && chip->isReady() && chip->isVisible() && !reader.inspectorPanel()->isResizing() ? chip : nullptr;
}

// Searches the whole window and takes the first visible section that already has its panel; a
// section still without one is passed over, so the answer can be null while the pane is filling.
LexemeHistoryPanel *paneHistory(QWidget &window)
{
    for (WordStudyHistorySection *section : window.findChildren<WordStudyHistorySection *>())
        if (section->isVisible() && section->panel())
            return section->panel();
    return nullptr;
}

// Goes through the panel's current content, so the answer becomes null as soon as that content
// holds no visible button.
QWidget *traceButton(QWidget &window)
{
    LexemeHistoryPanel *panel = paneHistory(window);
    QWidget *content = panel ? panel->content() : nullptr;
    auto *button = content ? content->findChild<LexemeInsightButton *>() : nullptr;
    return button && button->isVisible() ? button : nullptr;
}

// The text of the history's New Testament era, once the reading is in.
QString newTestamentReading(QWidget &window)
{
    LexemeHistoryPanel *panel = paneHistory(window);
    if (!panel || !panel->insightState().result || !panel->content())
        return {};
    // The result view may lie inside the content or be the content itself. findChild looks at
    // descendants, so the second case needs the cast.
    auto *view = panel->content()->findChild<LexemeHistoryResultView *>();
    if (!view)
        view = qobject_cast<LexemeHistoryResultView *>(panel->content());
    // A view whose header is still busy counts as no reading yet; the empty string keeps the
    // caller's wait going.
    if (!view || view->header()->isBusy())
        return {};
    // The era is picked by its identifier, not by the title drawn, so a reworded title does not
    // matter here.
    for (const LexemeHistoryEraNode *node : view->timeline()->nodes())
        if (node->era().era == QStringLiteral("nt"))
            return node->era().text;
    return {};
}

} // namespace

// ἀγαπάω studied in the WEB, every count its screens show: the ring's occurrences and the
// chip's verses, the verses drawer, the word history and the lexicon page, each figure of one
// kind the same wherever it stands.
class WordPaneCountsJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void agapaoCountsAlikeInTheWeb()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        // Registered before boot, so the local server knows this kind of request well before the
        // history button is clicked.
        local::registerLexemeInsightKind(journey.backend().server());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        JOURNEY_CHECK(journey.signUp(QStringLiteral("counts@example.org")));
        QVERIFY(journey.signInWorkDone());
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Bible")));
        JOURNEY_CHECK(openVerseInTranslationOnWindow(window, QStringLiteral("web"), QStringLiteral("john"), 3, 16));
        BibleScreen *reader = readerShowing(window, QStringLiteral("john"), 3, 16);
        // The verse can be on screen before its words are tied to the Greek. Holding "loved" too
        // early could open plain word actions instead of the study, so the test waits until the
        // word is lexical.
        QTRY_VERIFY_WITH_TIMEOUT(reader->wordLayer().isLexicalWord(reader->translationId(), QStringLiteral("john"), 3,
                                                                   16, QStringLiteral("loved"), 0),
                                 30000);
        JOURNEY_CHECK(holdWordOnWindow(window, *reader, QStringLiteral("john:3:16"), QStringLiteral("loved")));

        // The ring counts the Greek word's occurrences and says where; the chip counts its verses.
        QTRY_VERIFY_WITH_TIMEOUT(settledCountChip(*reader) && reader->inspectorPanel()->findChild<RenderingsDonut *>(),
                                 30000);
        const RenderingsDonut *ring = reader->inspectorPanel()->findChild<RenderingsDonut *>();
        QCOMPARE(ring->total(), 143);
        QCOMPARE(ring->occurrencesText(), QStringLiteral("occurrences in the Greek NT"));
        QCOMPARE(settledCountChip(*reader)->text(), QStringLiteral("Found 109 verses"));
        // The ring is held as const because it is mostly read; the scrolling helpers take a
        // non-const widget, hence the casts.
        QVERIFY(scrollIntoViewOnWindow(window, const_cast<RenderingsDonut *>(ring)));
        QTRY_VERIFY(pagesSettledIn(window) && drawnAtRest(const_cast<RenderingsDonut *>(ring)));
        QVERIFY(saveSettledShot(window, QStringLiteral("word-pane-counts-agape-1280x800.png")));

        // Its renderings: each occurrence the WEB ties to it counted once, under a word tied to
        // it, none beside it ("love your neighbor"), the list whole, never past the ring.
        const WordRenderingsGraph *graph = reader->inspectorPanel()->findChild<WordRenderingsGraph *>();
        QVERIFY(graph && !graph->rows().isEmpty());
        int rendered = 0;
        QStringList labels;
        // Sums the counts as the rows carry them and keeps the labels in row order, so the first
        // label below belongs to the first row.
        for (const RenderingBarRow *row : graph->rows()) {
            rendered += row->wedge().count;
            labels << row->wedge().label;
        }
        QCOMPARE(labels.value(0), QStringLiteral("love"));
        for (const QString &neighbour : {QStringLiteral("your"), QStringLiteral("his"), QStringLiteral("him")})
            QVERIFY2(!labels.contains(neighbour), qPrintable(labels.join(QLatin1Char(' '))));
        // The rows must add up to the service's own total for the same word and translation: a row
        // left out makes the sum too small, an occurrence counted under two rows makes it too
        // large.
        QCOMPARE(rendered, runToEnd(WordStudyService::instance().renderingTotalForStrong(QStringLiteral("G0025"),
                                                                                          QStringLiteral("web"))));
        // An upper bound, not an equality, since a translation need not tie a word to each Greek
        // occurrence: a sum of 140 would pass beside the ring's 143, a sum of 144 would fail.
        QVERIFY2(rendered <= ring->total(), qPrintable(QString::number(rendered)));
        QVERIFY(scrollIntoViewOnWindow(window, const_cast<RenderingBarRow *>(graph->rows().constLast())));
        QTRY_VERIFY(pagesSettledIn(window));
        QVERIFY(saveSettledShot(window, QStringLiteral("word-renderings-agapao-1280x800.png")));

        // The word history's figures are the same two.
        QVERIFY(scrollFoundIntoView(window, [&] { return traceButton(window); }));
        JOURNEY_CLICK_FOUND(window, [&] { return traceButton(window); });
        QTRY_VERIFY_WITH_TIMEOUT(!newTestamentReading(window).isEmpty(), 30000);
        const QString reading = newTestamentReading(window);
        // Both figures are looked for inside the sentence, so the words between them stay free to
        // change.
        QVERIFY2(reading.contains(QStringLiteral("143 occurrences in ")) &&
                     reading.contains(QStringLiteral("(109 verses)")),
                 qPrintable(reading));

        // The drawer lists those verses, in the WEB.
        QVERIFY(scrollFoundIntoView(window, [&]() -> QWidget * { return settledCountChip(*reader); }));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return settledCountChip(*reader); });
        WordStudyVersesDrawerContent *drawer = nullptr;
        // The assignment sits inside the condition so that each poll looks the drawer up again,
        // and the null test comes before any call on it. Waiting for the count as well keeps the
        // summary below from being read too early.
        QTRY_VERIFY_WITH_TIMEOUT((drawer = window.findChild<WordStudyVersesDrawerContent *>()) && !drawer->loading() &&
                                     drawer->filteredCount() == 109,
                                 30000);
        // The end alone is compared; how many verses the summary says are listed so far is left
        // open.
        QVERIFY2(drawer->summaryText().endsWith(QStringLiteral(" of 109 verses in WEB.")),
                 qPrintable(drawer->summaryText()));
        pressKeyOnWindow(window, Qt::Key_Escape);
        // findChild also finds hidden widgets, so this waits until the drawer is really destroyed
        // before the test goes on to the pane's page button.
        QTRY_VERIFY(!window.findChild<WordStudyVersesDrawerContent *>());

        // Its page: the same occurrences, and as many verses listed as it counts.
        const auto pageButton = [reader] { return lexiconPageButton(*reader); };
        QVERIFY(scrollFoundIntoView(window, pageButton));
        JOURNEY_CLICK_FOUND(window, pageButton);
        LexemeScreen *page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (page = shownWidgetOf<LexemeScreen>(window)) && page->published() && pagesSettledIn(window), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QWidget *>(QStringLiteral("LexemeHeroFigure")), 20000);
        QCOMPARE(page->findChild<QWidget *>(QStringLiteral("LexemeHeroFigure"))
                     ->findChildren<KitText *>()
                     .constFirst()
                     ->text(),
                 QStringLiteral("143"));
        // The size test guards at(3), which must not be called past the end; until the fourth tab
        // exists the finder answers null. The check that follows proves this index is the
        // occurrences tab.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            return page->tabBar() && page->tabBar()->buttons().size() > 3 ? page->tabBar()->buttons().at(3) : nullptr;
        });
        QTRY_COMPARE(page->currentTab(), LexemeTab::occurrences);
        const LexemeConcordanceList *list = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((list = page->findChild<LexemeConcordanceList *>()) && !list->rows().isEmpty(), 30000);
        // Rows listed plus the number that opens the text about the rest. With 40 rows and a text
        // starting "69 ", the first section converts to 69 and the sum is 109; with no such text
        // the empty string converts to 0, and the rows alone must make 109.
        QCOMPARE(list->rows().size() + list->remaining().value_or(QString()).section(QLatin1Char(' '), 0, 0).toInt(),
                 109);
        QVERIFY(journey.saveScreen(QStringLiteral("word-pane-counts")));
    }
};

LECTORIO_JOURNEY_STAGE("word-pane-counts", WordPaneCountsJourney)
namespace {
// The constant exists for its initialiser, which registers the journey without a call from the
// test. The name in the list is the one given to saveScreen.
const bool kWordPaneCountsJourney = registerJourney("word-pane-counts", {QStringLiteral("word-pane-counts")});
} // namespace

#include "word_pane_counts_journey_test.moc"
