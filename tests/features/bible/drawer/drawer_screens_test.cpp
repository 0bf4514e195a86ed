/*
 * Runs the drawer and its pages inside the whole app shell and saves a picture of each state. A
 * test seeds the shell's own services, goes to a page or opens the drawer, waits until the view
 * has settled, checks a few values and then takes the shot. Seeding comes before navigation, so
 * the page is built with its data in place. The slide-in drawer is opened through a store shared
 * by the process, while the embedded one is shown by the scaffold.
 */
#include "features/bible/drawer/drawer_fixtures.h"
#include "features/bible/drawer/drawer_study_fixture.h"
#include "features/bible/presentation/screens/drawer_highlights_screen.h"
#include "features/bible/presentation/screens/drawer_notes_screen.h"
#include "features/auth/presentation/screens/drawer_sync_backup_screen.h"
#include "features/bible/presentation/widgets/bible_drawer.h"
#include "features/bible/presentation/widgets/bible_drawer/chapter_verse_grid.h"
#include "features/bible/presentation/widgets/bible_drawer/drawer_settings_dock.h"
#include "features/bible/presentation/widgets/drawer_mark_list.h"
#include "services/recents/reading_progress_service.h"
#include "shared/state/auth_store.h"
#include "shared/widgets/gestures/tap_surface.h"
#include "shared/widgets/shell/shell_test_rig.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/settled_window.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QPainter>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// The shell over its own services, the study data loaded with the KJV.
struct ShellPages {
    // Must stay declared before seeds: members are initialised in this order, and seeds is built
    // from the services that shell owns.
    ShellRig shell;
    StudySeeds seeds;

    ShellPages(QSize size, const QString &start) : shell(size, start), seeds(shell.services->bibleStudyStore()) {}

    // Navigates and reports whether the view came to rest. The event passes let the new page be
    // built and start its loads first; otherwise the wait could find the old view already settled.
    bool go(const QString &location)
    {
        shell.router->go(location);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        return waitUntilSettled(*shell.view);
    }

    bool save(const QString &name) const { return saveSettledShot(*shell.view, name); }
};

// Picks the first drawer that is not embedded, as the view may hold both kinds. The pointer
// belongs to the view, and null means there is no such drawer, so callers check it or rely on a
// narrow window.
BibleDrawer *slideInDrawer(const ShellRig &shell)
{
    for (BibleDrawer *drawer : shell.view->findChildren<BibleDrawer *>())
        if (!drawer->embedded())
            return drawer;
    return nullptr;
}

} // namespace

class DrawerScreensTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Follows the whole path: open the drawer, choose a book, a chapter and a verse, and land in
    // the reader with the drawer closed.
    void slideInDrawerWithJohnThreeOpen()
    {
        ShellRig shell(QSize(420, 860));
        BibleDrawer *drawer = slideInDrawer(shell);
        QVERIFY(drawer);
        DrawerAnimationStore::instance().openDrawer();
        QTRY_COMPARE(DrawerAnimationStore::instance().dragProgress(), 1.0);
        // The book buttons appear once the book list has loaded, so selecting must wait for them.
        QTRY_VERIFY(drawer->bookButton("john"));
        drawer->selectBook("john");
        // Chapter counts arrive through a load, hence the wait. John has 21 chapters; the 36
        // verses of chapter 3 are then known without another wait.
        QTRY_COMPARE(drawer->grid()->chapterCount(), 21);
        drawer->selectChapter(3);
        QCOMPARE(drawer->grid()->verseCount(), 36);
        QVERIFY(waitUntilSettled(*shell.view));
        QVERIFY(saveSettledShot(*shell.view, "drawer-slide-in-john-3-420x860.png"));

        // A verse tap from the real shell reaches the reader's location.
        QTest::mouseClick(drawer->grid(), Qt::LeftButton, {}, drawer->grid()->verseCell(16).center());
        QTRY_COMPARE(shell.router->location(), QString("/bible?book=john&chapter=3&verse=16&translation=kjv"));
        // The verse tap also slides the drawer shut, back to progress 0.
        QTRY_COMPARE(DrawerAnimationStore::instance().dragProgress(), 0.0);
    }

    void dockOpenOverTheScrim()
    {
        ShellRig shell(QSize(420, 860));
        BibleDrawer *drawer = slideInDrawer(shell);
        DrawerAnimationStore::instance().openDrawer();
        QTRY_COMPARE(DrawerAnimationStore::instance().dragProgress(), 1.0);
        QTRY_VERIFY(drawer->bookButton("john"));
        tap(drawer->dock()->pill());
        // The dock unfolds by animation. At 1.0 it is fully open and its rows stand where the
        // picture should show them.
        QTRY_COMPARE(drawer->dock()->controller()->value(), 1.0);
        QCOMPARE(drawer->dock()->rows().size(), 5);
        QVERIFY(waitUntilSettled(*shell.view));
        QVERIFY(saveSettledShot(*shell.view, "drawer-dock-open-420x860.png"));
    }

    // Uses a wide window, where the scaffold takes its desktop layout and can hold the drawer as a
    // fixed panel.
    void embeddedPanelWithTheAccountName()
    {
        ShellRig shell(QSize(1280, 800), QStringLiteral("/bible?book=john&chapter=3&translation=kjv"));
        // The address is padded with blanks on purpose: the name line must trim them and keep just
        // the part before the @.
        shell.services->authStore().setSessionForTesting(sessionFor("  jane.doe@example.org "));
        TabScaffold *scaffold = shell.scaffold();
        QVERIFY(scaffold && scaffold->desktopLayout());
        scaffold->_setDesktopBiblePanelVisible(true);
        auto *drawer = qobject_cast<BibleDrawer *>(scaffold->biblePanel());
        QVERIFY(drawer && drawer->embedded());
        QTRY_VERIFY(drawer->bookButton("genesis"));
        QCOMPARE(drawer->nameLine(), std::optional<QString>("Name: jane.doe"));
        QCOMPARE(drawer->width(), BibleDrawer::kEmbeddedWidth);
        QVERIFY(waitUntilSettled(*shell.view));
        QVERIFY(saveSettledShot(*shell.view, "drawer-embedded-1280x800.png"));
    }

    // Times fall as the verse rises, so verse 1 is newest and on top. Verse 26 is the one held
    // back, which keeps the loading row in the picture.
    void notesPage()
    {
        ShellPages pages(QSize(1280, 800), "/studies");
        for (int verse = 1; verse <= 26; ++verse)
            pages.seeds.addNote(pages.seeds.passage("john", 3, verse, verse), QStringLiteral("John 3, verse %1").arg(verse),
                                QStringLiteral("What verse %1 says about new birth.\nAnd a second line that joins the first.")
                                    .arg(verse),
                                100000 - verse);
        pages.go("/notes");
        auto *screen = pages.shell.view->findChild<DrawerNotesScreen *>();
        QVERIFY(screen);
        QCOMPARE(screen->noteRowCount(), 25);
        QVERIFY(screen->loadingRowShown());
        QVERIFY(pages.save("notes-1280x800.png"));
    }

    // Four marks show the different row shapes: a single verse, a backward range with a label, an
    // underline and a whole chapter.
    void marksPage()
    {
        ShellPages pages(QSize(1280, 800), "/studies");
        StudySeeds &seeds = pages.seeds;
        seeds.addMark("genesis", 3, versesSelection(1, std::nullopt, "Now the serpent was more subtil"), "#E0951F",
                      MarkupType::highlight, 6000);
        seeds.addMark("genesis", 3, versesSelection(7, 5, "your eyes shall be opened"), "#0E9490", MarkupType::box, 5000,
                      QStringLiteral("Eyes opened"));
        seeds.addMark("genesis", 3, versesSelection(15, std::nullopt, "it shall bruise thy head"), "#D9503F",
                      MarkupType::underline, 4000);
        seeds.addMark("genesis", 3, std::nullopt, "#7C5BD4", MarkupType::circle, 3000);
        pages.go("/highlights");
        auto *screen = pages.shell.view->findChild<DrawerHighlightsScreen *>();
        // list() is null on a page without marks, so it is checked before its rows are read.
        QVERIFY(screen && screen->list());
        QCOMPARE(screen->list()->rows().size(), 4);
        QVERIFY(pages.save("marks-1280x800.png"));
    }

    void historyPage()
    {
        ShellPages pages(QSize(1280, 800), "/studies");
        // The shell's history page takes the position from this shared service and not from a
        // function given by the test, so it is saved before the page opens.
        ReadingProgressService::instance().save("romans", 8, "kjv", 28);
        pages.seeds.addNote(pages.seeds.passage("john", 3, 16, 16), "God so loved", "For God so loved the world", 3000);
        pages.seeds.addNote(pages.seeds.passage("genesis", 1, 1, 3), "In the beginning", "Light first", 2000);
        pages.seeds.addMark("genesis", 3, versesSelection(3, 5, "ye shall not eat of it"), "#E0951F",
                            MarkupType::highlight, 5000);
        pages.seeds.addMark("genesis", 3, std::nullopt, "#0E9490", MarkupType::box, 4000);
        pages.go("/history");
        QVERIFY(pages.save("history-1280x800.png"));
    }

    // Takes both pictures from one page without navigating again: the session is set while the
    // page is open, and it must redraw itself.
    void syncPageBothWays()
    {
        ShellPages pages(QSize(1280, 800), "/studies");
        pages.go("/sync-backup");
        auto *screen = pages.shell.view->findChild<DrawerSyncBackupScreen *>();
        QVERIFY(screen);
        QCOMPARE(screen->statusText(), QString("Local only"));
        QVERIFY(pages.save("sync-backup-signed-out-1280x800.png"));
        pages.shell.services->authStore().setSessionForTesting(sessionFor("jane.doe@example.org"));
        QTRY_COMPARE(screen->statusText(), QString("Connected"));
        QVERIFY(pages.save("sync-backup-signed-in-1280x800.png"));
    }
};

LECTORIO_TEST(DrawerScreensTest)
#include "drawer_screens_test.moc"
