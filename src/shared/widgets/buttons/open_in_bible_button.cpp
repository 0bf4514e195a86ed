/*
 * Paints a full-width filled button with its icon and label centred as one group, and leaves the
 * tap callback to TapSurface.
 */
#include "shared/widgets/buttons/open_in_bible_button.h"

#include "shared/widgets/navigation/nav_icon.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/app_theme_contrast.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace lectorio {

namespace {

// The same font must serve for measuring and for drawing, or the group would sit off centre.
QFont openInBibleFont() { return kitFont(15, 600); }

} // namespace

OpenInBibleButton::OpenInBibleButton(std::function<void()> onTap, QWidget *parent) : TapSurface(std::move(onTap), parent)
{
    setObjectName(QStringLiteral("OpenInBibleButton"));
    setFixedHeight(48);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QStringLiteral("Open In Bible"));
}

void OpenInBibleButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(shape, AppColors::primary());
    if (isPressed())
        painter.fillPath(shape, withAlpha(Qt::black, 0.12));
    const QColor ink = legibleOn(AppColors::primary());
    const QString label = QStringLiteral("Open In Bible");
    const double textWidth = QFontMetricsF(openInBibleFont()).horizontalAdvance(label);
    // Icon (20), gap (8) and text are centred together: at width 300 with a text 100 wide, left is
    // (300 - 128) / 2 = 86 and the text begins at 114.
    const double left = (width() - (20 + 8 + textWidth)) / 2;
    paintIcon(painter, QRectF(left, (height() - 20) / 2.0, 20, 20), QStringLiteral("menu_book"), std::nullopt, ink, 20);
    painter.setFont(openInBibleFont());
    painter.setPen(ink);
    // The two spare pixels keep a rounded-down text measure from clipping the last letter.
    painter.drawText(QRectF(left + 28, 0, textWidth + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, label);
}

} // namespace lectorio
