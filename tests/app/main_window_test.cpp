/*
 * Opens a real MainWindow, waits until it is exposed, and checks its title and that close() is
 * accepted and hides the window at once.
 */
#include "app/main_window.h"
#include "support/test_registry.h"

#include <QProcess>
#include <QTest>

using namespace lectorio;

class MainWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensTitledWindowAndClosesCleanly()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("Lectorio"));
        QVERIFY(window.close());
        QVERIFY(!window.isVisible());
    }
};

LECTORIO_TEST(MainWindowTest)
#include "main_window_test.moc"
