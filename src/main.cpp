#include "app/main_window.h"
#include "config/app_paths.h"
#include "platform/preference_store.h"

#include <QApplication>
#include <QDebug>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lectorio"));
    QApplication::setApplicationDisplayName(QStringLiteral("Lectorio"));
    QApplication::setApplicationVersion(QStringLiteral(LECTORIO_VERSION));

    std::unique_ptr<lectorio::PreferenceStore> preferences;
    try {
        preferences = lectorio::PreferenceStore::open(lectorio::preferencesPath());
        lectorio::PreferenceStore::setInstance(preferences.get());
    } catch (const std::exception &error) {
        qWarning().noquote() << "[boot] preferences unavailable:" << error.what();
    }

    lectorio::MainWindow window;
    window.show();
    return app.exec();
}
