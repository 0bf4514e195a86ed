#include "journey_window.h"

#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "support/manual_animation_clock.h"
#include "support/test_registry.h"
#include "utils/async.h"

#include <QPushButton>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

// What the journeys' clicks take for a screen at rest.
class JourneyRestTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The last pixel of a sheet's slide takes several frames: a button on it
    // can stand still for a few turns of the loop and then move up by one.
    void aSheetStillComingInHoldsItsScreenUnsettled()
    {
        ManualAnimationClock clock;
        QWidget window;
        window.resize(800, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        startDetached([](QWidget *host) -> QCoro::Task<> {
            (void)co_await showModalBottomSheet(host, [](ModalSheet &) {
                auto *start = new QPushButton(QStringLiteral("Start scan"));
                start->setFixedHeight(300);
                return start;
            });
        }(&window));
        auto *sheet = window.findChild<ModalSheet *>();
        QVERIFY(sheet);
        auto *start = sheet->findChild<QPushButton *>();
        clock.advance(205ms);
        const QRect nearlyIn = drawnRectOf(start);
        QVERIFY(!layoutSettledIn(window));

        clock.advance(100ms);
        const QRect in = drawnRectOf(start);
        QVERIFY2(nearlyIn.top() >= in.top() && nearlyIn.top() - in.top() <= 2,
                 qPrintable(rectText(nearlyIn) + QStringLiteral(" then ") + rectText(in)));
        QVERIFY(layoutSettledIn(window));

        // On its way out it lets clicks through to a screen that does not move.
        sheet->close();
        clock.advance(50ms);
        QVERIFY(sheet->isVisible());
        QVERIFY(layoutSettledIn(window));
    }
};

LECTORIO_TEST(JourneyRestTest)
#include "journey_rest_test.moc"
