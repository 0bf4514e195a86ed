/*
 * Paints an icon and the button's own text in one shared ink, on no background of its own. The ink
 * is a function called at each paint, so a changed colour shows with the next repaint.
 */
#include "shared/widgets/buttons/book_text_button.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_icon.h"
#include "theme/app_colors.h"

#include <QFontMetrics>
#include <QPainter>

namespace lectorio {
namespace {

QFont bookTextButtonFont() { return kitFont(13.5, QFont::DemiBold); }

} // namespace

BookTextButton::BookTextButton(QString icon, ColourRole ink, QWidget *parent)
    : QAbstractButton(parent), _icon(std::move(icon)), _ink(std::move(ink))
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize BookTextButton::sizeHint() const
{
    // The extra 40 is the 30 before the text, made of 4 margin, 18 icon and 8 gap, plus 10 after
    // it.
    return {QFontMetrics(bookTextButtonFont()).horizontalAdvance(text()) + 40, 32};
}

void BookTextButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QColor ink = isEnabled() ? _ink() : AppColors::textSecondary();
    paintIcon(painter, QRectF(4, (height() - 18) / 2.0, 18, 18), _icon, std::nullopt, ink, 18);
    painter.setPen(ink);
    painter.setFont(bookTextButtonFont());
    painter.drawText(QRectF(30, 0, width() - 30, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace lectorio
