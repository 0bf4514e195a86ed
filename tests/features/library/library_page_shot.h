#pragma once

// The Library tab as a screenshot, as a user sees it.

#include "features/library/presentation/screens/library_screen.h"
#include "shared/widgets/controls/segmented_tabs.h"
#include "support/booted_window.h"

#include <QCoreApplication>
#include <QTest>

#include <algorithm>

namespace lectorio::test {

// The screen at its own size, once the switch's selection has filled in.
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
    return saveSettledShot(screen, name);
}

} // namespace lectorio::test
