// A dialog on its way out takes no more taps: one made while it fades reaches
// what lies below, as the user sees it going.

#include "shared/widgets/sheets/barrier_dialog.h"
#include "support/manual_animation_clock.h"
#include "support/run_task.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

QWidget *fixedPanel(BarrierDialog &)
{
    auto *panel = new QWidget;
    panel->setFixedSize(200, 120);
    return panel;
}

} // namespace

class ClosingOverlayTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aTapAsADialogFadesReachesWhatIsBelow()
    {
        test::ManualAnimationClock clock;
        QWidget window;
        window.resize(600, 400);
        // Beside the panel, under the barrier.
        auto *below = new QPushButton(QStringLiteral("Below"), &window);
        below->setGeometry(20, 20, 120, 40);
        int taps = 0;
        connect(below, &QPushButton::clicked, this, [&taps] { ++taps; });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        startDetached(awaited(showBarrierDialog(&window, fixedPanel)));
        auto *dialog = window.findChild<BarrierDialog *>();
        QVERIFY(dialog);
        clock.advance(400ms);
        QCOMPARE(dialog->shown(), 1.0);

        // A tap on the barrier while the dialog stands closes it and no more.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, below->geometry().center());
        QCOMPARE(taps, 0);
        clock.advance(40ms);
        QVERIFY(dialog->isVisible() && dialog->shown() > 0.0);

        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, below->geometry().center());
        QCOMPARE(taps, 1);
        // Gone before the window, its task ended in this test.
        const QPointer<BarrierDialog> closing = dialog;
        clock.advance(400ms);
        QTRY_VERIFY(!closing);
    }
};

LECTORIO_TEST(ClosingOverlayTest)
#include "closing_overlay_test.moc"
