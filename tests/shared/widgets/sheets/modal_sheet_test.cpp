/*
 * Opens modal bottom sheets in real windows and checks their size and position, the ways they
 * close and the result the caller gets. Each test queues a timer first and then waits in
 * runWithin, so the timer's lambda runs while the sheet is open, measures it and brings about its
 * end. A close with a value reaches the caller as a full optional, while a dismissal or the loss
 * of the window gives an empty one. Animations are switched off around each test through one
 * shared preference, which the dismissal test turns on again for itself.
 */
#include "platform/motion_preference.h"
#include "shared/widgets/sheets/modal_bottom_sheet.h"
#include "support/run_task.h"
#include "support/test_registry.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// The fixed height makes the panel's height predictable: content plus handle area, unless a limit
// or a height range decides it.
QWidget *tallContent(int height)
{
    auto *label = new QLabel(QStringLiteral("Pick a font"));
    label->setFixedHeight(height);
    return label;
}

// Gives null when the window has no sheet, which the tests also use to see that a closed sheet has
// been destroyed.
ModalSheet *openSheet(QWidget &window) { return window.findChild<ModalSheet *>(); }

} // namespace

class ModalSheetTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { MotionPreference::instance().setAnimationsDisabled(true); }
    // The preference is a single shared instance, so it is put back after each test and does not
    // carry over into other test classes.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void contentClosesWithAResult()
    {
        QWidget window;
        // In a window 600 high the last pixel row is 599, because QRect::bottom() is y + height -
        // 1. The bottom edges below are measured from that number.
        window.resize(800, 600);
        window.show();
        QTimer::singleShot(0, &window, [&window] {
            ModalSheet *sheet = openSheet(window);
            QVERIFY(sheet);
            // The panel stops at 640 in a window 800 wide, while the 500 wide window of the next
            // test is filled from side to side.
            QCOMPARE(sheet->panel()->width(), 640);
            QCOMPARE(sheet->panel()->height(), 200 + ModalSheet::kHandleArea);
            // Narrower than the window, the panel stands above its edge.
            QCOMPARE(sheet->panel()->geometry().bottom(), 599 - ModalSheet::kFloatGap);
            sheet->close(QVariant(QStringLiteral("Lora")));
        });
        const auto result = runWithin(
            showModalBottomSheet(&window, [](ModalSheet &) { return tallContent(200); }), 5s);
        QVERIFY(result);
        QCOMPARE(result->toString(), QStringLiteral("Lora"));
        // The result can arrive before the sheet object is gone, so its removal is waited for.
        QTRY_VERIFY(!openSheet(window));
    }

    void heightStopsAtTheCallersLimit()
    {
        QWidget window;
        window.resize(500, 600);
        window.show();
        QTimer::singleShot(0, &window, [&window] {
            ModalSheet *sheet = openSheet(window);
            QCOMPARE(sheet->panel()->width(), 500);
            QCOMPARE(sheet->panel()->height(), 300);
            // As wide as the window, it stands on its edge.
            QCOMPARE(sheet->panel()->geometry().bottom(), 599);
            sheet->close();
        });
        // The smaller limit wins: 0.85 of 600 would allow 510, but maxHeight stops the 900 high
        // content at 300, handle area included.
        const auto result = runWithin(showModalBottomSheet(&window, [](ModalSheet &) { return tallContent(900); },
                                                           {.maxHeightFraction = 0.85, .maxHeight = 300}),
                                      5s);
        QVERIFY(!result);
    }

    void barrierAndEscapeDismiss_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("barrier tap") << false;
        QTest::newRow("escape") << true;
    }
    void barrierAndEscapeDismiss()
    {
        QFETCH(bool, escape);
        // Undoes what init has just set, so the sheet is dismissed with its real animations
        // running.
        MotionPreference::instance().setAnimationsDisabled(false);
        QWidget window;
        window.resize(800, 600);
        window.show();
        QTimer::singleShot(50, &window, [&window, escape] {
            ModalSheet *sheet = openSheet(window);
            // Both inputs go to the sheet itself, not to its panel. The tap at y = 20 lands near
            // the top of a window 600 high, far above a panel with 120 of content.
            if (escape)
                QTest::keyClick(sheet, Qt::Key_Escape);
            else
                QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(400, 20));
        });
        const auto result = runWithin(showModalBottomSheet(&window, [](ModalSheet &) { return tallContent(120); }), 5s);
        QVERIFY(!result);
    }

    void tapOnThePanelKeepsItOpen()
    {
        QWidget window;
        window.resize(800, 600);
        window.show();
        QTimer::singleShot(0, &window, [&window] {
            ModalSheet *sheet = openSheet(window);
            // The position is relative to the panel. Had this tap dismissed the sheet, the caller
            // would get an empty optional and not the 42 passed to close.
            QTest::mouseClick(sheet->panel(), Qt::LeftButton, {}, QPoint(300, 10));
            QVERIFY(openSheet(window)->isVisible());
            sheet->close(42);
        });
        const auto result = runWithin(showModalBottomSheet(&window, [](ModalSheet &) { return tallContent(120); }), 5s);
        QVERIFY(result);
        QCOMPARE(result->toInt(), 42);
    }

    void aDraggableSheetResizesBetweenItsLimitsAndSlidesAwayBelow()
    {
        QWidget window;
        window.resize(800, 1000);
        window.show();
        QTimer::singleShot(0, &window, [&window] {
            ModalSheet *sheet = openSheet(window);
            QWidget *panel = sheet->panel();
            // The height comes from the range and not from the 120 high content: a default range
            // opens at 0.65 of the 1000 high window.
            QCOMPARE(panel->height(), 650);
            // Only the difference to - from counts. The local position stays at start in all three
            // events and the global one moves, since the panel's own coordinates shift while it is
            // being resized.
            const auto drag = [panel](double from, double to) {
                const QPointF start(300, 10);
                const QPointF global = panel->mapToGlobal(start);
                QMouseEvent press(QEvent::MouseButtonPress, start, global, Qt::LeftButton, Qt::LeftButton, {});
                QCoreApplication::sendEvent(panel, &press);
                const QPointF moved = global + QPointF(0, to - from);
                QMouseEvent move(QEvent::MouseMove, start, moved, Qt::NoButton, Qt::LeftButton, {});
                QCoreApplication::sendEvent(panel, &move);
                QMouseEvent release(QEvent::MouseButtonRelease, start, moved, Qt::LeftButton, Qt::NoButton, {});
                QCoreApplication::sendEvent(panel, &release);
            };
            // Up by 200: 85 % of the window; up by 300 more stops at 90 %.
            drag(0, -200);
            // 650 + 200 = 850, or 0.85 of 1000. The next drag would reach 1150 and is held at the
            // upper limit of 0.9.
            QCOMPARE(sheet->heightFraction(), 0.85);
            drag(0, -300);
            QCOMPARE(sheet->heightFraction(), 0.9);
            QCOMPARE(panel->height(), 900);
            QCOMPARE(panel->geometry().bottom(), 999 - ModalSheet::kFloatGap);
            // Down to the lower limit and a little past it: it stays, at 40 %.
            drag(0, 560);
            // 900 - 560 = 340 would be 0.34, below the lower limit, so the panel is held at 400.
            // The last drag asks for 400 - 300 = 100, which is far enough below to close the
            // sheet.
            QCOMPARE(sheet->heightFraction(), 0.4);
            QCOMPARE(panel->height(), 400);
            QCOMPARE(panel->geometry().bottom(), 999 - ModalSheet::kFloatGap);
            QVERIFY(openSheet(window)->isVisible());
            // Far past it: the sheet closes.
            drag(0, 300);
        });
        const auto result = runWithin(showModalBottomSheet(&window, [](ModalSheet &) { return tallContent(120); },
                                                           {.draggableHeight = SheetHeightRange{}}),
                                      5s);
        QVERIFY(!result);
    }

    void closingTheWindowAnswersTheCaller()
    {
        auto *window = new QWidget;
        window->resize(400, 400);
        window->show();
        // The window is on the heap so that it can be deleted while the sheet is open. The caller
        // must then get an empty result and not wait for a sheet that no longer exists.
        QTimer::singleShot(0, window, [window] { delete window; });
        const auto result = runWithin(showModalBottomSheet(window, [](ModalSheet &) { return tallContent(80); }), 5s);
        QVERIFY(!result);
    }
};

LECTORIO_TEST(ModalSheetTest)
#include "modal_sheet_test.moc"
