/*
 * Boots the app's main window on a seeded local backend and walks through adding a
 * cross-reference, from a study's detail page through the wide and narrow layouts and back. The
 * walk runs in a child process: a child mode registered at static initialization runs the booted
 * class through QTest::qExec, and the registered test starts that mode and expects exit code 0.
 * The steps of the walk depend on each other, since each starts from the state the last one left.
 * Pictures are saved only once loading and animations have ended.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "services/study/bible_study_store.h"
#include "features/study/presentation/screens/add_reference_screen.h"
#include "features/study/presentation/widgets/suggested_cross_references.h"
#include "features/study/xref_seed.h"
#include "features/study_detail/presentation/screens/diagram_screen.h"
#include "features/study_detail/presentation/widgets/diagram_parts.h"
#include "shared/app/app_services.h"
#include "shared/navigation/router.h"
#include "shared/widgets/effects/animated_reveal.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "studies_rig.h"
#include "support/booted_backend.h"
#include "support/booted_window.h"
#include "support/child_process.h"
#include "support/kit_pointer.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Returns the first visible screen, or null when there is none yet, so callers poll it after a
// navigation or a resize.
AddReferenceScreen *shownAddReference(QWidget &window)
{
    for (AddReferenceScreen *screen : window.findChildren<AddReferenceScreen *>())
        if (screen->isVisible())
            return screen;
    return nullptr;
}

// Once the suggestions have loaded, every reveal has ended and no dialog is on its way in.
bool saveAddReferenceShot(QWidget &window, AddReferenceScreen &screen, const QString &name)
{
    // Polled by qWaitFor below, so it looks the widgets up afresh on each pass instead of holding
    // pointers across event processing.
    const auto settled = [&] {
        // With no suggestion list on the screen the cast gives null and this check passes, as it
        // must once a target has taken the list's place.
        if (auto *list = qobject_cast<SuggestedCrossReferences *>(screen.part(QStringLiteral("xrefs"))); list && list->isLoading())
            return false;
        // Hidden reveals are skipped: only a visible one below 1 holds the picture back.
        for (AnimatedReveal *reveal : screen.findChildren<AnimatedReveal *>())
            if (reveal->isVisible() && reveal->revealed() < 1)
                return false;
        for (BarrierDialog *dialog : window.findChildren<BarrierDialog *>())
            if (dialog->shown() < 1)
                return false;
        return true;
    };
    // If the screen has not settled after 20 seconds, the && stops here: no picture is taken and
    // the caller's QVERIFY fails.
    return QTest::qWaitFor(settled, 20000) && saveSettledShot(window, name);
}

} // namespace

// The real boot: a study's detail, its "Add reference", both layouts and the type dialog.
class AddReferenceBooted : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() { releaseBootedWindow(); }

    void addReferenceFromTheStudyDetail()
    {
        BootedBackend backend;
        // The rows go in before the window boots, so the first lookup already finds them.
        backend.server().seedRows(QStringLiteral("cross_references"), seededCrossReferences());
        QTemporaryDir data;
        QVERIFY(data.isValid());
        prepareBootedWindow(data, ConnectionKind::wifi);
        MainWindow window;
        LectorioApp *app = bootIntoWindow(window, {1280, 800});
        QVERIFY(app);
        QTRY_COMPARE(app->router().location(), QStringLiteral("/bible"));
        BibleStudyStore &store = window.services()->bibleStudyStore();
        // The passage is created through the booted app's own store. Its id, john_3_16, is both
        // the last part of the route pushed next and the passageId expected in the location
        // further down.
        const QString study = *runWithin(store.ensurePassageForRange(QStringLiteral("john"), 3, 16, 16), 30s);
        app->router().push(QStringLiteral("/diagram/") + study);
        DiagramScreen *detail = nullptr;
        // The assignment sits inside the condition so that each retry looks the screen up again,
        // and mapView() is asked only once a screen was found.
        QTRY_VERIFY_WITH_TIMEOUT((detail = shownIn<DiagramScreen>(window)) && detail->mapView(), 20000);
        DiagramPill *add = detail->mapView()->addReference();
        QTRY_VERIFY(tappable(add));
        tap(add);
        AddReferenceScreen *screen = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((screen = shownAddReference(window)), 20000);
        QCOMPARE(app->router().location(), QStringLiteral("/add-reference?passageId=john_3_16"));
        QVERIFY(screen->isDesktop());
        QCOMPARE(screen->sourcePassageId(), std::optional(study));
        auto *list = qobject_cast<SuggestedCrossReferences *>(screen->part(QStringLiteral("xrefs")));
        QVERIFY(list);
        QTRY_VERIFY_WITH_TIMEOUT(!list->isLoading(), 20000);
        QCOMPARE(list->rows().size(), 9);
        QVERIFY(saveAddReferenceShot(window, *screen, QStringLiteral("add-reference-1280x800.png")));

        QTRY_VERIFY(tappable(list->rows().first()));
        tap(list->rows().first());
        QTRY_VERIFY_WITH_TIMEOUT(screen->part(QStringLiteral("relationship")), 20000);
        QTRY_VERIFY(tappable(screen->part(QStringLiteral("typeField"))));
        tap(screen->part(QStringLiteral("typeField")));
        QWidget *dialog = nullptr;
        QTRY_VERIFY((dialog = window.findChild<QWidget *>(QStringLiteral("AddReferenceTypeDialog"))) && dialog->isVisible());
        QVERIFY(saveAddReferenceShot(window, *screen, QStringLiteral("add-reference-types-1280x800.png")));
        for (BarrierDialog *open : window.findChildren<BarrierDialog *>())
            open->close();
        QTRY_VERIFY(window.findChildren<BarrierDialog *>().isEmpty());

        // The tapped row had made a target, which replaces the suggestions. Clearing it brings the
        // list back for the narrow picture.
        screen->clearTarget();
        window.resize(420, 900);
        // Screen and list are both fetched again after the resize, so nothing below uses a pointer
        // from the wide layout.
        QTRY_VERIFY((screen = shownAddReference(window)) && !screen->isDesktop());
        QTRY_VERIFY((list = qobject_cast<SuggestedCrossReferences *>(screen->part(QStringLiteral("xrefs")))) &&
                    !list->isLoading() && tappable(list));
        QCOMPARE(list->rows().size(), 9);
        auto *page = qobject_cast<QScrollArea *>(screen->part(QStringLiteral("page")));
        QVERIFY(page);
        // A scroll bar maximum of 0 means the page fits its viewport. It is retried because the
        // range follows the layout.
        QTRY_COMPARE(page->verticalScrollBar()->maximum(), 0);
        QVERIFY(saveAddReferenceShot(window, *screen, QStringLiteral("add-reference-420x900.png")));

        // A suggestion taken: its blocks come in, and the details open.
        tap(list->rows().at(1));
        QTRY_VERIFY_WITH_TIMEOUT(screen->part(QStringLiteral("detailsHeader")), 20000);
        QTRY_VERIFY(tappable(screen->part(QStringLiteral("detailsHeader"))));
        tap(screen->part(QStringLiteral("detailsHeader")));
        QTRY_VERIFY(screen->part(QStringLiteral("note")) && screen->part(QStringLiteral("note"))->isVisible());
        QVERIFY(saveAddReferenceShot(window, *screen, QStringLiteral("add-reference-target-420x900.png")));

        tap(screen->part(QStringLiteral("close")));
        QTRY_VERIFY(app->router().location().startsWith(QStringLiteral("/diagram/john_3_16")));
    }
};

namespace {

// Initializing this constant registers the mode before main runs. qExec returns the number of
// failed test functions, so the child's result is 0 only when the whole walk passed.
const bool kAddReferenceChild = registerChildMode("add-reference-screens", [](const QStringList &) {
    AddReferenceBooted screens;
    return QTest::qExec(&screens, QStringList{QStringLiteral("add-reference-screens")});
});

} // namespace

// The boot opens the preferences once per process: the screens boot in a child.
class AddReferenceBootTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void bootedScreens() { QCOMPARE(runChildTestMode(QStringLiteral("add-reference-screens")), 0); }
};

LECTORIO_TEST(AddReferenceBootTest)
#include "add_reference_boot_test.moc"
