/*
 * Follows the weighing of linked passages from choosing a link to a saved result, for one
 * reference and for several at once, in the verse sheet and in modal sheets. The links are made
 * once after sign-up, and a local backend answers the analysis requests while an observer counts
 * them. Results stay in the memory caches of two services, and saved ones in the note of John
 * 3:14, so the tests depend on the order in which they are declared: the later ones expect what
 * the earlier ones left. Waits on animations come before the pictures, since these show the window
 * as it is at that moment.
 */
#include "ai_generate_function.h"
#include "analysis_kinds.h"
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "bootstrap/app_bootstrap.h"
#include "features/analysis/application/stored_analysis.h"
#include "features/analysis/reference_weight_samples.h"
#include "features/analysis/presentation/screens/multi_reference_weight_view.h"
#include "features/analysis/presentation/screens/reference_weight_view.h"
#include "features/analysis/presentation/widgets/analysis_orbit_view.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "features/analysis/presentation/widgets/mr_hub_graph.h"
#include "features/analysis/presentation/widgets/analysis_progress_parts.h"
#include "features/analysis/presentation/widgets/analysis_save.h"
#include "features/analysis/presentation/widgets/analysis_streaming.h"
#include "features/analysis/presentation/widgets/rw_cards.h"
#include "features/analysis/presentation/widgets/rw_header.h"
#include "features/analysis/presentation/widgets/rw_parts.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/consensus/presentation/widgets/consensus_loading.h"
#include "features/bible/presentation/widgets/reader_inspector/desktop_inspector_panel.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_passages_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_body.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_parts.h"
#include "features/verse_sheet/presentation/widgets/verse_sheet/verse_sheet_tab_grid.h"
#include "services/study/bible_study_store.h"
#include "services/analysis/multi_reference_weight_service.h"
#include "services/analysis/reference_weight_service.h"
#include "services/session/supabase_service.h"
#include "shared/app/app_services.h"
#include "shared/widgets/buttons/ai_synth_button.h"
#include "shared/widgets/controls/reference_selection_bar.h"
#include "shared/widgets/pills/selectable_chip.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "shared/widgets/sheets/snack_bar.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/booted_backend.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/manual_frame_clock.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace lectorio;
using namespace lectorio::test;

namespace {

VerseSheetBody *rwSheetBody(QWidget &window) { return shownWidgetOf<VerseSheetBody>(window); }

ReferenceWeightView *rwShownView(QWidget &window) { return shownWidgetOf<ReferenceWeightView>(window); }

MultiReferenceWeightView *mrShownView(QWidget &window) { return shownWidgetOf<MultiReferenceWeightView>(window); }

// True once all reveals below the root have reached 1. A tree with no reveal in it also counts as
// settled, so wait first for the view or the part that brings them.
bool rwSettled(QWidget *root)
{
    for (AnalysisReveal *reveal : root->findChildren<AnalysisReveal *>())
        if (reveal->revealed() < 1)
            return false;
    return true;
}


} // namespace

// The reference-weight view over the real boot: links made as "Connect"
// makes them, answers from the local backend.
class ReferenceWeightScreenTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        _backend = std::make_unique<BootedBackend>();
        local::registerAnalysisKinds(_backend->server());
        // Stays in place for the whole class, so the counters only ever grow. Tests note the value
        // before a step and compare the difference, never an absolute number.
        _backend->server().setRequestObserver([this](const local::HttpRequest &request) {
            if (request.path == QLatin1String("/functions/v1/ai-generate"))
                ++_aiCalls;
            if (request.path == QLatin1String("/rest/v1/user_references") && request.method == "GET")
                ++_studyPulls;
        });
        SupabaseService::instance().resetForTesting();
        // Both services live as long as the process. A result left by an earlier class would be
        // served without a request and upset the counts.
        ReferenceWeightService::instance().clearMemoryCache();
        MultiReferenceWeightService::instance().clearMemoryCache();
        QVERIFY(_data.isValid());
        prepareBootedWindow(_data, ConnectionKind::wifi);
        {
            // The block ends the handle's scope before the boot, so the app finds the coachmark
            // flag already stored.
            auto prefs = PreferenceStore::open(_data.filePath(QStringLiteral("preferences.sqlite")));
            prefs->setBool(BibleCoachmarkFlag::kKey, true);
        }
        _window = std::make_unique<MainWindow>();
        _app = bootIntoWindow(*_window);
        QVERIFY(_app);
        // An account is needed for the analyses. Signing up also starts the pull that the next
        // wait is about.
        runToEnd(SupabaseService::instance().client().auth().signUp(QStringLiteral("weigh@example.org"),
                                                                     QStringLiteral("secret-pass")));
        BibleStudyStore &store = _window->services()->bibleStudyStore();
        // The new account's first pull replaces the local studies: the links come after it.
        QTRY_VERIFY_WITH_TIMEOUT(_studyPulls > 0 && !store.isSyncing(), 20000);
        // John 3:14 is the source of both links; its passage id is kept, because saved analyses
        // land in that passage's note.
        const auto john = runToEnd(store.ensurePassageForRange(QStringLiteral("john"), 3, 14, 14, QStringLiteral("kjv")));
        const auto numbers =
            runToEnd(store.ensurePassageForRange(QStringLiteral("numbers"), 21, 9, 9, QStringLiteral("kjv")));
        const auto romans = runToEnd(store.ensurePassageForRange(QStringLiteral("romans"), 5, 8, 8, QStringLiteral("kjv")));
        // The ids are optionals and are dereferenced just below, so a missing one has to stop
        // here.
        QVERIFY(john && numbers && romans);
        _johnPassage = *john;
        // The two links differ in type on purpose: the tests find the Numbers card by its typology
        // link, without relying on the order of the cards.
        runToEnd(store.addReference(*john, *numbers, ReferenceType::typology, std::nullopt));
        runToEnd(store.addReference(*john, *romans, ReferenceType::parallel, std::nullopt));
        // Makes sure that both links can be found through the verse, the same lookup that later
        // tests use, before a test depends on them.
        QTRY_COMPARE_WITH_TIMEOUT(store.getReferencesForVerse(QStringLiteral("john"), 3, 14).size(), 2, 10000);
    }

    void cleanupTestCase()
    {
        // The window is destroyed before the backend, so that work still running in the app does
        // not lose its server first. The singletons are reset last for the classes that follow.
        _window.reset();
        releaseBootedWindow();
        _backend.reset();
        SupabaseService::instance().resetForTesting();
        ReferenceWeightService::instance().clearMemoryCache();
        MultiReferenceWeightService::instance().clearMemoryCache();
    }

    // One link's full course: analyse, save, go back, open again from the cache, then leave
    // through another tab. The sheet's body is fetched once and used throughout, while cards are
    // looked up anew after changes to the list.
    void analyzeFromThePassagesTab()
    {
        MainWindow &window = *_window;
        window.resize(1280, 800);
        TabScaffold *scaffold = shownWidgetOf<TabScaffold>(window);
        QTRY_VERIFY(scaffold && scaffold->desktopLayout());
        for (DesktopRailItem *item : scaffold->rail()->items())
            if (item->item().label == QStringLiteral("Bible"))
                tap(item);
        // The chapter is opened and unveiled first. Only then does a second address name the verse
        // and ask for the drawer, so the sheet opens over a reader that is ready.
        _app->router().go(QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
        QTRY_VERIFY_WITH_TIMEOUT(shownWidgetOf<BibleScreen>(window) && !shownWidgetOf<BibleScreen>(window)->veiled(), 10000);
        _app->router().go(QStringLiteral("/bible?book=john&chapter=3&verse=14&translation=kjv&drawer=open"));
        QTRY_VERIFY_WITH_TIMEOUT(rwSheetBody(window), 10000);
        VerseSheetBody *body = rwSheetBody(window);
        QTRY_VERIFY(body->tabGrid() && body->tabGrid()->button(QStringLiteral("References")));
        tap(body->tabGrid()->button(QStringLiteral("References")));
        // A sheet that last showed another tab of the group offers it in a strip.
        if (body->state().selectedTab() != VerseSheetTab::references) {
            QTRY_VERIFY(body->tabGrid() && body->tabGrid()->button(QStringLiteral("Passages")));
            tap(body->tabGrid()->button(QStringLiteral("Passages")));
        }
        QTRY_COMPARE(body->state().selectedTab(), VerseSheetTab::references);
        QCOMPARE(_window->services()->bibleStudyStore().getReferencesForVerse(QStringLiteral("john"), 3, 14).size(), 2);
        QTRY_COMPARE(body->content()->findChildren<ReferenceMatchCard *>().size(), 2);
        ReferenceMatchCard *numbersCard = nullptr;
        for (ReferenceMatchCard *card : body->content()->findChildren<ReferenceMatchCard *>())
            if (card->link().type == ReferenceType::typology)
                numbersCard = card;
        QVERIFY(numbersCard);
        // Tapping the card selects the link, and the selection is what brings up the bar with the
        // action button.
        tap(numbersCard->card());
        QTRY_VERIFY(shownWidgetOf<ReferenceSelectionBar>(window));
        ReferenceSelectionBar *bar = shownWidgetOf<ReferenceSelectionBar>(window);
        // Taken right before the tap, so that requests made earlier do not enter the comparison.
        const int callsBefore = _aiCalls;
        // The bar appears before its button can be used; a tap on a disabled or hidden button
        // would have no effect.
        QTRY_VERIFY(bar->actionButton()->isEnabled() && bar->actionButton()->isVisible());
        tap(bar->actionButton());

        QTRY_VERIFY_WITH_TIMEOUT(rwShownView(window), 10000);
        ReferenceWeightView *view = rwShownView(window);
        QCOMPARE(view->request().targetLabel, QStringLiteral("Numbers 21:9"));
        QCOMPARE(view->request().sourceLabel, QStringLiteral("John 3:14"));
        QCOMPARE(view->header()->chip()->label(), QStringLiteral("Typology"));
        // Written as alpha, red, green, blue. The leading FF is part of the comparison, so a
        // translucent chip would fail.
        QCOMPARE(view->header()->chip()->colour().rgba(), 0xFFE91E63u);
        QTRY_VERIFY_WITH_TIMEOUT(view->result(), 20000);
        QCOMPARE(_aiCalls, callsBefore + 1);
        QVERIFY(view->sourceText().contains(QStringLiteral("And as Moses lifted up the serpent")));
        QVERIFY(view->targetText().contains(QStringLiteral("serpent of brass")));
        QVERIFY(!view->error());
        QCOMPARE(view->tab(), RwTab::highlights);
        QVERIFY(!view->findChild<RwAnalysisTranslationNote *>());
        const QList<RwHighlightCard *> cards = view->body()->findChildren<RwHighlightCard *>();
        QCOMPARE(cards.size(), 2);
        QVERIFY(!view->result()->sourceHighlights.isEmpty());
        QVERIFY(!view->result()->targetHighlights.isEmpty());
        // Three things may still move after the result is in: the reveals, the width of the panel
        // and the position of the cards. The picture waits for all three.
        QTRY_VERIFY(rwSettled(view));
        QTRY_VERIFY(!shownWidgetOf<BibleScreen>(window)->inspectorPanel()->isResizing());
        QTRY_VERIFY(cards.last()->isVisible() && !cards.last()->visibleRegion().isEmpty());
        QVERIFY(saveSettledShot(window, QStringLiteral("reference-weight-john-3-14-1280x800.png")));

        // The tabs: Evidence, then the map built once for the result.
        auto *tabs = view->body()->findChild<RwSegmentedTabBar *>();
        // Segments count from zero, so 1 is the second tab. The click goes to the tab bar at that
        // point, because a segment is only an area of it and no widget of its own.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->segmentRect(1).center().toPoint());
        QCOMPARE(view->tab(), RwTab::evidence);
        view->selectTab(RwTab::map);
        // The address is kept to be compared after switching tabs. The same address means that the
        // specification was not built a second time.
        const AnalysisOrbitSpec *spec = view->mapSpec();
        QVERIFY(spec);
        view->selectTab(RwTab::highlights);
        QCOMPARE(view->mapSpec(), spec);

        // Saving: the link exists already, so none is added.
        const int linksBefore = int(_window->services()->bibleStudyStore().references().size());
        auto *save = qobject_cast<AnalysisSaveButton *>(view->header()->saveButton());
        QVERIFY(save);
        QCOMPARE(save->label(), QStringLiteral("Save"));
        tap(save);
        QTRY_VERIFY_WITH_TIMEOUT(view->isSaved(), 10000);
        QTRY_VERIFY(SnackBar::shownOver(view));
        QCOMPARE(SnackBar::shownOver(view)->message(), QStringLiteral("Saved to Studies"));
        // The button is fetched from the header again instead of reusing the earlier pointer,
        // since saving may have replaced it.
        QCOMPARE(qobject_cast<AnalysisSaveButton *>(view->header()->saveButton())->label(), QStringLiteral("Saved"));
        QVERIFY(!qobject_cast<AnalysisSaveButton *>(view->header()->saveButton())->isTappable());
        BibleStudyStore &store = _window->services()->bibleStudyStore();
        QCOMPARE(int(store.references().size()), linksBefore);
        const std::optional<StudyNote> note = store.getNoteForPassage(_johnPassage);
        QVERIFY(note);
        // Saving writes the analysis into the note of the source passage, and exactly one must be
        // in it. The reopened view is checked against this count again below.
        QCOMPARE(StoredAnalysis::inNote(note->content).size(), 1);
        // The same view survived the store's change.
        QCOMPARE(rwShownView(window), view);

        // Back to the list; a new view of the same link finds it saved already.
        QTRY_VERIFY_WITH_TIMEOUT(isShown(view->header()->back()), 15000);
        tap(view->header()->back());
        QTRY_VERIFY(!rwShownView(window));
        QTRY_VERIFY(body->content()->findChild<ReferenceMatchCard *>());
        // A tap toggles a card. With the old selection cleared, the next tap surely selects the
        // link instead of dropping it.
        body->clearReferences();
        for (ReferenceMatchCard *card : body->content()->findChildren<ReferenceMatchCard *>())
            if (card->link().type == ReferenceType::typology)
                numbersCard = card;
        tap(numbersCard->card());
        QTRY_VERIFY(shownWidgetOf<ReferenceSelectionBar>(window));
        tap(shownWidgetOf<ReferenceSelectionBar>(window)->actionButton());
        QTRY_VERIFY_WITH_TIMEOUT(rwShownView(window) && rwShownView(window)->result(), 10000);
        // From the memory cache: no new request.
        QCOMPARE(_aiCalls, callsBefore + 1);
        // It opens as Saved, with nothing to tap.
        auto *again = qobject_cast<AnalysisSaveButton *>(rwShownView(window)->header()->saveButton());
        // The new view knows the stored analysis from the start, so saving it twice is not offered
        // and the note still holds one.
        QVERIFY(rwShownView(window)->isSaved());
        QCOMPARE(again->label(), QStringLiteral("Saved"));
        QVERIFY(!again->isTappable());
        QCOMPARE(StoredAnalysis::inNote(store.getNoteForPassage(_johnPassage)->content).size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(rwShownView(window) && isShown(rwShownView(window)->header()->back()), 15000);
        tap(rwShownView(window)->header()->back());
        QTRY_VERIFY(!rwShownView(window));

        // Collapsed with a link chosen, the tab's header offers "Analyze"; another tab clears both.
        body->clearReferences();
        for (ReferenceMatchCard *card : body->content()->findChildren<ReferenceMatchCard *>())
            if (card->link().type == ReferenceType::typology)
                tap(card->card());
        // toggleExpanded() would open a collapsed sheet, so the starting state is checked before
        // it is used to collapse this one.
        QVERIFY(body->state().expanded());
        body->toggleExpanded();
        QTRY_VERIFY(body->content()->findChild<AiSynthButton *>(QStringLiteral("VersePassagesAnalyze")));
        tap(body->content()->findChild<AiSynthButton *>(QStringLiteral("VersePassagesAnalyze")));
        QTRY_VERIFY(rwShownView(window));
        // Switching tabs must drop both the open analysis and the chosen links. If the target
        // stayed, the analysis would still be set for a tab that does not show it.
        body->selectTab(VerseSheetTab::commentaries);
        QVERIFY(!body->state().referenceWeightTarget());
        QVERIFY(body->state().selectedReferenceIds().isEmpty());
        QTRY_VERIFY(!rwShownView(window));
        body->close();
    }

    // Two links chosen together lead to the synthesis of several references, not to the view for
    // one. It continues with the note that the previous test wrote and leaves its own result in
    // the memory cache for the next one.
    void synthesizeFromThePassagesTab()
    {
        MainWindow &window = *_window;
        // The previous test's sheet finishes closing first, so the taps reach the new one.
        QTRY_VERIFY_WITH_TIMEOUT(!rwSheetBody(window), 10000);
        window.resize(1280, 800);
        // Straight to the Passages tab: the plain address opened the sheet in the previous test.
        _app->router().go(QStringLiteral("/bible?book=john&chapter=3&verse=14&translation=kjv&drawer=open&tab=passages"));
        QTRY_VERIFY_WITH_TIMEOUT(rwSheetBody(window), 10000);
        VerseSheetBody *body = rwSheetBody(window);
        // The address says "passages", while the tab it selects is VerseSheetTab::references.
        QTRY_COMPARE(body->state().selectedTab(), VerseSheetTab::references);
        QTRY_COMPARE(body->content()->findChildren<ReferenceMatchCard *>().size(), 2);
        body->clearReferences();
        // The cards are looked up again in each round and the selection is awaited before the next
        // tap: after i = 0 it holds one id, after i = 1 two. A pointer kept from the first round
        // could belong to a card that was rebuilt.
        for (int i = 0; i < 2; ++i) {
            QTRY_COMPARE(body->content()->findChildren<ReferenceMatchCard *>().size(), 2);
            tap(body->content()->findChildren<ReferenceMatchCard *>().at(i)->card());
            QTRY_COMPARE(body->state().selectedReferenceIds().size(), i + 1);
        }
        QTRY_VERIFY(shownWidgetOf<ReferenceSelectionBar>(window));
        ReferenceSelectionBar *bar = shownWidgetOf<ReferenceSelectionBar>(window);
        QTRY_VERIFY(bar->actionButton()->isEnabled() && bar->actionButton()->isVisible());
        const int callsBefore = _aiCalls;
        tap(bar->actionButton());

        QTRY_VERIFY_WITH_TIMEOUT(mrShownView(window), 10000);
        MultiReferenceWeightView *view = mrShownView(window);
        // Made of book, chapter, verse, mode and number of references: John 3:14, deep, two
        // references.
        QCOMPARE(view->property("analysisKey").toString(), QStringLiteral("mrw:john:3:14:deep:2"));
        QVERIFY(!rwShownView(window));
        QCOMPARE(view->request().mode, QStringLiteral("deep"));
        QCOMPARE(view->request().refs.size(), 2);
        QCOMPARE(view->hubGraph()->spokes().size(), 2);
        QCOMPARE(view->hubGraph()->height(), 126);
        QPointer<MultiReferenceWeightView> guard(view);
        // The guard ends the wait at once if the view is destroyed, and the next line then reports
        // it. Reading view->result() directly could touch a deleted widget.
        QTRY_VERIFY_WITH_TIMEOUT(!guard || guard->result(), 20000);
        QVERIFY(guard);
        QCOMPARE(_aiCalls, callsBefore + 1);
        QVERIFY(!view->error());
        QVERIFY(view->sourceText().contains(QStringLiteral("And as Moses lifted up the serpent")));
        QCOMPARE(view->refTexts().size(), 2);
        QVERIFY(view->refTextByRef().value(QStringLiteral("Numbers 21:9")).contains(QStringLiteral("serpent of brass")));
        QCOMPARE(view->tab(), MrTab::synthesis);
        QCOMPARE(view->result()->references.size(), 2);
        QVERIFY(!view->result()->sourceHighlights.isEmpty());
        QVERIFY(view->body()->findChild<RwHighlightCard *>(QStringLiteral("MrSourceCard")));
        QVERIFY(!view->findChild<RwAnalysisTranslationNote *>());
        QTRY_VERIFY(!shownWidgetOf<BibleScreen>(window)->inspectorPanel()->isResizing());
        QTRY_VERIFY(!view->hubGraph()->visibleRegion().isEmpty());
        // The previous test's save message is not part of this screen.
        if (SnackBar *leftover = SnackBar::shownOver(view))
            leftover->dismiss();
        // Besides spoiling the picture, an old message would satisfy the check after the save
        // below, as both read "Saved to Studies".
        QTRY_VERIFY(!SnackBar::shownOver(view));
        QVERIFY(saveSettledShot(window, QStringLiteral("synthesis-john-3-14-1280x800.png")));

        // A satellite tap focuses its reference and marks it in the graph.
        QTest::mouseClick(view->hubGraph(), Qt::LeftButton, {}, view->hubGraph()->satelliteRect(1).center().toPoint());
        // The two numbers name the same reference. focusedRef() counts from 1 and selectedRef()
        // from 0, so the satellite at index 1 gives 2 and 1.
        QCOMPARE(view->focusedRef(), std::optional<int>(2));
        QCOMPARE(view->selectedRef(), 1);
        QCOMPARE(view->hubGraph()->selected(), 1);
        QVERIFY(view->body()->findChild<RwHighlightCard *>(QStringLiteral("MrFocusedCard")));
        // The map is built once per result.
        view->selectTab(MrTab::map);
        // Switching to another tab and back must return the same object; comparing addresses
        // catches a rebuild that would yield equal content.
        const AnalysisOrbitSpec *spec = view->mapSpec();
        QVERIFY(spec);
        view->selectTab(MrTab::references);
        view->selectTab(MrTab::map);
        QCOMPARE(view->mapSpec(), spec);
        view->selectTab(MrTab::synthesis);

        // Saving appends the synthesis to John 3:14's note; the links exist already.
        BibleStudyStore &store = _window->services()->bibleStudyStore();
        const int linksBefore = int(store.references().size());
        // Counts the analyses stored in the note and gives 0 when there is no note yet, so the
        // comparison works with or without the analysis of the previous test.
        const auto analysesInNote = [&store, this] {
            const std::optional<StudyNote> note = store.getNoteForPassage(_johnPassage);
            return note ? int(StoredAnalysis::inNote(note->content).size()) : 0;
        };
        const int analysesBefore = analysesInNote();
        tap(view->saveButton());
        QTRY_VERIFY_WITH_TIMEOUT(view->isSaved(), 10000);
        QTRY_VERIFY(SnackBar::shownOver(view));
        QCOMPARE(SnackBar::shownOver(view)->message(), QStringLiteral("Saved to Studies"));
        QCOMPARE(qobject_cast<AnalysisSaveButton *>(view->saveButton())->label(), QStringLiteral("Saved"));
        QCOMPARE(int(store.references().size()), linksBefore);
        // The synthesis is added and nothing is replaced: with the single-reference analysis
        // already there, the count goes from 1 to 2.
        QCOMPARE(analysesInNote(), analysesBefore + 1);
        QCOMPARE(mrShownView(window), view);

        QTRY_VERIFY_WITH_TIMEOUT(isShown(view->back()), 15000);
        tap(view->back());
        QTRY_VERIFY(!mrShownView(window));
        // The back button must clear the target in the sheet's state as well, not just hide the
        // view.
        QVERIFY(!body->state().multiReferenceTarget());
        QTRY_VERIFY(body->content()->findChild<ReferenceMatchCard *>());
        body->clearReferences();
        body->close();
    }

    // Relies on the synthesis made by the previous test: the request below repeats it and must be
    // answered from memory. Run alone, this test would make a request and fail on the call count.
    void synthesisMapInTheBottomSheet()
    {
        MainWindow &window = *_window;
        window.resize(420, 860);
        const int callsBefore = _aiCalls;
        MultiReferenceRequest request{.sourceLabel = QStringLiteral("John 3:14"),
                                      .sourceBookId = QStringLiteral("john"),
                                      .sourceChapter = 3,
                                      .sourceVerseStart = 14,
                                      .translationId = QStringLiteral("kjv"),
                                      .refs = {},
                                      .mode = QStringLiteral("deep")};
        // The references come from the study store, as they do in the verse sheet, so that the
        // request matches the cached one.
        for (const ReferenceHit &hit :
             _window->services()->bibleStudyStore().getReferencesForVerse(QStringLiteral("john"), 3, 14))
            request.refs.push_back(toMultiRefInput({hit.link, hit.other}));
        // Started without waiting for its end, so that the test can work the sheet while the task
        // is still running.
        startDetached(showMultiReferenceWeightSheet(&window, request, {.app = _window->services(), .text = &_window->services()->bibleText()}));
        QTRY_VERIFY(window.findChild<ModalSheet *>());
        ModalSheet *sheet = window.findChild<ModalSheet *>();
        auto *view = sheet->findChild<MultiReferenceWeightView *>();
        QVERIFY(view);
        // The same references, mode and translation: from the memory cache.
        QTRY_VERIFY_WITH_TIMEOUT(view->result(), 10000);
        QCOMPARE(_aiCalls, callsBefore);
        // Index 3 is the fourth segment, the map.
        QTest::mouseClick(view->tabBar(), Qt::LeftButton, {}, view->tabBar()->segmentRect(3).center().toPoint());
        QCOMPARE(view->tab(), MrTab::map);
        auto *map = view->body()->findChild<AnalysisOrbitView *>();
        QVERIFY(map && map->panel());
        QTRY_VERIFY(!map->visibleRegion().isEmpty());
        // Three seconds of frames on a hand-moved clock let the orbit spread out.
        ManualFrameClock frames;
        OrbitMapView &orbit = *map->panel()->mapView();
        // From here on the orbit moves only when tick() is called, so its layout does not depend
        // on how fast the machine draws.
        orbit.frameTicker().useManualTicks(frames.clock());
        // 180 frames of 1/60 second make three seconds. The clock is advanced before each tick,
        // because a tick with no time passed would have nothing to move.
        for (int frame = 0; frame < 180; ++frame) {
            frames.advanceSeconds(1.0 / 60.0);
            orbit.frameTicker().tick();
        }
        // Delivers the repaints that the ticks have queued, before the picture is taken.
        QCoreApplication::processEvents();
        QVERIFY(saveSettledShot(window, QStringLiteral("synthesis-map-420x860.png")));
        sheet->close();
        QTRY_VERIFY(!window.findChild<ModalSheet *>());
    }

    // Looks at an analysis while it is still arriving. The answer is slowed down so that the
    // stages can be caught one after another: first the ticker, then the streaming parts, then the
    // target passage, and the result last.
    void streamingInTheBottomSheet()
    {
        MainWindow &window = *_window;
        window.resize(420, 860);
        // A result from memory would appear at once and there would be no stream to look at.
        ReferenceWeightService::instance().clearMemoryCache();
        // Slow deltas, so that the stream can be seen running.
        _backend->server().setFunctionHandler(QStringLiteral("ai-generate"), [](const Json &body) {
            // Starts from the output the backend builds for this request and only changes how it
            // is delivered.
            Json answer = local::AiGenerateFunction::streamedAnswer(local::referenceWeightOutput(body));
            // 120 milliseconds between chunks keep the stream running long enough for the waits
            // and the picture below.
            answer["chunkDelayMs"] = 120;
            return answer;
        });
        // The sample request is turned into one for Numbers 21:8-9. Start, end and label of the
        // target have to be changed together, as the label is not derived from the numbers here.
        ReferenceWeightRequest request = rwJohnToNumbers(QStringLiteral("And Moses made a serpent of brass"));
        request.targetVerseStart = 8;
        request.targetLabel = QStringLiteral("Numbers 21:8-9");
        request.targetVerseEnd = 9;
        startDetached(showReferenceWeightSheet(&window, request, {.app = _window->services(), .text = &_window->services()->bibleText()}));
        QTRY_VERIFY(window.findChild<ModalSheet *>());
        ModalSheet *sheet = window.findChild<ModalSheet *>();
        auto *view = sheet->findChild<ReferenceWeightView *>();
        QVERIFY(view);
        QTRY_VERIFY_WITH_TIMEOUT(view->findChild<AnalysisStageTicker *>(), 10000);
        QCOMPARE(view->findChild<AnalysisStageTicker *>()->caption(), QStringLiteral("Reading both passages\u2026"));
        QTRY_VERIFY_WITH_TIMEOUT(view->findChild<AnalysisStreamingDimensions *>() && view->findChild<RwAnimatedVerseCard *>(), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(view->findChild<AnalysisReveal *>(QStringLiteral("target-passage")), 20000);
        QTRY_VERIFY(rwSettled(view));
        // Checked after the reveals have settled and right before the picture: it must show the
        // running state, and a finished result would look different.
        QVERIFY(view->isLoading());
        QVERIFY(saveSettledShot(window, QStringLiteral("reference-weight-running-420x860.png")));
        QTRY_VERIFY_WITH_TIMEOUT(view->result(), 30000);
        sheet->close();
        QTRY_VERIFY(!window.findChild<ModalSheet *>());
        // The backend serves the whole class, so the slow handler is taken off again.
        _backend->server().setFunctionHandler(QStringLiteral("ai-generate"), {});
    }

private:
    // Declared before the window, so it is destroyed after it, even if cleanupTestCase has not
    // run.
    std::unique_ptr<BootedBackend> _backend;
    QTemporaryDir _data;
    std::unique_ptr<MainWindow> _window;
    // Owned elsewhere; used for its router while the window lives.
    LectorioApp *_app = nullptr;
    // The passage of John 3:14, whose note collects the analyses saved by the first two tests.
    QString _johnPassage;
    // Requests to ai-generate since the boot. An unchanged count after a step shows that the
    // answer came from memory.
    int _aiCalls = 0;
    int _studyPulls = 0;
};

LECTORIO_TEST(ReferenceWeightScreenTest)
#include "reference_weight_screen_test.moc"
