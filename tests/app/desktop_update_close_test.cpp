/*
 * Brings an update controller over a fake backend to its ready phase, then closes a real
 * MainWindow and checks which builds the backend was asked to apply. Controller and window meet in
 * one process-wide close interceptor: the controller sets it through its setCloseHook option, and
 * closing the window is expected to run it. The update therefore has to be staged before the
 * window is closed.
 */
#include "app/main_window.h"
#include "shared/desktop/desktop_window_io.h"
#include "shared/state/desktop_update_controller.h"
#include "support/fake_desktop_update_backend.h"
#include "support/manual_timers.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

// The window-close hook of a silently staged update, over the real window.
class DesktopUpdateCloseTest final : public QObject {
    Q_OBJECT

private:
    static std::unique_ptr<DesktopUpdateController> controllerOver(std::shared_ptr<FakeDesktopUpdateBackend> backend,
                                                                   ManualTimers &timers)
    {
        return std::make_unique<DesktopUpdateController>(DesktopUpdateControllerOptions{
            .backend = std::move(backend),
            .timers = timers.factory(),
            .setCloseHook = [](std::function<QCoro::Task<>()> action) { setDesktopCloseInterceptor(std::move(action)); },
        });
    }

private Q_SLOTS:
    // The interceptor outlives a test row, so a row that fails before dispose() would otherwise
    // leave its hook to the next one.
    void cleanup() { setDesktopCloseInterceptor(nullptr); }

    void closingInstallsTheSilentUpdate_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("applyFails");
        QTest::addColumn<bool>("installsOnClose");
        QTest::newRow("silent") << int(DesktopUpdateApply::silent) << false << true;
        // A failed hand-off still counts as one attempt: build 103 is expected in the list and the
        // window has to close all the same.
        QTest::newRow("silent, hand-off fails") << int(DesktopUpdateApply::silent) << true << true;
        QTest::newRow("elevated") << int(DesktopUpdateApply::elevated) << false << false;
    }

    void closingInstallsTheSilentUpdate()
    {
        QFETCH(int, mode);
        QFETCH(bool, applyFails);
        QFETCH(bool, installsOnClose);
        auto backend = std::make_shared<FakeDesktopUpdateBackend>();
        backend->mode = DesktopUpdateApply(mode);
        backend->nextCheck = FakeDesktopUpdateBackend::found(103);
        if (applyFails)
            backend->applyError = QStringLiteral("Couldn't start the installer \u2014 try again later.");
        ManualTimers timers;
        auto controller = controllerOver(backend, timers);
        runWithin(controller->start(), 5s);
        // Time moves only by hand here, so the ready phase is reached without waiting 4 s.
        timers.advance(4s);
        QCOMPARE(controller->phase(), DesktopUpdatePhase::ready);
        QCOMPARE(hasDesktopCloseInterceptor(), installsOnClose);

        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.close();
        // The window closes in any case, after the install when there is one.
        QTRY_VERIFY(!window.isVisible());
        const QList<std::pair<qint64, bool>> expected =
            installsOnClose ? QList<std::pair<qint64, bool>>{{103, false}} : QList<std::pair<qint64, bool>>{};
        QCOMPARE(backend->applied, expected);

        // Disposing has to take the hook back, or a later close would call into a controller that
        // is gone.
        controller->dispose();
        QVERIFY(!hasDesktopCloseInterceptor());
    }
};

LECTORIO_TEST(DesktopUpdateCloseTest)
#include "desktop_update_close_test.moc"
