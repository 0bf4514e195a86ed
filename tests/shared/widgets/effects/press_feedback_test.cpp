/*
 * Feeds synthetic hover, press, release and drag-away events to PressBounce, InteractiveCard and
 * PressableRow and checks how their look and their tap count answer. The usual pattern is to read
 * the new target or state right after the event with QCOMPARE, then let QTRY_COMPARE turn the
 * event loop until the animated value arrives. Events within a case build on one another, so their
 * order matters: a release leads to another scale when the pointer still hovers. The palette and
 * the animation switch are shared between cases.
 */
#include "platform/motion_preference.h"
#include "shared/widgets/cards/interactive_card.h"
#include "shared/widgets/controls/pressable_row.h"
#include "shared/widgets/effects/press_bounce.h"
#include "support/kit_pointer.h"
#include "support/settled_window.h"
#include "support/test_registry.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "utils/animation_controller.h"

#include <QLabel>
#include <QTest>

using namespace lectorio;
using namespace lectorio::test;
using namespace std::chrono_literals;

namespace {

QWidget *box(QWidget *parent = nullptr)
{
    auto *label = new QLabel(QStringLiteral("content"), parent);
    label->setMinimumSize(120, 40);
    return label;
}

} // namespace

class PressFeedbackTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each test function, even one left early by a failed check, so
    // animations switched off in one case cannot reach the next.
    void cleanup() { MotionPreference::instance().setAnimationsDisabled(false); }

    void bounceShrinksAndSpringsBack()
    {
        int taps = 0;
        PressBounce bounce(box(), [&taps] { ++taps; });
        bounce.resize(120, 40);
        QCOMPARE(bounce.cursor().shape(), Qt::PointingHandCursor);
        hoverIn(&bounce);
        // The target changes within the event itself, while scale() travels there over the run;
        // hence the plain compare here and the waiting one below.
        QCOMPARE(bounce.scaleAnimation().target(), 1.03);
        QCOMPARE(bounce.scaleAnimation().runDuration(), 160ms);
        QTRY_COMPARE(bounce.scale(), 1.03);

        pressOn(&bounce);
        QVERIFY(bounce.isPressed());
        QCOMPARE(bounce.scaleAnimation().target(), 0.94);
        QCOMPARE(bounce.scaleAnimation().runDuration(), 90ms);
        QTRY_COMPARE(bounce.scale(), 0.94);

        // Released while hovered: back to the hover scale along the elastic curve.
        double peak = 0;
        int frames = 0;
        // Connected before the release, so the frames of the spring back are counted from its
        // start.
        connect(&bounce.scaleAnimation(), &AnimationController::valueChanged, this, [&peak, &frames](double value) {
            peak = std::max(peak, value);
            ++frames;
        });
        releaseOn(&bounce);
        QCOMPARE(taps, 1);
        QVERIFY(!bounce.isPressed());
        QCOMPARE(bounce.scaleAnimation().target(), 1.03);
        QCOMPARE(bounce.scaleAnimation().runDuration(), 420ms);
        QCOMPARE(bounce.scaleAnimation().runCurve().type(), QEasingCurve::OutElastic);
        QCOMPARE(bounce.scaleAnimation().runCurve().period(), 0.4);
        double curvePeak = 0;
        // Samples the curve at 101 points, from 0.00 to 1.00. A value above 1 means the run passes
        // its target before settling, and this holds whatever the frame rate.
        for (int i = 0; i <= 100; ++i)
            curvePeak = std::max(curvePeak, bounce.scaleAnimation().runCurve().valueForProgress(i / 100.0));
        QVERIFY(curvePeak > 1.0);
        QTRY_COMPARE(bounce.scale(), 1.03);
        // The overshoot shows in the frames only when the loop turned often enough
        // to land inside it; a busy machine can skip it, the curve above cannot.
        if (frames >= 20)
            QVERIFY2(peak > 1.03, qPrintable(QString::number(peak)));

        // Leaving while pressed drops the press and returns to 1.
        pressOn(&bounce);
        // The pointer is gone as well as the press, so the target is 1.0 and not the hover scale
        // 1.03 that the release above led to.
        hoverOut(&bounce);
        QVERIFY(!bounce.isPressed());
        QCOMPARE(bounce.scaleAnimation().target(), 1.0);
    }

    void cancelledPressSpringsBackToo()
    {
        PressBounce bounce(box(), [] {});
        bounce.resize(120, 40);
        pressOn(&bounce);
        dragAway(&bounce);
        QVERIFY(!bounce.isPressed());
        // Nothing hovered before the press, so the way back ends at 1.0, with the same 420 ms as a
        // completed tap.
        QCOMPARE(bounce.scaleAnimation().target(), 1.0);
        QCOMPARE(bounce.scaleAnimation().runDuration(), 420ms);
    }

    void bounceWithoutActionIsInert()
    {
        // Logs the flags of each builder call. The exact list expected below has three entries,
        // for construction, hover in and hover out, so a rebuild caused by the press or the
        // release would fail the case.
        QList<std::pair<bool, bool>> built;
        PressBounce bounce([&built](bool pressed, bool hovered) {
            built.append({pressed, hovered});
            return box();
        }, {});
        bounce.resize(120, 40);
        QCOMPARE(bounce.cursor().shape(), Qt::ArrowCursor);
        hoverIn(&bounce);
        pressOn(&bounce);
        QCOMPARE(bounce.scale(), 1.0);
        QVERIFY(!bounce.isPressed());
        releaseOn(&bounce);
        hoverOut(&bounce);
        QCOMPARE(built, (QList<std::pair<bool, bool>>{{false, false}, {false, true}, {false, false}}));
        QCOMPARE(bounce.scale(), 1.0);
    }

    void bounceIsImmediateWithoutAnimations()
    {
        MotionPreference::instance().setAnimationsDisabled(true);
        // A pressed scale of 0.92 differs from the 0.94 seen with the default settings, so the
        // check below also proves that the passed value is used.
        PressBounce bounce(box(), [] {}, {.pressedScale = 0.92, .hoverScale = 1.03});
        bounce.resize(120, 40);
        pressOn(&bounce);
        // No waiting here: with animations off, the scale has to be at its end value when the
        // event call returns.
        QCOMPARE(bounce.scale(), 0.92);
        QVERIFY(!bounce.scaleAnimation().isAnimating());
        releaseOn(&bounce);
        QCOMPARE(bounce.scale(), 1.0);
        hoverIn(&bounce);
        QCOMPARE(bounce.scale(), 1.03);
    }

    void cardLiftsGlowsAndSinks()
    {
        // Applied before the card is built, because the expected glow is computed from
        // AppColors::primary().
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("light")));
        int taps = 0;
        InteractiveCard card(box(), [&taps] { ++taps; }, CornerRadii::all(12));
        card.resize(200, 80);
        const QList<BoxShadow> resting = card._shadows();
        QCOMPARE(resting.size(), 2);
        QCOMPARE(resting[0], (BoxShadow{QColor::fromRgba(0x59000000), QPointF(0, 12), 22, -4}));

        hoverIn(&card);
        // _shadows() answers for the new state at once, while shownShadows() reaches that list
        // over time and has to be waited for.
        const QList<BoxShadow> lifted = card._shadows();
        QCOMPARE(lifted[1].color, withAlpha(AppColors::primary(), 0.22));
        QTRY_COMPARE(card.lift(), 3.0);
        QTRY_COMPARE(card.shownShadows(), lifted);

        pressOn(&card);
        QCOMPARE(card._shadows().size(), 1);
        QTRY_COMPARE(card.scale(), 0.98);
        QTRY_COMPARE(card.lift(), 0.0);

        // Leaving while pressed drops both flags: the resting shadows return.
        hoverOut(&card);
        QVERIFY(!card.isPressed());
        QVERIFY(!card.isHovered());
        QCOMPARE(card._shadows(), resting);
        QTRY_COMPARE(card.shownShadows(), resting);
        QTRY_COMPARE(card.scale(), 1.0);
        // Leaving cancelled the press, so no tap was counted; the full tap that follows shows the
        // card still reacts.
        QCOMPARE(taps, 0);
        tap(&card);
        QCOMPARE(taps, 1);
    }

    void cardWithoutActionOnlyHovers()
    {
        InteractiveCard card(box(), {}, CornerRadii::all(12));
        card.resize(200, 80);
        // Pressed with an empty action, the card refuses the press but still tracks the pointer.
        pressOn(&card);
        QVERIFY(!card.isPressed());
        hoverIn(&card);
        QVERIFY(card.isHovered());
        QCOMPARE(card.cursor().shape(), Qt::ArrowCursor);
    }

    void rowKeepsItsPressTintWhenLeft()
    {
        AppColors::applyPalette(BibleThemePalette::byId(QStringLiteral("dark")));
        int taps = 0;
        PressableRow row(box(), [&taps] { ++taps; }, QMargins(10, 8, 10, 8), CornerRadii::all(8),
                         QStringLiteral("Open the voice"));
        row.resize(300, 48);
        QCOMPARE(row.accessibleName(), QStringLiteral("Open the voice"));
        hoverIn(&row);
        QTRY_COMPARE(row.tintAlpha(), 0.06);
        pressOn(&row);
        QTRY_COMPARE(row.tintAlpha(), 0.12);
        QTRY_COMPARE(row.chevronShift(), 0.22);
        QTRY_COMPARE(row.scale(), 0.985);
        hoverOut(&row);
        // Unlike the bounce and the card, the row stays pressed when the pointer leaves, and the
        // later release still counts as a tap.
        QVERIFY(row.isPressed());
        // Leaving starts no run away from the pressed look.
        QVERIFY(waitUntilSettled(row));
        QCOMPARE(row.tintAlpha(), 0.12);
        QCOMPARE(row.chevronShift(), 0.22);
        releaseOn(&row);
        // Falls to 0.0 and not to the hover tint 0.06, since the pointer left before the release.
        QTRY_COMPARE(row.tintAlpha(), 0.0);
        QTRY_COMPARE(row.chevronShift(), 0.0);
        QCOMPARE(taps, 1);
    }
};

LECTORIO_TEST(PressFeedbackTest)
#include "press_feedback_test.moc"
