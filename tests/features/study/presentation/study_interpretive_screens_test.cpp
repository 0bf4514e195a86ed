/*
 * Boots the app against a local backend and checks the interpretive analysis of a study, once
 * generated in a wide window and once still empty in a narrow one. The backend is seeded and the
 * shared service state cleared before the boot; sign-up and the first sync follow, and only then
 * are the two studies made. openInterpretiveMode() goes from a route to the analysis tab, and
 * saveInterpretiveShot() waits for the reveals to finish before it saves. The outer test runs all
 * this in a child process.
 */
#include "analysis_kinds.h"
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/consensus/presentation/widgets/commentary_consensus_panel.h"
#include "services/study/bible_study_store.h"
#include "features/study_detail/presentation/screens/diagram_screen.h"
#include "features/study_detail/presentation/widgets/diagram_parts.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_section.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_weight_tab.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_sources.h"
#include "features/study_detail/presentation/widgets/interpretive/interpretive_views.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "services/analysis/interpretive_weight_service.h"
#include "services/session/supabase_service.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "studies_rig.h"
#include "support/booted_backend.h"
#include "support/booted_window.h"
#include "support/child_process.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "interpretive_rig.h"

#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Opens the study's detail and chooses "Interpretive Analysis" on its toolbar.
InterpretiveWeightTab *openInterpretiveMode(QWidget &window, Router &router, const QString &passageId)
{
    // The detail is pushed on top of the current page, so a later pop() on the router takes it
    // away again.
    router.push(QStringLiteral("/diagram/") + passageId);
    DiagramScreen *screen = nullptr;
    // The passage id is compared as well, so a detail showing some other study does not end the
    // wait.
    if (!QTest::qWaitFor([&] {
            screen = shownIn<DiagramScreen>(window);
            return screen && screen->passageId() == passageId && tappable(screen->toolbar());
        }, 10000)) {
        qWarning("the study's detail did not show");
        return nullptr;
    }
    QWidget *choice = nullptr;
    // The toolbar offers its modes either as segmented tabs or as separate pills. Both are
    // searched by label, and the match is kept as a plain QWidget so that the rest need not know
    // which form it was.
    if (SegmentedTabs *tabs = screen->toolbar()->tabs()) {
        for (SegmentedTabButton *button : tabs->buttons())
            if (button->option().label == QStringLiteral("Interpretive Analysis"))
                choice = button;
    } else {
        for (DiagramPill *button : screen->toolbar()->buttons())
            if (button->label() == QStringLiteral("Interpretive Analysis"))
                choice = button;
    }
    if (!choice || !QTest::qWaitFor([choice] { return tappable(choice); }, 5000)) {
        qWarning("no \"Interpretive Analysis\" on the toolbar");
        return nullptr;
    }
    tap(choice);
    InterpretiveWeightTab *tab = nullptr;
    (void)QTest::qWaitFor([&] { return (tab = shownIn<InterpretiveWeightTab>(window)) && tappable(tab->header()); }, 10000);
    return tab;
}

// Once what the last rebuilds put up has been shown and every reveal has finished.
bool saveInterpretiveShot(QWidget &window, QWidget *shown, const QString &name)
{
    // A null widget is never tappable, so callers can pass a findChild result unchecked: the wait
    // runs out and the result is false.
    return QTest::qWaitFor([&] { return tappable(shown) && interpretiveRevealsSettled(&window); }, 10000) &&
           saveSettledShot(window, name);
}

} // namespace

// The real boot: a study's detail, its toolbar's "Interpretive Analysis",
// the analysis streamed from the local backend, in both layouts.
class StudyInterpretiveScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() { releaseBootedWindow(); }

    void interpretiveModeFromTheToolbar()
    {
        // Declared before the window so that the backend outlives it.
        BootedBackend backend;
        local::registerAnalysisKinds(backend.server());
        // Counts the reads of the references table. The test uses them below as the sign that a
        // sync has really reached the server.
        int studyPulls = 0;
        backend.server().setRequestObserver([&studyPulls](const local::HttpRequest &request) {
            if (request.path == QLatin1String("/rest/v1/user_references") && request.method == "GET")
                ++studyPulls;
        });
        // Three cross references that all start from John 3:16, the verse studied first. Start and
        // end verse are equal, so each target is one verse: the first row points to Romans 5:8
        // with 41 votes.
        Json rows = Json::array();
        for (const auto &[book, chapter, verse, votes] :
             {std::tuple{"romans", 5, 8, 41}, std::tuple{"1-john", 4, 9, 33}, std::tuple{"john", 1, 14, 20}})
            rows.push_back(Json{{"source_book", "john"}, {"source_chapter", 3}, {"source_verse", 16}, {"target_book", book},
                                {"target_chapter", chapter}, {"target_verse_start", verse}, {"target_verse_end", verse},
                                {"votes", votes}});
        backend.server().seedRows(QStringLiteral("cross_references"), rows);
        // Both hold state for the whole process, so they are cleared before the boot, or an
        // earlier client or a cached analysis could carry over.
        SupabaseService::instance().resetForTesting();
        InterpretiveWeightService::clearMemoryCache();
        QTemporaryDir data;
        QVERIFY(data.isValid());
        prepareBootedWindow(data, ConnectionKind::wifi);
        {
            // The flag is set before the app boots, and the inner block ends the life of prefs
            // before the window is created.
            auto prefs = PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")));
            prefs->setBool(BibleCoachmarkFlag::kKey, true);
        }
        MainWindow window;
        LectorioApp *app = bootIntoWindow(window, {1280, 800});
        QVERIFY(app);
        runToEnd(SupabaseService::instance().client().auth().signUp(QStringLiteral("senses@example.org"),
                                                                     QStringLiteral("secret-pass")));
        BibleStudyStore &store = window.services()->bibleStudyStore();
        // Both conditions are needed. A store that has not begun to sync is not syncing either, so
        // the count proves that a pull was made and the second test that it has ended.
        QTRY_VERIFY_WITH_TIMEOUT(studyPulls > 0 && !store.isSyncing(), 20000);
        // Two studies are made because each covers one state: John 3:16 gets its analysis
        // generated, while John 3:17 is left without one for the empty view.
        const std::optional<QString> study = runWithin(store.ensurePassageForRange(QStringLiteral("john"), 3, 16, 16), 30s);
        const std::optional<QString> other = runWithin(store.ensurePassageForRange(QStringLiteral("john"), 3, 17, 17), 30s);
        QVERIFY(study && other);

        InterpretiveWeightTab *tab = openInterpretiveMode(window, app->router(), *study);
        QVERIFY(tab);
        QVERIFY(tab->isWide());
        QVERIFY(tab->voices());
        InterpretiveWeightSection *section = tab->section();
        auto *footer = section->findChild<InterpretiveWeightFooter *>();
        QVERIFY(footer && footer->button());
        tap(footer->button());
        // The analysis is streamed, so a result alone may still be growing. The wait also asks
        // that generating has stopped.
        QTRY_VERIFY_WITH_TIMEOUT(section->result() && !section->isGenerating(), 30000);
        QVERIFY(section->findChild<QWidget *>(QStringLiteral("InterpretiveWordMapCard")));
        QTRY_VERIFY(tab->isReady());
        // The sources have a loading state of their own, so a finished analysis does not mean that
        // they are there.
        QTRY_VERIFY_WITH_TIMEOUT(!tab->sources()->isLoading(), 20000);
        QVERIFY(!tab->sources()->groups().isEmpty());
        QCOMPARE(tab->sources()->groups().first()->title(), QStringLiteral("Scripture"));
        QVERIFY(saveInterpretiveShot(window, section->findChild<InterpretiveHighlightCard *>(),
                                     QStringLiteral("study-interpretive-1280x800.png")));
        // Below the fold: the summary beside the senses radar and the traditions, then the evidence.
        auto *radar = section->findChild<InterpretiveSensesRadarCard *>();
        QVERIFY(radar && section->findChild<InterpretiveTraditionCard *>());
        // Scrolls just far enough to show the card, with no margin. A card outside the viewport
        // has an empty visible region, so the wait inside the next call could not succeed without
        // this.
        tab->scroll()->ensureWidgetVisible(radar, 0, 0);
        QVERIFY(saveInterpretiveShot(window, radar, QStringLiteral("study-interpretive-summary-1280x800.png")));

        app->router().pop();
        // The old tab has to be gone before the next study opens, because shownIn() returns the
        // first visible tab and could pick this one.
        QTRY_VERIFY(!shownIn<InterpretiveWeightTab>(window));
        window.resize(420, 900);
        InterpretiveWeightTab *empty = openInterpretiveMode(window, app->router(), *other);
        QVERIFY(empty);
        QVERIFY(!empty->isWide());
        // No analysis was asked for on this verse, so there must be no result, while the footer
        // with its button is still present.
        QVERIFY(!empty->section()->result());
        QVERIFY(empty->section()->findChild<InterpretiveWeightFooter *>());
        QTRY_VERIFY_WITH_TIMEOUT(!empty->sources()->isLoading(), 20000);
        QVERIFY(saveInterpretiveShot(window, empty->section()->findChild<InterpretiveWeightFooter *>(),
                                     QStringLiteral("study-interpretive-empty-420x900.png")));
        // Drops the signed-in client while the backend it talked to still exists.
        SupabaseService::instance().resetForTesting();
    }
};

namespace {

// The name has to match the one given to runChildTestMode() below, since that is how the child
// finds this function.
const bool kStudyInterpretiveChild = registerChildMode("study-interpretive-screens", [](const QStringList &) {
    StudyInterpretiveScreens screens;
    return QTest::qExec(&screens, QStringList{QStringLiteral("study-interpretive-screens")});
});

} // namespace

// The boot opens the preferences once per process: the screens boot in a child.
class StudyInterpretiveScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bootedScreens() { QCOMPARE(runChildTestMode(QStringLiteral("study-interpretive-screens")), 0); }
};

LECTORIO_TEST(StudyInterpretiveScreensTest)

#include "study_interpretive_screens_test.moc"
