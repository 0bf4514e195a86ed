/*
 * Gives card strips margins that hold the cards' resting reach, and inserts widgets that extend
 * sideways past their column's margins.
 */
#include "shared/widgets/layout/card_strip_room.h"

#include "shared/widgets/cards/card_pointer_feedback.h"

#include <QBoxLayout>
#include <QWidget>
#include <QWidgetItem>

#include <cmath>

namespace lectorio {
namespace {

class BleedingItem final : public QWidgetItem {
public:
    BleedingItem(QWidget *widget, int side) : QWidgetItem(widget), _side(side) {}

    // With a side of 16, a slot at x = 16 and 300 wide becomes x = 0 and 332 wide.
    void setGeometry(const QRect &rect) override { QWidgetItem::setGeometry(rect.adjusted(-_side, 0, _side, 0)); }

private:
    int _side;
};

int roomFor(double reach) { return int(std::ceil(reach)); }

} // namespace

QMargins cardStripMargins(int side)
{
    const QMarginsF resting = CardPointerFeedback::restingReach();
    return {side, roomFor(resting.top()), side, roomFor(resting.bottom())};
}

void insertBleeding(QBoxLayout &column, int index, QWidget *widget, int side)
{
    QWidget *host = column.parentWidget();
    widget->setParent(host);
    // The column owns the item. insertItem does not show the widget, and setParent hides it, hence
    // the show() below.
    column.insertItem(index, new BleedingItem(widget, side));
    if (host && host->isVisible())
        widget->show();
}

} // namespace lectorio
