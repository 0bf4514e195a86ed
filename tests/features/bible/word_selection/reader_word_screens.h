#pragma once

// What the reader's word screen tests share: the rail entry that opens a
// screen, and where a word of the reader's text is shown (the visible flow
// holding the verse's token and the token's item).

#include "app/main_window.h"
#include "features/bible/application/bible_coachmark_flag.h"
#include "features/bible/presentation/screens/bible_screen.h"
#include "features/bible/presentation/screens/reader_scroll_view.h"
#include "features/bible/presentation/widgets/verse_flow_view.h"
#include "shared/widgets/shell/desktop_navigation_rail.h"
#include "shared/widgets/shell/tab_scaffold.h"
#include "platform/preference_store.h"
#include "support/booted_window.h"

#include <QTemporaryDir>

#include <memory>

namespace lectorio::test {

struct ShownWord {
    VerseFlowView *flow = nullptr;
    int item = -1;
};

inline ShownWord shownWord(BibleScreen &reader, const QString &verseId, const QString &text)
{
    for (VerseFlowView *flow : reader.scrollView()->findChildren<VerseFlowView *>()) {
        if (!flow->isVisible())
            continue;
        for (int i = 0; i < flow->items().size(); ++i)
            if (flow->items().at(i).verseId == verseId && flow->items().at(i).text == text)
                return {flow, i};
    }
    return {};
}

// Boots the program in a fresh folder, the reader's first-use coachmark already seen.
inline LectorioApp *bootPastReaderCoachmark(QTemporaryDir &data, std::unique_ptr<MainWindow> &window, QSize size)
{
    prepareBootedWindow(data, ConnectionKind::none);
    {
        auto prefs = PreferenceStore::open(data.filePath(QStringLiteral("preferences.sqlite")));
        prefs->setBool(BibleCoachmarkFlag::kKey, true);
    }
    window = std::make_unique<MainWindow>();
    return bootIntoWindow(*window, size);
}

// The visible rail entry of that label, once the shell shows it; none before.
inline DesktopRailItem *shownRailEntry(QWidget &window, const QString &label)
{
    TabScaffold *scaffold = shownWidgetOf<TabScaffold>(window);
    if (scaffold && scaffold->rail())
        for (DesktopRailItem *item : scaffold->rail()->items())
            if (item->isVisible() && item->item().label == label)
                return item;
    return nullptr;
}

} // namespace lectorio::test
