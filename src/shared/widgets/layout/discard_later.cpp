/*
 * Lets widgets be removed while code inside them may still be running: they vanish at once, and
 * deletion waits for the event loop. The replace functions build on the discarding ones and add
 * the focus: its place in the old widget is read first, the old one goes, then the new one is
 * shown with that place.
 */
#include "shared/widgets/layout/discard_later.h"

#include "shared/widgets/layout/show_now.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLayout>
#include <QWidget>

namespace lectorio {

void releaseFocusWithin(QWidget *widget)
{
    QWidget *focused = QApplication::focusWidget();
    if (widget && focused && (focused == widget || widget->isAncestorOf(focused)))
        focused->clearFocus();
}

void discardWidgetLater(QWidget *widget)
{
    if (!widget)
        return;
    releaseFocusWithin(widget);
    widget->hide();
    widget->setParent(nullptr);
    widget->deleteLater();
}

void discardLayoutItemsLater(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        discardWidgetLater(item->widget());
        // A nested layout's widgets belong to the layout's widget: left there,
        // they would stay shown where they were, under what replaces them.
        if (QLayout *nested = item->layout())
            discardLayoutItemsLater(nested);
        // Deleting a widget's item leaves the widget alive; for a nested layout the item is the
        // layout itself, emptied by now.
        delete item;
    }
}

void hideAndDeleteLayoutItems(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

void replaceLayoutWidget(QBoxLayout &layout, QWidget *old, QWidget *next, int stretch)
{
    if (!old) {
        layout.addWidget(next, stretch);
        return;
    }
    // Must come before the discard, which clears the focus this looks for.
    const int focusPlace = focusPlaceWithin(old);
    // replaceWidget hands the old item over to its caller, so it is freed here; old itself lives
    // on.
    delete layout.replaceWidget(old, next);
    discardWidgetLater(old);
    showNowWithFocus(next, focusPlace);
}

QList<QWidget *> focusableWithin(QWidget *widget)
{
    QList<QWidget *> focusable;
    for (QWidget *child : widget->findChildren<QWidget *>())
        if (child->focusPolicy() != Qt::NoFocus)
            focusable.push_back(child);
    return focusable;
}

// old must have a parent whose own layout is a QBoxLayout.
void replaceShownWidget(QWidget *old, QWidget *next)
{
    replaceLayoutWidget(*qobject_cast<QBoxLayout *>(old->parentWidget()->layout()), old, next);
}

} // namespace lectorio
