// The confessions tab from the real boot: the rail's "Creeds" opens it over
// the built-in documents.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/confessions/presentation/screens/confession_reader_screen.h"
#include "features/confessions/presentation/screens/confessions_screen.h"
#include "features/confessions/presentation/widgets/confession_full_text_view.h"
#include "features/confessions/presentation/widgets/confession_section_card.h"
#include "features/confessions/presentation/widgets/confession_view_toggles.h"
#include "features/confessions/presentation/widgets/confessions_browse_list.h"
#include "features/confessions/presentation/widgets/confessions_discover_view.h"
#include "shared/navigation/page_stack.h"
#include "shared/navigation/router.h"
#include "services/confessions/confession_library_service.h"
#include "services/library/confession_catalog_service.h"
#include "services/session/supabase_service.h"
#include "shared/state/nav_location_memory.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/booted_backend.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"

#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

// A booted device that has seen the Bible's coachmark, so the rail is free to tap.
void prepareConfessionsBoot(QTemporaryDir &data)
{
    // Both steps have to come before the window boots. The flag is written straight into the
    // preferences file in the data directory, so that it is already there when the app starts.
    prepareBootedWindow(data, ConnectionKind::wifi);
    PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")))->setBool(BibleCoachmarkFlag::kKey, true);
}

// Finds the item by its visible label and returns null when the rail has none. The tab scaffold
// must already be on screen, so tests wait for it before calling this.
DesktopRailItem *creedsRailItem(QWidget &window)
{
    for (DesktopRailItem *item : shownWidgetOf<TabScaffold>(window)->rail()->items())
        if (item->item().label == QStringLiteral("Creeds"))
            return item;
    return nullptr;
}

} // namespace

class ConfessionsBootTest final : public QObject {
    Q_OBJECT
private slots:
    // These services are process-wide, so sessions, catalog entries and documents left by another
    // test would change what the boot loads. Clearing the remembered locations keeps a tab from
    // reopening a page visited earlier.
    void init()
    {
        SupabaseService::instance().resetForTesting();
        ConfessionCatalogService::instance().resetForTesting();
        ConfessionLibraryService::instance().resetForTesting();
        NavLocationMemory::instance().clear();
    }
    // Runs after a failed test as well, so documents loaded here don't leak into the test classes
    // that follow.
    void cleanup()
    {
        ConfessionCatalogService::instance().resetForTesting();
        ConfessionLibraryService::instance().resetForTesting();
    }

    void theRailOpensTheConfessionsTab()
    {
        // The backend and the data directory are declared outside the inner block, so they outlive
        // the window that uses them.
        BootedBackend backend;
        QTemporaryDir data;
        prepareConfessionsBoot(data);
        {
            MainWindow window;
            LectorioApp *app = bootIntoWindow(window);
            QVERIFY(app);
            QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));
            DesktopRailItem *entry = creedsRailItem(window);
            QVERIFY(entry);
            tap(entry);
            // The route changes before its screen has to be visible, so the two are waited for
            // separately.
            QTRY_COMPARE(app->router().location(), QStringLiteral("/confessions"));
            QTRY_VERIFY(shownWidgetOf<ConfessionsScreen>(window));
            ConfessionsScreen *screen = shownWidgetOf<ConfessionsScreen>(window);
            // The discover view may not exist until the documents have arrived, so it is tested
            // before the count. Loading the whole set from a fresh boot gets a longer limit than
            // the other waits.
            QTRY_VERIFY_WITH_TIMEOUT(screen->discoverView() && screen->documents()->size() >= 21, 20000);
            QVERIFY(screen->discoverView()->showsFeatured());
            // Sizes and the picture are taken once the page transition has ended and the remaining
            // layout events have been handled.
            QVERIFY(QTest::qWaitFor([&window] { return pagesSettledIn(window); }, 10000));
            QCoreApplication::processEvents();
            // The page grows with its cards rather than squeezing them into the window.
            const QList<QWidget *> cards = screen->discoverView()->browseList()->documentCards();
            QCOMPARE(cards.size(), 21);
            QVERIFY(cards.first()->height() >= cards.first()->minimumSizeHint().height());
            QVERIFY(cards.first()->height() > 60);
            QVERIFY(saveSettledShot(window, QStringLiteral("confessions-from-rail-1280x800.png")));
        }
        // Comes after the block, so the window is already destroyed when the boot's leftovers are
        // released.
        releaseBootedWindow();
    }

    void theWestminsterShorterCatechismCardOpensTheReader()
    {
        BootedBackend backend;
        QTemporaryDir data;
        prepareConfessionsBoot(data);
        {
            MainWindow window;
            LectorioApp *app = bootIntoWindow(window);
            QVERIFY(app);
            QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));
            QVERIFY(creedsRailItem(window));
            tap(creedsRailItem(window));
            QTRY_VERIFY(shownWidgetOf<ConfessionsScreen>(window));
            ConfessionsScreen *tab = shownWidgetOf<ConfessionsScreen>(window);
            QTRY_VERIFY_WITH_TIMEOUT(tab->discoverView() && tab->documents()->size() >= 21, 20000);
            QVERIFY(QTest::qWaitFor([&window] { return pagesSettledIn(window); }, 10000));
            QWidget *card = nullptr;
            // Cards carry their document's id in the object name, so the right one is found
            // whatever its place in the list.
            for (QWidget *candidate : tab->discoverView()->browseList()->documentCards())
                if (candidate->objectName() == QStringLiteral("ConfessionEmblemCard:westminster-shorter-catechism"))
                    card = candidate;
            QVERIFY(card);
            // The tap needs the card inside the visible part of the scroll area. The vertical
            // margin of 200 pixels keeps it clear of the edge, and the wait below lets the
            // scrolling settle before the position is used.
            tab->body()->ensureWidgetVisible(card, 0, 200);
            QVERIFY(QTest::qWaitFor([&window] { return pagesSettledIn(window); }, 10000));
            QCoreApplication::processEvents();
            QVERIFY(card->findChild<InteractiveCard *>());
            // The tap goes to the interactive card inside the emblem card, as that is the widget
            // that reacts to the pointer.
            tap(card->findChild<InteractiveCard *>());
            QTRY_COMPARE(app->router().location(), QStringLiteral("/confessions/westminster-shorter-catechism"));
            QTRY_VERIFY(shownWidgetOf<ConfessionReaderScreen>(window));
            ConfessionReaderScreen *reader = shownWidgetOf<ConfessionReaderScreen>(window);
            // The reader screen appears before its document is ready, so its contents are checked
            // after this wait.
            QTRY_VERIFY_WITH_TIMEOUT(reader->isLoaded(), 10000);
            QCOMPARE(reader->viewMode(), ConfessionViewMode::fullText);
            QCOMPARE(reader->fullText()->shownSectionIds(), (QStringList{"wsc-1", "wsc-2", "wsc-3"}));
            // Both modes must show the same three sections. The cards are counted straight after
            // the switch, so setViewMode has to build them before it returns.
            reader->setViewMode(ConfessionViewMode::sections);
            QCOMPARE(reader->content()->findChildren<ConfessionSectionCard *>().size(), 3);
            // Back to full text, so that the picture shows the mode in which the reader opens.
            reader->setViewMode(ConfessionViewMode::fullText);
            QVERIFY(QTest::qWaitFor([&window] { return pagesSettledIn(window); }, 10000));
            QCoreApplication::processEvents();
            QVERIFY(saveSettledShot(window, QStringLiteral("confession-reader-from-tab-1280x800.png")));
        }
        releaseBootedWindow();
    }
};

LECTORIO_TEST(ConfessionsBootTest)

#include "confessions_boot_test.moc"
