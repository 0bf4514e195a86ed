/*
 * Walks one study through its concept map, synthesis, connections and topic-weight modes in the
 * fully booted application and saves a picture of each. The store is filled first, then the router
 * opens the study, and the toolbar or the route's query picks the mode. The helpers poll for
 * widgets that are visible and laid out, because screens are built and animated after the call
 * that asks for them. The registered test only starts a child process; the child runs the real
 * slots and reports back through its exit code.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/analysis/application/stored_analysis.h"
#include "services/study/bible_study_store.h"
#include "features/study_detail/presentation/screens/diagram_screen.h"
#include "features/study_detail/presentation/widgets/analysis_launchers.h"
#include "features/study_detail/presentation/widgets/concept_map_view.h"
#include "features/study_detail/presentation/widgets/connections_tab.h"
#include "features/study_detail/presentation/widgets/diagram_parts.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "shared/widgets/effects/animated_height_box.h"
#include "features/study/presentation/studies_rig.h"
#include "study_detail_shots.h"
#include "support/booted_commentaries.h"
#include "support/child_process.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Opens the route and waits up to ten seconds for its screen, giving null if it does not come. The
// toolbar must be tappable as well, so a caller can use it at once.
DiagramScreen *openStudy(QWidget &window, Router &router, const QString &location, const QString &passageId)
{
    router.push(location);
    DiagramScreen *screen = nullptr;
    const auto shown = [&] {
        // Cleared on every poll, so a screen that matched earlier but no longer does is not
        // returned.
        screen = nullptr;
        for (DiagramScreen *candidate : window.findChildren<DiagramScreen *>())
            if (candidate->isVisible() && candidate->passageId() == passageId && tappable(candidate->toolbar()))
                screen = candidate;
        return screen != nullptr;
    };
    return QTest::qWaitFor(shown, 10000) ? screen : nullptr;
}

// Taps the toolbar's tab or button of that label.
bool chooseMode(DiagramScreen &screen, const QString &label)
{
    // A label that the toolbar lacks leaves this null, and the function then fails at once instead
    // of waiting ten seconds.
    QWidget *target = nullptr;
    // The toolbar shows its modes either as segmented tabs or as single buttons. Without tabs the
    // buttons are searched, so the callers need not know the layout.
    if (screen.toolbar()->tabs()) {
        for (SegmentedTabButton *tab : screen.toolbar()->tabs()->buttons())
            if (tab->option().label == label)
                target = tab;
    } else {
        for (DiagramPill *button : screen.toolbar()->buttons())
            if (button->label() == label)
                target = button;
    }
    if (!target || !QTest::qWaitFor([&] { return tappable(target); }, 10000))
        return false;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    return true;
}

// Gives null on a timeout even if a view was found but still has an empty size, so a result that
// is not null can be tapped and captured.
template <typename View> View *shownMode(QWidget &window)
{
    View *view = nullptr;
    // Laid out: a view its own scroll area covers shows no region of its own.
    return QTest::qWaitFor([&] { return (view = shownIn<View>(window)) && !view->size().isEmpty(); }, 10000) ? view
                                                                                                         : nullptr;
}

// The verse is passed as both start and end, which makes a study of one verse. Failure ends the
// process, as the later steps cannot do without the id.
QString studyOf(BibleStudyStore &store, const char *book, int chapter, int verse)
{
    const std::optional<QString> id = runWithin(store.ensurePassageForRange(QString::fromLatin1(book), chapter, verse, verse), 30s);
    if (!id)
        qFatal("%s %d:%d was not made", book, chapter, verse);
    return *id;
}

} // namespace

// The study detail's concept, connections, synthesis and topic-weight modes over the real boot.
class StudyDetailModesScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void modesFromTheToolbar()
    {
        CommentaryBootedWindow booted;
        // The window, the router and the store below exist only once the boot has succeeded.
        QVERIFY(booted.boot());
        MainWindow &window = *booted.window;
        Router &router = booted.app->router();
        BibleStudyStore &store = window.services()->bibleStudyStore();
        const QString romans = studyOf(store, "romans", 8, 28);
        const QString genesis = studyOf(store, "genesis", 50, 20);
        const QString jeremiah = studyOf(store, "jeremiah", 29, 11);
        const QString ephesians = studyOf(store, "ephesians", 1, 11);
        // Romans gets two links going out and one coming in from Ephesians. With more than one
        // connection the synthesis view offers its two buttons and not the single comparison.
        runWithin(store.addReference(romans, genesis, ReferenceType::example, QStringLiteral("Evil meant, good worked.")), 5s);
        runWithin(store.addReference(romans, jeremiah, ReferenceType::support), 5s);
        runWithin(store.addReference(ephesians, romans, ReferenceType::explanation), 5s);
        // The returned topic is kept because its id is needed both for the assignments and for the
        // focus key further down.
        const Topic providence = runWithin(store.addTopic(QStringLiteral("Providence"), QStringLiteral("#27AE60"),
                                                          QStringLiteral("God's ordering of all things for his ends.")),
                                           5s);
        const Topic hope = runWithin(store.addTopic(QStringLiteral("Hope"), QStringLiteral("#3498DB")), 5s);
        const Topic calling = runWithin(store.addTopic(QStringLiteral("Calling"), QStringLiteral("#E67E22")), 5s);
        // Romans shares Providence with Genesis and Hope with Jeremiah, while Calling belongs to
        // Ephesians alone, so the map has shared topics as well as one that Romans lacks.
        runWithin(store.assignTopicToPassage(romans, providence.id), 5s);
        runWithin(store.assignTopicToPassage(romans, hope.id), 5s);
        runWithin(store.assignTopicToPassage(genesis, providence.id), 5s);
        runWithin(store.assignTopicToPassage(jeremiah, hope.id), 5s);
        runWithin(store.assignTopicToPassage(ephesians, calling.id), 5s);
        // This analysis is stored inside the note on Romans, where the synthesis view is expected
        // to find it and show one card.
        StoredAnalysis saved;
        saved.kind = StoredAnalysisKind::synthesis;
        saved.translation = QStringLiteral("kjv");
        saved.source = AnalysisPassageInput{.ref = QStringLiteral("Romans 8:28"), .text = QStringLiteral("And we know")};
        saved.mode = QStringLiteral("quick");
        const NoteBlock savedBlock = saved.toBlock(QStringLiteral("Synthesis \u00B7 Romans 8:28"),
                                                   QStringLiteral("Providence binds the three readings together."));
        runWithin(store.saveOrCreatePassageNote(
                      NoteDocument{{NoteBlock::textBlock(QStringLiteral("All things, not some things.")), savedBlock}}.encode(),
                      romans, QStringLiteral("All things")),
                  5s);
        runWithin(store.saveOrCreatePassageNote(QStringLiteral("Joseph's brothers."), genesis, QStringLiteral("Joseph")), 5s);

        DiagramScreen *screen = openStudy(window, router, "/diagram/" + romans, romans);
        QVERIFY(screen);
        QVERIFY(chooseMode(*screen, QStringLiteral("Concept Map")));
        ConceptGraphTab *conceptTab = shownMode<ConceptGraphTab>(window);
        QVERIFY(conceptTab && conceptTab->orbitView());
        QCOMPARE(screen->toolbar()->selectedLabels(), QStringList{"Concept Map"});
        // The toolbar made for the chosen mode stands shown.
        QTRY_VERIFY(tappable(screen->toolbar()));
        ConceptOrbitView *orbit = conceptTab->orbitView();
        // A tap once the map's opening flight has landed.
        QTRY_VERIFY_WITH_TIMEOUT(orbit->mapView()->focusedId() && !orbit->mapView()->camera().flight(), 10000);
        // The key is put together from ids made during the run: "r:" with the id of the first
        // reference, then "@t:" with that of the topic.
        orbit->mapView()->focus(QStringLiteral("r:") + store.getReferencesForPassage(romans).first().id + "@t:" + providence.id);
        // The card appears as a result of the focus, so it is waited for before the picture is
        // taken.
        QTRY_VERIFY(orbit->card() && orbit->card()->isVisible());
        QVERIFY(saveStudyDetailShot(window, QStringLiteral("study-concept-1280x800.png")));

        QVERIFY(chooseMode(*screen, QStringLiteral("Synthesis")));
        QTRY_COMPARE(int(screen->mode()), int(DiagramMode::synthesis));
        SynthesisLaunchView *synthesis = shownMode<SynthesisLaunchView>(window);
        QVERIFY(synthesis);
        QCOMPARE(synthesis->buttonLabels(), (QStringList{"Deep Synthesis", "Quick"}));
        QVERIFY(synthesis->savedAnalyses() && synthesis->savedAnalyses()->cards().size() == 1);
        QVERIFY(saveStudyDetailShot(window, QStringLiteral("study-synthesis-1280x800.png")));

        // The old screen is popped first: openStudy() recognises a screen by its passage id, and
        // both show Romans.
        router.pop();
        DiagramScreen *connections = openStudy(window, router, "/diagram/" + romans + "?mode=connections", romans);
        QVERIFY(connections);
        ConnectionsTab *tab = shownMode<ConnectionsTab>(window);
        QVERIFY(tab);
        QTRY_VERIFY_WITH_TIMEOUT(!tab->isLoading(), 30000);
        // The mode came from the route, and no toolbar label stands for it, so none may look
        // selected.
        QVERIFY(connections->toolbar()->selectedLabels().isEmpty());
        ConnGroupCard *comments = nullptr;
        for (ConnGroupCard *group : tab->groups())
            if (group->title() == QStringLiteral("Fathers & commentators"))
                comments = group;
        // The pointer stays null if the group is missing, so it is tested before its tiles are
        // read.
        QVERIFY(comments && !comments->tiles().isEmpty());
        ConnRowTile *first = comments->tiles().first();
        QTest::mouseClick(first->header(), Qt::LeftButton, {}, first->header()->rect().center());
        QTRY_VERIFY(first->detail());
        QVERIFY(saveStudyDetailShot(window, QStringLiteral("study-connections-1280x800.png")));

        // Resized before the study is opened again, so the new screen is built at the narrow width
        // and its toolbar leaves the desktop layout.
        window.resize(420, 900);
        router.pop();
        DiagramScreen *narrow = openStudy(window, router, "/diagram/" + romans, romans);
        QVERIFY(narrow);
        QTRY_VERIFY(!narrow->toolbar()->isDesktop());
        QVERIFY(chooseMode(*narrow, QStringLiteral("Topic Weight")));
        TopicWeightLaunchView *weight = shownMode<TopicWeightLaunchView>(window);
        QVERIFY(weight);
        QTRY_VERIFY_WITH_TIMEOUT(weight->backboneArrived(), 30000);
        // Providence and Hope are assigned to Romans, which gives at least two. The backbone may
        // add more, so no exact number is set.
        QVERIFY(weight->topics().size() >= 2);
        QVERIFY(weight->runButton());
        QVERIFY(saveStudyDetailShot(window, QStringLiteral("study-topic-weight-420x900.png")));
        booted.release();
    }
};

namespace {

// The constant exists for its initializer, which registers the child mode before main() starts.
// The child process can then find the mode by this name.
const bool kStudyModesChild = registerChildMode("study-detail-modes-screens", [](const QStringList &) {
    StudyDetailModesScreens screens;
    // QTest takes the first entry of the list as the program name, so the mode's name fills that
    // place. The result is the number of failed tests.
    return QTest::qExec(&screens, QStringList{QStringLiteral("study-detail-modes-screens")});
});

} // namespace

// The boot opens the preferences once per process: the screens boot in a child.
class StudyDetailModesScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Zero means that no slot failed in the child. The name must match the registered one.
    void bootedModes() { QCOMPARE(runChildTestMode(QStringLiteral("study-detail-modes-screens")), 0); }
};

LECTORIO_TEST(StudyDetailModesScreensTest)

#include "study_detail_modes_screens_test.moc"
