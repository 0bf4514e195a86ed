/*
 * Drives the panels that show AI readings of a word's history, its charts and word comparisons,
 * and checks what they draw before, during and after a reading is generated. Many tests start a
 * panel against a local backend rig, call generate and poll insightState, which holds the loading
 * flag, the partial and final results and the error, then look up child widgets. Counting the
 * rig's AI calls shows that a reading was reused. Other tests set the state by hand or hold back
 * the stored reading, to inspect a moment that would otherwise pass quickly.
 */
#include "ai_generate_function.h"
#include "shared/widgets/pills/verse_chip.h"
#include "features/lexeme_analysis/application/lexeme_chart_insight_service.h"
#include "features/lexeme_analysis/application/lexeme_history_insight_service.h"
#include "features/lexeme_analysis/application/lexeme_insight_service.h"
#include "services/lexicon/index/lexicon_finder_index.h"
#include "features/lexicon/presentation/widgets/lexeme_chart_tables.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_history_timeline.h"
#include "features/lexicon/presentation/widgets/lexeme_insight_panels.h"
#include "features/lexeme_analysis/presentation/widgets/lexeme_insight_views.h"
#include "features/lexicon/presentation/widgets/word_study_history_section.h"
#include "features/word_study/presentation/widgets/word_study_result_view.h"
#include "platform/motion_preference.h"
#include "services/asset_packs/asset_pack_service.h"
#include "shared/widgets/effects/animated_gradient_border.h"
#include "shared/widgets/text/kit_text.h"
#include "support/analysis_backend_rig.h"
#include "support/gate.h"
#include "support/queued_work.h"
#include "support/test_registry.h"

#include <QPointer>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kPanelAgape = QStringLiteral("G0026");

// What the panel draws now (content it replaced goes on the next turn).
template <typename T> bool panelHolds(const LexemeInsightPanelFrame &panel)
{
    // Checks the content itself as well as its descendants, because findChild does not return the
    // object it is called on.
    QWidget *content = panel.content();
    return content && (qobject_cast<T *>(content) || content->findChild<T *>());
}

// Returns a panel without a parent, already shown, so the caller owns it and has to delete it. The
// digest is a fixed text, and the source of stored readings is left empty.
LexemeHistoryPanel *agapeHistoryPanel(bool compact = false)
{
    auto *panel = new LexemeHistoryPanel(
        LexemeHistoryPanelInputs{kPanelAgape, QStringLiteral("ἀγάπη"), compact, [] { return QStringLiteral("corpus: digest"); }, {}});
    panel->resize(560, 600);
    panel->show();
    return panel;
}

// An answer whose deltas stop after the first era (and a second era without its text): the stream stays open.
Json stalledAgapeHistory()
{
    const std::string text = R"({"eras": [{"era": "nt", "text": "In the letters of John.", "refs": ["1 John 4:8"]}, {"era": "reception")";
    Json chunks = Json::array();
    // Cuts the text into pieces of 20 bytes, each sent as an event ended by a blank line; substr
    // shortens the last one to what is left. The text is plain ASCII, so a cut cannot split a
    // character.
    for (std::size_t start = 0; start < text.size(); start += 20)
        chunks.push_back("data: " + Json{{"type", "delta"}, {"text", text.substr(start, 20)}}.dump() + "\n\n");
    return Json{{"status", 200}, {"contentType", "text/event-stream"}, {"chunkDelayMs", 0}, {"chunks", chunks}, {"end", "stall"}};
}

Json fourAgapeErasJson(bool flagged = false)
{
    // The eras are listed out of order, so an ordered timeline shows that parsing arranged them.
    // The nt references hold one text with two verses and one with none, which the chip checks
    // rely on.
    return Json{
        {"eras",
         Json::array({{{"era", "reception"}, {"text", "Kept by the church."}, {"beyond_corpus", flagged}},
                      {{"era", "nt"}, {"text", "In the letters."}, {"refs", Json::array({"See 1 John 4:8 and 4:16", "no verse"})}},
                      {{"era", "septuagint"}, {"text", "In the Song."}, {"beyond_corpus", false}},
                      {{"era", "classical"}, {"text", "Rare."}}})},
        {"summary", ""}};
}

LexemeHistoryInsight fourAgapeEras(bool flagged) { return LexemeHistoryInsight::fromJson(fourAgapeErasJson(flagged)); }

// Finishes without waiting for anything, which makes the study ready at once. The parameter is
// taken by value, so the coroutine frame holds its own copy.
QCoro::Task<WordStudyResult> studyReady(WordStudyResult result) { co_return result; }

// These resets act on state shared beyond one test, so a value left by one would reach the next;
// both init and cleanup call this.
void resetPanelLexicon()
{
    AssetPacks::resetForTesting();
    LexiconFinderIndex::resetForTesting();
}

} // namespace

// The reading panels as a user meets them: a reading made or stored before
// shows at once, a streaming one grows without its verse chips, failures
// show their text with "Retry", and a panel closed mid-stream leaves its
// reading to the next one.
class LexemeInsightPanelsTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { resetPanelLexicon(); }
    void cleanup()
    {
        resetPanelLexicon();
        // compactRowAndButton turns animations off. Restoring them here also works when a failed
        // check makes that test return early.
        MotionPreference::instance().setAnimationsDisabled(false);
    }

    void aReadingMadeBeforeShowsAtOnce()
    {
        AnalysisRig rig;
        rig.signIn();
        // Generated through the service with no panel involved, so the panel built next has to
        // find the reading in a cache.
        const LexemeHistoryInsight made = finishWithin(LexemeHistoryInsightService::generate(kPanelAgape, QStringLiteral("d")));
        std::unique_ptr<LexemeHistoryPanel> panel(agapeHistoryPanel());
        // Checked without waiting: the reading has to be there as soon as the panel is
        // constructed.
        QCOMPARE(panel->insightState().result, std::optional(made));
        QVERIFY(panelHolds<LexemeHistoryResultView>(*panel));
        QVERIFY(!panelHolds<LexemeInsightButton>(*panel) && !panel->findChild<QWidget *>(QStringLiteral("LexemeInsightProgress")));

        // One from an earlier run: shown once the device entry is read, without a button either.
        panel.reset();
        // Clearing the memory caches leaves the device entry as the source, so this time the
        // reading arrives later and has to be polled for.
        AnalysisRig::clearMemoryCaches();
        panel.reset(agapeHistoryPanel());
        QTRY_VERIFY(panel->insightState().result == std::optional(made));
        QTRY_VERIFY(panelHolds<LexemeHistoryResultView>(*panel) && !panelHolds<LexemeInsightButton>(*panel));
        // Only the direct call to the service reached the AI; neither panel added one.
        QCOMPARE(rig.aiCalls(), 1);
    }

    void generatingStreamsThenSettles()
    {
        AnalysisRig rig;
        rig.signIn();
        std::unique_ptr<LexemeHistoryPanel> panel(agapeHistoryPanel());
        QVERIFY(panel->findChild<QWidget *>(QStringLiteral("LexemeEraNameChips")));
        LexemeInsightFooter *footer = panel->findChild<LexemeInsightFooter *>();
        QVERIFY(footer);
        // The invitation is compared in full because it carries the headword handed to the panel.
        QCOMPARE(footer->message()->text(), QStringLiteral("Trace ἀγάπη from its pre-biblical background into Scripture — and how "
                                                           "the church received it."));
        QCOMPARE(footer->button()->label(), QStringLiteral("Generate history"));
        panel->generate();
        // Checked right after the call: progress has to take the place of the button within
        // generate itself, before any event is processed.
        QVERIFY(panel->findChild<QWidget *>(QStringLiteral("LexemeInsightProgress")));
        QVERIFY(!panelHolds<LexemeInsightButton>(*panel));
        QTRY_VERIFY_WITH_TIMEOUT(panel->insightState().result, 20000);
        LexemeHistoryResultView *view = nullptr;
        // The widget may appear a turn later than the result in the state, hence a second wait.
        // The assignment inside the condition looks the view up afresh at each poll.
        QTRY_VERIFY((view = panel->findChild<LexemeHistoryResultView *>()) && view->isVisible());
        QVERIFY(!view->header()->isBusy());
        QCOMPARE(view->timeline()->nodes().size(), 4);
        QVERIFY(!panelHolds<LexemeInsightButton>(*panel));
    }

    void whileStreamingNoChips()
    {
        AnalysisRig rig;
        rig.signIn();
        // The stalled answer does not finish, so the streaming state holds still while it is
        // inspected.
        rig.server().setFunctionFixture(QStringLiteral("ai-generate"), stalledAgapeHistory());
        // A QPointer, because the panel is deleted by hand in the middle of the stream and the
        // pointer then clears itself.
        QPointer<LexemeHistoryPanel> panel(agapeHistoryPanel());
        panel->generate();
        LexemeHistoryResultView *view = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((view = panel->findChild<LexemeHistoryResultView *>()) && view->isVisible(), 20000);
        // Only the era with its text shows; the header spins and no verse chip is drawn yet.
        QCOMPARE(view->timeline()->nodes().size(), 1);
        QCOMPARE(view->timeline()->nodes().first()->era().era, QStringLiteral("nt"));
        QVERIFY(view->header()->isBusy());
        QVERIFY(!panel->findChild<LexemeEraRefs *>());
        QVERIFY(!panel->insightState().result);
        delete panel.data();
        // A partial reading must not be cached, or a later panel would show one era as if it were
        // the whole history.
        QVERIFY(!LexemeHistoryInsightService::cached(kPanelAgape));
    }

    // The comparison's key passage is the one verse a streaming reading offers
    // to press: as its note streams in, and when the reading lands, it is the
    // same line in the same place.
    void theKeyPassageLineStaysAsTheReadingStreams()
    {
        // No generation runs here: the state is set by hand step by step, so that the line can be
        // compared between exact moments.
        LexemeCompareInsightPanel panel({QStringLiteral("G5368"), QStringLiteral("G0025")}, {});
        panel.resize(560, 600);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // Waits for the lookup of a stored reading to end, so that its answer cannot redraw the
        // panel between the steps below.
        QTRY_VERIFY(panel.storedReadingAnswered());
        // A reference into the panel, so the writes below change its own state; rebuild is then
        // called to draw it.
        LexemeInsightState<LexemeCompareInsight> &state = panel.insightState();
        LexemeCompareInsight part{.words = {{QStringLiteral("φιλέω"), QStringLiteral("Fond affection.")},
                                            {QStringLiteral("ἀγαπάω"), QStringLiteral("Chosen love.")}},
                                  .divergence = QStringLiteral("One is felt, one is willed."),
                                  .keyPassageRef = QStringLiteral("John 21:15"),
                                  .keyPassageNote = QStringLiteral("Jesus asks")};
        // As each streamed part does: the part kept, the panel drawn again.
        state.loading = true;
        state.partial = part;
        panel.rebuild();
        QCoreApplication::processEvents();
        // The QPointer turns null when the widget is destroyed, so the later checks also catch a
        // line that was deleted and created again at the same address.
        const QPointer<QWidget> line(panel.keyPassage());
        QVERIFY(line && line->isVisible());
        // Mapped to the panel's coordinates, so that a shift of some container in between is
        // noticed too, not just a move within the direct parent.
        const QRect at(line->mapTo(&panel, QPoint()), line->size());

        part.keyPassageNote = QStringLiteral("Jesus asks with one word, Peter answers with the other.");
        state.partial = part;
        panel.rebuild();
        QCoreApplication::processEvents();
        QVERIFY(line && line == panel.keyPassage() && line->isVisible());
        // Only the top left corner is compared, since the longer note may need more height.
        QCOMPARE(line->mapTo(&panel, QPoint()), at.topLeft());

        // The end of a stream in one step: loading goes off, the partial is dropped and the result
        // is set before a single rebuild, so no state in between is drawn.
        state.loading = false;
        state.partial.reset();
        state.result = part;
        panel.rebuild();
        QCoreApplication::processEvents();
        QVERIFY(line && line == panel.keyPassage() && line->isVisible());
        QCOMPARE(line->mapTo(&panel, QPoint()), at.topLeft());
        // The last text in the line is the note, which has to have been updated inside the widget
        // that was kept.
        QVERIFY(line->findChildren<KitText *>().last()->text().contains(QStringLiteral("Peter answers")));

        // Another verse is another line.
        part.keyPassageRef = QStringLiteral("1 John 4:8");
        state.result = part;
        panel.rebuild();
        // Holds whether the old line is already gone, which makes the QPointer null, or still
        // waits for its deletion, in which case the two addresses differ.
        QVERIFY(panel.keyPassage() && panel.keyPassage() != line);
    }

    void closingMidStreamLeavesTheReadingToTheNextPanel()
    {
        AnalysisRig rig;
        rig.signIn();
        // The answer streams slowly: the panel is closed once its first era shows.
        Json slow = local::AiGenerateFunction::streamedAnswer(fourAgapeErasJson());
        // A pause of 30 ms per chunk leaves time between the first era and the end in which the
        // panel can be closed.
        slow["chunkDelayMs"] = 30;
        rig.server().setFunctionFixture(QStringLiteral("ai-generate"), slow);
        QPointer<LexemeHistoryPanel> panel(agapeHistoryPanel());
        panel->generate();
        // A partial without a result is the moment wanted: earlier there would be nothing to lose,
        // later the reading would be finished before the panel closes.
        QTRY_VERIFY_WITH_TIMEOUT(panel->insightState().partial, 20000);
        QVERIFY(!panel->insightState().result);
        delete panel.data();
        // The generation goes on without its panel and keeps the reading.
        QTRY_VERIFY_WITH_TIMEOUT(LexemeHistoryInsightService::cached(kPanelAgape), 20000);
        std::unique_ptr<LexemeHistoryPanel> again(agapeHistoryPanel());
        // The next panel has the finished reading straight from its constructor and is not
        // loading, so it neither waits nor asks again.
        QCOMPARE(again->insightState().result, LexemeHistoryInsightService::cached(kPanelAgape));
        QVERIFY(!again->insightState().loading);
        LexemeEraRefs *refs = again->findChild<LexemeEraRefs *>();
        // Unlike a streaming reading, the finished one has its verse chips.
        QVERIFY(refs && !refs->chips().isEmpty());
        QCOMPARE(rig.aiCalls(), 1);
    }

    // A pill switched while the reader's history streams: the reading goes on
    // where it was, no "Trace" button comes back.
    void aPillSwitchedMidStreamKeepsTheReading()
    {
        AnalysisRig rig;
        rig.signIn();
        rig.server().setFunctionFixture(QStringLiteral("ai-generate"), stalledAgapeHistory());
        // The same finished study serves as both the fast and the enriched result, so neither has
        // to be waited for.
        WordStudyResult fast{.word = QStringLiteral("love"), .strong = kPanelAgape, .source = QStringLiteral("kjv")};
        WordStudyResultView view(fast, {.fast = SharedTask<WordStudyResult>(studyReady(fast)),
                                        .enriched = SharedTask<WordStudyResult>(studyReady(fast)),
                                        .word = QStringLiteral("love"),
                                        .translationId = QStringLiteral("kjv")});
        view.resize(420, 900);
        view.show();
        // Looks the panel up anew at each use, since switching a pill may change which section is
        // visible. A pointer kept from before could refer to a hidden or deleted one.
        const auto panel = [&]() -> LexemeHistoryPanel * {
            for (WordStudyHistorySection *section : view.findChildren<WordStudyHistorySection *>())
                if (section->isVisible() && section->panel())
                    return section->panel();
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(panel(), 20000);
        panel()->generate();
        QTRY_VERIFY_WITH_TIMEOUT(panel()->insightState().partial, 20000);
        // The stream is still open at this point, so the panel visible after the switch has to
        // carry both the loading flag and the part already received.
        view.selectPill(1);
        QTRY_VERIFY(panel());
        QVERIFY(panel()->insightState().loading);
        QVERIFY(panel()->insightState().partial);
        QVERIFY(!panelHolds<LexemeInsightButton>(*panel()));
        // A single call shows that the panel stayed with the running stream instead of starting
        // another.
        QCOMPARE(rig.aiCalls(), 1);
    }

    void failureTexts_data()
    {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<QString>("shown");
        // A retry cannot sign a guest in: their notice offers none.
        QTest::addColumn<QString>("button");
        // With no message from the server the panel falls back on its own text; a message sent as
        // an error event is shown word for word. Both can be retried.
        QTest::newRow("dropped without a message") << true << "drop" << "Couldn't trace this word's history — tap to retry."
                                                   << "Retry";
        QTest::newRow("server's own text") << true << "error" << "The model is resting." << "Retry";
        QTest::newRow("signed out") << false << "" << "Sign in to use AI analysis." << "";
    }

    void failureTexts()
    {
        QFETCH(bool, signedIn);
        QFETCH(QString, fixture);
        QFETCH(QString, shown);
        QFETCH(QString, button);
        AnalysisRig rig;
        if (signedIn)
            rig.signIn();
        // The one chunk ends inside a JSON key, so not even the first event is complete when the
        // connection drops, and there is no message to show.
        if (fixture == QLatin1String("drop"))
            rig.server().setFunctionFixture(QStringLiteral("ai-generate"),
                                            Json{{"status", 200}, {"contentType", "text/event-stream"}, {"chunks", Json::array({"data: {\"ty"})}, {"end", "drop"}});
        else if (fixture == QLatin1String("error"))
            rig.server().setFunctionFixture(
                QStringLiteral("ai-generate"),
                Json{{"status", 200}, {"contentType", "text/event-stream"},
                     {"chunks", Json::array({"data: " + Json{{"type", "error"}, {"error", "The model is resting."}}.dump() + "\n\n"})}});
        std::unique_ptr<LexemeHistoryPanel> full(agapeHistoryPanel());
        full->generate();
        // Each row ends with loading cleared, whether the failure comes from the stream or from
        // the missing sign-in.
        QTRY_VERIFY_WITH_TIMEOUT(!full->insightState().loading, 20000);
        QCOMPARE(full->insightState().error, std::optional(shown));
        // A failure must not leave a partial behind that could pass for a reading.
        QVERIFY(!full->insightState().partial && !full->insightState().result);
        LexemeInsightFooter *footer = full->findChild<LexemeInsightFooter *>();
        QVERIFY(footer);
        QCOMPARE(footer->message()->text(), shown);
        // The button is null where no retry is offered; an empty label then takes its place in the
        // comparison.
        QCOMPARE(footer->button() ? footer->button()->label() : QString(), button);
        // The compact row is given the same error, so the two layouts have to agree on the text
        // and on whether a retry is offered.
        LexemeHistoryCompactRow compact(full->insightState().error, false, [] {});
        QCOMPARE(compact.message()->text(), shown);
        QCOMPARE(compact.button() ? compact.button()->label() : QString(), button);
    }

    void compactRowAndButton()
    {
        // The row takes its state through the constructor: an error if there is one, whether it is
        // loading, and what a press does. With neither error nor loading it is an invitation.
        LexemeHistoryCompactRow idle(std::nullopt, false, [] {});
        QCOMPARE(idle.button()->label(), QStringLiteral("Trace"));
        QCOMPARE(idle.message()->text(), QStringLiteral("Its arc from the ancient world into Scripture."));
        const QString longError = QStringLiteral("The analysis is taking too long to respond — check your connection and try "
                                                 "again, and if it keeps happening try again later in the day.");
        LexemeHistoryCompactRow failed(longError, false, [] {});
        // At a width of 300 the long message does not fit, so it is cut to two lines, the last one
        // ending in an ellipsis (U+2026).
        failed.resize(300, 120);
        failed.show();
        QCOMPARE(failed.button()->label(), QStringLiteral("Retry"));
        // Line breaks depend on the width, so the lines can be checked only after the layout has
        // given the message one.
        QTRY_VERIFY(failed.message()->width() > 0);
        QCOMPARE(failed.message()->shownLines().size(), 2);
        QVERIFY(failed.message()->shownLines().last().endsWith(QChar(0x2026)));
        LexemeHistoryCompactRow loading(std::nullopt, true, [] {});
        QVERIFY(loading.showsSpinner() && !loading.button());

        // The ring turns, and stands still when motion is reduced.
        LexemeInsightButton button(QStringLiteral("Trace"), [] {}, true);
        button.show();
        QTRY_VERIFY(button.ring()->isSpinning());
        // Switched while the button is on screen, so a ring that is already turning has to react
        // to the change and not just read the preference at the start.
        MotionPreference::instance().setAnimationsDisabled(true);
        QTRY_VERIFY(!button.ring()->isSpinning());
        LexemeInsightButton still(QStringLiteral("Trace"), [] {}, false);
        still.show();
        QVERIFY(!still.ring()->isSpinning());
    }

    void timelineOrderTitlesAndBadges_data()
    {
        QTest::addColumn<bool>("hebrew");
        // Only the first era's title depends on the language; the other three are the same in both
        // rows.
        QTest::addColumn<QString>("classical");
        QTest::newRow("Greek") << false << "CLASSICAL GREEK";
        QTest::newRow("Hebrew") << true << "ANCIENT BACKGROUND";
    }

    void timelineOrderTitlesAndBadges()
    {
        QFETCH(bool, hebrew);
        QFETCH(QString, classical);
        // The third argument says whether references are drawn: true as for a finished reading,
        // false further down as for a streaming one.
        LexemeHistoryTimeline timeline(fourAgapeEras(false), hebrew, true, {});
        QStringList titles;
        for (const LexemeHistoryEraNode *node : timeline.nodes())
            titles << node->title();
        QCOMPARE(titles, (QStringList{classical, "SEPTUAGINT", "NEW TESTAMENT", "RECEPTION"}));
        const QList<LexemeHistoryEraNode *> &nodes = timeline.nodes();
        // Before the New Testament always beyond the corpus, in gold; after it only when flagged.
        QVERIFY(nodes[0]->showsBadge() && nodes[1]->showsBadge());
        QCOMPARE(nodes[0]->dotColor(), lexemeInsightGold());
        QCOMPARE(nodes[1]->dotColor(), lexemeInsightGold());
        QVERIFY(!nodes[2]->showsBadge() && !nodes[3]->showsBadge());
        QVERIFY(nodes[2]->dotColor() != lexemeInsightGold());
        // The temporary timeline lives to the end of the full expression, so its nodes can still
        // be read within this check.
        QVERIFY(LexemeHistoryTimeline(fourAgapeEras(true), hebrew, true, {}).nodes()[3]->showsBadge());
        // The chips: one per reference that names a verse, its first; none for an era without.
        QVERIFY(nodes[2]->refs());
        // The first reference names 4:8 and 4:16 but gives one chip, for 4:8; the text "no verse"
        // gives none.
        QCOMPARE(nodes[2]->refs()->verses().size(), 1);
        QCOMPARE(nodes[2]->refs()->verses().first().label, QStringLiteral("1 John 4:8"));
        QVERIFY(!nodes[0]->refs());
        // The summary of this reading is empty, so no widget is made for it.
        QVERIFY(!timeline.findChild<KitText *>(QStringLiteral("LexemeHistorySummary")));
        // While streaming the references stay hidden.
        QVERIFY(!LexemeHistoryTimeline(fourAgapeEras(false), hebrew, false, {}).findChild<LexemeEraRefs *>());
    }

    void compareOrderFindsTheStoredReading()
    {
        AnalysisRig rig;
        rig.signIn();
        std::unique_ptr<LexemeCompareInsightPanel> first(
            new LexemeCompareInsightPanel({QStringLiteral("G5368"), QStringLiteral("G0025")}, {}));
        first->generate();
        QTRY_VERIFY_WITH_TIMEOUT(first->insightState().result, 20000);
        QTRY_VERIFY(first->keyPassage());
        first.reset();
        AnalysisRig::clearMemoryCaches();
        // The same two words the other way round have to lead to the same stored reading. With the
        // first panel gone and the memory caches cleared, it comes from the device.
        std::unique_ptr<LexemeCompareInsightPanel> other(
            new LexemeCompareInsightPanel({QStringLiteral("G0025"), QStringLiteral("G5368")}, {}));
        QTRY_VERIFY(other->insightState().result);
        QVERIFY(!panelHolds<LexemeInsightButton>(*other));
        QCOMPARE(rig.aiCalls(), 1);
    }

    // While the device's reading is read the panel offers nothing: its
    // invitation, built before, would be replaced by the reading under a press.
    void aPanelIsBuiltOnceItsStoredReadingAnswers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("stored");
        QTest::newRow("history, a reading stored") << "history" << true;
        QTest::newRow("history, none stored") << "history" << false;
        QTest::newRow("compact history, a reading stored") << "compact" << true;
        QTest::newRow("chart, a reading stored") << "chart" << true;
        QTest::newRow("chart, none stored") << "chart" << false;
    }

    void aPanelIsBuiltOnceItsStoredReadingAnswers()
    {
        QFETCH(QString, kind);
        QFETCH(bool, stored);
        // Holds the stored reading back until it is opened, which makes the time before the answer
        // long enough to inspect. Declared before the panel, it is destroyed after it and so
        // outlives the callbacks that refer to it.
        Gate gate;
        std::unique_ptr<LexemeInsightPanelFrame> panel;
        if (kind == QLatin1String("chart")) {
            LexemeChartPanelInputs inputs = LexemeChartPanelInputs::forKind(QStringLiteral("canon_distribution"), kPanelAgape,
                                                                            [] { return QStringLiteral("corpus: digest"); });
            // A coroutine lambda's captures live in the lambda object, not in the coroutine frame,
            // so the object must still exist when the gate opens. Storing it in the inputs, which
            // move into the panel, keeps it.
            inputs.stored = [&gate, stored]() -> QCoro::Task<std::optional<LexemeChartInsight>> {
                co_await gate.passed();
                co_return stored ? std::optional(LexemeChartInsight{.headline = "Mostly John.", .points = {"Letters."}})
                                 : std::nullopt;
            };
            panel = std::make_unique<LexemeChartInsightPanel>(std::move(inputs));
        } else {
            panel = std::make_unique<LexemeHistoryPanel>(LexemeHistoryPanelInputs{
                .strong = kPanelAgape,
                .headword = QStringLiteral("ἀγάπη"),
                .compact = kind == QLatin1String("compact"),
                .digest = [] { return QStringLiteral("corpus: digest"); },
                .stored = [&gate, stored]() -> QCoro::Task<std::optional<LexemeHistoryInsight>> {
                    co_await gate.passed();
                    co_return stored ? std::optional(fourAgapeEras(false)) : std::nullopt;
                }});
        }
        panel->resize(560, 600);
        panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(panel.get()));
        QVERIFY(!panelHolds<LexemeInsightButton>(*panel) && !panelHolds<LexemeInsightFooter>(*panel));
        QVERIFY(!panel->storedReadingAnswered());

        gate.open();
        QTRY_VERIFY(panel->storedReadingAnswered());
        // Remembers the widget built on the answer, to tell below whether something replaced it.
        const QPointer<QWidget> built(panel->content());
        // One check serves the different panels: a history draws its reading in a result view, a
        // chart under a header, so either will do.
        if (stored)
            QVERIFY(panelHolds<LexemeHistoryResultView>(*panel) || panelHolds<LexemeInsightHeader>(*panel));
        else
            QVERIFY(panelHolds<LexemeInsightButton>(*panel) || panelHolds<LexemeInsightFooter>(*panel));
        // Running the queued work gives a late rebuild its chance; the content has to be the same
        // living widget afterwards.
        drainQueuedWork();
        QVERIFY(built && built == panel->content());
    }

    void chartPanelTexts()
    {
        AnalysisRig rig;
        rig.signIn();
        // Counts the calls of the digest callback. It is declared before the panel, so it is still
        // there for as long as the panel holds the callback's reference to it.
        int digests = 0;
        LexemeChartInsightPanel panel(LexemeChartPanelInputs::forKind(QStringLiteral("canon_distribution"), kPanelAgape, [&digests] {
            ++digests;
            return QStringLiteral("corpus: digest");
        }));
        // The digest is measured only when asked for.
        QCOMPARE(digests, 0);
        QCOMPARE(panel.findChild<LexemeInsightFooter *>()->button()->label(), QStringLiteral("Explain this pattern"));
        panel.generate();
        // Read straight after the call: generate takes the digest itself, once, and does not leave
        // it to a later turn.
        QCOMPARE(digests, 1);
        QVERIFY(panel.findChild<QWidget *>(QStringLiteral("LexemeInsightProgress")));
        QTRY_VERIFY_WITH_TIMEOUT(panel.insightState().result, 20000);
        QTRY_VERIFY(panel.findChild<LexemeInsightHeader *>());
        QCOMPARE(panel.findChild<LexemeInsightHeader *>()->caption(), QStringLiteral("WHY THE SHAPE"));
        // The texts follow from the kind, so they can be checked on the inputs alone, with an
        // empty digest and no panel.
        const LexemeChartPanelInputs family = LexemeChartPanelInputs::forKind(QStringLiteral("root_family"), kPanelAgape, {});
        QCOMPARE(family.headerTitle, QStringLiteral("HOW THE FAMILY GREW"));
        QCOMPARE(family.actionLabel, QStringLiteral("Explain this family"));
        QCOMPARE(family.progressLabel, QStringLiteral("Reading the family…"));
    }

    void aFamilyWithoutMembersGetsNoReading()
    {
        RootFamily empty;
        empty.rootStrong = QStringLiteral("G5368");
        // A root number without a member gives the family no anchor, so the function returns null
        // instead of a panel with nothing to explain.
        QVERIFY(!makeRootFamilyInsightPanel(empty, {}));
        RootFamily family;
        // One member and no root number: the member becomes the anchor and supplies the Strong's
        // number, the identity line and the object name.
        family.members = {RootFamilyMember{QStringLiteral("G5368"), QStringLiteral("φιλέω"), QStringLiteral("philéō"),
                                           QStringLiteral("to love"), 25, 0, std::nullopt}};
        std::unique_ptr<LexemeChartInsightPanel> panel(makeRootFamilyInsightPanel(family, {}));
        QVERIFY(panel);
        QCOMPARE(panel->inputs().strong, QStringLiteral("G5368"));
        QCOMPARE(panel->inputs().identity, std::optional<QString>(QStringLiteral("G5368 φιλέω (philéō) — gloss: to love")));
        QCOMPARE(panel->objectName(), QStringLiteral("root-family-insight-G5368"));
    }

    void canonTableCells()
    {
        LexemeStats stats;
        // Three cases for the rate column: matthew has words but no occurrence, mark has
        // occurrences but a word count of 0, and john has both.
        stats.books = {LexemeBookStat{QStringLiteral("matthew"), 0, 18000, BibleCanonDivision::gospelsAndActs},
                       LexemeBookStat{QStringLiteral("mark"), 3, 0, BibleCanonDivision::gospelsAndActs},
                       LexemeBookStat{QStringLiteral("john"), 10, 40000, BibleCanonDivision::gospelsAndActs}};
        const LexiconTableModel model =
            canonTableModel(stats, {{QStringLiteral("john"), QStringLiteral("John")}}, QStringLiteral("john"));
        QCOMPARE(model.columns.size(), 5);
        // A book without the word gets a dash as its rate, not 0.00, and a book missing from the
        // names is shown by its id.
        QCOMPARE(model.rows[0], (QStringList{"matthew", canonDivisionLabel(BibleCanonDivision::gospelsAndActs), "not attested",
                                             QStringLiteral("—"), "18,000"}));
        // 3 occurrences over 0 words cannot be divided, and the cell reads 0.00; the dash stays
        // reserved for books without the word.
        QCOMPARE(model.rows[1][3], QStringLiteral("0.00"));
        // 10 occurrences in 40,000 words are 0.25 per thousand.
        QCOMPARE(model.rows[2], (QStringList{"John", canonDivisionLabel(BibleCanonDivision::gospelsAndActs), "10", "0.25", "40,000"}));
        // The highlight is a row index counted from 0, so john is 2. A book that has no row, or
        // none asked for, leaves it empty.
        QCOMPARE(model.highlighted, std::optional<int>(2));
        QVERIFY(!canonTableModel(stats, {}, QStringLiteral("acts")).highlighted);
        QVERIFY(!canonTableModel(stats, {}, std::nullopt).highlighted);
    }
};

LECTORIO_TEST(LexemeInsightPanelsTest)
#include "lexeme_insight_panels_test.moc"
