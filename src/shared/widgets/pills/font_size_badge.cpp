/*
 * Formats the font size and zoom texts and paints a pill around whatever text a callback returns.
 * sizeHint() and paintEvent() each call it afresh, so no value is stored here; the owner asks for
 * a repaint, and for a new size, when the value changes.
 */
#include "shared/widgets/pills/font_size_badge.h"

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/pills/pill_paint.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

// Qt 6.4 sets no OpenType features; the application font's figures are already even.
QFont pinchBadgeFont() { return kitFont(13, 700); }

} // namespace

QString fontSizeBadgeText(double size)
{
    return QStringLiteral("Font Size: ") + QString::number(std::lround(size)) + QStringLiteral("pt");
}

// The zoom is a factor and is rounded to a whole percent: 0.6 gives 60% and 0.125 gives 13%.
QString scoreZoomBadgeText(double zoom)
{
    return QStringLiteral("Zoom: ") + QString::number(std::lround(zoom * 100)) + QStringLiteral("%");
}

// The callback must not be empty, since it is called without a check.
PinchValueBadge::PinchValueBadge(std::function<QString()> text, QWidget *parent) : QWidget(parent), _text(std::move(text))
{
    setObjectName(QStringLiteral("PinchValueBadge"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize PinchValueBadge::sizeHint() const
{
    // The pill is the text plus 14 px at each side and 7 px above and below; the shadow room is
    // then added all round.
    const QFontMetricsF metrics(pinchBadgeFont());
    return {int(std::ceil(metrics.horizontalAdvance(_text()) + 28)) + 2 * kShadowRoom,
            int(std::ceil(metrics.height() + 14)) + 2 * kShadowRoom};
}

void PinchValueBadge::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // Takes off the room sizeHint() added, so the shadow is not cut at the widget's edge.
    const QRectF pill = QRectF(rect()).adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom);
    paintBoxShadows(painter, pill, CornerRadii::all(pill.height() / 2), {{QColor(0, 0, 0, 20), QPointF(0, 2), 8, 0}});
    paintPill(painter, pill.adjusted(0.5, 0.5, -0.5, -0.5), AppColors::surface(), AppColors::border());
    painter.setFont(pinchBadgeFont());
    painter.setPen(AppColors::text());
    painter.drawText(pill, Qt::AlignCenter, _text());
}

} // namespace lectorio
