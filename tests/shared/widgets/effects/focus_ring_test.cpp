/*
 * Checks that FocusRing takes a target when the Tab key moves the focus, and not when a click
 * does. Both tests build a RingRig and send keys and clicks to its native window, not to a button,
 * so that they go through Qt's own focus handling. The window must be exposed before any input is
 * sent.
 */
#include "shared/widgets/effects/focus_ring.h"
#include "support/test_registry.h"

#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

using namespace lectorio;

namespace {

// The layout makes the buttons children of the window, which deletes them. Tab goes through them
// in the order they were added.
struct RingRig {
    QWidget window;
    QPushButton *first = nullptr;
    QPushButton *second = nullptr;
    QPushButton *third = nullptr;
    FocusRing *ring = nullptr;

    RingRig()
    {
        auto *layout = new QVBoxLayout(&window);
        first = new QPushButton(QStringLiteral("First"));
        second = new QPushButton(QStringLiteral("Second"));
        third = new QPushButton(QStringLiteral("Third"));
        for (QPushButton *button : {first, second, third}) {
            // Takes the focus by Tab and by click, whatever the platform's style sets for buttons;
            // the tests need both.
            button->setFocusPolicy(Qt::StrongFocus);
            layout->addWidget(button);
        }
        ring = new FocusRing(&window);
        window.resize(240, 200);
        window.show();
    }

    void clickWindowOn(QWidget *control)
    {
        // The click goes to the window, so the point must be in its coordinates.
        const QPoint at = control->mapTo(&window, control->rect().center());
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, at);
    }
};

} // namespace

class FocusRingTest : public QObject {
    Q_OBJECT

private slots:
    void tabShowsTheRingAroundTheFocusedControl()
    {
        RingRig rig;
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
        rig.first->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(rig.window.windowHandle(), Qt::Key_Tab);
        QTRY_COMPARE(rig.ring->target(), rig.second);
        rig.clickWindowOn(rig.third);
        // The third button has the focus now, yet the ring lets go of its target.
        QTRY_VERIFY(!rig.ring->target());
    }

    // The focused control hidden after a click: Qt passes the focus on with the
    // Tab reason, which once drew the ring with no key pressed (the welcome's
    // theme grid after "Continue").
    void focusPassedOnAfterAClickDrawsNoRing()
    {
        RingRig rig;
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
        rig.clickWindowOn(rig.first);
        QTRY_VERIFY(rig.first->hasFocus());
        rig.first->hide();
        QTRY_VERIFY(rig.second->hasFocus());
        QVERIFY(!rig.ring->target());
        // The keyboard brings it back.
        QTest::keyClick(rig.window.windowHandle(), Qt::Key_Tab);
        // Tab starts from the second button, where hiding the first left the focus.
        QTRY_COMPARE(rig.ring->target(), rig.third);
    }
};

LECTORIO_TEST(FocusRingTest)
#include "focus_ring_test.moc"
