/*
 * Paints the pulsing placeholder cards and runs the fade-and-rise of finished ones. The skeleton
 * measures itself through cardHeight() and sizeHint(), then paintEvent() lays out the same numbers
 * again by hand, so a change to a gap or bar height has to be made in both places. Its pulse
 * controller asks for a repaint on each value, and opacity() turns that value into the strength of
 * the whole painting. The reveal works differently: its controller drives a graphics effect on the
 * wrapper, and the child itself is left alone.
 */
#include "features/consensus/presentation/widgets/consensus_loading.h"

#include "platform/motion_preference.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/effects/surface_effect.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_semantics.h"
#include "theme/app_colors.h"
#include "utils/animation_controller.h"

#include <QEasingCurve>
#include <QPainter>
#include <QVBoxLayout>

namespace lectorio {
namespace {

constexpr int kSketchCardGap = 8;

struct SketchPen {
    QPainter &painter;

    // A negative width is raised to 0, since a widget narrower than the fixed insets would
    // otherwise yield an inverted rectangle.
    void bar(double x, double y, double width, double height = 12) const
    {
        painter.drawRoundedRect(QRectF(x, y, std::max(0.0, width), height), 6, 6);
    }
    void disc(double x, double y, double size) const { painter.drawEllipse(QRectF(x, y, size, size)); }
    // Discs of 22 start 16 apart, so neighbours overlap by 6, as stacked avatars do.
    void stack(double x, double y, int count) const
    {
        for (int i = 0; i < count; ++i)
            disc(x + 16 * i, y, 22);
    }
};

} // namespace

ConsensusLoadingCards::ConsensusLoadingCards(int count, ConsensusSketch sketch, QWidget *parent)
    : QWidget(parent), _count(count), _sketch(sketch), _pulse(new AnimationController(std::chrono::milliseconds(1100), this))
{
    setObjectName(QStringLiteral("ConsensusLoadingCards"));
    setSemantics(this, QStringLiteral("Still comparing"), false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
    // The midpoint is where the pulse rests if it doesn't run: ease-in-out of 0.5 is 0.5, which
    // gives 0.45 + 0.275 = 0.725.
    _pulse->setValue(0.5);
    connect(_pulse, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    repeatWhileAnimating(*_pulse, {}, true);
}

bool ConsensusLoadingCards::isPulsing() const { return _pulse->isAnimating(); }

double ConsensusLoadingCards::opacity() const
{
    return 0.45 + 0.55 * QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(_pulse->value());
}

// Each sum follows its card from top to bottom, padding included: 86 for agreement, 184 for
// disagreement (44 for the heading, two sides of 64, 12 below) and 81 for a reading.
int ConsensusLoadingCards::cardHeight() const
{
    switch (_sketch) {
    case ConsensusSketch::agreement: return 12 + 12 + 6 + 12 + 10 + 22 + 12;
    case ConsensusSketch::disagreement: return 12 + 13 + 6 + 13 + 2 * (8 + 11 + 6 + 11 + 6 + 22) + 12;
    case ConsensusSketch::reading: return 13 + 6 + 16 + 6 + 11 + 6 + 11 + 12;
    }
    return 0;
}

// The gap is counted after the last card too, matching how paintEvent() advances y: three
// agreement skeletons take 3 × (86 + 8) = 282.
QSize ConsensusLoadingCards::sizeHint() const
{
    const int gap = _sketch == ConsensusSketch::reading ? 0 : kSketchCardGap;
    return {200, _count * (cardHeight() + gap)};
}

void ConsensusLoadingCards::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    painter.setOpacity(opacity());
    QColor shape = AppColors::textMuted();
    shape.setAlphaF(0.14f);
    const SketchPen pen{painter};
    const double w = width();
    double y = 0;
    for (int i = 0; i < _count; ++i) {
        const double h = cardHeight();
        if (_sketch == ConsensusSketch::reading) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(shape);
            const double x = 34 + 10;
            const double inner = w - x;
            pen.disc(0, y, 34);
            pen.bar(x, y, 150, 13);
            pen.bar(x, y + 19, 52, 16);
            pen.bar(x + 56, y + 19, 64, 16);
            pen.bar(x, y + 41, inner, 11);
            // Odd rows get a longer last line than even ones, so the rows don't look identical.
            pen.bar(x, y + 58, inner * (i % 2 == 1 ? 0.8 : 0.55), 11);
            y += h;
            continue;
        }
        // The half-pixel inset centres the 1-wide border on whole pixels and keeps it inside the
        // widget.
        painter.setPen(QPen(AppColors::border(), 1));
        painter.setBrush(AppColors::background());
        painter.drawRoundedRect(QRectF(0.5, y + 0.5, w - 1, h - 1), 12, 12);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shape);
        const double x = 12 + 16 + 8;
        const double inner = w - x - 12;
        const bool agreement = _sketch == ConsensusSketch::agreement;
        const double barHeight = agreement ? 12 : 13;
        pen.disc(12, y + 13, 16);
        pen.bar(x, y + 12, inner, barHeight);
        pen.bar(x, y + 12 + barHeight + 6, inner * (agreement ? agreementSecondBar(i) : 0.6), barHeight);
        // The lower edge of the second heading bar: 42 for agreement, 44 for disagreement, counted
        // from the card's top.
        double below = y + 12 + 2 * barHeight + 6;
        if (agreement) {
            pen.stack(12 + 24, below + 10, 3);
        } else {
            for (double fraction : {0.9, 0.7}) {
                below += 8;
                const double sideX = 12 + 24;
                // The side's vertical rule uses the border colour, so the brush must return to the
                // muted shape before the bars are drawn.
                painter.setBrush(AppColors::border());
                painter.drawRect(QRectF(sideX, below, 2, 11 + 6 + 11 + 6 + 22));
                painter.setBrush(shape);
                const double sideInner = w - sideX - 12 - 12;
                pen.bar(sideX + 12, below, sideInner, 11);
                pen.bar(sideX + 12, below + 17, sideInner * fraction, 11);
                pen.stack(sideX + 12, below + 34, 1);
                below += 11 + 6 + 11 + 6 + 22;
            }
        }
        y += h + kSketchCardGap;
    }
}

// The delay is part of the controller's own duration, so no separate timer is needed; revealed()
// later separates the waiting from the fading.
AnalysisReveal::AnalysisReveal(QWidget *child, std::chrono::milliseconds delay, bool animate, QWidget *parent)
    : QWidget(parent), _child(child), _delay(delay),
      _progress(new AnimationController(delay + std::chrono::milliseconds(420), this)), _effect(new SurfaceEffect(this))
{
    auto *column = flushColumn(this);
    column->addWidget(child);
    setGraphicsEffect(_effect);
    connect(_progress, &AnimationController::valueChanged, this, &AnalysisReveal::apply);
    if (!animate || MotionPreference::instance().animationsDisabled())
        _progress->setValue(1);
    else
        _progress->forward();
    // Sets the starting opacity and offset at once, without waiting for the controller to report a
    // value.
    apply();
}

// Converts progress over delay plus fade into progress over the fade alone. With a delay of 180
// the total is 600: at 0.5, 300 ms have passed, 120 of them in the fade, so 120 / 420 = 0.29 eases
// to about 0.64. During the delay the result is negative and clamps to 0. The 420 must match the
// duration given in the constructor.
double AnalysisReveal::revealed() const
{
    const double total = double((_delay + std::chrono::milliseconds(420)).count());
    const double after = std::clamp((_progress->value() * total - double(_delay.count())) / 420.0, 0.0, 1.0);
    return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(after);
}

void AnalysisReveal::apply()
{
    const double v = revealed();
    _effect->setOpacity(v);
    _effect->setTranslation({0, (1 - v) * 10});
}

} // namespace lectorio
