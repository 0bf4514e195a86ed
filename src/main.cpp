#include "app/command_line.h"
#include "app/desktop_identity.h"
#include "app/lectorio_application.h"
#include "app/main_window.h"
#include "app/termination_signals.h"
#include "app/window_placement.h"
#include "bootstrap/app_bootstrap.h"
#include "platform/deep_link_source.h"
#include "platform/single_instance.h"
#include "shared/widgets/layout/kit_scroll_bar.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "theme/app_theme.h"
#include "theme/font_database_aside.h"
#include "utils/async.h"

namespace {

QCoro::Task<> runBoot(QPointer<lectorio::MainWindow> window) { co_await lectorio::_boot(window); }

} // namespace

int main(int argc, char **argv)
{
    // --help and --version answer, and an unknown option is refused, without a display.
    QStringList raw;
    for (int i = 0; i < argc; ++i)
        raw << QString::fromLocal8Bit(argv[i]);
    if (const std::optional<int> answered = lectorio::answerCommandLine(raw, lectorio::UnknownOptions::besideToolkitOptions))
        return *answered;
    lectorio::readFontConfigurationAside();
    lectorio::LectorioApplication app(argc, argv);
    if (const std::optional<int> refused =
            lectorio::answerCommandLine(QApplication::arguments(), lectorio::UnknownOptions::rejected)) {
        lectorio::awaitFontConfiguration();
        return *refused;
    }
    lectorio::LectorioApplication::installUncaughtHandlers();
    lectorio::applyDesktopIdentity();
    // A second start on the same data folder hands its deep link to the
    // running program, or says it is running, and ends.
    switch (lectorio::claimSingleInstance(QApplication::arguments())) {
    case lectorio::InstanceClaim::Owner:
        break;
    case lectorio::InstanceClaim::HandedOver:
        lectorio::awaitFontConfiguration();
        return 0;
    case lectorio::InstanceClaim::AlreadyRunning:
        lectorio::awaitFontConfiguration();
        return 1;
    }
    lectorio::fillFontDatabaseAside(lectorio::registerIconFonts);
    lectorio::installKitScrollBars();
    lectorio::AppTheme::build().apply();

    lectorio::MainWindow window;
    const QString placement = lectorio::windowPlacementPath();
    lectorio::placeMainWindow(window, placement);
    window.show();
    // A logout, a signal or the session manager's quit ends the run as Quit does.
    lectorio::quitOnTerminationSignals(&window, [&window] { window.close(); });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window, &placement] { lectorio::keepMainWindowPlacement(window, placement); });
    QObject::connect(&lectorio::DeepLinkSource::instance(), &lectorio::DeepLinkSource::activationRequested, &window,
                     [&window] { window.raise(); window.activateWindow(); });
    const QPointer<lectorio::MainWindow> guarded(&window);
    lectorio::startDetached(runBoot(guarded));
    const int status = app.exec();
    // Loads still under way end while the window and its services are here.
    lectorio::endSharedLoads();
    lectorio::keepMainWindowPlacement(window, placement);
    return status;
}
