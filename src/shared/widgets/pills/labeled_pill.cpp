/*
 * Paints the icon and label held by the base class on an outlined pill, with a faint wash of the
 * text colour while it is pressed. The tap callback goes straight to the base class. sizeHint()
 * and paintEvent() repeat the same offsets and have to change together.
 */
#include "shared/widgets/pills/labeled_pill.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kLabeledPillIcon = 16;

QFont labeledPillFont() { return kitFont(13, 700); }

} // namespace

LabeledPill::LabeledPill(QString icon, QString label, std::function<void()> onTap, QWidget *parent)
    : IconLabelSurface(std::move(icon), std::move(label), std::move(onTap), parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The parameter hides the method of the same name and has been moved from by now, so the text
    // is read back from the base class.
    setSemantics(this, this->label(), true);
}

QSize LabeledPill::sizeHint() const
{
    const QFontMetricsF metrics(labeledPillFont());
    // The taller of icon and text sets the height, with 8 px above and below: a text 17.3 high
    // gives 33.3, rounded up to 34.
    return {int(std::ceil(12 + kLabeledPillIcon + 6 + metrics.horizontalAdvance(label()) + 12)),
            int(std::ceil(std::max(kLabeledPillIcon, metrics.height()) + 16))};
}

void LabeledPill::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    paintPill(painter, rect(), AppColors::surface(), AppColors::border());
    // Laid over the fill and outline but under the icon and label, which keep their full strength.
    if (isPressed())
        paintPill(painter, rect(), withAlpha(AppColors::text(), 0.08));
    const double mid = height() / 2.0;
    paintIcon(painter, QRectF(12, mid - kLabeledPillIcon / 2, kLabeledPillIcon, kLabeledPillIcon), icon(), std::nullopt,
              AppColors::textSecondary(), kLabeledPillIcon);
    painter.setFont(labeledPillFont());
    painter.setPen(AppColors::text());
    painter.drawText(QRectF(12 + kLabeledPillIcon + 6, 0, width(), height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, label());
}

} // namespace lectorio
