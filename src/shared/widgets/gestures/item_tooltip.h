#pragma once

// The tip of a painted view's item. It is tied to the item's box, so Qt takes
// it down as soon as the pointer leaves the item, onto empty space or another
// item, instead of keeping the old item's text until the pointer rests.

#include <QRectF>
#include <QString>

#include <optional>

class QEvent;
class QWidget;

namespace lectorio {

struct ItemTip {
    QRectF box; // in the view's coordinates
    QString text;
};

// Answers the view's tooltip event: the tip of the item under the pointer, or
// no tip where there is none (or it has no text).
bool answerItemTooltip(QEvent *event, QWidget *view, const std::optional<ItemTip> &tip);

} // namespace lectorio
