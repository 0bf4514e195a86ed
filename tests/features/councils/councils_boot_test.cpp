// The councils tab from the real boot: the rail's "Councils" opens the list
// and a card opens the council's dossier.

#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "features/councils/presentation/screens/council_screen.h"
#include "features/councils/presentation/screens/councils_screen.h"
#include "features/councils/presentation/widgets/council_card.h"
#include "shared/navigation/page_stack.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/navigation/router.h"
#include "services/session/supabase_service.h"
#include "shared/state/nav_location_memory.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/booted_backend.h"
#include "support/booted_window.h"
#include "support/kit_pointer.h"
#include "support/test_registry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

namespace {

} // namespace

class CouncilsBootTest final : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function. It clears the session and the remembered
    // location, which are process-wide and could otherwise carry over from an earlier boot.
    void init()
    {
        SupabaseService::instance().resetForTesting();
        NavLocationMemory::instance().clear();
    }

    // The rail has no Councils entry; the tab opens by its route.
    void theCouncilsTabOpensByItsRoute()
    {
        BootedBackend backend;
        QTemporaryDir data;
        prepareBootedWindow(data, ConnectionKind::wifi);
        // Written before the window boots, so that the app starts with the coachmark already
        // marked as seen and nothing covers the page.
        PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")))->setBool(BibleCoachmarkFlag::kKey, true);
        {
            // The inner block destroys the window while the backend and the data folder still
            // exist, and before the booted state is released below.
            MainWindow window;
            LectorioApp *app = bootIntoWindow(window);
            QVERIFY(app);
            QTRY_VERIFY(shownWidgetOf<TabScaffold>(window));
            for (DesktopRailItem *item : shownWidgetOf<TabScaffold>(window)->rail()->items())
                QVERIFY(item->item().label != QStringLiteral("Councils"));
            app->router().go(QStringLiteral("/councils"));
            QTRY_VERIFY(shownWidgetOf<CouncilsScreen>(window));
            CouncilsScreen *list = shownWidgetOf<CouncilsScreen>(window);
            QTRY_COMPARE(list->cards().size(), 7);
            // Waits up to ten seconds for the page change to finish, because a tap on a card that
            // is still moving could miss it.
            QVERIFY(QTest::qWaitFor([&window] { return pagesSettledIn(window); }, 10000));
            // Index 1 is the second card, whose council id is constantinople-i. The tap goes to
            // the InteractiveCard inside it, so the route is reached through real pointer
            // handling.
            tap(list->cards()[1]->findChild<InteractiveCard *>());
            QTRY_COMPARE(app->router().location(), QStringLiteral("/councils/constantinople-i"));
            QTRY_VERIFY(shownWidgetOf<CouncilScreen>(window));
            QTRY_COMPARE(shownWidgetOf<CouncilScreen>(window)->title(), QStringLiteral("First Council of Constantinople"));
            QVERIFY(QTest::qWaitFor([&window] { return pagesSettledIn(window); }, 10000));
            QCoreApplication::processEvents();
            QVERIFY(saveSettledShot(window, QStringLiteral("council-from-route-1280x800.png")));
        }
        releaseBootedWindow();
    }
};

LECTORIO_TEST(CouncilsBootTest)

#include "councils_boot_test.moc"
