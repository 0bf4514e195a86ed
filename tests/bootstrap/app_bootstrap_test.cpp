#include "app/main_window.h"
#include "bootstrap/app_bootstrap.h"
#include "bootstrap/boot_failure_screen.h"
#include "boot_test_helpers.h"
#include "support/test_registry.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;

class AppBootstrapTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void unopenableDataFolderShowsFailureThenRetryStarts()
    {
        QTemporaryDir root;
        // The built-in default translation's index, so that the fallback can load.
        QDir(root.path()).mkpath("assets/bible/translations/kjv");
        QFile index(root.filePath("assets/bible/translations/kjv/index.json"));
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write(R"({"books":[]})");
        index.close();
        qputenv("LECTORIO_ASSETS", root.filePath("assets").toUtf8());
        // A plain file where the data folder should be.
        QFile blocker(root.filePath("blocked"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("LECTORIO_DATA_DIR", root.filePath("blocked/data").toUtf8());

        MainWindow window;
        window.show();
        ConsoleCapture console;
        QVERIFY(!runToEnd(_boot(QPointer<MainWindow>(&window))));
        QCOMPARE(console.linesStartingWith("[boot] bootstrap threw: cannot create the data folder").size(), 1);
        QCOMPARE(console.linesStartingWith("[boot] CRITICAL bootstrap failed: ").size(), 1);
        auto *screen = qobject_cast<BootFailureApp *>(window.centralWidget());
        QVERIFY(screen);

        qputenv("LECTORIO_DATA_DIR", root.filePath("data").toUtf8());
        screen->findChild<QPushButton *>("tryAgain")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!qobject_cast<BootFailureApp *>(window.centralWidget()), 15000);
        QVERIFY(window.centralWidget());
        QVERIFY(QFile::exists(root.filePath("data/preferences.sqlite")));
        QCOMPARE(console.linesStartingWith("[boot] CRITICAL").size(), 1);
        qunsetenv("LECTORIO_DATA_DIR");
        qunsetenv("LECTORIO_ASSETS");
    }
};

LECTORIO_TEST(AppBootstrapTest)
#include "app_bootstrap_test.moc"
