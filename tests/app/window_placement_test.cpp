#include "app/window_placement.h"
#include "support/test_registry.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

using namespace lectorio;

class WindowPlacementTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theFirstWindowFitsTheScreen_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("placed");
        // The design's size, centred, where the screen has room for it.
        QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1040) << QRect(320, 120, 1280, 800);
        // A 1366x768 laptop under a 32 px panel: within 90 % of what is free.
        QTest::newRow("1366x768") << QRect(0, 32, 1366, 736) << QRect(68, 69, 1229, 662);
        // Never under the narrowest layout's size, unless the screen itself is smaller.
        QTest::newRow("800x600") << QRect(0, 0, 800, 600) << QRect(40, 0, 720, 600);
        QTest::newRow("smaller than the layouts") << QRect(0, 0, 400, 500) << QRect(0, 0, 400, 500);
        QTest::newRow("second screen") << QRect(1920, 0, 1280, 1024) << QRect(1984, 112, 1152, 800);
    }
    void theFirstWindowFitsTheScreen()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, placed);
        QCOMPARE(firstWindowRect(available), placed);
    }

    // Closed at one place and size, the next start's window opens there; a kept file that is not
    // a window's place opens the first start's window.
    void theWindowOpensWhereItWasClosed()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("window-placement"));
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        {
            QWidget window;
            placeMainWindow(window, path);
            QCOMPARE(window.geometry(), firstWindowRect(available));
            QCOMPARE(window.minimumSize(), kMinimumWindowSize.boundedTo(available.size()));
            window.setGeometry(available.left() + 10, available.top() + 20, 500, 580 + 30);
            keepMainWindowPlacement(window, path);
        }
        QWidget next;
        placeMainWindow(next, path);
        QCOMPARE(next.geometry(), QRect(available.left() + 10, available.top() + 20, 500, 610));

        QFile broken(path);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a window's place");
        broken.close();
        QWidget afterBroken;
        placeMainWindow(afterBroken, path);
        QCOMPARE(afterBroken.geometry(), firstWindowRect(available));
    }
};

LECTORIO_TEST(WindowPlacementTest)
#include "window_placement_test.moc"
