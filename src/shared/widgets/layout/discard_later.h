#pragma once

class QLayout;
class QWidget;

namespace lectorio {

// Out of the tree at once, deleted later: the widget may be running the tap
// that replaced it.
void discardWidgetLater(QWidget *widget);
// Every item of the layout taken out, its widgets discarded as above.
void discardLayoutItemsLater(QLayout *layout);

} // namespace lectorio
