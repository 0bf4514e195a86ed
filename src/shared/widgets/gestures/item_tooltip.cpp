#include "shared/widgets/gestures/item_tooltip.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace lectorio {

bool answerItemTooltip(QEvent *event, QWidget *view, const std::optional<ItemTip> &tip)
{
    const auto *help = static_cast<QHelpEvent *>(event);
    if (tip && !tip->text.isEmpty()) {
        QToolTip::showText(help->globalPos(), tip->text, view, tip->box.toAlignedRect());
        return true;
    }
    QToolTip::hideText();
    // An ignored event starts none of Qt's quick tooltip mode.
    event->ignore();
    return true;
}

} // namespace lectorio
