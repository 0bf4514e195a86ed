/*
 * Hands keyboard focus from replaced content to its replacement by position. Both functions number
 * the controls with the same walk, container first, so a place read from the old content names the
 * control with the same number in the new.
 */
#include "shared/widgets/layout/show_now.h"

#include <QApplication>
#include <QWidget>

namespace lectorio {
namespace {

QList<QWidget *> keyTakers(QWidget *container)
{
    QList<QWidget *> takers;
    if (container->focusPolicy() & Qt::TabFocus)
        takers.append(container);
    for (QWidget *child : container->findChildren<QWidget *>())
        if (child->focusPolicy() & Qt::TabFocus)
            takers.append(child);
    return takers;
}

} // namespace

int focusPlaceWithin(QWidget *container)
{
    QWidget *focused = QApplication::focusWidget();
    if (!container || !focused || (focused != container && !container->isAncestorOf(focused)))
        return -1;
    return int(keyTakers(container).indexOf(focused));
}

void showNowWithFocus(QWidget *widget, int focusPlace)
{
    if (!widget)
        return;
    const QWidget *parent = widget->parentWidget();
    // Only an explicit hide() sets both flags; a widget merely not shown yet is shown.
    if (parent && parent->isVisible() && !(widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide)))
        widget->show();
    // A place of -1 or past the end yields null, and the focus stays where it is.
    if (QWidget *taker = keyTakers(widget).value(focusPlace); taker && taker->isVisibleTo(widget->window()))
        taker->setFocus(Qt::OtherFocusReason);
}

} // namespace lectorio
