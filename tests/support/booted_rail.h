#pragma once

// Reaching a tab over the real boot: the rail entry by its label, and a
// screenshot once no page of the window is sliding.

#include "shared/navigation/page_stack.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/booted_window.h"

#include <QCoreApplication>
#include <QTest>

#include <algorithm>

namespace lectorio::test {

inline DesktopRailItem *railItemLabelled(TabScaffold *scaffold, const QString &label)
{
    for (DesktopRailItem *item : scaffold->rail()->items())
        if (item->item().label == label)
            return item;
    return nullptr;
}


} // namespace lectorio::test
