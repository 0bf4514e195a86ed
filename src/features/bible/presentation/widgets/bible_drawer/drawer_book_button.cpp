/*
 * Draws one book name that shrinks to its cell. The font size is worked out afresh from the
 * current width and weight at each paint, so a resize or a change of the open state needs no
 * stored size to be updated.
 */
#include "features/bible/presentation/widgets/bible_drawer/drawer_book_button.h"

#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/text/kit_semantics.h"
#include "shared/widgets/text/kit_text.h"
#include "theme/app_colors.h"
#include "theme/colour_blend.h"

#include <QFontMetricsF>
#include <QPainter>

namespace lectorio {

namespace {

constexpr double kSidePadding = 6;

// Measuring and drawing share this font, so the bolder open state is fitted at its own width.
QFont bookFont(double size, bool expanded) { return kitFont(size, expanded ? 700 : 500); }

} // namespace

DrawerBookButton::DrawerBookButton(QString bookId, QString name, Qt::Alignment alignment, std::function<void()> onTap,
                                   QWidget *parent)
    : TapSurface(std::move(onTap), parent), _bookId(std::move(bookId)), _name(std::move(name)), _alignment(alignment)
{
    // Reads the member, because the parameter has already been moved from.
    setObjectName(QStringLiteral("DrawerBook:") + _bookId);
    setFixedHeight(kHeight);
    // Ignoring the width hint lets the layout set the width, so a long name does not widen its
    // column.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    setSemantics(this, _name, true);
}

void DrawerBookButton::setExpanded(bool expanded)
{
    if (expanded == _expanded)
        return;
    _expanded = expanded;
    update();
}

double DrawerBookButton::shownFontSize() const
{
    const double room = std::max(1.0, width() - 2 * kSidePadding);
    const double natural = QFontMetricsF(bookFont(kFontSize, _expanded)).horizontalAdvance(_name);
    // At width 120 the room is 108; a name 135 wide at size 15 is drawn at 15 * 108 / 135 = 12.
    // The division is reached only when the name is wider than the room, which is at least 1.
    return natural <= room ? kFontSize : kFontSize * room / natural;
}

void DrawerBookButton::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    if (isPressed())
        painter.fillRect(rect(), withAlpha(AppColors::text(), 0.06));
    painter.setFont(bookFont(shownFontSize(), _expanded));
    painter.setPen(withAlpha(AppColors::text(), _expanded ? 1.0 : 0.5));
    painter.drawText(QRectF(rect()).adjusted(kSidePadding, 0, -kSidePadding, 0), _alignment | Qt::AlignVCenter, _name);
}

} // namespace lectorio
