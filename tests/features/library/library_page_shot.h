#pragma once

// The Library tab's whole page as a screenshot.

#include "features/library/presentation/screens/library_screen.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "support/booted_window.h"
#include "theme/app_colors.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QScrollArea>
#include <QTest>

#include <algorithm>

namespace lectorio::test {

// The whole page, as tall as its content, at the window's width, on the
// page background, once the switch's selection has filled in.
inline bool saveLibraryShot(LibraryScreen &screen, const QString &name)
{
    const QList<SegmentedTabButton *> tabs = screen.viewSwitch()->buttons();
    if (!QTest::qWaitFor([&tabs] {
            return std::all_of(tabs.cbegin(), tabs.cend(), [](SegmentedTabButton *tab) {
                return tab->selectionFill() == (tab->isSelected() ? 1.0 : 0.0);
            });
        }))
        return false;
    QCoreApplication::processEvents();
    QWidget *page = screen.scrollArea()->widget();
    QPixmap shot(page->width(), std::max(page->height(), screen.height()));
    shot.fill(AppColors::background());
    page->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
    return shot.save(screenShotPath(name));
}

} // namespace lectorio::test
