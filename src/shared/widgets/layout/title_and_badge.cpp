/*
 * Picks one of two arrangements by width. The height reported and the geometry set both go through
 * badgeBesideAt, so a parent that honours heightForWidth gives the room that place() then uses. No
 * QLayout is involved: the children are placed by hand on each resize and on each layout request.
 */
#include "shared/widgets/layout/title_and_badge.h"

#include "shared/widgets/layout/height_for_width.h"
#include "shared/widgets/text/kit_text.h"

#include <QEvent>

#include <algorithm>

namespace lectorio {

namespace {

constexpr int kBesideGap = 8;
constexpr int kBelowGap = 6;

} // namespace

TitleAndBadge::TitleAndBadge(KitText *title, QWidget *badge, QWidget *parent)
    : QWidget(parent), _title(title), _badge(badge)
{
    _title->setParent(this);
    _badge->setParent(this);
    setSizePolicy(heightForWidthPolicy(QSizePolicy::Preferred, QSizePolicy::Preferred));
}

bool TitleAndBadge::badgeBesideAt(int width) const
{
    // At a width of 300 with a badge 80 wide, the title gets 300 - 80 - 8 = 212.
    const int room = width - _badge->sizeHint().width() - kBesideGap;
    if (room <= 0)
        return false;
    KitTextStyle unlimited = _title->style();
    const int limit = unlimited.maxLines;
    // With the limit lifted, the count is of the lines the full text needs. A title that has no
    // limit cannot be cut, so it stays beside the badge.
    unlimited.maxLines = 0;
    return limit <= 0 || KitText::linesFor(_title->text(), unlimited, room).size() <= limit;
}

int TitleAndBadge::heightForWidth(int width) const
{
    const int badge = _badge->sizeHint().height();
    if (badgeBesideAt(width))
        return std::max(_title->heightForWidth(width - _badge->sizeHint().width() - kBesideGap), badge);
    return _title->heightForWidth(std::max(1, width)) + kBelowGap + badge;
}

QSize TitleAndBadge::sizeHint() const
{
    const int width = _title->sizeHint().width() + kBesideGap + _badge->sizeHint().width();
    return {width, heightForWidth(width)};
}

// The badge's width is the floor, as the title can wrap; the height is left to heightForWidth.
QSize TitleAndBadge::minimumSizeHint() const { return {_badge->sizeHint().width(), 0}; }

void TitleAndBadge::place()
{
    const QSize badge = _badge->sizeHint();
    if (badgeBesideAt(width())) {
        const int room = width() - badge.width() - kBesideGap;
        _title->setGeometry(0, 0, room, _title->heightForWidth(room));
        _badge->setGeometry(width() - badge.width(), 0, badge.width(), badge.height());
        return;
    }
    const int titleHeight = _title->heightForWidth(width());
    _title->setGeometry(0, 0, width(), titleHeight);
    _badge->setGeometry(0, titleHeight + kBelowGap, badge.width(), badge.height());
}

void TitleAndBadge::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

bool TitleAndBadge::event(QEvent *event)
{
    // The title or the badge changed its size: laid out again, and asked anew.
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        // Placed here as well, because no resize event follows when the parent leaves the size as
        // it was.
        place();
        return true;
    }
    return QWidget::event(event);
}

} // namespace lectorio
