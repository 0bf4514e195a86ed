/*
 * Sizes and paints a pill-shaped tap target without child widgets. The constructor fixes the
 * widget at sizeHint, which measures the label and adds the tap band above and below. pillRect
 * takes that band off again, and paintEvent draws inside the result. Measuring and painting share
 * one font helper and the same paddings, so a change to one needs the same change in the other.
 */
#include "features/analyze/presentation/widgets/analyze_ghost_add_pill.h"

#include "features/analyze/presentation/widgets/analyze_picker_painters.h"
#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kGhostCircle = 16;

QFont ghostPillFont() { return kitFont(12, 700); }

// The taller of circle and text line sets the height, with 7 px above and below: for a text line
// of 15 the circle's 16 wins and the pill is 30 high.
double ghostPillHeight() { return 7 + std::max(kGhostCircle, QFontMetricsF(ghostPillFont()).height()) + 7; }

} // namespace

AnalyzeGhostAddPill::AnalyzeGhostAddPill(QString label, std::function<void()> onTap, QWidget *parent)
    : TapSurface(std::move(onTap), parent), _label(std::move(label))
{
    setObjectName(QStringLiteral("AnalyzeGhostAddPill"));
    setSemantics(this, _label, true);
    setFixedSize(sizeHint());
}

QSize AnalyzeGhostAddPill::sizeHint() const
{
    const double width = 14 + kGhostCircle + 6 + QFontMetricsF(ghostPillFont()).horizontalAdvance(_label) + 14;
    return {int(std::ceil(width)), int(std::ceil(ghostPillHeight())) + 2 * kBand};
}

QRectF AnalyzeGhostAddPill::pillRect() const { return {0, double(kBand), double(width()), height() - 2.0 * kBand}; }

// The repaint is needed because paintEvent reads isPressed() to lay the darker tint over the fill.
void AnalyzeGhostAddPill::pressChanged(bool) { update(); }

void AnalyzeGhostAddPill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF pill = pillRect();
    const QPainterPath shape = roundedPath(pill, CornerRadii::all(pill.height() / 2));
    painter.fillPath(shape, withAlpha(AppColors::surface(), 0.6));
    if (isPressed())
        painter.fillPath(shape, withAlpha(AppColors::text(), 0.08));
    // The outline is given a size but no position, so the painter moves to the pill's corner for
    // it and back before the circle, whose coordinates are the widget's.
    painter.save();
    painter.translate(pill.topLeft());
    ghostAddPillOutline().paint(painter, pill.size());
    painter.restore();

    const QRectF circle(pill.left() + 14, pill.center().y() - kGhostCircle / 2, kGhostCircle, kGhostCircle);
    painter.setBrush(AppColors::surface());
    QPen ring(QColor::fromRgba(kAnalyzeOutlineInk));
    ring.setWidthF(1.5);
    painter.setPen(ring);
    // Half of the 1.5 px pen comes off each side, so the stroke stays inside the 16 px circle.
    painter.drawEllipse(circle.adjusted(0.75, 0.75, -0.75, -0.75));
    paintIcon(painter, circle.adjusted(2.5, 2.5, -2.5, -2.5), QStringLiteral("add"), std::nullopt,
              AppColors::textSecondary(), 11);
    painter.setFont(ghostPillFont());
    painter.setPen(AppColors::textSecondary());
    painter.drawText(QRectF(circle.right() + 6, pill.top(), pill.right() - circle.right() - 6, pill.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, _label);
}

} // namespace lectorio
