/*
 * Boots the whole application once against a temporary data folder and saves three screenshots:
 * settings offline in peach, settings in cathedral, and the reader over the gradient backdrop. The
 * states come in that order in one window, each built on the one before, and each shot waits until
 * the pill, palette fade or rows it depends on have settled.
 */
#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "bootstrap/app_bootstrap.h"
#include "shared/app/app_services.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "shared/app/app_services.h"
#include "shared/widgets/layout/reader_scroll_view.h"
#include "services/settings/reading_preferences_store.h"
#include "platform/preference_store.h"
#include "shared/navigation/router.h"
#include "services/connectivity/connectivity_service.h"
#include "shared/widgets/effects/animated_gradient.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "shared/widgets/shell/connectivity_banner.h"
#include "shared/widgets/shell/connectivity_banner.h"
#include "support/booted_window.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QLabel>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Needs a visible reader whose scroll view exists and has at least one built row; a reader that is
// still loading, or left hidden behind another page, doesn't count.
bool readerRowsShown(QWidget &window)
{
    for (BibleScreen *reader : window.findChildren<BibleScreen *>())
        if (reader->isVisible() && reader->scrollView() && reader->scrollView()->builtRowCount() > 0)
            return true;
    return false;
}

} // namespace

// The real boot over the built assets and a fresh data folder, offline.
class AppRootScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() { releaseBootedWindow(); }

    void offlineRootInPeachThenCathedral()
    {
        // Declared before the window, so it is destroyed after it and the folder outlasts the
        // window.
        QTemporaryDir data;
        QVERIFY(data.isValid());
        // Past onboarding, so the settings page is reachable.
        prepareBootedWindow(data, ConnectionKind::none);

        MainWindow window;
        window.resize(1280, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(runWithin(_boot(QPointer<MainWindow>(&window)), 30s));
        auto *app = qobject_cast<LectorioApp *>(window.centralWidget());
        QVERIFY(app);
        app->router().go(QStringLiteral("/settings"));
        ConnectivityBanner *banner = app->overlay()->connectivityBanner();
        QTRY_VERIFY(banner->isPillShown());
        // The pill has slid all the way in.
        QTRY_VERIFY(motionSettledIn(window));
        QCOMPARE(AppColors::paletteId(), QStringLiteral("peach"));
        QCOMPARE(window.size(), QSize(1280, 800));
        QVERIFY(saveSettledShot(window, QStringLiteral("app-root-offline-1280x800.png")));

        runWithin(window.services()->readingPreferencesStore().setThemeId(QStringLiteral("cathedral")), 1s);
        // While this label exists the old palette is still fading out, and a shot would mix both
        // palettes.
        QTRY_VERIFY(!app->findChild<QLabel *>(QStringLiteral("paletteFade")));
        QCOMPARE(AppColors::paletteId(), QStringLiteral("cathedral"));
        QCOMPARE(app->router().location(), QStringLiteral("/settings"));
        QVERIFY(saveSettledShot(window, QStringLiteral("app-root-cathedral-1280x800.png")));

        // The reader over the drifting backdrop, held a third of the way through its sway.
        app->router().go(QStringLiteral("/bible?book=psalms&chapter=23&translation=kjv"));
        auto *backdrop = qobject_cast<AnimatedGradientBackdrop *>(app->overlay()->backdrop());
        QVERIFY(backdrop && backdrop->isVisible());
        QCOMPARE(backdrop->geometry(), app->overlay()->rect());
        // Rows may be built after the route change returns, so the wait is 10 s in place of the
        // macro's default 5 s.
        QTRY_VERIFY_WITH_TIMEOUT(readerRowsShown(window), 10000);
        // Set after the wait for rows, so that loading time has no part in which gradient frame
        // the shot holds.
        backdrop->controller().setValue(0.35);
        QVERIFY(saveSettledShot(window, QStringLiteral("app-root-backdrop-cathedral-1280x800.png")));
    }
};

LECTORIO_TEST(AppRootScreenTest)
#include "app_root_screen_test.moc"
