#pragma once

#include <QWidget>

namespace lectorio {

// Takes a view that is being replaced out of its parent at once (so nothing
// finds or shows it) and deletes it once the running event is done with it.
inline void discardLibraryView(QWidget *view)
{
    if (!view)
        return;
    view->hide();
    view->setParent(nullptr);
    view->deleteLater();
}

} // namespace lectorio
