/*
 * Paints a filled button from the icon and label that IconLabelSurface keeps, and offers a factory
 * for one preset face.
 */
#include "shared/widgets/buttons/sheet_action_button.h"

#include "shared/widgets/effects/smooth_painter.h"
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

// Used for both measuring and drawing, which must agree for the centring to hold.
QFont sheetActionFont() { return kitFont(15, 600); }

} // namespace

SheetActionButton::SheetActionButton(QString icon, QString label, std::function<void()> onTap, QWidget *parent)
    : IconLabelSurface(std::move(icon), std::move(label), std::move(onTap), parent)
{
    setObjectName(QStringLiteral("SheetActionButton"));
    setFixedHeight(48);
    setCursor(Qt::PointingHandCursor);
    // Has to read the stored label: the parameter of the same name was moved from in the
    // initialiser list and may now be empty.
    setToolTip(this->label());
    setAccessibleName(this->label());
}

// The button is returned without a parent, so the caller must place it in a layout or otherwise
// take ownership.
SheetActionButton *SheetActionButton::openInBible(std::function<void()> onTap)
{
    auto *button = new SheetActionButton(QStringLiteral("menu_book"), QStringLiteral("Open In Bible"), std::move(onTap));
    // Replaces the object name set by the constructor, so a lookup for the general name does not
    // find this button.
    button->setObjectName(QStringLiteral("OpenInBibleButton"));
    return button;
}

void SheetActionButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 12, 12);
    painter.fillPath(shape, AppColors::primary());
    if (isPressed())
        painter.fillPath(shape, withAlpha(Qt::black, 0.12));
    const QColor ink = legibleOn(AppColors::primary());
    const double textWidth = QFontMetricsF(sheetActionFont()).horizontalAdvance(label());
    // At width 360 with a text 132 wide the group takes 160, so the icon starts at 100 and the
    // text at 128.
    const double left = (width() - (20 + 8 + textWidth)) / 2;
    paintIcon(painter, QRectF(left, (height() - 20) / 2.0, 20, 20), icon(), std::nullopt, ink, 20);
    painter.setFont(sheetActionFont());
    painter.setPen(ink);
    painter.drawText(QRectF(left + 28, 0, textWidth + 2, height()), Qt::AlignLeft | Qt::AlignVCenter, label());
}

} // namespace lectorio
