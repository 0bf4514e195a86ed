/*
 * Draws a pill-shaped chip by hand and calls a stored callback when it is clicked. The size hint
 * and the painting share one font, one look and the same dot measures, so a change to one must be
 * matched in the other. Selection is fixed at construction here: a click only reports the tap and
 * leaves the chip's own state as it was.
 */
#include "features/analysis/presentation/widgets/analysis_focus_chip.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_text.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace lectorio {
namespace {

constexpr double kFocusChipDot = 8;
constexpr double kFocusChipDotGap = 6;

QColor focusChipAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(float(alpha));
    return colour;
}

} // namespace

AnalysisFocusChip::AnalysisFocusChip(QString label, QColor colour, bool selected, bool dot, std::function<void()> onTap,
                                     AnalysisFocusChipLook look, QWidget *parent)
    : QWidget(parent), _label(std::move(label)), _colour(std::move(colour)), _selected(selected), _dot(dot),
      _onTap(std::move(onTap)), _look(look)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

QFont AnalysisFocusChip::labelFont() const { return kitFont(_look.fontSize, 700); }

// The label's width is capped first, then the dot and padding are added. With the default look, a
// 40 px label and a dot give 40 + 14 + 20 = 74 px across. Rounding up keeps a fractional text
// width from being cut.
QSize AnalysisFocusChip::sizeHint() const
{
    const QFontMetricsF metrics(labelFont());
    const double text = std::min(_look.labelLimit, metrics.horizontalAdvance(_label));
    const double inner = text + (_dot ? kFocusChipDot + kFocusChipDotGap : 0);
    return {int(std::ceil(inner + 2 * _look.across)),
            int(std::ceil(std::max(metrics.height(), kFocusChipDot) + 2 * _look.down))};
}

void AnalysisFocusChip::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const double border = _selected ? 1.4 : 1.0;
    // The box is inset by half the pen width, because a stroke is centred on its path and would
    // otherwise be clipped at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.setPen(QPen(focusChipAlpha(_colour, _selected ? 0.9 : 0.4), border));
    painter.setBrush(focusChipAlpha(_colour, _selected ? 0.22 : 0.1));
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    double x = _look.across;
    if (_dot) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(_colour);
        painter.drawEllipse(QPointF(x + kFocusChipDot / 2, height() / 2.0), kFocusChipDot / 2, kFocusChipDot / 2);
        x += kFocusChipDot + kFocusChipDotGap;
    }
    painter.setFont(labelFont());
    painter.setPen(_colour);
    const QFontMetricsF metrics(painter.font());
    const QRectF textBox(x, 0, width() - x - _look.across, height());
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                     metrics.elidedText(_label, Qt::ElideRight, std::min(_look.labelLimit, textBox.width())));
}

// Releasing outside the chip does nothing, so sliding off it cancels the tap.
void AnalysisFocusChip::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _onTap)
        _onTap();
}

} // namespace lectorio
