#pragma once

// A shown window on the app's scaffold colour for a journal view and its sheets.

#include "theme/app_colors.h"

#include <QPalette>
#include <QSize>
#include <QWidget>

#include <memory>

namespace lectorio::test {

inline std::unique_ptr<QWidget> journalHostWindow(QSize size = {420, 860})
{
    auto window = std::make_unique<QWidget>();
    window->setAutoFillBackground(true);
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, AppColors::scaffold());
    window->setPalette(palette);
    window->resize(size);
    window->show();
    return window;
}

} // namespace lectorio::test
