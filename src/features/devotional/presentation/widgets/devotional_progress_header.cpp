/*
 * Builds a title row with a percentage above an animated striped bar. Two controllers drive the
 * bar: one eases the filled share, the other repeats to make the stripes drift. Both end in
 * drawStripes(), which packs their current values into a DevotionalStripePainter that does the
 * actual drawing.
 */
#include "features/devotional/presentation/widgets/devotional_progress_header.h"

#include "features/devotional/presentation/widgets/devotional_ratio_bar.h"
#include "platform/motion_preference.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/layout/box_layouts.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"
#include "theme/motion.h"
#include "utils/animation_controller.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

using namespace std::chrono_literals;

constexpr auto kStripeCycle = 2400ms;
constexpr auto kProgressEase = 650ms;
constexpr int kProgressBarHeight = 8;

// Builds slanted parallelograms whose top edge sits h to the right of the bottom one, so an
// 8-pixel bar leans them by 8 pixels. The shapes run past both ends of the filled part and rely on
// the caller's clip.
QList<QPolygonF> stripesFrom(double offset, const DevotionalStripePainter &stripes, const QSizeF &size)
{
    const double w = std::clamp(stripes.progress * size.width(), 0.0, size.width());
    const double h = size.height();
    QList<QPolygonF> shapes;
    if (w <= 0)
        return shapes;
    const double period = DevotionalStripePainter::kPeriod;
    const double width = DevotionalStripePainter::kStripeWidth;
    // Starting a period plus the slant left of zero keeps the left end covered as phase pushes the
    // stripes right. A phase of 0.25 shifts them a quarter period, and a full 1 lands each on its
    // neighbour's old place, so the cycle restarts without a jump.
    for (double d = -period - h; d < w + period; d += period) {
        const double x = d + stripes.phase * period + offset;
        shapes.append(QPolygonF({QPointF(x, h), QPointF(x + h, 0), QPointF(x + h + width, 0), QPointF(x + width, h)}));
    }
    return shapes;
}

} // namespace

// An empty plan counts as 0 rather than dividing by zero; 3 of 4 gives 0.75. The result is not
// clamped here, setValue() does that for the bar.
double DevotionalProgressHeader::fraction(int done, int total)
{
    return total == 0 ? 0.0 : double(done) / total;
}

DevotionalProgressHeader::DevotionalProgressHeader(int done, int total, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DevotionalProgressHeader"));
    const double share = fraction(done, total);
    auto *column = flushColumn(this, 0);
    auto *row = flushRow(nullptr);
    row->addWidget(new KitText(QStringLiteral("Today's Progress"),
                               {.font = kitFont(16, 700), .colour = &AppColors::text, .wrap = false}));
    row->addStretch(1);
    row->addWidget(new KitText(devotionalPercentText(share),
                               {.font = kitFont(16, 700), .colour = &AppColors::primary, .wrap = false}));
    // The row was made without a parent; adding it to the column gives it and its texts to this
    // widget.
    column->addLayout(row);
    column->addSpacing(10);
    column->addWidget(new DevotionalProgressBar(share));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

DevotionalProgressBar::DevotionalProgressBar(double value, QWidget *parent)
    : QWidget(parent), _phase(new AnimationController(kStripeCycle, this)),
      _progress(new AnimationController(kProgressEase, this))
{
    setFixedHeight(kProgressBarHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The stripes' drift is drawn over the card as it was, not with it.
    connect(_phase, &AnimationController::valueChanged, this,
            [this] { _frames.paint(rect(), [this](QPainter &painter, const QRect &) { drawStripes(painter); }); });
    // A change of the filled share takes the ordinary update() route through paintEvent(), unlike
    // the drift above.
    connect(_progress, &AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    repeatWhileAnimating(*_phase);
    // Comes after the connections so that the first easing already triggers repaints.
    setValue(value);
}

void DevotionalProgressBar::setValue(double value)
{
    // Clamping first keeps the target within 0 to 1: 1.25 eases to a full bar.
    _progress->animateTo(std::clamp(value, 0.0, 1.0), motionDuration(kProgressEase), easeOutCubicCurve());
}

double DevotionalProgressBar::drawnProgress() const
{
    return _progress->value();
}

void DevotionalProgressBar::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Must run before drawStripes(), while nothing of the bar is painted yet; the drift frames go
    // through the same _frames.
    _frames.keepBeneath(painter, event->region());
    drawStripes(painter);
}

void DevotionalProgressBar::drawStripes(QPainter &painter) const
{
    // The painter may belong to _frames, so its state is restored afterwards, and the clip is
    // intersected to keep any limit the caller set.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(roundedPath(rect().toRectF(), CornerRadii::all(8)), Qt::IntersectClip);
    const DevotionalStripePainter stripes{.progress = _progress->value(),
                                          .phase = _phase->value(),
                                          .fill = AppColors::primary(),
                                          .track = withAlpha(AppColors::textMuted(), 0.2)};
    stripes.paint(painter, size().toSizeF());
    painter.restore();
}

QList<QPolygonF> DevotionalStripePainter::lightStripes(const QSizeF &size) const
{
    return stripesFrom(0, *this, size);
}

QList<QPolygonF> DevotionalStripePainter::darkStripes(const QSizeF &size) const
{
    // Half a period of offset places the dark stripes midway between the starts of the light ones.
    return stripesFrom(kPeriod / 2, *this, size);
}

bool DevotionalStripePainter::shouldRepaint(const DevotionalStripePainter &old) const
{
    return !(*this == old);
}

void DevotionalStripePainter::paint(QPainter &painter, const QSizeF &size) const
{
    const double h = size.height();
    const double radius = h / 2;
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.fillPath(roundedPath(QRectF(QPointF(0, 0), size), CornerRadii::all(radius)), track);
    // Same clamp as in stripesFrom(): progress 0.5 on a 200-pixel bar fills 100. At zero only the
    // track is drawn.
    const double w = std::clamp(progress * size.width(), 0.0, size.width());
    if (w > 0) {
        const QRectF filled(0, 0, w, h);
        // Set after the track is painted, so the track keeps its full width while gradient and
        // stripes stay inside the rounded fill.
        painter.setClipPath(roundedPath(filled, CornerRadii::all(radius)), Qt::IntersectClip);
        QLinearGradient gradient(0, 0, 0, h);
        gradient.setColorAt(0, lerpColor(fill, Qt::white, 0.16));
        gradient.setColorAt(0.5, fill);
        gradient.setColorAt(1, lerpColor(fill, Qt::black, 0.12));
        painter.fillRect(filled, gradient);
        const QList<QPolygonF> light = lightStripes(size);
        const QList<QPolygonF> dark = darkStripes(size);
        // One index serves both lists because the offset moves the stripes without changing how
        // many there are.
        for (qsizetype i = 0; i < light.size(); ++i) {
            painter.setBrush(QColor(255, 255, 255, 51));
            painter.drawPolygon(light[i]);
            painter.setBrush(QColor(0, 0, 0, 31));
            painter.drawPolygon(dark[i]);
        }
    }
    painter.restore();
}

} // namespace lectorio
