#pragma once

class QWidget;

namespace lectorio {

// Hidden at once and deleted later, left in its parent until then (unlike
// discardWidgetLater, which takes it out of the tree); the focus it holds is
// let go first. None is nothing.
void hideAndDeleteLater(QWidget *widget);

} // namespace lectorio
