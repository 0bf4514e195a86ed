#pragma once

class QWidget;

namespace lectorio {

// Hidden at once and deleted later, left in its parent until then (unlike
// discardWidgetLater, which takes it out of the tree and drops its focus);
// none is nothing.
void hideAndDeleteLater(QWidget *widget);

} // namespace lectorio
