#pragma once

// What the booted topics tests share: a data folder past onboarding and the
// reader's coachmark, the rail's "Topics" entry, and settled page stacks.

#include "app/main_window.h"
#include "features/reader_core/application/bible_coachmark_flag.h"
#include "platform/preference_store.h"
#include "shared/navigation/page_stack.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "support/booted_window.h"

#include <QTemporaryDir>

#include <algorithm>

namespace lectorio::test {

inline void prepareTopicsBoot(QTemporaryDir &data)
{
    prepareBootedWindow(data, ConnectionKind::wifi);
    PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")))->setBool(BibleCoachmarkFlag::kKey, true);
}

inline DesktopRailItem *topicsRailEntry(MainWindow &window, const QString &label = QStringLiteral("Topics"))
{
    for (DesktopRailItem *item : shownWidgetOf<TabScaffold>(window)->rail()->items())
        if (item->item().label == label)
            return item;
    return nullptr;
}

} // namespace lectorio::test
