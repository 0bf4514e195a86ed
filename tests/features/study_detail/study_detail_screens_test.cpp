/*
 * Boots the application, follows a study from the studies tab to its detail and checks the wide
 * layout, the narrow one and the orbit. The booting test class runs as a child mode, and the
 * registered test compares the child's exit code with 0. Studies are written straight to the
 * booted window's store, while cards and screens are found by polling the widget tree. The steps
 * build on one another: links made for the first study also count in the orbit of the last.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "services/study/bible_study_store.h"
#include "features/study/presentation/screens/read_screen.h"
#include "features/study/presentation/widgets/passage_card.h"
#include "shared/app/app_services.h"
#include "shared/widgets/cards/interactive_card.h"
#include "features/study_detail/presentation/screens/diagram_screen.h"
#include "features/study_detail/presentation/widgets/diagram_parts.h"
#include "features/study_detail/presentation/widgets/reference_orbit_view.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_panel.h"
#include "features/topic_orbit/presentation/widgets/orbit_map_view.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "shared/navigation/router.h"
#include "features/study/presentation/studies_rig.h"
#include "study_detail_shots.h"
#include "support/booted_window.h"
#include "support/child_process.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Links a passage to one verse and returns that verse's id. An empty note is handed over as
// nullopt, so the link has no note instead of a blank one. Failure ends the process through
// qFatal, since QVERIFY cannot return from a function with a result.
QString linkStudy(BibleStudyStore &store, const QString &from, const char *book, int chapter, int verse, ReferenceType type,
                  const QString &note = {})
{
    const std::optional<QString> id =
        runWithin(store.ensurePassageForRange(QString::fromLatin1(book), chapter, verse, verse), 30s);
    if (!id)
        qFatal("%s %d:%d was not made", book, chapter, verse);
    runWithin(store.addReference(from, *id, type, note.isEmpty() ? std::nullopt : std::optional<QString>(note)), 5s);
    return *id;
}

// Taps the studies tab's card of a passage and waits for its detail screen.
DiagramScreen *openStudyCard(QWidget &window, ReadScreen *tab, const QString &passageId)
{
    PassageCard *card = nullptr;
    const auto found = [&] {
        // The question mark closes the id in the prefix: without it, looking for john_1_1 would
        // also accept the card of john_1_10.
        for (PassageCard *candidate : tab->cards())
            if (candidate->tapLocation().value_or(QString()).startsWith(QStringLiteral("/diagram/") + passageId + "?"))
                card = candidate;
        return card && tappable(card->view()->card());
    };
    if (!QTest::qWaitFor(found, 10000))
        return nullptr;
    tap(card->view()->card());
    DiagramScreen *screen = nullptr;
    const auto studyShown = [&] {
        // Cleared on each poll, so a screen found earlier but hidden or deleted since is not
        // returned.
        screen = nullptr;
        for (DiagramScreen *candidate : window.findChildren<DiagramScreen *>())
            if (candidate->isVisible() && candidate->passageId() == passageId)
                screen = candidate;
        return screen && tappable(screen->toolbar());
    };
    return QTest::qWaitFor(studyShown, 10000) ? screen : nullptr;
}

} // namespace

// The real boot: the rail's "Studies", a card, the study's detail in both
// layouts, a node's explanation and a nine-link orbit.
class StudyDetailScreens : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() { releaseBootedWindow(); }

    void studyDetailFromTheStudiesTab()
    {
        // Declared before the window and so destroyed after it: the directory is removed once the
        // window is gone.
        QTemporaryDir data;
        QVERIFY(data.isValid());
        prepareBootedWindow(data, ConnectionKind::wifi);
        MainWindow window;
        LectorioApp *app = bootIntoWindow(window, {1280, 800});
        QVERIFY(app);
        QTRY_COMPARE(app->router().location(), QStringLiteral("/bible"));
        BibleStudyStore &store = window.services()->bibleStudyStore();
        const QString study =
            *runWithin(store.ensurePassageForRange(QStringLiteral("john"), 1, 1, 1), 30s);
        // Three links, matching the three nodes expected on the canvas further down.
        linkStudy(store, study, "genesis", 1, 1, ReferenceType::echo, QStringLiteral("Both open with \"In the beginning\"."));
        linkStudy(store, study, "1-john", 1, 1, ReferenceType::parallel);
        linkStudy(store, study, "colossians", 1, 16, ReferenceType::explanation, QStringLiteral("All things made by him."));
        const Topic word = runWithin(store.addTopic(QStringLiteral("The Word"), QStringLiteral("#9C27B0")), 5s);
        const Topic creation = runWithin(store.addTopic(QStringLiteral("Creation"), QStringLiteral("#3498DB")), 5s);
        runWithin(store.assignTopicToPassage(study, word.id), 5s);
        // The literal id is that of the Genesis 1:1 passage, which the first link above has made.
        runWithin(store.assignTopicToPassage(QStringLiteral("genesis_1_1"), creation.id), 5s);

        ReadScreen *tab = openStudiesFromRail(window);
        QVERIFY(tab);
        DiagramScreen *screen = openStudyCard(window, tab, study);
        QVERIFY(screen);
        // A prefix is compared because a query follows the id in the location.
        QVERIFY(app->router().location().startsWith(QStringLiteral("/diagram/john_1_1")));
        QCOMPARE(screen->title(), QStringLiteral("John 1:1"));
        QVERIFY(screen->toolbar()->isDesktop());
        QCOMPARE(screen->toolbar()->selectedLabels(), QStringList{QStringLiteral("Reference")});
        ReferenceDiagramCanvas *canvas = screen->mapView()->canvas();
        QVERIFY(canvas);
        QCOMPARE(canvas->layoutNow().size(), 3);
        QVERIFY(screen->mapView()->statistics());
        QTRY_VERIFY(tappable(screen->mapView()->list()));
        QVERIFY(saveStudyDetailShot(window, QStringLiteral("study-detail-1280x800.png")));

        // The explanation is checked once the selection animation has stopped.
        canvas->tapAt(canvas->layoutNow().first().centre);
        QTRY_VERIFY(!canvas->selectAnimation().isAnimating());
        QVERIFY(canvas->explanation() && canvas->explanation()->isVisible());
        QVERIFY(saveStudyDetailShot(window, QStringLiteral("study-detail-explain-1280x800.png")));
        // The point lies in the canvas's corner, away from the nodes, so the tap clears the
        // selection.
        canvas->tapAt({1, 1});
        QTRY_VERIFY(!canvas->selected());

        window.resize(420, 900);
        // The resize can replace the page, so the screen is looked up again on each poll, and its
        // parts are tested for null before they are used.
        const auto narrowShown = [&] {
            screen = shownIn<DiagramScreen>(window);
            return screen && screen->toolbar() && !screen->toolbar()->isDesktop() && screen->mapView() &&
                   screen->mapView()->body() && tappable(screen->mapView()->canvas());
        };
        QTRY_VERIFY(narrowShown());
        QCOMPARE(screen->toolbar()->buttons().size(), 6);
        QCOMPARE(screen->toolbar()->selectedLabels(), QStringList{QStringLiteral("Reference")});
        QVERIFY(saveStudyDetailShot(window, QStringLiteral("study-detail-420x900.png")));

        // The desktop shell builds its pages anew.
        window.resize(1280, 800);
        const QString many = QStringLiteral("genesis_1_1");
        // Genesis 1:1 already has its link with John 1:1. These eight make nine links, which with
        // the passage itself gives the ten nodes expected below.
        for (const auto &[book, chapter, verse] : {std::tuple{"psalms", 33, 6}, std::tuple{"hebrews", 11, 3},
                                                   std::tuple{"isaiah", 40, 26}, std::tuple{"job", 38, 4},
                                                   std::tuple{"proverbs", 8, 22}, std::tuple{"revelation", 4, 11},
                                                   std::tuple{"romans", 1, 20},
                                                   std::tuple{"nehemiah", 9, 6}})
            linkStudy(store, many, book, chapter, verse, ReferenceType::support);
        // Joins two passages that are both in the orbit already, so the node count stays at ten.
        linkStudy(store, QStringLiteral("psalms_33_6"), "hebrews", 11, 3, ReferenceType::parallel);
        app->router().pop();
        // Waits until the old detail screens are deleted and the studies tab is back, before its
        // card is looked for.
        QTRY_VERIFY(window.findChildren<DiagramScreen *>().isEmpty() && shownIn<ReadScreen>(window));
        DiagramScreen *orbitScreen = openStudyCard(window, shownIn<ReadScreen>(window), many);
        QVERIFY(orbitScreen);
        ReferenceOrbitView *orbit = nullptr;
        // The assignment sits inside the condition so that each retry fetches the view again,
        // until the orbit exists.
        QTRY_VERIFY((orbit = orbitScreen->mapView()->orbit()));
        QCOMPARE(orbit->graph()->nodes().size(), 10);
        QVERIFY(!orbitScreen->mapView()->styleToggle());
        QTRY_VERIFY(tappable(orbit->panel()));
        QVERIFY(saveStudyDetailShot(window, QStringLiteral("study-detail-orbit-1280x800.png")));
    }
};

namespace {

// Initialising this constant registers the mode before main() looks at its arguments. qExec takes
// the first list entry as the program name and returns the number of failed tests, so 0 means
// success.
const bool kStudyDetailChild = registerChildMode("study-detail-screens", [](const QStringList &) {
    StudyDetailScreens screens;
    return QTest::qExec(&screens, QStringList{QStringLiteral("study-detail-screens")});
});

} // namespace

// The boot opens the preferences once per process: the screens boot in a child.
class StudyDetailScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bootedScreens() { QCOMPARE(runChildTestMode(QStringLiteral("study-detail-screens")), 0); }
};

LECTORIO_TEST(StudyDetailScreensTest)

#include "study_detail_screens_test.moc"
