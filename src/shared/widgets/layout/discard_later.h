#pragma once

#include <QList>

class QBoxLayout;
class QLayout;
class QWidget;

namespace lectorio {

// Out of the tree at once, deleted later: the widget may be running the tap
// that replaced it. A focus inside it is dropped, not passed to the next
// control of the window (a search field the user never chose).
void discardWidgetLater(QWidget *widget);
// Clears the keyboard focus when the widget or one of its children holds it.
void releaseFocusWithin(QWidget *widget);
// Every item of the layout taken out, its widgets (those of nested layouts
// too) discarded as above.
void discardLayoutItemsLater(QLayout *layout);
// Every item of the layout taken out and deleted, its widgets hidden and
// deleted later, parented until then; a nested layout's widgets stay.
void hideAndDeleteLayoutItems(QLayout *layout);
// Puts next where old stands in the layout and discards old as above, next
// shown in this turn (a layout shows what it is given a turn later, and a
// press then would find nothing), with the keys on the same control of next as
// they were of old; with no old, next is added at the end with that stretch.
void replaceLayoutWidget(QBoxLayout &layout, QWidget *old, QWidget *next, int stretch = 0);
// The same, in old's parent's box layout.
void replaceShownWidget(QWidget *old, QWidget *next);
// The focusable widgets within a widget, in the order they are built.
[[nodiscard]] QList<QWidget *> focusableWithin(QWidget *widget);

} // namespace lectorio
