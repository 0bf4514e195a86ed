#pragma once

// The dialog and snack bar a library test reads from its window.

#include "shared/widgets/sheets/alert_dialog.h"
#include "shared/widgets/sheets/snack_bar.h"

#include <QCoreApplication>
#include <QWidget>

namespace lectorio::test {

inline AlertDialogPanel *shownLibraryAlert(QWidget *context)
{
    QCoreApplication::processEvents();
    for (AlertDialogPanel *panel : context->window()->findChildren<AlertDialogPanel *>())
        if (panel->isVisible())
            return panel;
    return nullptr;
}

inline QString librarySnackText(QWidget *context)
{
    const SnackBar *bar = SnackBar::shownOver(context);
    return bar ? bar->message() : QString();
}

} // namespace lectorio::test
