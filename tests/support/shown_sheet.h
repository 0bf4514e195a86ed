#pragma once

// The content of type T inside a modal sheet now shown, else null.

#include "shared/widgets/sheets/modal_bottom_sheet.h"

#include <QApplication>
#include <QWidget>

namespace lectorio::test {

template <typename T> T *shownSheetContent()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        for (ModalSheet *sheet : top->findChildren<ModalSheet *>())
            if (sheet->isVisible())
                if (T *content = sheet->findChild<T *>())
                    return content;
    return nullptr;
}

} // namespace lectorio::test
