/*
 * Asks for generated readings of a word in four places, the page's history, its author chart, its
 * comparison and the reader's history section, and checks both what is sent to the local server
 * and what is then drawn. Each round has the same shape: wait for the button, scroll to it, click
 * it, wait for a result, then inspect the request or the view. The helpers find panels anew on
 * each call, because a panel's content is replaced when its reading arrives. The server is asked
 * for its last request, so each request has to be checked before the next button is clicked.
 */
#include "journey_boot.h"
#include "journey_lexicon.h"
#include "journey_reader.h"

#include "features/lexeme_analysis/application/lexeme_history_insight_service.h"
#include "features/lexicon/presentation/screens/lexeme_screen.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_history_timeline.h"
#include "features/lexicon/presentation/widgets/lexeme_insight_panels.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_insight_views.h"
#include "features/lexicon/presentation/widgets/lexeme_analytics_sections.h"
#include "features/lexicon/presentation/widgets/lexeme_page_sections.h"
#include "features/lexicon/presentation/widgets/word_study_history_section.h"
#include "lexeme_insight_kind.h"
#include "local_backend.h"
#include "services/insights/kjv_numbered_verses.h"
#include "shared/app/app_services.h"
#include "shared/state/auth_store.h"
#include "support/run_task.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The verse chips of a history that name a verse the word does not stand in, by the KJV's tags.
QStringList chipsWithoutTheWord(const LexemeHistoryResultView *history, const QString &strong)
{
    // Collects descriptions instead of stopping at the first miss, so a failure names each wrong
    // chip; an empty list means that all of them hold the word.
    QStringList wrong;
    for (const LexemeHistoryEraNode *node : history->timeline()->nodes()) {
        // An era without a row of references has nothing to check.
        if (!node->refs())
            continue;
        for (const DetectedVerse &verse : node->refs()->verses()) {
            // Loads the tagged verses of the whole book and waits for them to arrive; this is
            // repeated for each chip, even when two name the same book.
            const QList<LexemeVerse> book = runToEnd(kjvNumberedVerses(verse.bookId));
            // A chip holds the word when its chapter and first verse are found in the book and a
            // token there carries exactly this number. A verse absent from the tagged book
            // therefore counts as wrong, and a chip spanning several verses is judged by its
            // first.
            const bool holds = std::any_of(book.cbegin(), book.cend(), [&](const LexemeVerse &tagged) {
                return tagged.chapter == verse.chapter && tagged.verse == verse.verseStart
                       && std::any_of(tagged.tokens.cbegin(), tagged.tokens.cend(),
                                      [&](const LexemeToken &token) { return token.strong == strong; });
            });
            if (!holds)
                wrong << node->title() + QStringLiteral(": ") + verse.label;
        }
    }
    return wrong;
}

// The button a history panel shows now; none once it holds a reading.
LexemeInsightButton *historyButtonOf(LexemeHistoryPanel *panel)
{
    // A null panel is accepted, so the finders below can be passed straight in while the page or
    // the pane is still being built.
    QWidget *content = panel ? panel->content() : nullptr;
    auto *button = content ? content->findChild<LexemeInsightButton *>() : nullptr;
    return button && button->isVisible() ? button : nullptr;
}

// Steps from the shown page to its history card and on to the panel, answering null at the first
// one missing. Limiting the search to the page keeps it apart from the reader's history section.
LexemeHistoryPanel *pageHistoryPanel(QWidget &window)
{
    auto *page = shownWidgetOf<LexemeScreen>(window);
    auto *card = page ? page->findChild<LexemeHistoryCard *>() : nullptr;
    return card ? card->findChild<LexemeHistoryPanel *>() : nullptr;
}

// The reader's counterpart of the page lookup: it starts from the window's history sections and
// skips those that are hidden or have no panel yet.
LexemeHistoryPanel *readerHistoryPanel(QWidget &window)
{
    for (WordStudyHistorySection *section : window.findChildren<WordStudyHistorySection *>())
        if (section->isVisible() && section->panel())
            return section->panel();
    return nullptr;
}

// The timeline the panel draws now, once its reading is complete.
LexemeHistoryResultView *settledHistory(LexemeHistoryPanel *panel)
{
    // A result in the state is not enough: the content must exist as well, and further down the
    // view must be visible with its header no longer busy. Until all of that holds the answer is
    // null and the caller keeps waiting.
    if (!panel || !panel->insightState().result || !panel->content())
        return nullptr;
    // The timeline may be the content itself, which findChild would miss, or a descendant of it.
    auto *view = qobject_cast<LexemeHistoryResultView *>(panel->content());
    if (!view)
        view = panel->content()->findChild<LexemeHistoryResultView *>();
    return view && view->isVisible() && !view->header()->isBusy() ? view : nullptr;
}

} // namespace

// A signed-in user asks for the history of ἀγάπη on its word-study page,
// reached from the Lexicon's love set, and reads it with its four eras; then
// the reader's study of "loved" traces that word's history in its sheet.
class WordReadingsJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void historyOnThePageAndInTheReader()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        // Done before boot, so the server can answer this kind of request by the time a button
        // sends one.
        local::registerLexemeInsightKind(journey.backend().server());
        QVERIFY(journey.boot());
        MainWindow &window = journey.window();
        QTRY_VERIFY_WITH_TIMEOUT(journey.scaffold() && journey.scaffold()->rail(), 30000);
        JOURNEY_CHECK(journey.signUp(QStringLiteral("words@example.org")));
        QVERIFY(journey.signInWorkDone());

        // The Lexicon's featured love set, its sheet, and ἀγάπη's page.
        JOURNEY_CHECK(openLoveSetWord(journey, window, QStringLiteral("G0026")));
        LexemeScreen *page = nullptr;
        // Looks the page up on each poll and stores it for the steps after; a page that is shown
        // but not yet published is not accepted.
        QTRY_VERIFY_WITH_TIMEOUT((page = shownWidgetOf<LexemeScreen>(window)) && page->published() && pagesSettledIn(window),
                                 20000);
        QCOMPARE(page->currentTab(), LexemeTab::overview);

        // The word-history card invites a reading; its button is clicked where it is drawn.
        QTRY_VERIFY_WITH_TIMEOUT(historyButtonOf(pageHistoryPanel(window)), 20000);
        // The page words its button differently from the reader's section, which says "Trace"
        // further down.
        QCOMPARE(historyButtonOf(pageHistoryPanel(window))->label(), QStringLiteral("Generate history"));
        QVERIFY(scrollFoundIntoView(window, [&]() -> QWidget * { return historyButtonOf(pageHistoryPanel(window)); }));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return historyButtonOf(pageHistoryPanel(window)); });
        LexemeHistoryResultView *history = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(pageHistoryPanel(window) && !pageHistoryPanel(window)->insightState().loading, 30000);
        // Checked before waiting for the timeline, so a refused request fails here with the
        // panel's own error text instead of as a bare timeout.
        QVERIFY2(!pageHistoryPanel(window)->insightState().error,
                 qPrintable(pageHistoryPanel(window)->insightState().error.value_or(QString())));
        QTRY_VERIFY_WITH_TIMEOUT((history = settledHistory(pageHistoryPanel(window))), 30000);
        QStringList titles;
        for (const LexemeHistoryEraNode *node : history->timeline()->nodes())
            titles << node->title();
        // The list comparison fixes the order of the eras as well as their names and number.
        QCOMPARE(titles, (QStringList{"CLASSICAL GREEK", "SEPTUAGINT", "NEW TESTAMENT", "RECEPTION"}));
        // Every verse a chip opens holds the word.
        QVERIFY2(chipsWithoutTheWord(history, QStringLiteral("G0026")).isEmpty(),
                 qPrintable(chipsWithoutTheWord(history, QStringLiteral("G0026")).join(QStringLiteral(", "))));
        // Read now because the chart explanation below sends its own request under the same
        // function name and would take this one's place as the last.
        const Json sent = journey.backend().server().lastFunctionRequest(QStringLiteral("ai-generate"));
        QCOMPARE(sent["passage_ref"], Json("history:G0026"));
        // The text is compared up to the gloss label: mode, number, headword and transliteration
        // are fixed, while the gloss and whatever follows are left open.
        QVERIFY(QString::fromStdString(sent["passage_text"].get<std::string>())
                    .startsWith(QStringLiteral("MODE:history\nG0026 ἀγάπη (agápē) — gloss: ")));
        // The reading is the panel's last: no button to ask again.
        QVERIFY(!historyButtonOf(pageHistoryPanel(window)));
        // The card down to its summary.
        auto *summary = history->findChild<QWidget *>(QStringLiteral("LexemeHistorySummary"));
        // Stops the test here if the summary is absent, before the pointer is used for scrolling.
        QVERIFY(summary);
        QVERIFY(scrollIntoViewOnWindow(window, summary));
        QTRY_VERIFY(pagesSettledIn(window) && drawnAtRest(history->header()));
        QVERIFY(saveSettledShot(window, QStringLiteral("lexicon-g26-history-1280x800.png")));
        QVERIFY(journey.saveScreen(QStringLiteral("word-readings")));

        // "Who uses it" below explains its chart when asked.
        const auto shareButton = [&]() -> QWidget * {
            // Looks inside the author-share section first, since other sections of the page may
            // have chart panels of their own. It returns a plain widget to suit the click macro.
            auto *section = page->findChild<LexemeAuthorShareSection *>();
            auto *panel = section ? section->findChild<LexemeChartInsightPanel *>() : nullptr;
            QWidget *content = panel ? panel->content() : nullptr;
            auto *button = content ? content->findChild<LexemeInsightButton *>() : nullptr;
            return button && button->isVisible() ? button : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(shareButton(), 20000);
        // The cast is sound because the lambda returns nothing but a LexemeInsightButton or null,
        // and the wait above has just seen it non-null.
        QCOMPARE(static_cast<LexemeInsightButton *>(shareButton())->label(), QStringLiteral("Explain this pattern"));
        QVERIFY(scrollIntoViewOnWindow(window, shareButton()));
        JOURNEY_CLICK_FOUND(window, shareButton);
        LexemeChartInsightPanel *share = nullptr;
        // The content's object name tells the finished result from whatever the panel showed
        // before, so the name is awaited together with the state.
        QTRY_VERIFY_WITH_TIMEOUT((share = page->findChild<LexemeAuthorShareSection *>()->findChild<LexemeChartInsightPanel *>())
                                     && share->insightState().result && share->content()
                                     && share->content()->objectName() == QStringLiteral("LexemeChartInsightResult"),
                                 30000);
        // The reference names the chart as well as the word, which proves that this request came
        // from the author chart and is not the history's request seen again.
        QCOMPARE(journey.backend().server().lastFunctionRequest(QStringLiteral("ai-generate"))["passage_ref"],
                 Json("chart:author_share:G0026"));
        QVERIFY(scrollIntoViewOnWindow(window, share->content()));
        QTRY_VERIFY(pagesSettledIn(window) && drawnAtRest(share->content()));
        QVERIFY(saveSettledShot(window, QStringLiteral("lexicon-g26-author-share-reading-1280x800.png")));

        // "Compared" on the data tab: what separates ἀγάπη from the words beside it.
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            // The size test keeps at(1) within the list and makes the finder answer null until the
            // second tab exists; the comparison after the click confirms which tab that is.
            return page->tabBar() && page->tabBar()->buttons().size() > 1 ? page->tabBar()->buttons().at(1) : nullptr;
        });
        QTRY_COMPARE(page->currentTab(), LexemeTab::data);
        // Visibility matters here: a panel that exists on a tab not shown must not be taken for
        // the one on screen.
        const auto comparePanel = [&]() -> LexemeCompareInsightPanel * {
            auto *section = page->findChild<LexemeComparisonSection *>();
            auto *panel = section ? section->findChild<LexemeCompareInsightPanel *>() : nullptr;
            return panel && panel->isVisible() ? panel : nullptr;
        };
        const auto compareButton = [&]() -> QWidget * {
            QWidget *content = comparePanel() ? comparePanel()->content() : nullptr;
            auto *button = content ? content->findChild<LexemeInsightButton *>() : nullptr;
            return button && button->isVisible() ? button : nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(compareButton(), 30000);
        // A comparison needs the studied word and at least one other, so both its presence and the
        // size are checked before the request is made.
        QVERIFY(comparePanel()->strongs().contains(QStringLiteral("G0026")) && comparePanel()->strongs().size() >= 2);
        QVERIFY(scrollIntoViewOnWindow(window, compareButton()));
        JOURNEY_CLICK_FOUND(window, compareButton);
        QTRY_VERIFY_WITH_TIMEOUT(comparePanel() && comparePanel()->insightState().result && comparePanel()->content()
                                     && comparePanel()->content()->objectName() == QStringLiteral("LexemeCompareInsightResult"),
                                 30000);
        // Just the prefix is fixed, which tells a comparison from the history and chart requests;
        // the part after it is not pinned down here.
        QVERIFY(QString::fromStdString(
                    journey.backend().server().lastFunctionRequest(QStringLiteral("ai-generate"))["passage_ref"].get<std::string>())
                    .startsWith(QStringLiteral("compare:")));
        QVERIFY(comparePanel()->keyPassage());
        QVERIFY(scrollIntoViewOnWindow(window, comparePanel()->keyPassage()));
        QTRY_VERIFY(pagesSettledIn(window) && drawnAtRest(comparePanel()->keyPassage()));
        QVERIFY(saveSettledShot(window, QStringLiteral("lexicon-g26-compare-reading-1280x800.png")));

        // The reader's study of "loved", on a narrow window: its history section traces the word.
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Bible")));
        BibleScreen *reader = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0, 30000);
        JOURNEY_CHECK(pickVerseOnWindow(window, *reader, QStringLiteral("john"), 3, 16));
        window.resize(420, 860);
        // The window has just been narrowed, so the reader is looked up again instead of trusting
        // the pointer from the wide layout, and the pages must settle before a word is held.
        QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("john"), 3, 16)) && pagesSettledIn(window), 20000);
        // The word must be tied to its Greek before it is held, or the hold may open something
        // other than its study.
        QTRY_VERIFY_WITH_TIMEOUT(
            reader->wordLayer().isLexicalWord(reader->translationId(), QStringLiteral("john"), 3, 16, QStringLiteral("loved"), 0),
            30000);
        JOURNEY_CHECK(holdWordOnWindow(window, *reader, QStringLiteral("john:3:16"), QStringLiteral("loved")));
        QTRY_VERIFY_WITH_TIMEOUT(historyButtonOf(readerHistoryPanel(window)), 30000);
        // "loved" is the verb, G0025, not the noun G0026 read on the page. The reading made
        // earlier belongs to another word, so this panel still offers its button.
        QCOMPARE(readerHistoryPanel(window)->inputs().strong, QStringLiteral("G0025"));
        QCOMPARE(historyButtonOf(readerHistoryPanel(window))->label(), QStringLiteral("Trace"));
        QVERIFY(scrollFoundIntoView(window, [&]() -> QWidget * { return historyButtonOf(readerHistoryPanel(window)); }));
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * { return historyButtonOf(readerHistoryPanel(window)); });
        QTRY_VERIFY_WITH_TIMEOUT((history = settledHistory(readerHistoryPanel(window))), 30000);
        // Four eras again, as on the page; their titles were compared there and are not repeated
        // here.
        QCOMPARE(history->timeline()->nodes().size(), 4);
        QVERIFY2(chipsWithoutTheWord(history, QStringLiteral("G0025")).isEmpty(),
                 qPrintable(chipsWithoutTheWord(history, QStringLiteral("G0025")).join(QStringLiteral(", "))));
        // The finished reading must also be held by the service under the verb's number, beyond
        // being drawn in the pane.
        QVERIFY(LexemeHistoryInsightService::cached(QStringLiteral("G0025")));
        QVERIFY(scrollIntoViewOnWindow(window, history->header()));
        QTRY_VERIFY(pagesSettledIn(window) && drawnAtRest(history->header()));
        QVERIFY(saveSettledShot(window, QStringLiteral("reader-word-study-history-420x860.png")));
    }
};

LECTORIO_JOURNEY_STAGE("word-readings", WordReadingsJourney)
namespace {
// Initialising this constant registers the journey, and the listed name matches the one saveScreen
// was given after the page's history.
const bool kWordReadingsJourney = registerJourney("word-readings", {QStringLiteral("word-readings")});
} // namespace

#include "word_readings_journey_test.moc"
