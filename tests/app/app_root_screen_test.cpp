#include "app/lectorio_app.h"
#include "app/main_window.h"
#include "bootstrap/app_bootstrap.h"
#include "bootstrap/app_providers.h"
#include "features/settings/application/reading_preferences_store.h"
#include "platform/preference_store.h"
#include "routes/router.h"
#include "services/connectivity/connectivity_service.h"
#include "shared/widgets/shell/app_root_overlay.h"
#include "shared/widgets/shell/connectivity_banner.h"
#include "support/booted_window.h"
#include "support/run_task.h"
#include "support/scripted_connectivity_source.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QLabel>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

// The real boot over the built assets and a fresh data folder, offline.
class AppRootScreenTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase() { releaseBootedWindow(); }

    void offlineRootInPeachThenCathedral()
    {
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
        QTest::qWait(ConnectivityBanner::kAnimationMs + 80);
        QCOMPARE(AppColors::paletteId(), QStringLiteral("peach"));
        QCOMPARE(window.size(), QSize(1280, 800));
        QVERIFY(window.grab().save(screenShotPath(QStringLiteral("app-root-offline-1280x800.png"))));

        runWithin(window.services()->readingPreferencesStore().setThemeId(QStringLiteral("cathedral")), 1s);
        QTRY_VERIFY(!app->findChild<QLabel *>(QStringLiteral("paletteFade")));
        QCOMPARE(AppColors::paletteId(), QStringLiteral("cathedral"));
        QCOMPARE(app->router().location(), QStringLiteral("/settings"));
        QVERIFY(window.grab().save(screenShotPath(QStringLiteral("app-root-cathedral-1280x800.png"))));
    }
};

LECTORIO_TEST(AppRootScreenTest)
#include "app_root_screen_test.moc"
