/*
 * Lays out, paints and wires the narrow layout's bar. barRect is the common measure: painting and
 * the four slot entries follow it, while the seal stands in a taller box around it. Changing the
 * attachment or the inset lays the entries out again at once, because the widget's size may stay
 * the same and bring no resize event. Taps and holds leave as signals; the selection is set from
 * outside through setSelectedIndex.
 */
#include "shared/widgets/shell/bottom_nav_bar.h"

#include "shared/state/tab_config_store.h"
#include "shared/widgets/effects/smooth_painter.h"
#include "shared/widgets/navigation/nav_entries.h"
#include "theme/app_colors.h"

#include <QPainter>
#include <QPainterPath>

namespace lectorio {

BottomNavBar::BottomNavBar(QWidget *parent) : QWidget(parent), _seal(new CenterSealNavItem(this))
{
    setObjectName(QStringLiteral("BottomNavBar"));
    for (int i = 0; i < 4; ++i) {
        auto *item = new OvalNavItem(this);
        const int slot = TabConfigStore::kSlots[i];
        item->setHoldEnabled(true);
        // The tab is read when the tap comes, so an entry follows later changes of its option; the
        // slot number of a hold is fixed here.
        connect(item, &OvalNavItem::tapped, this, [this, item] { Q_EMIT tabTapped(item->option().tabIndex); });
        connect(item, &OvalNavItem::held, this, [this, item, slot] { Q_EMIT slotHeld(slot, item); });
        _items.append(item);
    }
    _seal->setHoldEnabled(true);
    // The seal has no option of its own: it stands for tab 2, which setSelectedIndex also relies
    // on.
    connect(_seal, &CenterSealNavItem::tapped, this, [this] { Q_EMIT tabTapped(2); });
    connect(_seal, &CenterSealNavItem::held, this, [this] { Q_EMIT sealHeld(_seal); });
    setAttribute(Qt::WA_TranslucentBackground);
}

void BottomNavBar::setAttached(bool attached)
{
    if (attached == _attached)
        return;
    _attached = attached;
    for (OvalNavItem *item : std::as_const(_items))
        item->setOffsets(-3, attached ? 2 : -3);
    _seal->setLift(attached ? 10 : 4, attached ? 3 : 1);
    layoutEntries();
    update();
}

void BottomNavBar::setBottomInset(double inset)
{
    _inset = inset;
    layoutEntries();
}

void BottomNavBar::setSelectedIndex(int index)
{
    // Compared with the options the entries hold now, so set the options before the index.
    for (OvalNavItem *item : std::as_const(_items))
        item->setSelected(item->option().tabIndex == index);
    _seal->setSelected(index == 2);
}

void BottomNavBar::setSlotOptions(const QList<NavSlotOption> &options)
{
    // A shorter list leaves the remaining entries as they were, and surplus options are ignored.
    for (qsizetype i = 0; i < _items.size() && i < options.size(); ++i)
        _items[i]->setOption(options[i]);
}

int BottomNavBar::preferredHeight() const
{
    // With an inset of 34 this gives 116 attached and 132 floating; a fraction is cut off.
    return int(_attached ? kAttachedBox + _inset : 2 + kFloatingBox + _inset);
}

QRectF BottomNavBar::barRect() const
{
    // The attached surface includes the inset, so it reaches the bottom edge, while the entries
    // keep to its upper 58 px. The floating bar ends above the inset instead.
    if (_attached)
        return QRectF(0, height() - (kAttachedBar + _inset), width(), kAttachedBar + _inset);
    const double boxTop = height() - _inset - kFloatingBox;
    return QRectF(16, boxTop + kFloatingBox - kFloatingBar, width() - 32, kFloatingBar);
}

void BottomNavBar::resizeEvent(QResizeEvent *) { layoutEntries(); }

void BottomNavBar::layoutEntries()
{
    const QRectF bar = barRect();
    const double rowHeight = _attached ? kAttachedBar : kFloatingBar;
    // The gap for the seal is taken out first and the rest split in four. Floating at a width of
    // 390, the bar is 358 wide and a share is (358 - 88) / 4 = 67.5, so the entries start at 16,
    // 83.5, 239 and 306.5.
    const double share = (bar.width() - kSealGap) / 4.0;
    for (int i = 0; i < _items.size(); ++i) {
        const double left = bar.left() + share * i + (i >= 2 ? kSealGap : 0);
        _items[i]->setGeometry(QRectF(left, bar.top(), share, rowHeight).toRect());
    }
    const double boxTop = _attached ? height() - (kAttachedBox + _inset) : height() - _inset - kFloatingBox;
    const int sealHeight = kFloatingBox;
    _seal->setGeometry(QRectF(bar.center().x() - CenterSealNavItem::kWidth / 2.0, boxTop,
                              CenterSealNavItem::kWidth, sealHeight).toRect());
    _seal->raise();
}

void BottomNavBar::paintEvent(QPaintEvent *)
{
    SmoothPainter painter(this);
    const QRectF bar = barRect();
    if (_attached) {
        painter.fillRect(bar, AppColors::surface());
        painter.setPen(QPen(AppColors::border(), 1));
        painter.drawLine(bar.topLeft() + QPointF(0, 0.5), bar.topRight() + QPointF(0, 0.5));
        painter.drawLine(bar.topLeft() + QPointF(0.5, 0), bar.bottomLeft() + QPointF(0.5, 0));
        painter.drawLine(bar.topRight() - QPointF(0.5, 0), bar.bottomRight() - QPointF(0.5, 0));
        return;
    }
    // A soft shadow under the rounded bar, offset 8 down.
    for (int i = 9; i >= 1; --i) {
        // The weights 10 - i add up to 45 over the nine rings, so where all overlap the alphas
        // would total 0x22 before rounding down. Single rings run from 0 at the outside to 6 next
        // to the bar.
        QColor shade(0, 0, 0, int(0x22 * (10 - i) / 45.0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawRoundedRect(bar.adjusted(-i, -i + 8, i, i + 8), 34 + i, 34 + i);
    }
    painter.setBrush(AppColors::surface());
    painter.setPen(QPen(AppColors::border(), 1));
    painter.drawRoundedRect(bar.adjusted(0.5, 0.5, -0.5, -0.5), 34, 34);
}

} // namespace lectorio
