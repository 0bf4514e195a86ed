// From the real boot: the rail's "Libraries" opens the Library tab with its
// shelves and the day's featured entry, and the featured card opens that
// entry's story over the tab.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/library/presentation/screens/library_history_screen.h"
#include "features/library/presentation/screens/library_screen.h"
#include "features/library/presentation/widgets/history/library_featured_card.h"
#include "features/library/presentation/widgets/history/library_home_intro.h"
#include "features/library/presentation/widgets/history/library_shelf_grid.h"
#include "features/library/presentation/widgets/history/library_summary_from_storage.h"
#include "platform/preference_store.h"
#include "shared/navigation/router.h"
#include "services/session/supabase_service.h"
#include "shared/widgets/cards/interactive_card.h"
#include "support/booted_backend.h"
#include "support/booted_rail.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"

#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

class LibraryHistoryBootTest final : public QObject {
    Q_OBJECT
private slots:
    // The session service is one shared instance, so it is reset before each test and the boot
    // does not start from an earlier session.
    void init() { SupabaseService::instance().resetForTesting(); }

    void theFeaturedCardOpensItsStory()
    {
        BootedBackend backend;
        QTemporaryDir data;
        prepareBootedWindow(data, ConnectionKind::wifi);
        // The flag is written before the window boots, into a preferences file in the same
        // temporary directory that the boot is prepared with.
        PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")))->setBool(BibleCoachmarkFlag::kKey, true);
        {
            // The inner block destroys the window before releaseBootedWindow() runs, so the
            // release never happens under a living window.
            MainWindow window;
            LectorioApp *app = bootIntoWindow(window);
            QVERIFY(app);
            QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));
            DesktopRailItem *libraries = railItemLabelled(shownWidgetOf<TabScaffold>(window), QStringLiteral("Libraries"));
            QVERIFY(libraries);
            tap(libraries);
            QTRY_VERIFY(shownWidgetOf<LibraryScreen>(window));
            LibraryScreen *screen = shownWidgetOf<LibraryScreen>(window);
            // The featured card is not there as soon as the tab is shown, so it is waited for
            // before anything reads it.
            QTRY_VERIFY(screen->intro()->featuredCard());
            QVERIFY(screen->intro()->summary()->grid()->tileTitled(QStringLiteral("Commentaries")));
            LibraryFeaturedCard *card = screen->intro()->featuredCard();
            // The route is copied before the tap, because the card may be gone once the app has
            // moved on.
            const QString route = card->entry().route();
            // The tap goes to the interactive card inside the featured card.
            auto *face = card->findChild<InteractiveCard *>();
            QVERIFY(face);
            // The card may lie below the visible part of the tab. It is scrolled into view and
            // pending events are handled first, so the tap lands on its final position.
            screen->scrollArea()->ensureWidgetVisible(face);
            QCoreApplication::processEvents();
            tap(face);
            // The location shows that the router took the entry's own route; the next wait shows
            // that the story's screen really appeared.
            QTRY_COMPARE(app->router().location(), route);
            QTRY_VERIFY(shownWidgetOf<LibraryHistoryScreen>(window));
            QVERIFY(shownWidgetOf<LibraryHistoryScreen>(window)->isWide());
            QVERIFY(saveSettledShot(window, "history-from-featured-1280x800.png"));
        }
        releaseBootedWindow();
    }
};

LECTORIO_TEST(LibraryHistoryBootTest)
#include "library_history_boot_test.moc"
