#include "app/lectorio_application.h"
#include "app/main_window.h"
#include "bootstrap/app_bootstrap.h"
#include "utils/async.h"

namespace {

QCoro::Task<> runBoot(QPointer<lectorio::MainWindow> window) { co_await lectorio::_boot(window); }

} // namespace

int main(int argc, char **argv)
{
    lectorio::LectorioApplication app(argc, argv);
    lectorio::LectorioApplication::installUncaughtHandlers();
    QApplication::setApplicationName(QStringLiteral("Lectorio"));
    QApplication::setApplicationDisplayName(QStringLiteral("Lectorio"));
    QApplication::setApplicationVersion(QStringLiteral(LECTORIO_VERSION));

    lectorio::MainWindow window;
    window.show();
    const QPointer<lectorio::MainWindow> guarded(&window);
    lectorio::startDetached(runBoot(guarded));
    return app.exec();
}
