/*
 * Pops up a menu above the anchor and passes the chosen entry to the callback; the menu deletes
 * itself on closing.
 */
#include "shared/widgets/nav_slot_quick_swap.h"

#include <QMenu>
#include <QPointer>
#include <QWidget>

namespace lectorio {

void showNavSlotQuickSwap(const QRectF &anchor, QWidget *context, const QList<NavSlotOption> &options, NavSlotPick pick)
{
    if (!context || options.isEmpty())
        return;
    auto *menu = new QMenu(context->window());
    menu->setObjectName(QStringLiteral("navSlotQuickSwap"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const NavSlotOption &option : options) {
        QAction *action = menu->addAction(option.label);
        // Captured by value, because popup() returns at once and the menu outlives this call's
        // arguments.
        QObject::connect(action, &QAction::triggered, menu, [option, pick] {
            if (pick)
                pick(option, QRectF());
        });
    }
    const QPoint topLeft = context->window()->mapToGlobal(anchor.topLeft().toPoint());
    // The menu's bottom meets the anchor's top: a top at 700 and a height of 120 open it at 580.
    menu->popup(QPoint(topLeft.x(), topLeft.y() - menu->sizeHint().height()));
}

} // namespace lectorio
