#include "shared/widgets/layout/discard_later.h"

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
    delete layout.replaceWidget(old, next);
    discardWidgetLater(old);
}

QList<QWidget *> focusableWithin(QWidget *widget)
{
    QList<QWidget *> focusable;
    for (QWidget *child : widget->findChildren<QWidget *>())
        if (child->focusPolicy() != Qt::NoFocus)
            focusable.push_back(child);
    return focusable;
}

void replaceShownWidget(QWidget *old, QWidget *next)
{
    const qsizetype focused = focusableWithin(old).indexOf(QApplication::focusWidget());
    auto *box = qobject_cast<QBoxLayout *>(old->parentWidget()->layout());
    replaceLayoutWidget(*box, old, next);
    next->show();
    if (QWidget *control = focusableWithin(next).value(focused))
        control->setFocus(Qt::OtherFocusReason);
}

} // namespace lectorio
