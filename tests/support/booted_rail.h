#pragma once

// Reaching a tab over the real boot: the rail entry by its label, and a
// screenshot once no page of the window is sliding.

#include "routes/page_stack.h"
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

inline bool pagesSettledIn(QWidget &window)
{
    const QList<PageStack *> stacks = window.findChildren<PageStack *>();
    return std::none_of(stacks.cbegin(), stacks.cend(), [](PageStack *stack) { return stack->isAnimating(); });
}

// Saves the window under screens/<name> once its pages have settled.
inline bool saveSettledWindow(QWidget &window, const QString &name)
{
    if (!QTest::qWaitFor([&window] { return pagesSettledIn(window); }, 10000))
        return false;
    QCoreApplication::processEvents();
    return window.grab().save(screenShotPath(name));
}

} // namespace lectorio::test
