/*
 * Paints a small outlined tag holding one fixed word. The size hint, the painting and the
 * semantics label share the same text, and the first two share the font, so the box fits what is
 * drawn in it.
 */
#include "features/reader_core/presentation/translation/translation_online_tag.h"

#include "shared/widgets/effects/box_shadow.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace lectorio {

namespace {

QFont onlineTagFont() { return kitFont(9, 800, 0.4); }
const QString &onlineTagText()
{
    static const QString text = QStringLiteral("Online");
    return text;
}

} // namespace

TranslationOnlineTag::TranslationOnlineTag(QWidget *parent) : QWidget(parent)
{
    // The fixed policy holds a layout to the size hint, so the tag does not stretch along the
    // title line.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setSemantics(this, onlineTagText(), false);
}

QSize TranslationOnlineTag::sizeHint() const
{
    const QFontMetricsF metrics(onlineTagFont());
    // Leaves 5 on each side of the text and 2 above and below; rounding up keeps a fractional
    // width from cutting the last letter.
    return {int(std::ceil(metrics.horizontalAdvance(onlineTagText()) + 10)), int(std::ceil(metrics.height() + 4))};
}

void TranslationOnlineTag::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    // The half-pixel inset keeps the 1 wide outline, centred on its path, inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = roundedPath(box, CornerRadii::all(6));
    painter.fillPath(shape, AppColors::surfaceLight());
    painter.setPen(QPen(AppColors::border(), 1));
    painter.drawPath(shape);
    painter.setFont(onlineTagFont());
    painter.setPen(AppColors::textMuted());
    painter.drawText(rect(), Qt::AlignCenter, onlineTagText());
}

} // namespace lectorio
