#include "journey_reader.h"
#include "journey_study.h"

#include "features/ai_chat/presentation/widgets/ai_chat_input.h"
#include "features/ai_chat/presentation/widgets/ai_chat_insight_chips.h"
#include "features/ai_chat/presentation/widgets/ai_chat_panel.h"
#include "features/ai_chat/presentation/widgets/desktop_assistant_panel.h"
#include "features/analysis/application/stored_analysis.h"
#include "features/analysis/presentation/screens/reference_weight_view.h"
#include "features/analysis/presentation/widgets/analysis_save.h"
#include "features/analysis/presentation/widgets/rw_header.h"
#include "features/analyze/presentation/screens/analyze_screen.h"
#include "features/analyze/presentation/widgets/adaptive_passage_picker.h"
#include "features/analyze/presentation/widgets/analyze_cta.h"
#include "features/analyze/presentation/widgets/analyze_ref_pill.h"
#include "features/study/presentation/screens/add_reference_screen.h"
#include "features/study/presentation/widgets/suggested_cross_references.h"
#include "features/study_detail/presentation/widgets/analysis_launchers.h"
#include "features/study_detail/presentation/widgets/connected_references.h"
#include "features/study_detail/presentation/widgets/diagram_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_passages_parts.h"
#include "screen_chat_kind.h"
#include "services/analysis/analysis_activity_store.h"
#include "shared/widgets/buttons/painted_icon_button.h"
#include "shared/widgets/controls/reference_selection_bar.h"
#include "shared/widgets/sheets/alert_dialog.h"
#include "support/booted_window.h"
#include "support/stale_layout.h"
#include "support/test_registry.h"

using namespace lectorio;
using namespace lectorio::test;

namespace {

const QString kStudy = QStringLiteral("romans_10_9-10");
// Words of each verse of the study, as the KJV has them.
const QString kVerseNine = QStringLiteral("confess with thy mouth");
const QString kVerseTen = QStringLiteral("believeth unto righteousness");

AddReferenceScreen *shownAddReference(QWidget &window)
{
    for (AddReferenceScreen *screen : window.findChildren<AddReferenceScreen *>())
        if (screen->isVisible())
            return screen;
    return nullptr;
}

// The reader's verse sheet on Romans 10:9, its Passages tab, the study's link ticked and analysed.
void fromVerseSheet(Journey &journey)
{
    MainWindow &window = journey.window();
    JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Bible")));
    BibleScreen *reader = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((reader = shownWidgetOf<BibleScreen>(window)) && reader->chapterVerseCount() > 0, 30000);
    JOURNEY_CHECK(pickVerseOnWindow(window, *reader, QStringLiteral("romans"), 10, 9));
    QTRY_VERIFY_WITH_TIMEOUT((reader = readerShowing(window, QStringLiteral("romans"), 10, 9)), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(
        reader->wordLayer().isLexicalWord(reader->translationId(), QStringLiteral("romans"), 10, 9, QStringLiteral("confess"), 0),
        30000);
    JOURNEY_CHECK(tapWordOnWindow(window, *reader, QStringLiteral("romans:10:9"), QStringLiteral("confess")));
    QTRY_VERIFY_WITH_TIMEOUT(shownVerseSheet(window), 10000);
    JOURNEY_CHECK(selectSheetTab(window, QStringLiteral("Passages")));
    JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
        auto *card = shownWidgetOf<ReferenceMatchCard>(window);
        return card ? static_cast<QWidget *>(card->checkbox()) : nullptr;
    });
    // The desktop pane lists the links expanded, with its selection bar.
    JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
        auto *bar = shownWidgetOf<ReferenceSelectionBar>(window);
        return bar ? bar->actionButton() : nullptr;
    });
}

// The study's "Add reference": the second suggestion (Acts 16:31) linked, and
// "Analyze" in the "Reference added" prompt.
void fromReferenceAdded(Journey &journey)
{
    MainWindow &window = journey.window();
    JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
        auto *detail = shownWidgetOf<DiagramScreen>(window);
        return detail && detail->mapView() ? detail->mapView()->addReference() : nullptr;
    });
    QTRY_VERIFY_WITH_TIMEOUT(shownAddReference(window) && shownAddReference(window)->isDesktop(), 20000);
    JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
        auto *shown = shownAddReference(window);
        auto *list = shown ? qobject_cast<SuggestedCrossReferences *>(shown->part(QStringLiteral("xrefs"))) : nullptr;
        return list && !list->isLoading() && !list->rows().isEmpty() ? list->rows().constLast() : nullptr;
    });
    QTRY_VERIFY_WITH_TIMEOUT(shownAddReference(window) && shownAddReference(window)->targetPassageId(), 20000);
    JOURNEY_CLICK_FOUND(window, [&] { return shownAddReference(window)->part(QStringLiteral("addReference")); });
    AlertDialogPanel *prompt = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((prompt = shownWidgetOf<AlertDialogPanel>(window)), 20000);
    QCOMPARE(prompt->title(), QStringLiteral("Reference added"));
    QCOMPARE(prompt->body(), QStringLiteral("Analyze how Acts 16:31 connects to Romans 10:9-10?"));
    // Return answers the prompt with its Analyze button.
    pressKeyOnWindow(window, Qt::Key_Return);
}

// The study's connected card of the Ephesians link: its "Analyze connection" action.
void fromAnalyzeConnection(Journey &journey)
{
    MainWindow &window = journey.window();
    JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
        auto *detail = shownWidgetOf<DiagramScreen>(window);
        ConnectedReferencesList *list = detail && detail->mapView() ? detail->mapView()->list() : nullptr;
        return list && !list->cards().isEmpty() ? list->cards().constFirst()->actionButton(QStringLiteral("Analyze connection"))
                                                : nullptr;
    });
}

// The Analyze hub: Romans 10:9–10 picked into A, Ephesians 2:8–9 into B, then Analyze.
void fromHub(Journey &journey)
{
    MainWindow &window = journey.window();
    JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Analyze")));
    QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<AnalyzeScreen>(window) && pagesSettledIn(window), 20000);
    const NewStudy passages[] = {romansTenNineToTenWithFaith(),
                                 {.book = QStringLiteral("Eph"),
                                  .chapter = QStringLiteral("2"),
                                  .verses = {QStringLiteral("8"), QStringLiteral("9")},
                                  .selection = VerseSelection{8, 9}}};
    for (int slot = 0; slot < 2; ++slot) {
        JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
            auto *picker = shownWidgetOf<AdaptivePassagePicker>(window);
            return picker && picker->slotPills().size() > slot ? picker->slotPills().at(slot) : nullptr;
        });
        PassagePickerSheet *sheet = nullptr;
        QTRY_VERIFY((sheet = shownWidgetOf<PassagePickerSheet>(window)));
        pickInPassageSheet(window, sheet, passages[slot]);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(sheet->primaryButton()->isActionEnabled());
        // The first pick is taken with a click, the second with Return.
        if (slot == 0)
            JOURNEY_CLICK(window, sheet->primaryButton());
        else
            pressKeyOnWindow(window, Qt::Key_Return);
        QTRY_VERIFY(!shownWidgetOf<PassagePickerSheet>(window));
        QTRY_VERIFY(shownWidgetOf<AdaptivePassagePicker>(window)->slotPills().size() > slot
                    && !shownWidgetOf<AdaptivePassagePicker>(window)->slotPills().at(slot)->isEmptySlot());
    }
    // Both picked and the page at rest: its layouts hold what its parts ask for, so the
    // pointer reaching the button sets off no pass that moves it.
    AnalyzeCta *cta = nullptr;
    QTRY_VERIFY((cta = shownWidgetOf<AnalyzeCta>(window)));
    QVERIFY2(drawnAtRest(cta->button()), qPrintable(whyNotAtRest(cta->button())));
    const QStringList moved = movedByFullRelayout(*shownWidgetOf<AnalyzeScreen>(window));
    QVERIFY2(moved.isEmpty(), qPrintable(moved.join(QStringLiteral("; "))));
    JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
        auto *cta = shownWidgetOf<AnalyzeCta>(window);
        return cta ? cta->button() : nullptr;
    });
}

// The assistant beside the study, asked to compare the two passages: its "Compare" chip, then "Yes".
void fromAssistant(Journey &journey)
{
    MainWindow &window = journey.window();
    JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Assistant")));
    DesktopAssistantPanel *docked = nullptr;
    QTRY_VERIFY((docked = shownWidgetOf<DesktopAssistantPanel>(window)) && drawnAtRest(docked->panel()->input()->field()));
    AiChatPanel *panel = docked->panel();
    JOURNEY_CLICK(window, panel->input()->field());
    typeOnWindow(window, QStringLiteral("How do these connect?"));
    QTRY_VERIFY(panel->input()->canSend());
    JOURNEY_CLICK(window, panel->input()->sendButton());
    const auto compare = [&]() -> QWidget * {
        for (AiChatInsightChips *chips : panel->findChildren<AiChatInsightChips *>())
            for (AiChatInsightChip *chip : chips->analysisChips())
                if (chip->isVisible() && chip->insight().kind == AiChatInsightKind::compare)
                    return chip;
        return nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT(compare(), 30000);
    JOURNEY_CLICK_FOUND(window, compare);
    QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<AlertDialogPanel>(window), 10000);
    QCOMPARE(shownWidgetOf<AlertDialogPanel>(window)->title(), QStringLiteral("Run this analysis?"));
    // Return answers "Run this analysis?" with Yes.
    pressKeyOnWindow(window, Qt::Key_Return);
}

// The pair's sheet once its analysis answered or failed.
ReferenceWeightView *settledPair(QWidget &window)
{
    ReferenceWeightView *pair = shownWidgetOf<ReferenceWeightView>(window);
    return pair && (pair->result() || pair->error()) ? pair : nullptr;
}

// A click on the shown pair's Save, then its header saying Saved.
void savePair(QWidget &window)
{
    JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
        auto *view = shownWidgetOf<ReferenceWeightView>(window);
        return view && view->header() ? view->header()->saveButton() : nullptr;
    });
    QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<ReferenceWeightView>(window)->isSaved(), 20000);
}

// The shown pair's sheet closed by its back control.
void closePair(QWidget &window)
{
    JOURNEY_CLICK_FOUND(window, [&]() -> QWidget * {
        auto *view = shownWidgetOf<ReferenceWeightView>(window);
        return view && view->header() ? view->header()->back() : nullptr;
    });
    QTRY_VERIFY(!shownWidgetOf<ReferenceWeightView>(window));
}

// The signed-in user's linked Romans study, the assistant answering "connect" with both passages.
std::shared_ptr<local::ScreenChatReplies> openStudyWithAssistant(Journey &journey)
{
    auto replies = local::registerScreenChatKind(journey.backend().server());
    replies->registerScreenChatReply(QStringLiteral("connect"),
                                     QStringLiteral("Romans 10:9-10 rests on the grace of Ephesians 2:8-9."));
    openLinkedRomansStudy(journey);
    return replies;
}

struct PairWayIn {
    const char *stage;
    // The stage's child mode, "journey-" and the stage.
    const char *mode;
    void (*reach)(Journey &);
    // What the analysis is saved under in the study's notes.
    QString savedAs;
    QString shot;
};

const PairWayIn kWaysIn[] = {
    {"pair-from-verse", "journey-pair-from-verse", fromVerseSheet, QStringLiteral("Romans 10:9-10 \u22EF Ephesians 2:8-9"),
     QStringLiteral("pair-analysis-saved-in-range-study-1280x800.png")},
    {"pair-from-reference-added", "journey-pair-from-reference-added", fromReferenceAdded, QStringLiteral("Romans 10:9-10 \u22EF Acts 16:31"),
     QStringLiteral("pair-saved-from-reference-added-1280x800.png")},
    {"pair-from-analyze-connection", "journey-pair-from-analyze-connection", fromAnalyzeConnection, QStringLiteral("Romans 10:9-10 \u22EF Ephesians 2:8-9"),
     QStringLiteral("pair-saved-from-analyze-connection-1280x800.png")},
    {"pair-from-hub", "journey-pair-from-hub", fromHub, QStringLiteral("Romans 10:9\u201310 \u22EF Ephesians 2:8\u20139"),
     QStringLiteral("pair-saved-from-hub-1280x800.png")},
    {"pair-from-assistant", "journey-pair-from-assistant", fromAssistant,
     QStringLiteral("Romans 10:9\u201310 \u22EF Ephesians 2:8\u20139"),
     QStringLiteral("pair-saved-from-assistant-1280x800.png")},
};

} // namespace

// A signed-in user's study of Romans 10:9–10, linked to Ephesians 2:8–9, and
// its pair analysis reached one way in: both verses are weighed, and Save
// puts the analysis into that study, with no new study and no second link.
class PairAnalysisJourney : public QObject {
    Q_OBJECT
public:
    explicit PairAnalysisJourney(const PairWayIn &way) : _way(way) {}

private Q_SLOTS:
    void savedIntoTheOpenStudy()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        local::LocalBackend &server = journey.backend().server();
        const auto replies = openStudyWithAssistant(journey);
        if (QTest::currentTestFailed())
            return;
        MainWindow &window = journey.window();
        BibleStudyStore &store = window.services()->bibleStudyStore();
        QTRY_VERIFY(pagesSettledIn(window));

        _way.reach(journey);
        if (QTest::currentTestFailed())
            return;
        ReferenceWeightView *pair = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((pair = settledPair(window)), 30000);
        QVERIFY2(!pair->error(), qPrintable(pair->error().value_or(QString())));
        // Both verses of the study are weighed.
        QCOMPARE(lastSent(server, "kind"), QStringLiteral("reference_weight"));
        const QString sent = lastSent(server, "passage_text");
        QVERIFY2(sent.contains(kVerseNine) && sent.contains(kVerseTen), qPrintable(sent));
        QVERIFY2(pair->sourceText().contains(kVerseTen), qPrintable(pair->sourceText()));
        const qsizetype studiesBefore = store.passages().size();
        const qsizetype linksBefore = store.references().size();

        savePair(window);
        if (QTest::currentTestFailed())
            return;
        // Saved into the open study: no new study, no second link.
        QCOMPARE(store.passages().size(), studiesBefore);
        QCOMPARE(store.references().size(), linksBefore);
        QVERIFY(!store.getPassageById(QStringLiteral("romans_10_9")));
        const std::optional<StudyNote> note = store.getNoteForPassage(kStudy);
        QVERIFY(note);
        QVERIFY2(note->content.contains(QStringLiteral("Reference weight \u2014 ") + _way.savedAs), qPrintable(note->content));
        const QList<AnalysisActivityEntry> saved = AnalysisActivityStore::instance().saved();
        QVERIFY(!saved.isEmpty());
        QCOMPARE(saved.first().refs.first().e, std::optional<int>(10));
        QVERIFY(saveSettledShot(window, _way.shot));
        QVERIFY(journey.saveScreen(QString::fromLatin1(_way.stage)));
    }

private:
    const PairWayIn &_way;
};

// The pair saved from the assistant beside the study (its references with en
// dashes), then reached again from the study's own card (hyphens): that sheet
// opens as Saved, and the study holds one record and one saved card.
class PairSavedTwiceJourney : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneRecordAndOneCard()
    {
        Journey::markPastFirstRun(journeyDataPath());
        Journey journey(journeyDataPath());
        const auto replies = local::registerScreenChatKind(journey.backend().server());
        replies->registerScreenChatReply(QStringLiteral("connect"),
                                         QStringLiteral("Romans 10:9-10 rests on the grace of Ephesians 2:8-9."));
        openLinkedRomansStudy(journey);
        if (QTest::currentTestFailed())
            return;
        MainWindow &window = journey.window();
        BibleStudyStore &store = window.services()->bibleStudyStore();
        QTRY_VERIFY(pagesSettledIn(window));

        fromAssistant(journey);
        if (QTest::currentTestFailed())
            return;
        ReferenceWeightView *pair = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((pair = settledPair(window)), 30000);
        QVERIFY2(!pair->error(), qPrintable(pair->error().value_or(QString())));
        QVERIFY(!pair->isSaved());
        savePair(window);
        closePair(window);
        // The assistant put away again: the study has its width back.
        JOURNEY_CHECK(journey.clickRailEntry(QStringLiteral("Assistant")));
        QTRY_VERIFY(!shownWidgetOf<DesktopAssistantPanel>(window) && pagesSettledIn(window));

        fromAnalyzeConnection(journey);
        QTRY_VERIFY_WITH_TIMEOUT((pair = settledPair(window)), 30000);
        QCOMPARE(pair->request().sourceLabel, QStringLiteral("Romans 10:9-10"));
        // Already in the study: the sheet says so and offers no second save.
        QVERIFY(pair->isSaved());
        auto *button = qobject_cast<AnalysisSaveButton *>(pair->header()->saveButton());
        QVERIFY(button);
        QCOMPARE(button->label(), QStringLiteral("Saved"));
        const std::optional<StudyNote> note = store.getNoteForPassage(kStudy);
        QVERIFY(note);
        QCOMPARE(note->content.count(QStringLiteral("Reference weight \u2014 ")), 1);
        QCOMPARE(StoredAnalysis::inNote(note->content).size(), 1);
        closePair(window);

        showMode(window, DiagramMode::synthesis);
        if (QTest::currentTestFailed())
            return;
        SynthesisLaunchView *synthesis = nullptr;
        QTRY_VERIFY((synthesis = shownWidgetOf<SynthesisLaunchView>(window)) && synthesis->savedAnalyses());
        QCOMPARE(synthesis->savedAnalyses()->cards().size(), 1);
        QVERIFY(saveSettledShot(window, QStringLiteral("pair-saved-twice-one-card-1280x800.png")));
        QVERIFY(journey.saveScreen(QStringLiteral("pair-saved-twice")));
    }
};

LECTORIO_JOURNEY_STAGE("pair-saved-twice", PairSavedTwiceJourney)

namespace {
const bool kPairSavedTwice = registerJourney("pair-saved-twice", {QStringLiteral("pair-saved-twice")});

const bool kPairJourneys = [] {
    for (const PairWayIn &way : kWaysIn) {
        registerJourneyStage(way.mode,
                             [&way] { return std::unique_ptr<QObject>(new PairAnalysisJourney(way)); });
        registerJourney(way.stage, {QString::fromLatin1(way.stage)});
    }
    return true;
}();
} // namespace

#include "pair_analysis_journey_test.moc"
