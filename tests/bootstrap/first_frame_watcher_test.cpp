/*
 * Checks that watchFirstFrame calls back once, after the window's first paint, and not at all if
 * the window dies earlier. The watcher is observed as a child object of the window.
 */
#include "bootstrap/first_frame_watcher.h"
#include "support/queued_work.h"
#include "support/test_registry.h"

#include <QPointer>
#include <QTest>
#include <QWidget>

using namespace lectorio;
using namespace lectorio::test;

class FirstFrameWatcherTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runsOnceAfterTheFirstPaint()
    {
        QWidget window;
        window.resize(200, 100);
        int calls = 0;
        watchFirstFrame(&window, [&calls] { ++calls; });
        QCOMPARE(window.children().size(), 1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(calls, 1);
        // Paints a second time, then drains the queue so that a wrongly queued second call would
        // be counted.
        window.repaint();
        drainQueuedWork();
        QCOMPARE(calls, 1);
        // The watcher is gone once it has run.
        QTRY_VERIFY(window.children().isEmpty());
    }

    void windowClosedBeforeItsFirstPaintTakesTheWatcher()
    {
        int calls = 0;
        auto *window = new QWidget;
        watchFirstFrame(window, [&calls] { ++calls; });
        QPointer<QObject> watcher = window->children().value(0);
        QVERIFY(watcher);
        // Deleting the parent deletes its children, which the QPointer shows by turning null.
        delete window;
        QVERIFY(!watcher);
        drainQueuedWork();
        QCOMPARE(calls, 0);
    }
};

LECTORIO_TEST(FirstFrameWatcherTest)
#include "first_frame_watcher_test.moc"
