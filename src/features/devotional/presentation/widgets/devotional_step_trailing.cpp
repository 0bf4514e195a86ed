/*
 * Sizes and paints a tile's right end in one of two forms chosen at construction: a pill with a
 * label and arrow, or a bare chevron. The size hint and the paint handler add up the same
 * constants and measure the same font, so a change to one form's layout has to reach both.
 */
#include "features/devotional/presentation/widgets/devotional_step_trailing.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {
namespace {

constexpr double kContinuePadX = 12;
constexpr double kContinueArrow = 14;
constexpr double kContinueGap = 4;
constexpr double kTrailingChevron = 20;

QFont continueFont()
{
    return kitFont(12.5, 700);
}
QString continueLabel()
{
    return QStringLiteral("Continue");
}

} // namespace

DevotionalStepTrailing::DevotionalStepTrailing(QColor tint, bool current, QWidget *parent)
    : QWidget(parent), _tint(std::move(tint)), _current(current)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Only the pill carries text, so only it gets an accessible name.
    setAccessibleName(_current ? continueLabel() : QString());
}

QSize DevotionalStepTrailing::sizeHint() const
{
    if (!_current)
        return {int(kTrailingChevron), int(kTrailingChevron)};
    const QFontMetricsF metrics(continueFont());
    // Padding, label, gap, arrow, padding: a label 60.3 px wide gives 12 + 60.3 + 4 + 14 + 12 =
    // 102.3, rounded up to 103 so that the arrow keeps its right padding.
    const double width =
        kContinuePadX + metrics.horizontalAdvance(continueLabel()) + kContinueGap + kContinueArrow + kContinuePadX;
    return {int(std::ceil(width)), 30};
}

void DevotionalStepTrailing::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    if (!_current) {
        paintIcon(painter,
                  QRectF((width() - kTrailingChevron) / 2, (height() - kTrailingChevron) / 2, kTrailingChevron,
                         kTrailingChevron),
                  QStringLiteral("chevron_right"), std::nullopt, withAlpha(Qt::white, 0.72), kTrailingChevron);
        // The chevron form ends here; everything below belongs to the pill.
        return;
    }
    paintPill(painter, rect().toRectF().adjusted(0.5, 0.5, -0.5, -0.5), withAlpha(_tint, 0.55),
              withAlpha(Qt::white, 0.25));
    painter.setFont(continueFont());
    painter.setPen(Qt::white);
    const double labelWidth = QFontMetricsF(continueFont()).horizontalAdvance(continueLabel());
    // One extra pixel of width guards the last glyph against rounding; the arrow's position is
    // reckoned from the bare label width.
    painter.drawText(QRectF(kContinuePadX, 0, labelWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     continueLabel());
    // With a 60.3 px label the arrow starts at 12 + 60.3 + 4 = 76.3.
    paintIcon(painter,
              QRectF(kContinuePadX + labelWidth + kContinueGap, (height() - kContinueArrow) / 2, kContinueArrow,
                     kContinueArrow),
              QStringLiteral("arrow_forward"), std::nullopt, Qt::white, kContinueArrow);
}

} // namespace lectorio
