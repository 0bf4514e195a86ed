/*
 * Checks how the bottom bar's quick links are swapped, from pure geometry up to the whole
 * customiser. Layout, popover, hint and flight functions are compared with worked numbers, then
 * the widgets are driven with mouse and drag events. A tap on an option starts a ghost flight, and
 * the store changes only when that lands; a drop changes it at once. The customiser tests share a
 * rig with fresh preferences, whose slots start as tabs 8, 12, 9 and 6, with slot 2 selected.
 */
#include "features/settings/presentation/widgets/bottom_bar/nav_bar_replica.h"
#include "features/settings/presentation/widgets/bottom_bar/nav_slot_customizer.h"
#include "features/settings/presentation/widgets/bottom_bar/nav_swap_hint.h"
#include "features/settings/presentation/widgets/bottom_bar/nav_swap_option_list.h"
#include "platform/motion_preference.h"
#include "shared/state/tab_config_store.h"
#include "shared/widgets/navigation/nav_slot_flight.h"
#include "shared/widgets/navigation/nav_slot_quick_swap.h"
#include "shared/widgets/sheets/barrier_dialog.h"
#include "support/queued_work.h"
#include "support/run_task.h"
#include "support/temp_preferences.h"
#include "support/test_registry.h"
#include "utils/animation_controller.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

// Takes options from the front of the catalogue; Today and Analyze are its first two.
QList<NavSlotOption> firstOptions(int count) { return navSlotOptions().mid(0, count); }

QStringList labelsOf(const QList<NavSlotOption> &options)
{
    QStringList labels;
    for (const NavSlotOption &option : options)
        labels.append(option.label);
    return labels;
}

// The customiser alone in a 420-wide window over fresh preferences.
struct CustomizerRig {
    // Member order matters: the store refers to the preferences, and the customiser inside the
    // window refers to the store. Destruction runs the other way, so each goes before what it
    // uses.
    TempPreferences prefs;
    TabConfigStore store{prefs.store()};
    QWidget window;
    NavSlotCustomizer *customizer = nullptr;

    CustomizerRig()
    {
        (void)runWithin(store.initialize(), 2s);
        window.resize(420, 860);
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(20, 40, 20, 20);
        customizer = new NavSlotCustomizer(store, false);
        layout->addWidget(customizer);
        // The stretch takes the spare height, so the customiser is not pulled taller.
        layout->addStretch(1);
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
        QCoreApplication::processEvents();
    }
    [[nodiscard]] QList<int> tabs() const
    {
        // Tab indexes in the order of kSlots, where slot 2 comes second and slot 4 third.
        QList<int> result;
        for (int slot : TabConfigStore::kSlots)
            result.append(store.tabForSlot(slot));
        return result;
    }
    // The ghosts are children of the window, not of the customiser, so they can still be counted
    // once it is gone.
    [[nodiscard]] int ghosts() const { return int(window.findChildren<NavSlotFlightGhost *>().size()); }
};

bool paintsAnything(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                return true;
    return false;
}

// Plays a drop without a real drag. The enter event comes first, as in a real drag, and sendEvent
// returns only after delivery, so the mime data can live on the stack.
void sendDrop(QWidget *target, int tabIndex)
{
    QMimeData data;
    data.setData(QString::fromLatin1(kNavSlotOptionMime), QByteArray::number(tabIndex));
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(target, &drop);
}

} // namespace

// Compares the pure layout function with hand-computed rectangles, then checks that the list
// widget places its cards by the same numbers.
class NavSwapOptionLayoutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linesAndColumns_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<QRectF>>("cards");
        QTest::addColumn<QStringList>("order");
        const double h = NavOptionCard::kHeight;
        // Two columns share the width with a gap of 10 between them: (360 - 10) / 2 = 175.
        const double half = (360 - 10) / 2.0;
        QTest::newRow("six at 360: three lines of two")
            << 360.0 << 6
            << QList<QRectF>{{0, 0, half, h},           {half + 10, 0, half, h},           {0, h + 10, half, h},
                             {half + 10, h + 10, half, h}, {0, 2 * (h + 10), half, h}, {half + 10, 2 * (h + 10), half, h}}
            << labelsOf(firstOptions(6));
        // With an odd count one card stands alone on the first line, keeping its half width: its
        // left edge is (360 - 175) / 2 = 92.5. It is the last option, Hymns, moved to the front,
        // while the others keep their order.
        QTest::newRow("five at 360: the last alone in front, centred")
            << 360.0 << 5
            << QList<QRectF>{{(360 - half) / 2, 0, half, h}, {0, h + 10, half, h}, {half + 10, h + 10, half, h},
                             {0, 2 * (h + 10), half, h}, {half + 10, 2 * (h + 10), half, h}}
            << QStringList{"Hymns", "Today", "Analyze", "Letters", "Topics"};
        // Two columns would leave only (280 - 10) / 2 = 135 each, so the cards stack at full width
        // instead.
        QTest::newRow("six at 280: one column")
            << 280.0 << 6
            << QList<QRectF>{{0, 0, 280, h},           {0, h + 10, 280, h},     {0, 2 * (h + 10), 280, h},
                             {0, 3 * (h + 10), 280, h}, {0, 4 * (h + 10), 280, h}, {0, 5 * (h + 10), 280, h}}
            << labelsOf(firstOptions(6));
        // A lone option takes the full width, unlike the odd card above, which stays at half.
        QTest::newRow("one at 360: a single full line")
            << 360.0 << 1 << QList<QRectF>{{0, 0, 360, h}} << QStringList{"Today"};
    }

    void linesAndColumns()
    {
        QFETCH(double, width);
        QFETCH(int, count);
        QFETCH(QList<QRectF>, cards);
        QFETCH(QStringList, order);
        const NavSwapOptionLayout layout = navSwapOptionLayout(width, firstOptions(count), NavOptionCard::kHeight);
        QCOMPARE(labelsOf(layout.order), order);
        QCOMPARE(layout.cards, cards);
        // The height ends at the last card's bottom, with no gap after it.
        QCOMPARE(layout.height, cards.constLast().bottom());
    }

    // The widget places its cards by the same layout.
    void listWidgetFollowsTheLayout()
    {
        NavSwapOptionList list;
        list.setOptions(firstOptions(5));
        list.resize(360, list.heightForWidth(360));
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // card() looks up by tab index, not by position; tab 1 is Hymns, which leads the five.
        const NavOptionCard *hymns = list.card(1);
        // The computed left edge is 92.5, and toRect rounds it because widget geometry is in whole
        // pixels.
        QCOMPARE(hymns->geometry(), QRectF((360 - 175) / 2.0, 0, 175, NavOptionCard::kHeight).toRect());
        // Three lines of cards and two gaps of 10.
        QCOMPARE(list.contentHeightForWidth(360), int(3 * NavOptionCard::kHeight + 20));
    }
};

// Covers where the popover stands over its slot and how its dialog ends: a tap on the barrier
// reports nothing, a tap on a chip reports the option and the rectangle it was tapped in.
class QuickSwapPopoverTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void geometryFollowsTheAnchor_data()
    {
        QTest::addColumn<QRectF>("anchor");
        QTest::addColumn<double>("cardWidth");
        QTest::addColumn<double>("anchorX");
        QTest::addColumn<double>("alignment");
        // The caret is 20 wide, so its left edge is the anchor minus the card's left edge minus
        // 10. For the centred slot the anchor is 172 + 38 = 210 and the card starts at 12 + (396 -
        // 300) / 2 = 60, which gives 140.
        QTest::addColumn<double>("caretLeft");
        // W = 420: S = 396.
        QTest::newRow("centred slot") << QRectF(172, 760, 76, 68) << 300.0 << 210.0 << 0.0 << 140.0;
        // The slot's centre is at 0 and is clamped to 24. The card then starts near 14.9, and the
        // caret would come to about -0.9, so it is held at 20.
        QTest::newRow("slot 1 at the left edge, clamped to 24")
            << QRectF(-20, 760, 40, 68) << 300.0 << 24.0 << (12.0 / 396) * 2 - 1 << 20.0;
        // The centre, 418, is clamped to 396. The caret would come to about 280.9 and is held at
        // 300 - 20 - 20 = 260.
        QTest::newRow("slot 5 at the right edge") << QRectF(380, 760, 76, 68) << 300.0 << 396.0 << 384.0 / 396 * 2 - 1
                                                  << 260.0;
        // The card is cut to the span's 396 and starts at 12, so the caret is at 54 - 12 - 10 =
        // 32.
        QTest::newRow("wider card than the span") << QRectF(16, 760, 76, 68) << 500.0 << 54.0 << 42.0 / 396 * 2 - 1
                                                  << 32.0;
    }

    void geometryFollowsTheAnchor()
    {
        QFETCH(QRectF, anchor);
        QFETCH(double, cardWidth);
        QFETCH(double, anchorX);
        QFETCH(double, alignment);
        QFETCH(double, caretLeft);
        const QSizeF screen(420, 860);
        const QuickSwapGeometry g = quickSwapGeometry(screen, anchor, QSizeF(cardWidth, 80));
        // The span leaves 12 free on either side of the 420-wide screen.
        QCOMPARE(g.span.left(), 12.0);
        QCOMPARE(g.span.right(), 408.0);
        QCOMPARE(g.card.bottom(), anchor.top() - 8);
        QCOMPARE(g.anchorX, anchorX);
        QVERIFY(qAbs(g.alignment - alignment) < 1e-9);
        QVERIFY(g.card.left() >= 12 - 1e-9 && g.card.right() <= 408 + 1e-9);
        QVERIFY(qAbs(g.caretLeft - caretLeft) < 1e-6);
        // The caret keeps 20 px from the card's rounded ends.
        QVERIFY(g.caretLeft >= 20 - 1e-9);
        QVERIFY(g.caretLeft + 20 <= g.card.width() - 20 + 1e-9);
        // The pivot sits at the height of the card's bottom edge, 8 above the slot.
        QCOMPARE(g.pivot.y(), anchor.top() - 8);
    }

    void slotOneNearTheLeftEdgeSitsLeft()
    {
        // The centre is 16 + 38 = 54, so the alignment is 42 / 396 * 2 - 1, about -0.79. The card
        // starts near 22.2 and the caret near 21.8 within it, just past the limit of 20.
        const QuickSwapGeometry g = quickSwapGeometry({420, 860}, QRectF(16, 770, 76, 68), QSizeF(300, 80));
        QVERIFY(g.alignment < -0.75);
        QVERIFY(g.card.left() < 40);
        // Under the slot's centre, and clear of the rounded end.
        QVERIFY(qAbs(g.card.left() + g.caretLeft + 10 - 54) < 1e-9);
        QVERIFY(g.caretLeft >= 20);
    }

    void barrierTapChangesNothing()
    {
        QWidget window;
        window.resize(420, 860);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int picks = 0;
        showNavSlotQuickSwap(QRectF(16, 770, 76, 68), &window, firstOptions(6),
                             [&picks](const NavSlotOption &, const QRectF &) { ++picks; });
        QTRY_VERIFY(window.findChild<BarrierDialog *>());
        auto *dialog = window.findChild<BarrierDialog *>();
        QCOMPARE(dialog->accessibleName(), QStringLiteral("Swap quick link"));
        auto *card = window.findChild<NavSlotQuickSwapCard *>();
        QCOMPARE(labelsOf(card->options()), labelsOf(firstOptions(6)));
        // This point lies far above the card, whose bottom edge is at 770 - 8 = 762, so the
        // barrier takes the click.
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(200, 100));
        QTRY_VERIFY(!window.findChild<BarrierDialog *>());
        QCOMPARE(picks, 0);
    }

    void chipPickClosesThenReportsItsRectangle()
    {
        QWidget window;
        window.resize(420, 860);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        std::optional<std::pair<QString, QRectF>> picked;
        showNavSlotQuickSwap(QRectF(16, 770, 76, 68), &window, firstOptions(3),
                             [&](const NavSlotOption &option, const QRectF &from) { picked = {option.label, from}; });
        QTRY_VERIFY(window.findChild<NavSlotQuickSwapCard *>());
        auto *card = window.findChild<NavSlotQuickSwapCard *>();
        // The chip's rectangle is read only when the opening has finished, as the card may still
        // move or grow before that.
        QTRY_COMPARE(window.findChild<BarrierDialog *>()->shown(), 1.0);
        const QRectF chip = card->chipWindowRect(1);
        QVERIFY(!chip.isEmpty());
        // The chip's rectangle is in window coordinates, while mouseClick wants a point within the
        // card.
        const QPoint at = card->mapFrom(&window, chip.center().toPoint());
        QTest::mouseClick(card, Qt::LeftButton, {}, at);
        // Checked without waiting: the pick is reported during the click itself, while the dialog
        // may take longer to go.
        QVERIFY(picked);
        QCOMPARE(picked->first, QStringLiteral("Analyze"));
        QCOMPARE(picked->second, chip);
        QTRY_VERIFY(!window.findChild<BarrierDialog *>());
    }
};

// Drives the bar's replica by mouse and drag events. The hold controller runs towards 1 while a
// slot is pressed and back to 0 when the hold ends or is called off, so its target tells which way
// the trace is going.
class NavReplicaGestureTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void movementCancelsTheHold_data()
    {
        QTest::addColumn<int>("distance");
        QTest::addColumn<bool>("cancelled");
        // The limit is inclusive: 12 px of movement still counts as holding still.
        QTest::newRow("12 px keeps it") << 12 << false;
        QTest::newRow("13 px cancels it") << 13 << true;
    }

    void movementCancelsTheHold()
    {
        QFETCH(int, distance);
        QFETCH(bool, cancelled);
        NavBarReplica replica;
        replica.resize(380, replica.sizeHint().height());
        replica.show();
        QVERIFY(QTest::qWaitForWindowExposed(&replica));
        NavReplicaItem *item = replica.item(1);
        const QPoint down(10, 20);
        QTest::mousePress(item, Qt::LeftButton, {}, down);
        QCOMPARE(item->holdController().target(), 1.0);
        QTest::mouseMove(item, down + QPoint(distance / 2, 0));
        // Distance is measured from the press point, not along the path. In the 12 px case the
        // pointer goes 6 px out and then about 13.4 px across to (0, 12), yet the hold goes on.
        QTest::mouseMove(item, down + QPoint(0, distance));
        QCOMPARE(item->holdController().target(), cancelled ? 0.0 : 1.0);
        // A cancelled hold still animates if the trace had grown at all; one that never left zero
        // has nothing to run back.
        QCOMPARE(item->holdController().isAnimating(), !cancelled || item->holdController().value() > 0);
        QTest::mouseRelease(item, Qt::LeftButton, {}, down);
    }

    void earlyReleaseRunsTheTraceBack()
    {
        NavBarReplica replica;
        replica.resize(380, replica.sizeHint().height());
        replica.show();
        QVERIFY(QTest::qWaitForWindowExposed(&replica));
        QSignalSpy held(&replica, &NavBarReplica::slotHeld);
        NavReplicaItem *item = replica.item(2);
        QTest::mousePress(item, Qt::LeftButton, {}, item->rect().center());
        // As the trace stands 300 ms into the 480 ms hold.
        item->holdController().setValue(300.0 / 480);
        QTest::mouseRelease(item, Qt::LeftButton, {}, item->rect().center());
        QCOMPARE(item->holdController().target(), 0.0);
        // The way back is much quicker than the 480 ms hold.
        QVERIFY(item->holdController().runDuration() <= 160ms);
        QTRY_COMPARE(item->holdProgress(), 0.0);
        // Running back to zero must not be taken for a completed hold.
        QCOMPARE(held.count(), 0);
    }

    void completedHoldSwallowsTheLiftingTap()
    {
        NavBarReplica replica;
        replica.resize(380, replica.sizeHint().height());
        replica.show();
        QVERIFY(QTest::qWaitForWindowExposed(&replica));
        QSignalSpy held(&replica, &NavBarReplica::slotHeld);
        QSignalSpy selected(&replica, &NavBarReplica::slotSelected);
        NavReplicaItem *item = replica.item(4);
        const QPoint at = item->rect().center();
        QTest::mousePress(item, Qt::LeftButton, {}, at);
        item->holdController().setValue(1.0); // the hold's end
        // Reaching 1 reports the hold at once, with the button still down.
        QCOMPARE(held.count(), 1);
        QCOMPARE(held.first().at(0).toInt(), 4);
        QCOMPARE(held.first().at(1).value<QWidget *>(), static_cast<QWidget *>(item));
        // The trace starts back as soon as the hold completes, without waiting for the release.
        QCOMPARE(item->holdController().target(), 0.0);
        QTest::mouseRelease(item, Qt::LeftButton, {}, at);
        QCOMPARE(selected.count(), 0);
        // Only the release that ends the hold is swallowed. A mark left set would swallow this
        // ordinary click too.
        QTest::mouseClick(item, Qt::LeftButton, {}, at);
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.first().at(0).toInt(), 4);
        QCOMPARE(held.count(), 1);
    }

    void dropHoverScalesTheSlot()
    {
        NavBarReplica replica;
        replica.resize(380, replica.sizeHint().height());
        replica.show();
        QVERIFY(QTest::qWaitForWindowExposed(&replica));
        NavReplicaItem *item = replica.item(5);
        QMimeData data;
        // The payload is the option's tab index as decimal text.
        data.setData(QString::fromLatin1(kNavSlotOptionMime), "10");
        QDragEnterEvent enter(item->rect().center(), Qt::MoveAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(item, &enter);
        // The slot has to accept the enter event, or Qt would not deliver a drop to it.
        QVERIFY(enter.isAccepted());
        QTRY_COMPARE(item->scale(), NavReplicaItem::kDropScale);
        QDragLeaveEvent leave;
        QApplication::sendEvent(item, &leave);
        QTRY_COMPARE(item->scale(), 1.0);
    }
};

// Checks the looping swap hint: the frame for a given phase, its still form when animations are
// off, and the outline painting it rests on.
class NavSwapHintTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The motion preference is one object for the whole process. Resetting it after each test
    // keeps a failure midway from leaving animations off for later tests.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void frames_data()
    {
        QTest::addColumn<double>("phase");
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("fade");
        // Where the fingertip's height is not worked out, -1 stands in and the check is left out.
        QTest::addColumn<double>("fingerY"); // below a 68-high slot
        // The outline is drawn up to phase 0.7 and fades over the remaining 0.3. At 0.45 the
        // progress is 0.45 / 0.7, about 0.643; at 0.85 the fade is 0.15 / 0.3 = 0.5. Meanwhile the
        // finger rises from 45 to 19 below the slot.
        QTest::newRow("start") << 0.0 << 0.0 << 1.0 << 68.0 + 45;
        QTest::newRow("still frame") << 0.45 << 0.45 / 0.7 << 1.0 << -1.0;
        QTest::newRow("drawn") << 0.7 << 1.0 << 1.0 << 68.0 + 19;
        QTest::newRow("half faded") << 0.85 << 1.0 << 0.5 << 68.0 + 19;
        QTest::newRow("end") << 1.0 << 1.0 << 0.0 << 68.0 + 19;
    }

    void frames()
    {
        QFETCH(double, phase);
        QFETCH(double, progress);
        QFETCH(double, fade);
        QFETCH(double, fingerY);
        const SwapHintFrame frame = swapHintFrame(phase, QSizeF(76, 68));
        QVERIFY(qAbs(frame.progress - progress) < 1e-9);
        QVERIFY(qAbs(frame.fade - fade) < 1e-9);
        // Both opacities scale with the fade: half faded, the tip has 0.16 and the ring 0.45.
        QVERIFY(qAbs(frame.tipOpacity - 0.32 * fade) < 1e-9);
        QVERIFY(qAbs(frame.ringOpacity - 0.9 * fade) < 1e-9);
        QCOMPARE(frame.fingerCentre.x(), 38.0);
        if (fingerY >= 0)
            QVERIFY(qAbs(frame.fingerCentre.y() - fingerY) < 1e-9);
    }

    void reduceMotionShowsOneStillFrameAndRestarts()
    {
        NavSwapHint hint;
        QVERIFY(hint.clock().isRepeating());
        // The hint already exists here, so it has to react to the change itself, not just read the
        // preference when built.
        MotionPreference::instance().setAnimationsDisabled(true);
        QVERIFY(!hint.clock().isAnimating());
        // The still phase lies before 0.7, so the outline is partly drawn and nothing has faded
        // yet.
        QCOMPARE(hint.phase(), 0.45);
        const SwapHintFrame still = swapHintFrame(hint.phase(), QSizeF(76, 68));
        QVERIFY(qAbs(still.progress - 0.642857) < 1e-5);
        QCOMPARE(still.fade, 1.0);
        QCOMPARE(still.tipOpacity, 0.32);
        MotionPreference::instance().setAnimationsDisabled(false);
        QVERIFY(hint.clock().isRepeating());
    }

    void traceAtZeroPaintsNothing_data()
    {
        QTest::addColumn<double>("progress");
        QTest::addColumn<double>("opacity");
        QTest::addColumn<bool>("paints");
        QTest::newRow("no progress") << 0.0 << 1.0 << false;
        QTest::newRow("no opacity") << 0.5 << 0.0 << false;
        QTest::newRow("a quarter") << 0.25 << 1.0 << true;
    }

    void traceAtZeroPaintsNothing()
    {
        QFETCH(double, progress);
        QFETCH(double, opacity);
        QFETCH(bool, paints);
        QImage image(76, 68, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels; without this fill the alpha test could find paint
        // that was never drawn.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintSlotTrace(painter, QSizeF(image.size()), progress, opacity);
        // Painting has to end before the image's pixels are read.
        painter.end();
        QCOMPARE(paintsAnything(image), paints);
    }

    // The outline grows from its start: a quarter covers less than the whole.
    void traceGrowsAlongTheOutline()
    {
        // Counts the pixels with any alpha at all, so soft edges count like solid ones.
        auto inked = [](double progress) {
            QImage image(76, 68, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            paintSlotTrace(painter, QSizeF(image.size()), progress, 1.0);
            painter.end();
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += qAlpha(image.pixel(x, y)) > 0;
            return count;
        };
        const int quarter = inked(0.25);
        const int whole = inked(1.0);
        QVERIFY(quarter > 0);
        // A loose bound: a quarter of the outline has to cover less than half the pixels of the
        // whole.
        QVERIFY(quarter < whole / 2);
    }
};

// Follows a pick from its option to its slot: the frames in between, the callback that must run
// exactly once, and the cases where no flight is possible and the change is made at once.
class NavSlotFlightTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void frames_data()
    {
        QTest::addColumn<QRectF>("from");
        QTest::addColumn<QRectF>("to");
        QTest::addColumn<double>("t");
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<double>("scale");
        // The ghost moves between the centres of the two rectangles while its scale falls from 1
        // to 0.82. Halfway from (120, 120) to (320, 520) that is (220, 320) at 1 - 0.18 / 2 =
        // 0.91.
        const QRectF a(100, 100, 40, 40);
        QTest::newRow("same centre, start") << a << QRectF(90, 90, 60, 60) << 0.0 << QPointF(120, 120) << 1.0;
        QTest::newRow("same centre, end") << a << QRectF(90, 90, 60, 60) << 1.0 << QPointF(120, 120) << 0.82;
        QTest::newRow("halfway") << a << QRectF(300, 500, 40, 40) << 0.5 << QPointF(220, 320) << 0.91;
    }

    void frames()
    {
        QFETCH(QRectF, from);
        QFETCH(QRectF, to);
        QFETCH(double, t);
        QFETCH(QPointF, centre);
        QFETCH(double, scale);
        const NavSlotFlightFrame frame = navSlotFlightFrame(from, to, t);
        // The box keeps its size whatever the sizes of the two rectangles.
        QCOMPARE(frame.box.size(), QSizeF(96, 56));
        QCOMPARE(frame.box.center(), centre);
        QVERIFY(qAbs(frame.scale - scale) < 1e-9);
    }

    void endRunsOnceEvenWhenRemovedEarly()
    {
        QWidget window;
        window.resize(300, 300);
        window.show();
        int landed = 0;
        runNavSlotFlight(&window, QRectF(0, 0, 40, 40), [&landed] { ++landed; }, navSlotOptions().first(),
                         QRectF(200, 200, 40, 40));
        auto *ghost = window.findChild<NavSlotFlightGhost *>();
        QVERIFY(ghost);
        // The ghost must not catch clicks meant for the widgets beneath it.
        QVERIFY(ghost->testAttribute(Qt::WA_TransparentForMouseEvents));
        // Removing the ghost early still runs the callback, so a pick is not lost with its
        // animation.
        delete ghost;
        QCOMPARE(landed, 1);
        runNavSlotFlight(&window, QRectF(0, 0, 40, 40), [&landed] { ++landed; }, navSlotOptions().first(),
                         QRectF(200, 200, 40, 40));
        QTRY_COMPARE(landed, 2);
        QTRY_VERIFY(!window.findChild<NavSlotFlightGhost *>());
        // A second call could still be waiting in the event queue; it is let through before the
        // count is checked again.
        drainQueuedWork();
        QCOMPARE(landed, 2);
    }

    void zeroRectangleCommitsAtOnce()
    {
        QWidget window;
        window.resize(300, 300);
        auto *slot = new QWidget(&window);
        slot->setGeometry(10, 10, 50, 50);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        int commits = 0;
        // An empty starting rectangle gives the ghost nowhere to fly from, so the commit runs
        // inside this call.
        landNavSlotPick(slot, QRectF(10, 10, 50, 50), navSlotOptions().first(), QRectF(), [&commits] { ++commits; });
        QCOMPARE(commits, 1);
        QVERIFY(!window.findChild<NavSlotFlightGhost *>());
        // A slot gone from the screen commits at once too.
        slot->hide();
        landNavSlotPick(slot, QRectF(10, 10, 50, 50), navSlotOptions().first(), QRectF(100, 100, 40, 40),
                        [&commits] { ++commits; });
        QCOMPARE(commits, 2);
        slot->show();
        landNavSlotPick(slot, QRectF(10, 10, 50, 50), navSlotOptions().first(), QRectF(100, 100, 40, 40),
                        [&commits] { ++commits; });
        // Now the slot is visible and both rectangles are real, so the commit waits for the
        // landing.
        QCOMPARE(commits, 2);
        QVERIFY(window.findChild<NavSlotFlightGhost *>());
        QTRY_COMPARE(commits, 3);
    }

    void tappedOptionFliesThenCommitsOnce()
    {
        CustomizerRig rig;
        // Looked up by tab index: 7 is Today.
        NavOptionCard *today = rig.customizer->optionList()->card(7);
        QVERIFY(today);
        QTest::mouseClick(today, Qt::LeftButton, {}, today->rect().center());
        QVERIFY(rig.customizer->isFlying());
        QCOMPARE(rig.ghosts(), 1);
        QCOMPARE(rig.store.tabForSlot(2), 12); // not before landing
        // A second tap during the flight is ignored; otherwise two ghosts would land and commit
        // twice.
        QTest::mouseClick(today, Qt::LeftButton, {}, today->rect().center());
        QCOMPARE(rig.ghosts(), 1);
        QTRY_COMPARE(rig.store.tabForSlot(2), 7);
        QTRY_VERIFY(!rig.customizer->isFlying());
        // Only the selected slot 2 changes, from 12 to 7.
        QCOMPARE(rig.tabs(), (QList<int>{8, 7, 9, 6}));
        // Paths went back to the options.
        QVERIFY(rig.customizer->optionList()->card(12));
    }

    // A swap that lands while the user holds another option: that option's card,
    // and every card still free, stay; the option sent back shows at once.
    void aSwapKeepsTheOtherCardsAndTheHeldPress()
    {
        CustomizerRig rig;
        NavSwapOptionList *list = rig.customizer->optionList();
        // A QPointer turns null when its card is deleted, so a list that was rebuilt with
        // equal-looking cards is caught.
        QList<QPointer<NavOptionCard>> staying;
        for (NavOptionCard *card : list->cards())
            if (card->option().tabIndex != 7)
                staying.append(card);
        // Without some cards to watch, the loop below would pass without checking anything.
        QVERIFY(staying.size() >= 2);
        NavOptionCard *hymns = list->card(1);
        QVERIFY(hymns);
        QTest::mousePress(hymns, Qt::LeftButton, {}, hymns->rect().center());

        (void)runWithin(rig.store.setSlot(2, 7), 1s);
        QVERIFY(!list->card(7));
        for (const QPointer<NavOptionCard> &card : std::as_const(staying)) {
            QVERIFY2(card, "a card of an option still free was thrown away");
            QCOMPARE(list->card(card->option().tabIndex), card.data());
        }
        NavOptionCard *paths = list->card(12);
        QVERIFY(paths);
        QVERIFY2(paths->isVisible(), "the option sent back is not shown in the turn it comes");

        // The press began before the swap. If the card had been replaced or had lost its press,
        // this release would not count as a tap and no flight would start.
        QTest::mouseRelease(hymns, Qt::LeftButton, {}, hymns->rect().center());
        QVERIFY(rig.customizer->isFlying());
        QTRY_COMPARE(rig.store.tabForSlot(2), 1);
    }

    void flightEndingAfterThePageClosedCommitsNothing()
    {
        CustomizerRig rig;
        NavOptionCard *hymns = rig.customizer->optionList()->card(1);
        QTest::mouseClick(hymns, Qt::LeftButton, {}, hymns->rect().center());
        QCOMPARE(rig.ghosts(), 1);
        // Deletes the customiser in mid-flight. The ghost belongs to the window and flies on, so
        // its ending must not reach into the deleted customiser or change the store.
        delete rig.customizer;
        rig.customizer = nullptr;
        QTRY_COMPARE(rig.ghosts(), 0);
        QCOMPARE(rig.tabs(), (QList<int>{8, 12, 9, 6}));
    }

    void selectedSlotIsTheTarget()
    {
        CustomizerRig rig;
        NavReplicaItem *slot5 = rig.customizer->replica()->item(5);
        // Slot 2 is selected from the start, which is why the other tests tap an option without
        // choosing a slot.
        QCOMPARE(rig.customizer->selectedSlot(), 2);
        QTest::mouseClick(slot5, Qt::LeftButton, {}, slot5->rect().center());
        QCOMPARE(rig.customizer->selectedSlot(), 5);
        QVERIFY(slot5->isSelected());
        NavOptionCard *letters = rig.customizer->optionList()->card(3);
        QTest::mouseClick(letters, Qt::LeftButton, {}, letters->rect().center());
        QTRY_COMPARE(rig.store.tabForSlot(5), 3);
    }

    void droppedLexiconLandsAtOnce_data()
    {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        QTest::newRow("from the options") << QList<int>{8, 12, 9, 6} << QList<int>{8, 12, 10, 6};
        // A tab already in the bar is exchanged, not doubled: 10 moves to slot 4, and slot 2 takes
        // the 9 that was there.
        QTest::newRow("from slot 2, which takes Journal") << QList<int>{8, 10, 9, 6} << QList<int>{8, 9, 10, 6};
    }

    void droppedLexiconLandsAtOnce()
    {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        CustomizerRig rig;
        (void)runWithin(rig.store.setSlot(2, before.at(1)), 1s);
        QCOMPARE(rig.tabs(), before);
        NavOptionCard *lexicon = rig.customizer->optionList()->card(10);
        // A tab that is already in the bar has no card among the options, so there is no drag to
        // build from one.
        if (before.contains(10)) {
            QVERIFY(!lexicon);
        } else {
            QVERIFY(lexicon);
            // The drag a long press starts carries Lexicon's tab under its pill.
            QDrag *drag = lexicon->makeDrag();
            QCOMPARE(drag->mimeData()->data(QString::fromLatin1(kNavSlotOptionMime)), QByteArray("10"));
            QVERIFY(!drag->pixmap().isNull());
            QCOMPARE(lexicon->longPressTimer().interval(), NavOptionCard::kLongPressMs);
            // Qt disposes of a drag once it has been run. This one never is, so it is deleted
            // here.
            delete drag;
        }
        sendDrop(rig.customizer->replica()->item(4), 10);
        // No waiting: the store has changed by the time the drop event returns, and no ghost is
        // launched.
        QCOMPARE(rig.tabs(), after);
        QCOMPARE(rig.ghosts(), 0);
    }
};

LECTORIO_TEST(NavSwapOptionLayoutTest)
LECTORIO_TEST(QuickSwapPopoverTest)
LECTORIO_TEST(NavReplicaGestureTest)
LECTORIO_TEST(NavSwapHintTest)
LECTORIO_TEST(NavSlotFlightTest)
#include "nav_slot_customizer_test.moc"
