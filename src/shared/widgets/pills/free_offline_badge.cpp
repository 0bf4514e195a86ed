/*
 * Paints an icon and a constant label inside an outlined pill. sizeHint() and paintEvent() use the
 * same font and the same offsets, so a change to a gap or to the padding has to be made in both.
 * The label is painted rather than held by a child widget, and so the constructor also passes it
 * to setSemantics().
 */
#include "shared/widgets/pills/free_offline_badge.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

constexpr double kBadgeIcon = 12;

QFont freeOfflineFont() { return kitFont(10.5, 700, 0.3); }
QString freeOfflineLabel() { return QString::fromUtf8(FreeOfflineBadge::kLabel); }

} // namespace

FreeOfflineBadge::FreeOfflineBadge(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSemantics(this, freeOfflineLabel(), false);
}

QSize FreeOfflineBadge::sizeHint() const
{
    const QFontMetricsF metrics(freeOfflineFont());
    // Padding 8, icon 12, gap 5, text, padding 9: a text 100.2 wide gives 134.2, rounded up to 135
    // so that its end is not cut.
    return {int(std::ceil(8 + kBadgeIcon + 5 + metrics.horizontalAdvance(freeOfflineLabel()) + 9)),
            int(std::ceil(metrics.height() + 8))};
}

void FreeOfflineBadge::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    paintPill(painter, QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), AppColors::surface(), AppColors::border());
    paintIcon(painter, QRectF(8, (height() - kBadgeIcon) / 2, kBadgeIcon, kBadgeIcon), QStringLiteral("cloud_off"),
              std::nullopt, AppColors::textMuted(), kBadgeIcon);
    painter.setFont(freeOfflineFont());
    painter.setPen(AppColors::textMuted());
    painter.drawText(QRectF(8 + kBadgeIcon + 5, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter,
                     freeOfflineLabel());
}

} // namespace lectorio
